// Rhythm and gaps as heard: the main window plays rows at 600 B.P.M. (100 ms
// notes), 10 intervals, repeat 9, through the real note player on the sound
// server (PulseAudio, or PipeWire through its PulseAudio service), and the
// null sink's monitor is recorded. For each row: note onsets are compared
// with the ideal grid measured from the first note (each note found by
// aligning the recording with the same notes rendered offline on the ideal
// grid), and gaps are counted: stretches of 1 ms or more where the recording
// falls silent between the row's first sound and its end (the notes follow
// one another without a pause, so silence there is sound that never came).
//   zarn_bench_rhythm MONITOR_SOURCE ROWS [busy|free] [ROW_BUFFER_FRAMES]
//     (busy: the UI thread is blocked 30 ms at a time; ROW_BUFFER_FRAMES:
//     the stream's buffer while a row plays instead of the player's own, to
//     try another; it must stay below a note length, 4800 frames here,
//     since notes are handed over only that far ahead)
// Prints one line per row: "notes expected, notes aligned, median |error|
// ms, max |error| ms, gaps, longest gap ms, underruns".
#include "quiz/Window1.h"
#include "sound/fluid/FluidSynthNotePlayer.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Rate = FluidSynthNotePlayer::SampleRate;
constexpr int Template = 2048; // frames of each note's attack matched
constexpr int GapFrames = Rate / 1000;

// Passes every call on and keeps the notes started by the ticks, in order.
class Tap final : public NotePlayer
{
public:
    explicit Tap(std::unique_ptr<NotePlayer> inner) : m_inner(std::move(inner)) {}
    void playNote(int note, int velocity) override
    {
        if (velocity > 0)
            started.push_back(note);
        m_inner->playNote(note, velocity);
    }
    void playNoteAt(int note, int velocity, std::chrono::steady_clock::time_point when) override
    {
        if (velocity > 0)
            started.push_back(note);
        m_inner->playNoteAt(note, velocity, when);
    }
    void playNoteAhead(int note, int velocity, std::chrono::steady_clock::time_point when) override
    {
        m_inner->playNoteAhead(note, velocity, when);
    }
    void cancelNotesAhead() override { m_inner->cancelNotesAhead(); }
    void handNotesAhead(const std::vector<AheadNote> &notes) override { m_inner->handNotesAhead(notes); }
    std::chrono::milliseconds lookAhead() const override { return m_inner->lookAhead(); }
    void silence() override { m_inner->silence(); }
    void setInstrument(int program) override
    {
        instrument = program;
        m_inner->setInstrument(program);
    }
    std::vector<int> started;
    int instrument = 1;

private:
    std::unique_ptr<NotePlayer> m_inner;
};

