// What the sound server and the machine give any stream, without the
// program: the reference that the program's gaps are read against.
//
//   zarn_bench_steady MONITOR_SOURCE SECONDS BUFFER_MS
// A steady 440 Hz tone of this program's own, through a PulseAudio stream
// with a BUFFER_MS buffer (the row's buffer is 200 ms), written from a thread
// that asks for the real-time priority the player's output thread asks for.
// The sink's monitor is recorded; gaps are counted as the rhythm bench counts
// them (1 ms or more of silence between the first and last sound). Prints "gaps,
// longest gap ms, whether the writer got real-time priority (rt/no-rt)".
//
//   zarn_bench_steady wakeup SECONDS
// The machine's own floor: a real-time thread that wakes every 2 ms and does
// nothing else. Prints "worst lateness ms, wake-ups more than 10 ms late, CPU
// time taken from this machine by its host meanwhile (steal) ms, rt/no-rt".
// A stream whose buffer is shorter than the worst lateness runs dry on this
// machine whatever its program does.
//
//   zarn_bench_steady MONITOR_SOURCE append|seek PRESSES BUFFER_MS
// How soon a press could be heard while a row holds a BUFFER_MS buffer: a
// stream of silence, and at each press a 20 ms click, written either after
// what the server holds (append: as a press is played today) or over it,
// 1 ms after the server's read index (seek). Prints "median press to sound
// ms, clicks heard / made".
#include <pthread.h>
#include <pulse/pulseaudio.h>
#include <pulse/simple.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Rate = 48000;
constexpr int Piece = Rate / 1000; // 1 ms
// The player's output thread asks for this (src/sound/pulse/PulseOutput.cpp).
constexpr int Priority = 60;

bool askRealTime()
{
    sched_param priority{};
    priority.sched_priority = Priority;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0;
}

