// Press latency: presses on the keyboard and on a note light of the main
// window, with the real note player on the PulseAudio server; the sink's
// monitor is recorded in 1 ms pieces and the first sound after each press is
// compared with the time of the press. "warm" presses come 1 s apart (the
// stream is open); "cold" ones come after the stream closed for idleness.
// A note counts as heard when the recording rises above -40 dBFS and above
// four times the loudest of the last 5 ms before the press: the tail of the
// previous note may still sound.
//   zarn_bench_latency MONITOR_SOURCE WARM_PRESSES COLD_PRESSES [BUFFER_FRAMES]
// Prints "warm median ms, cold median ms, presses heard / made, underruns"
// (how often the sound server ran out of the player's sound meanwhile).
//   zarn_bench_latency MONITOR_SOURCE floor PRESSES
// The server's own floor instead: a minimal stream of this program's, asking
// for the smallest buffer (1 ms), plays silence and, at each "press", a click;
// prints "median ms, clicks heard / made".
#include "controls/PressRadioButton.h"
#include "quiz/Window1.h"
#include "sound/fluid/FluidSynthNotePlayer.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Rate = 48000;
constexpr int Piece = 48; // frames, 1 ms

std::atomic<long long> heardAt{0}; // ns since the clock's epoch; 0: nothing yet
std::atomic<bool> listening{false};
std::atomic<bool> recording{true};

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Presses against the server's floor (see the head of this file).
int serverFloor(int presses)
{
    pa_sample_spec spec{PA_SAMPLE_S16LE, Rate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.tlength = Piece * 2;
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    pa_simple *play = pa_simple_new(nullptr, "zarn-bench-floor", PA_STREAM_PLAYBACK, nullptr, "floor", &spec,
                                    nullptr, &attr, nullptr);
    if (!play) {
        std::printf("no-stream\n");
        return 1;
    }
    std::atomic<long long> clickAt{0};
    std::atomic<bool> click{false};
    std::atomic<bool> playing{true};
    std::thread writer([&] {
        std::vector<int16_t> silence(Piece, 0), loud(Piece, 16000);
        while (playing) {
            const bool now = click.exchange(false);
            if (now)
                clickAt = nowNs();
            if (pa_simple_write(play, now ? loud.data() : silence.data(), Piece * 2, nullptr) < 0)
                break;
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<double> times;
    for (int n = 0; n < presses; ++n) {
        heardAt = 0;
        listening = true;
        click = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        listening = false;
        if (heardAt && clickAt)
            times.push_back((heardAt - clickAt) / 1e6);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::printf("%.2f %zu/%d\n", median(times), times.size(), presses);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        return 2;
    const char *source = argv[1];
    const int warm = std::atoi(argv[2]);
    const int cold = std::atoi(argv[3]);
    QApplication app(argc, argv);

    pa_sample_spec spec{PA_SAMPLE_S16LE, Rate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.fragsize = Piece * 2;
    int error = 0;
    pa_simple *rec = pa_simple_new(nullptr, "zarn-bench", PA_STREAM_RECORD, source, "monitor", &spec, nullptr,
                                   &attr, &error);
    if (!rec) {
        std::printf("no-recorder\n");
        return 1;
    }
    std::thread recorder([&] {
        std::vector<int16_t> piece(Piece);
        int peaks[5] = {}; // the loudest sample of each of the last 5 pieces
        int threshold = 300;
        for (unsigned count = 0; recording; ++count) {
            if (pa_simple_read(rec, piece.data(), piece.size() * 2, nullptr) < 0)
                break;
            const long long t = nowNs();
            int peak = 0;
            for (int16_t sample : piece)
                peak = std::max(peak, std::abs(int(sample)));
            peaks[count % 5] = peak;
            if (!listening) {
                threshold = std::max(300, 4 * *std::max_element(std::begin(peaks), std::end(peaks)));
                continue;
            }
            if (heardAt)
                continue;
            for (int i = 0; i < Piece; ++i)
                if (std::abs(piece[i]) > threshold) {
                    heardAt = t - (long long)(Piece - i) * 1000000000LL / Rate;
                    break;
                }
        }
    });

    if (std::string(argv[2]) == "floor")
        return serverFloor(cold);

    FluidSynthNotePlayer::Options options;
    if (argc > 4)
        options.periodFrames = std::atoi(argv[4]);
    auto player = std::make_unique<FluidSynthNotePlayer>(options);
    FluidSynthNotePlayer *synth = player.get();
    synth->waitUntilSettled(std::chrono::seconds(20));
    Window1::Services services;
    services.player = std::move(player);
    Window1 *w = Window1::create(std::move(services));
    w->show();
    (void)QTest::qWaitForWindowExposed(w);
    QWidget *keyboard = w->findChild<QWidget *>(QStringLiteral("Canvas2"));
    // A white key in the middle of the keyboard, low enough to miss the black keys.
    const QPoint key(keyboard->width() / 2, keyboard->height() - 10);

    auto press = [&](int n) -> double {
        // The light of the row's second note: every row has one, while a
        // later light is hidden when the random row is shorter.
        QWidget *target = n % 2 ? static_cast<QWidget *>(w->ui().NoteLight[1]) : keyboard;
        const QPoint at = n % 2 ? QPoint(6, 10) : key;
        heardAt = 0;
        listening = true;
        const long long pressed = nowNs();
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::qWait(250);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        listening = false;
        QTest::qWait(750);
        return heardAt ? (heardAt - pressed) / 1e6 : -1;
    };
    std::vector<double> warmTimes, coldTimes;
    int made = 0, heard = 0;
    QTest::qWait(1000);
    press(0); // opens the stream
    for (int n = 0; n < warm; ++n) {
        const double ms = press(n);
        ++made;
        if (ms >= 0) {
            warmTimes.push_back(ms);
            ++heard;
        }
    }
    for (int n = 0; n < cold; ++n) {
        (void)QTest::qWaitFor([&] { return !synth->isStreaming(); }, 20000);
        QTest::qWait(500);
        const double ms = press(n);
        ++made;
        if (ms >= 0) {
            coldTimes.push_back(ms);
            ++heard;
        }
    }
    std::printf("%.2f %.2f %d/%d %u\n", median(warmTimes), median(coldTimes), heard, made, synth->underruns());
    std::fflush(stdout);
    recording = false;
    std::_Exit(0);
}
