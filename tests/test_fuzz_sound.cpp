// Random user actions against the main window playing through the real note
// player, with sound faults among them, checked from the sound itself.
//
// FluidSynth renders offline, at the pace of a 48 kHz output, on a thread
// that stands in for the sound server: every 8 ms it takes 384 frames and
// keeps the loudest sample of each 64-frame block with the time it was
// taken. A fault makes it take nothing for a while, as a server that went
// away and came back. On a loaded machine the server's thread may be held
// up between asking for sound and getting it: a press made meanwhile is in
// that sound although it was asked for before the press, so it counts as
// before a press only once it was in hand. Checked from the rendered sound:
// - after Stop (and New, which stops first) nothing sounds once the
//   server's next period has passed;
// - after the end of a row no note starts: only the last note's release
//   is heard, dying away;
// - outside a row's time, with no key held, no note starts at all.
// A failure prints the seed and the actions up to it.
//
// ZARN_FUZZ_ACTIONS=n (default 150 per seed), ZARN_FUZZ_SEED=s (the fresh
// run's seed), ZARN_FUZZ_TRACE=1 (print every action).
#include "controls/PressRadioButton.h"
#include "quiz/Window1.h"
#include "sound/fluid/FluidSynthNotePlayer.h"

#include "FuzzSeeds.h"
#include "SoundTestSupport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Rate = FluidSynthNotePlayer::SampleRate;
constexpr int Period = 384;
constexpr int Block = 64;
// -40 dBFS of the synthesizer's float output: a note is louder than this
// for most of its length, the rendering of nothing is exactly zero.
constexpr float Audible = 0.01f;

// The stand-in for the sound server.
class Output
{
public:
    struct Piece
    {
        Clock::time_point at;       // when the server took it
        Clock::time_point rendered; // when it was in hand: it holds what was played up to then
        float peak;
    };

    explicit Output(FluidSynthNotePlayer &player) : m_player(player)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~Output()
    {
        m_running = false;
        letGo();
        m_thread.join();
    }
    // The next request for sound, once its time is taken, waits until
    // letGo() (a thread held up on a loaded machine), which is called
    // either way. True once it waits; false when none came within
    // `timeout` (the sound is lost).
    bool holdNextRequest(Clock::duration timeout)
    {
        std::unique_lock lock(m_holdMutex);
        m_hold = true;
        return m_holdChanged.wait_for(lock, timeout, [this] { return m_holding; });
    }
    void letGo()
    {
        {
            std::lock_guard lock(m_holdMutex);
            m_hold = false;
        }
        m_holdChanged.notify_all();
    }
    // Takes no sound until `until`.
    void loseUntil(Clock::time_point until) { m_lostUntil = until.time_since_epoch().count(); }
    std::vector<Piece> pieces() const
    {
        std::lock_guard lock(m_mutex);
        return m_pieces;
    }

private:
    void run()
    {
        auto next = Clock::now();
        while (m_running) {
            next += std::chrono::microseconds(1000000LL * Period / Rate);
            std::this_thread::sleep_until(next);
            const auto now = Clock::now();
            if (now.time_since_epoch().count() < m_lostUntil) {
                next = now;
                continue;
            }
            {
                std::unique_lock lock(m_holdMutex);
                m_holding = m_hold;
                m_holdChanged.notify_all();
                m_holdChanged.wait(lock, [this] { return !m_hold; });
                m_holding = false;
            }
            const std::vector<float> frames = m_player.renderFloat(Period);
            const auto rendered = Clock::now();
            std::lock_guard lock(m_mutex);
            for (std::size_t b = 0; b + 2 * Block <= frames.size(); b += 2 * Block) {
                float peak = 0;
                for (std::size_t i = b; i < b + 2 * Block; ++i)
                    peak = std::max(peak, std::fabs(frames[i]));
                m_pieces.push_back({now + std::chrono::microseconds(1000000LL * (b / 2) / Rate), rendered, peak});
            }
        }
    }