// Steal time of all CPUs so far, in ms (the eighth figure of /proc/stat's
// "cpu" line, in clock ticks).
long long stealMs()
{
    std::ifstream stat("/proc/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line);
    std::string name;
    long long value = 0, steal = 0;
    fields >> name;
    for (int i = 1; i <= 8 && fields >> value; ++i)
        if (i == 8)
            steal = value;
    return steal * 1000 / sysconf(_SC_CLK_TCK);
}

int wakeups(int seconds)
{
    std::atomic<bool> rt{false};
    double worst = 0;
    int late10 = 0;
    const long long stealBefore = stealMs();
    std::thread sleeper([&] {
        rt = askRealTime();
        timespec at{};
        clock_gettime(CLOCK_MONOTONIC, &at);
        const int period = 2000000; // ns
        for (long n = 0; n < long(seconds) * 500; ++n) {
            at.tv_nsec += period;
            if (at.tv_nsec >= 1000000000L) {
                at.tv_nsec -= 1000000000L;
                ++at.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const double late = double(now.tv_sec - at.tv_sec) * 1e3 + double(now.tv_nsec - at.tv_nsec) / 1e6;
            worst = std::max(worst, late);
            late10 += late > 10 ? 1 : 0;
        }
    });
    sleeper.join();
    std::printf("%.2f %d %lld %s\n", worst, late10, stealMs() - stealBefore, rt ? "rt" : "no-rt");
    return 0;
}

// The sink's monitor, handed over in 1 ms pieces of 16-bit mono.
const pa_sample_spec Mono16{PA_SAMPLE_S16LE, Rate, 1};
pa_simple *recordMonitor(const char *source)
{
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.fragsize = Piece * 2;
    return pa_simple_new(nullptr, "zarn-bench-steady", PA_STREAM_RECORD, source, "monitor", &Mono16, nullptr, &attr,
                         nullptr);
}

int steadyTone(const char *source, int seconds, int bufferMs)
{
    pa_simple *rec = recordMonitor(source);
    pa_buffer_attr playAttr{};
    playAttr.maxlength = uint32_t(-1);
    playAttr.tlength = uint32_t(bufferMs * Piece * 2);
    playAttr.prebuf = uint32_t(-1);
    playAttr.minreq = uint32_t(-1);
    pa_simple *play = pa_simple_new(nullptr, "zarn-bench-steady", PA_STREAM_PLAYBACK, nullptr, "tone", &Mono16,
                                    nullptr, &playAttr, nullptr);
    if (!rec || !play) {
        std::printf("no-stream\n");
        return 1;
    }
    std::atomic<bool> playing{true};
    std::atomic<bool> rt{false};
    std::thread writer([&] {
        rt = askRealTime();
        std::vector<int16_t> piece(Piece);
        for (long frame = 0; playing; ) {
            for (int16_t &sample : piece)
                sample = int16_t(10000 * std::sin(2 * std::numbers::pi * 440 * double(frame++) / Rate));
            if (pa_simple_write(play, piece.data(), piece.size() * 2, nullptr) < 0)
                break;
        }
    });
    std::vector<int16_t> heard;
    std::thread recorder([&] {
        (void)askRealTime();
        std::vector<int16_t> piece(Piece);
        const long pieces = (long(seconds) + 1) * 1000;
        for (long n = 0; n < pieces; ++n) {
            if (pa_simple_read(rec, piece.data(), piece.size() * 2, nullptr) < 0)
                break;
            heard.insert(heard.end(), piece.begin(), piece.end());
        }
    });
    recorder.join();
    playing = false;
    writer.join();

    // As the rhythm bench counts them: stretches of 1 ms or more of
    // digital silence between the first and the last sound.
    const auto first = std::find_if(heard.begin(), heard.end(), [](int16_t x) { return x != 0; });
    const auto last = std::find_if(heard.rbegin(), heard.rend(), [](int16_t x) { return x != 0; }).base();
    int gaps = 0;
    long run = 0, longest = 0;
    for (auto x = first; x < last; ++x) {
        if (*x == 0) {
            ++run;
            continue;
        }
        if (run >= Piece) {
            ++gaps;
            longest = std::max(longest, run);
        }
        run = 0;
    }
    std::printf("%d %.1f %s\n", gaps, 1000.0 * double(longest) / Rate, rt ? "rt" : "no-rt");
    std::fflush(stdout);
    std::_Exit(0);
}

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The press probe (see the head of this file), on the PulseAudio client's
// own threaded loop.
struct Presses
{
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;
    bool seek = false;
    std::atomic<bool> clickPending{false};
    std::vector<int16_t> click = std::vector<int16_t>(Rate / 50);

    static void wake(void *self) { pa_threaded_mainloop_signal(static_cast<Presses *>(self)->loop, 0); }

    void write(std::size_t bytes)
    {
        void *data = nullptr;
        std::size_t size = bytes;
        if (pa_stream_begin_write(stream, &data, &size) < 0 || !data)
            return;
        size = std::min(size, bytes);
        std::memset(data, 0, size);
        if (!seek && clickPending.exchange(false))
            std::memcpy(data, click.data(), std::min(size, click.size() * 2));
        pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE);
    }
};

int pressProbe(const char *source, bool seek, int presses, int bufferMs)
{
    std::atomic<double> heardAt{0};
    std::atomic<bool> listening{false};
    pa_simple *rec = recordMonitor(source);
    if (!rec) {
        std::printf("no-stream\n");
        return 1;
    }
    std::thread recorder([&] {
        std::vector<int16_t> piece(Piece);
        for (;;) {
            if (pa_simple_read(rec, piece.data(), piece.size() * 2, nullptr) < 0)
                break;
            const double t = nowMs();
            if (!listening || heardAt != 0)
                continue;
            for (int i = 0; i < Piece; ++i)
                if (std::abs(piece[i]) > 5000) {
                    heardAt = t - double(Piece - i) / Piece;
                    break;
                }
        }
    });
    recorder.detach();

    Presses p;
    p.seek = seek;
    for (std::size_t i = 0; i < p.click.size(); ++i)
        p.click[i] = i % 48 < 24 ? 20000 : -20000;
    p.loop = pa_threaded_mainloop_new();
    p.context = pa_context_new(pa_threaded_mainloop_get_api(p.loop), "zarn-bench-presses");
    pa_context_set_state_callback(p.context, [](pa_context *, void *self) { Presses::wake(self); }, &p);
    pa_context_connect(p.context, nullptr, PA_CONTEXT_NOFLAGS, nullptr);
    pa_threaded_mainloop_lock(p.loop);
    pa_threaded_mainloop_start(p.loop);
    while (pa_context_get_state(p.context) != PA_CONTEXT_READY) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(p.context))) {
            std::printf("no-stream\n");
            std::_Exit(1);
        }
        pa_threaded_mainloop_wait(p.loop);
    }
    p.stream = pa_stream_new(p.context, "presses", &Mono16, nullptr);
    pa_stream_set_state_callback(p.stream, [](pa_stream *, void *self) { Presses::wake(self); }, &p);
    pa_stream_set_write_callback(
        p.stream, [](pa_stream *, std::size_t bytes, void *self) { static_cast<Presses *>(self)->write(bytes); }, &p);
    pa_buffer_attr playAttr{};
    playAttr.maxlength = uint32_t(-1);
    playAttr.tlength = uint32_t(bufferMs * Piece * 2);
    playAttr.prebuf = uint32_t(-1);
    playAttr.minreq = playAttr.tlength / 4;
    playAttr.fragsize = uint32_t(-1);
    pa_stream_connect_playback(p.stream, nullptr, &playAttr,
                               pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING
                                                 | PA_STREAM_AUTO_TIMING_UPDATE),
                               nullptr, nullptr);
    while (pa_stream_get_state(p.stream) != PA_STREAM_READY) {
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(p.stream))) {
            std::printf("no-stream\n");
            std::_Exit(1);
        }
        pa_threaded_mainloop_wait(p.loop);
    }
    pa_threaded_mainloop_unlock(p.loop);
    std::this_thread::sleep_for(std::chrono::seconds(1));

    std::vector<double> times;
    for (int n = 0; n < presses; ++n) {
        heardAt = 0;
        listening = true;
        pa_threaded_mainloop_lock(p.loop);
        const double pressed = nowMs();
        if (seek)
            pa_stream_write(p.stream, p.click.data(), p.click.size() * 2, nullptr, Piece * 2,
                            PA_SEEK_RELATIVE_ON_READ);
        else
            p.clickPending = true;
        pa_threaded_mainloop_unlock(p.loop);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        listening = false;
        if (heardAt != 0)
            times.push_back(heardAt - pressed);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::sort(times.begin(), times.end());
    std::printf("%.2f %zu/%d\n", times.empty() ? -1.0 : times[times.size() / 2], times.size(), presses);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::string(argv[1]) == "wakeup")
        return wakeups(std::atoi(argv[2]));
    if (argc == 5 && (std::string(argv[2]) == "seek" || std::string(argv[2]) == "append"))
        return pressProbe(argv[1], std::string(argv[2]) == "seek", std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 4)
        return steadyTone(argv[1], std::atoi(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: zarn_bench_steady MONITOR_SOURCE SECONDS BUFFER_MS | MONITOR_SOURCE seek|append PRESSES BUFFER_MS"
                         " | wakeup SECONDS\n");
    return 2;
}