// The onsets of `started` notes in `mono` (the recording from the first
// sound on): each note's error from the grid in ms, measured from the first.
std::vector<double> onsetErrors(const std::vector<float> &mono, long start, const std::vector<int> &started,
                                int instrument)
{
    // The same notes rendered offline on the ideal grid (each note stops the
    // one before it, as the quiz does) by a second synthesizer with the same
    // settings and instrument. Every note's stretch of the recording is
    // aligned with the same stretch of that reference: the shift with the
    // best normalised correlation is the note's onset error. Both hold the
    // whole sound (the note before dying away included), so a note that
    // follows the same pitch is found as surely as any other.
    FluidSynthNotePlayer::Options alone;
    alone.audioOutput = false;
    FluidSynthNotePlayer reference(alone);
    (void)reference.waitUntilSettled(std::chrono::seconds(20));
    reference.setInstrument(instrument);
    // The instrument change is carried out by the player's worker: a note
    // played before it ends would wait for it and start late, shifting the
    // whole reference.
    (void)reference.waitUntilSettled(std::chrono::seconds(20));
    const int step = Rate / 10;
    std::vector<float> ideal;
    int previous = -1;
    for (int note : started) {
        if (previous >= 0)
            reference.playNote(previous, 0);
        reference.playNote(note, 100);
        previous = note;
        const std::vector<float> frames = reference.renderFloat(step);
        for (std::size_t i = 0; i + 1 < frames.size(); i += 2)
            ideal.push_back(frames[i] + frames[i + 1]);
    }
    // The shift (-search..search) that best aligns the recording, placed at
    // `origin`, with the reference over `before` frames ahead of frame `at`
    // of the reference and Template frames from it.
    auto bestShift = [&](long origin, long at, long before, long search) {
        long best = 0;
        double bestScore = -2;
        for (long d = -search; d <= search; ++d) {
            const long from = origin + at + d - before;
            if (from < 0 || from + before + Template > long(mono.size()) || at - before < 0
                || at + Template > long(ideal.size()))
                continue;
            double product = 0, a = 1e-12, b = 1e-12;
            for (long i = 0; i < before + Template; ++i) {
                const double r = mono[from + i], t = ideal[at - before + i];
                product += r * t;
                a += r * r;
                b += t * t;
            }
            const double score = product / std::sqrt(a * b);
            if (score > bestScore) {
                bestScore = score;
                best = d;
            }
        }
        return best;
    };
    // The first note sets the grid: its attack against the reference's, near
    // the first sound; every later note also takes in the end of the one before.
    const long first = start + bestShift(start, 0, 0, 64);
    std::vector<double> errors;
    const int search = Rate / 50;
    for (int k = 1; k < int(started.size()); ++k)
        errors.push_back(1000.0 * double(bestShift(first, long(k) * step, 256, search)) / Rate);
    return errors;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    const char *source = argv[1];
    const int rows = std::atoi(argv[2]);
    const bool busy = argc > 3 && std::string(argv[3]) == "busy";
    QApplication app(argc, argv);

    pa_sample_spec spec{PA_SAMPLE_S16LE, Rate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.fragsize = 480 * 2;
    pa_simple *rec = pa_simple_new(nullptr, "zarn-bench", PA_STREAM_RECORD, source, "monitor", &spec, nullptr,
                                   &attr, nullptr);
    if (!rec) {
        std::printf("no-recorder\n");
        return 1;
    }
    std::vector<float> mono;
    std::mutex monoMutex;
    std::atomic<bool> recording{true};
    std::thread recorder([&] {
        std::vector<int16_t> piece(480);
        while (recording && pa_simple_read(rec, piece.data(), piece.size() * 2, nullptr) >= 0) {
            std::lock_guard lock(monoMutex);
            for (int16_t sample : piece)
                mono.push_back(float(sample) / 32768.0f);
        }
    });

    FluidSynthNotePlayer::Options options;
    if (argc > 4)
        options.rowBufferFrames = std::atoi(argv[4]);
    auto player = std::make_unique<FluidSynthNotePlayer>(options);
    FluidSynthNotePlayer *synth = player.get();
    if (!synth->waitUntilSettled(std::chrono::seconds(20)) || !synth->isReady()) {
        std::printf("no-soundfont\n");
        return 1;
    }
    auto tapped = std::make_unique<Tap>(std::move(player));
    Tap *tap = tapped.get();
    Window1::Services services;
    services.player = std::move(tapped);
    Window1 *w = Window1::create(std::move(services));
    w->show();
    w->ui().SliderTempo->setValue(3000);
    w->ui().SliderInt->setValue(10);
    w->ui().SliderRepeat->setValue(9);

    // 30 ms of work, then 20 ms free for the events that waited, again and again.
    QTimer busyTimer;
    busyTimer.setTimerType(Qt::PreciseTimer);
    busyTimer.setSingleShot(true);
    QObject::connect(&busyTimer, &QTimer::timeout, [&busyTimer] {
        const auto until = Clock::now() + std::chrono::milliseconds(30);
        while (Clock::now() < until) {
        }
        busyTimer.start(20);
    });
    for (int row = 0; row < rows; ++row) {
        w->ui().ButtonNew->click();
        // ZARN_BENCH_FRESH_STREAM=1: each row starts after the stream has
        // closed for idleness, as the first row after a pause does.
        QTest::qWait(qEnvironmentVariableIsSet("ZARN_BENCH_FRESH_STREAM") ? 7000 : 300);
        if (busy)
            busyTimer.start(20);
        {
            std::lock_guard lock(monoMutex);
            mono.clear();
        }
        tap->started.clear();
        const unsigned underrunsBefore = synth->underruns();
        w->ui().ButtonPlay->click();
        const int notes = w->NumInts() * 2 * w->ui().SliderRepeat->value();
        (void)QTest::qWaitFor([&] { return w->ui().ButtonPlay->isEnabled(); }, 60000);
        busyTimer.stop();
        QTest::qWait(300);
        std::vector<float> heard;
        {
            std::lock_guard lock(monoMutex);
            heard = mono;
        }
        long start = 0;
        while (start < long(heard.size()) && std::fabs(heard[start]) < 1e-4f)
            ++start;
        if (start == long(heard.size()) || tap->started.empty()) {
            std::printf("silent\n");
            continue;
        }
        // Gaps: silent stretches between the first sound and the end of the
        // last note (each note lasts 100 ms).
        const long end = std::min<long>(long(heard.size()), start + long(tap->started.size()) * (Rate / 10));
        int gaps = 0;
        long longest = 0, run = 0;
        for (long i = start; i < end; ++i) {
            if (heard[i] == 0.0f) {
                ++run;
                continue;
            }
            if (run >= GapFrames) {
                ++gaps;
                longest = std::max(longest, run);
            }
            run = 0;
        }
        if (run >= GapFrames) {
            ++gaps;
            longest = std::max(longest, run);
        }
        std::vector<double> absErrors;
        const std::vector<double> errors = onsetErrors(heard, start, tap->started, tap->instrument);
        for (double x : errors)
            absErrors.push_back(std::fabs(x));
        // ZARN_BENCH_ONSETS=1: which notes were off the grid, on stderr.
        if (qEnvironmentVariableIsSet("ZARN_BENCH_ONSETS"))
            for (std::size_t k = 0; k < errors.size(); ++k)
                if (std::fabs(errors[k]) > 1.0)
                    std::fprintf(stderr, "row %d note %zu of %zu: %.2f ms\n", row, k + 1, errors.size() + 1, errors[k]);
        std::sort(absErrors.begin(), absErrors.end());
        const double median = absErrors.empty() ? -1 : absErrors[absErrors.size() / 2];
        const double worst = absErrors.empty() ? -1 : absErrors.back();
        std::printf("%d %zu %.2f %.2f %d %.1f %u\n", notes, absErrors.size() + 1, median, worst, gaps,
                    1000.0 * double(longest) / Rate, synth->underruns() - underrunsBefore);
        std::fflush(stdout);
    }
    recording = false;
    std::_Exit(0);
}