    FluidSynthNotePlayer &m_player;
    mutable std::mutex m_mutex;
    std::vector<Piece> m_pieces;
    std::atomic<bool> m_running{true};
    std::atomic<Clock::rep> m_lostUntil{0};
    std::mutex m_holdMutex;
    std::condition_variable m_holdChanged;
    bool m_hold = false;    // guarded by m_holdMutex
    bool m_holding = false; // guarded by m_holdMutex
    std::thread m_thread;
};

// When the window allowed sound, and how it stopped allowing it.
struct Quiet
{
    Clock::time_point from;
    Clock::time_point until; // the next Play or press
    bool cut;                // Stop: silent at once; else the row ended: only a release
    QString after;           // the action that led to it
};

// What went wrong in a quiet spell, first: sound after a stop, or a note
// that started after a row's end.
struct Fault
{
    const char *what;
    Output::Piece piece;
};

std::optional<Fault> faultIn(const Quiet &q, const std::vector<Output::Piece> &pieces, Clock::time_point begin)
{
    // After Stop: one period of the stand-in and a block (what was
    // rendered as the action came).
    // A key tapped quickly may be heard after its release, as late
    // as the output renders; a row's end leaves the same margin.
    const auto settled = q.from + (q.cut ? 20ms : 100ms);
    const bool trace = qEnvironmentVariableIsSet("ZARN_FUZZ_TRACE");
    float before[3] = {0, 0, 0};
    for (const auto &piece : pieces) {
        // (The pieces before it, however long ago the output took
        // them, tell what was sounding.) Sound in hand only after the next
        // Play or press may hold its notes.
        if (piece.rendered >= q.until)
            break;
        if (piece.at >= settled) {
            if (q.cut && piece.peak >= Audible && trace)
                for (const auto &p : pieces)
                    if (p.at > piece.at - 30ms && p.at < piece.at + 30ms)
                        qInfo("piece %lld %.4f", (long long)(p.at.time_since_epoch().count() / 100000), p.peak);
            if (q.cut && piece.peak >= Audible)
                return Fault{"sound", piece};
            const float last = std::max({before[0], before[1], before[2]});
            if (piece.peak > Audible && piece.peak > 2 * last) {
                if (trace)
                    for (const auto &p : pieces)
                        if (p.at > piece.at - 400ms && p.at < piece.at + 50ms)
                            qInfo("%.1f %.4f", std::chrono::duration<double, std::milli>(p.at - begin).count(), p.peak);
                return Fault{"a note started", piece};
            }
        }
        before[0] = before[1];
        before[1] = before[2];
        before[2] = piece.peak;
    }
    return std::nullopt;
}

} // namespace

class TestFuzzSound : public QObject
{
    Q_OBJECT

    std::string m_soundFont;

    // The main window playing offline through the real player; null when
    // the player could not load.
    std::unique_ptr<Window1> makeWindow(FluidSynthNotePlayer *&player)
    {
        FluidSynthNotePlayer::Options options;
        options.soundFont = m_soundFont;
        options.audioOutput = false;
        auto owned = std::make_unique<FluidSynthNotePlayer>(options);
        if (!owned->waitUntilSettled(30s) || !owned->isReady())
            return nullptr;
        player = owned.get();
        Window1::Services services;
        services.player = std::move(owned);
        return std::unique_ptr<Window1>(Window1::create(std::move(services)));
    }

    void fuzz(std::uint64_t seed, int count)
    {
        qInfo("seed %llu, %d actions", static_cast<unsigned long long>(seed), count);
        std::mt19937_64 random(seed);
        auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        const bool trace = qEnvironmentVariableIsSet("ZARN_FUZZ_TRACE");

        FluidSynthNotePlayer *player = nullptr;
        const std::unique_ptr<Window1> w = makeWindow(player);
        QVERIFY(w);
        Output output(*player); // ends before the window (and its player)
        w->show();
        w->ui().SliderTempo->setValue(2900); // 200 ms notes: rows of a few seconds
        w->ui().SliderInt->setValue(3);
        w->ui().ButtonNew->click();

        // The window allows sound while a row plays (Stop is enabled) or a
        // key is held; it is watched every few milliseconds.
        std::vector<Quiet> quiet;
        QStringList actions;
        std::vector<Clock::time_point> actionTimes;
        bool held = false;
        bool allowed = false;
        // `at` is when the change was made: a row started by a click may
        // sound before the click returns.
        auto watch = [&](Clock::time_point at) {
            const bool now = w->ui().ButtonStop->isEnabled() || held;
            if (allowed && !now)
                quiet.push_back({at, Clock::time_point::max(), false, actions.isEmpty() ? QString() : actions.back()});
            if (!allowed && now && !quiet.empty())
                quiet.back().until = at;
            allowed = now;
        };
        QTimer watcher;
        watcher.setTimerType(Qt::PreciseTimer);
        connect(&watcher, &QTimer::timeout, this, [&] { watch(Clock::now()); });
        watcher.start(2);

        QWidget *keyboard = w->findChild<QWidget *>(QStringLiteral("Canvas2"));
        const auto begin = Clock::now();
        QWidget *pressed = nullptr;
        QPoint pressedAt;
        for (int n = 0; n < count; ++n) {
            QString act;
            const int what = pick(0, 99);
            if (what < 14) {
                act = QStringLiteral("play");
                const auto clicked = Clock::now();
                w->ui().ButtonPlay->click();
                watch(clicked);
            } else if (what < 24) {
                act = QStringLiteral("stop");
                const bool wasPlaying = w->ui().ButtonStop->isEnabled();
                w->ui().ButtonStop->click();
                if (wasPlaying && !held)
                    quiet.push_back({Clock::now(), Clock::time_point::max(), true, act});
                allowed = held;
            } else if (what < 30) {
                act = QStringLiteral("new");
                const bool wasPlaying = w->ui().ButtonStop->isEnabled();
                w->ui().ButtonNew->click();
                if (wasPlaying && !held)
                    quiet.push_back({Clock::now(), Clock::time_point::max(), true, act});
                allowed = held;
            } else if (what < 38) {
                const int value = pick(2500, 3000);
                act = QStringLiteral("tempo %1").arg(value);
                w->ui().SliderTempo->setValue(value);
            } else if (what < 44) {
                const int value = pick(0, 3);
                act = QStringLiteral("repeat %1").arg(value);
                w->ui().SliderRepeat->setValue(value);
            } else if (what < 48) {
                const int value = pick(1, 4);
                act = QStringLiteral("intervals %1").arg(value);
                const bool wasPlaying = w->ui().ButtonStop->isEnabled();
                w->ui().SliderInt->setValue(value); // stops the row when it changes
                if (wasPlaying && !w->ui().ButtonStop->isEnabled() && !held)
                    quiet.push_back({Clock::now(), Clock::time_point::max(), true, act});
                allowed = w->ui().ButtonStop->isEnabled() || held;
            } else if (what < 58 && !pressed) {
                // A key, or a note light, held for a while.
                if (pick(0, 1)) {
                    pressed = keyboard;
                    pressedAt = QPoint(pick(10, keyboard->width() - 10), keyboard->height() - 10);
                    act = QStringLiteral("press key at %1").arg(pressedAt.x());
                } else {
                    pressed = w->ui().NoteLight[1];
                    pressedAt = QPoint(6, 10);
                    act = QStringLiteral("press light 1");
                }
                held = true;
                watch(Clock::now());
                QTest::mousePress(pressed, Qt::LeftButton, {}, pressedAt);
            } else if (what < 68 && pressed) {
                act = QStringLiteral("release");
                QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressedAt);
                pressed = nullptr;
                held = false;
                watch(Clock::now());
            } else if (what < 78) {
                const int ms = pick(150, 2500);
                act = QStringLiteral("sound lost for %1 ms").arg(ms);
                output.loseUntil(Clock::now() + std::chrono::milliseconds(ms));
            } else {
                const int ms = pick(20, 700);
                act = QStringLiteral("wait %1 ms").arg(ms);
                QTest::qWait(ms);
            }
            const double at = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            actions << QStringLiteral("%1 (%2 ms)").arg(act).arg(at, 0, 'f', 0);
            actionTimes.push_back(Clock::now());
            if (trace)
                qInfo("%d: %s [%lld]", n, qPrintable(actions.back()), (long long)(Clock::now().time_since_epoch().count() / 1000000));
            QTest::qWait(pick(5, 60));
        }
        if (pressed)
            QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressedAt);
        w->ui().ButtonStop->click();
        held = false;
        watch(Clock::now());
        QTest::qWait(1500);
        watcher.stop();

        const auto pieces = output.pieces();
        auto report = [&](const Quiet &q, const Output::Piece &piece, const char *what) {
            // The actions of the 4 s before.
            QStringList near;
            for (std::size_t i = 0; i < actionTimes.size(); ++i)
                if (actionTimes[i] > piece.at - 4s && actionTimes[i] <= piece.at)
                    near << actions[qsizetype(i)];
            return QStringLiteral("seed %1: %2 %3 ms after %6 at %7 ms, after \"%4\" (the actions of the 4 s before: %5)")
                .arg(seed)
                .arg(QString::fromLatin1(what))
                .arg(std::chrono::duration<double, std::milli>(piece.at - q.from).count(), 0, 'f', 1)
                .arg(q.after)
                .arg(near.join(u", "))
                .arg(q.cut ? QStringLiteral("a stop") : QStringLiteral("the row's end"))
                .arg(std::chrono::duration<double, std::milli>(q.from - begin).count(), 0, 'f', 0);
        };
        for (const Quiet &q : quiet)
            if (const auto fault = faultIn(q, pieces, begin))
                QFAIL(qPrintable(report(q, fault->piece, fault->what)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_soundFont = smallestInstalledFont();
        if (m_soundFont.empty())
            QSKIP("No General MIDI SoundFont installed (Debian: fluid-soundfont-gm or timgm6mb-soundfont)");
    }
    void fixedSeed() { fuzz(20261212, actionCount(150)); }
    void freshSeed() { fuzz(pickFreshSeed(), actionCount(150)); }

    // A key pressed while the output is held up between asking for sound
    // and rendering it sounds in what was asked for before the press: that
    // is the press, not sound after Stop nor a note after the row's end.
    void pressWhileOutputHeldUp_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("after Stop") << true;
        QTest::newRow("after the row's end") << false;
    }
    void pressWhileOutputHeldUp()
    {
        QFETCH(bool, stopped);
        FluidSynthNotePlayer *player = nullptr;
        const std::unique_ptr<Window1> w = makeWindow(player);
        QVERIFY(w);
        Output output(*player);
        w->show();
        w->ui().SliderTempo->setValue(2900);
        w->ui().SliderInt->setValue(1);
        w->ui().ButtonNew->click();
        w->ui().ButtonPlay->click();
        QTest::qWait(300);
        QVERIFY(w->ui().ButtonStop->isEnabled());
        if (stopped)
            w->ui().ButtonStop->click();
        else
            QTRY_VERIFY_WITH_TIMEOUT(!w->ui().ButtonStop->isEnabled(), 10000);
        Quiet q{Clock::now(), Clock::time_point::max(), stopped, stopped ? QStringLiteral("stop") : QStringLiteral("the row")};
        QTest::qWait(150); // past the margins

        QVERIFY(output.holdNextRequest(1s));
        QTest::qSleep(8); // a period: all it renders next was asked for before the press
        QWidget *keyboard = w->findChild<QWidget *>(QStringLiteral("Canvas2"));
        const QPoint at(keyboard->width() / 2, keyboard->height() - 10);
        q.until = Clock::now();
        QTest::mousePress(keyboard, Qt::LeftButton, {}, at);
        output.letGo();
        QTest::qWait(100);
        QTest::mouseRelease(keyboard, Qt::LeftButton, {}, at);

        const auto pieces = output.pieces();
        // The case arose: the note is in sound asked for before the press.
        QVERIFY(std::any_of(pieces.begin(), pieces.end(), [&](const Output::Piece &p) {
            return p.at >= q.from + 100ms && p.at < q.until && p.peak >= Audible;
        }));
        const auto fault = faultIn(q, pieces, q.from);
        QVERIFY2(!fault, fault ? fault->what : "");
    }
};

QTEST_MAIN(TestFuzzSound)
#include "test_fuzz_sound.moc"
