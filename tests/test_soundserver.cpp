// The live stream on a real sound server: a private PulseAudio server with a
// null sink whose monitor the test records. Notes are heard there; a server
// that refuses, one that never answers, and one that dies under a playing
// stream are each reported once, and none of them holds the player up.
#include "sound/fluid/FluidSynthNotePlayer.h"
#include "sound/pulse/PulseApi.h"
#include "sound/pulse/PulseOutput.h"

#include "SoundServer.h"
#include "SoundTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <pulse/simple.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr auto Settle = 30s; // generous: sanitizer builds load slowly

using Clock = std::chrono::steady_clock;

// Plays a row as the note clock does, on a thread of its own: note k due
// `period` * k after the start, handed over ahead as the window does (the
// ticks within the player's look-ahead, at least the next) and confirmed at
// its tick; the tick after the last note stops it. Stops early, as Stop
// does, when asked.
class RowThread
{
public:
    static constexpr auto Period = 200ms;
    static constexpr int Notes = 45;
    static int note(int k) { return std::array{60, 67, 64, 72, 62, 69}[std::size_t(k % 6)]; }

    explicit RowThread(NotePlayer &player, int velocity = 100)
        : m_player(player), m_velocity(velocity), m_start(Clock::now() + 100ms)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~RowThread() { m_thread.join(); }
    Clock::time_point due(int k) const { return m_start + k * Period; }
    Clock::time_point end() const { return m_end; }
    void stop() { m_stop = true; }
    void join() { m_thread.join(); m_thread = std::thread([] {}); }

private:
    void run()
    {
        tryRealTimeThread(40); // keeps the row's time, as a quiet machine would
        for (int k = 0; k <= Notes; ++k) {
            std::this_thread::sleep_until(due(k));
            if (m_stop) {
                // Stop: the sounding note off, then everything queued.
                m_player.playNote(note(k - 1), 0);
                m_player.silence();
                m_end = Clock::now();
                return;
            }
            if (k > 0)
                m_player.playNoteAt(note(k - 1), 0, due(k));
            if (k < Notes)
                m_player.playNoteAt(note(k), m_velocity, due(k));
            std::vector<NotePlayer::AheadNote> ahead;
            for (int j = k + 1; j <= Notes && (j == k + 1 || due(j) <= due(k) + m_player.lookAhead()); ++j) {
                ahead.push_back({j, note(j - 1), 0, due(j)});
                if (j < Notes)
                    ahead.push_back({j, note(j), m_velocity, due(j)});
            }
            m_player.handNotesAhead(ahead);
        }
        m_end = due(Notes);
    }

    NotePlayer &m_player;
    const int m_velocity;
    const Clock::time_point m_start;
    Clock::time_point m_end{};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Whether the server plays an 8 ms stream at all: a tone through a stream
// like the player's, rendered by the test, is heard at the sink's monitor.
// A loaded virtual machine has been seen to stall PulseAudio's null sink
// for seconds with such streams, whoever the client (the code before the
// row buffer too): no place to judge what the player does.
bool serverPlaysAShortStream()
{
    const PulseApi *pulse = PulseApi::get();
    if (!pulse)
        return false;
    MonitorRecording monitor;
    PulseOutput::Settings settings;
    settings.bufferFrames = 384;
    std::string problem;
    long frame = 0;
    auto output = PulseOutput::open(
        *pulse, settings,
        [&frame](float *interleaved, int frames, std::chrono::nanoseconds) {
            for (int i = 0; i < frames; ++i, ++frame)
                interleaved[2 * i] = interleaved[2 * i + 1] = frame % 109 < 55 ? 0.25f : -0.25f;
        },
        problem);
    if (!output)
        return false;
    return QTest::qWaitFor(
        [&] {
            const auto pieces = monitor.pieces();
            return std::any_of(pieces.begin(), pieces.end(), [](const auto &p) { return p.peak > Audible; });
        },
        5000);
}

} // namespace

class TestSoundServer : public QObject
{
    Q_OBJECT

    std::string m_soundFont;

    FluidSynthNotePlayer::Options liveOptions(Reports &reports) const
    {
        FluidSynthNotePlayer::Options options;
        options.soundFont = m_soundFont;
        options.idleClose = 300ms;
        options.report = reports.sink();
        return options;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_soundFont = smallestInstalledFont();
        QVERIFY2(!m_soundFont.empty(), "no General MIDI SoundFont installed");
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            QSKIP("the pulseaudio server is not installed (scripts/deps.sh test installs it)");
        QVERIFY2(PulseApi::get(), "the PulseAudio client library cannot be opened");
    }

    void notesAreHeardAtTheServer()
    {
        SoundServer server(SoundServer::Pulse);
        QVERIFY2(server.start(), qPrintable(server.problem()));
        if (!serverPlaysAShortStream())
            QSKIP("the sound server here did not play an 8 ms stream of the test's own within 5 s");
        Monitor monitor;
        QVERIFY(monitor.isRecording());
        Reports reports;
        FluidSynthNotePlayer player(liveOptions(reports));
        QVERIFY(player.waitUntilSettled(Settle));
        QTRY_VERIFY_WITH_TIMEOUT(player.isStreaming(), 5000); // opened after loading
        QTest::qWait(200);
        QCOMPARE(monitor.peak(), 0); // nothing played yet: silence

        player.playNote(69, 100);
        QTRY_VERIFY_WITH_TIMEOUT(monitor.peak() > Audible, 3000);
        player.playNote(69, 0);
        // Quiet again once the note has died away, and the stream closes.
        QTRY_VERIFY_WITH_TIMEOUT(!player.isStreaming(), 10000);
        monitor.reset();
        QTest::qWait(200);
        QCOMPARE(monitor.peak(), 0);

        // The next note opens a new stream and is heard too.
        player.playNote(72, 100);
        QTRY_VERIFY_WITH_TIMEOUT(monitor.peak() > Audible, 3000);
        QVERIFY(player.isStreaming());
        player.playNote(72, 0);
        QVERIFY2(reports.taken().empty(), reports.taken().empty() ? "" : reports.taken()[0].c_str());
    }

    void serverGoingAwayIsReportedOnce()
    {
        Reports reports;
        QElapsedTimer clock;
        {
            SoundServer server(SoundServer::Pulse);
            QVERIFY2(server.start(), qPrintable(server.problem()));
            FluidSynthNotePlayer::Options options = liveOptions(reports);
            options.idleClose = 60s; // the stream stays open throughout
            FluidSynthNotePlayer player(options);
            QVERIFY(player.waitUntilSettled(Settle));
            player.playNote(60, 100);
            QTRY_VERIFY_WITH_TIMEOUT(player.isStreaming(), 5000);
            QTest::qWait(300);
            server.stop();
            QTRY_VERIFY_WITH_TIMEOUT(!reports.taken().empty(), 5000);
            QVERIFY(!player.isStreaming());
            // Notes go on being taken without sound and without waiting.
            clock.start();
            for (int i = 0; i < 50; ++i) {
                player.playNote(60 + i % 12, 100);
                player.playNote(60 + i % 12, 0);
            }
            QVERIFY(player.waitUntilSettled(Settle));
            QVERIFY2(clock.elapsed() < 2000, "notes waited for the dead server");
            clock.restart();
        }
        QVERIFY2(clock.elapsed() < 2000, "closing the player waited for the dead server");
        const auto lines = reports.taken();
        QCOMPARE(lines.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(lines[0]).contains(u"audio output stopped"), lines[0].c_str());
    }

    // No server to be had: the output says why, and within its time limit
    // even when the server takes the connection and then never answers.
    void unreachableServer_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("why");
        QTest::newRow("nobody there") << false << QStringLiteral("Connection refused");
        QTest::newRow("never answers") << true << QStringLiteral("the sound server did not answer");
    }
    void unreachableServer()
    {
        QFETCH(bool, listening);
        QFETCH(QString, why);
        const PulseApi *pulse = PulseApi::get();
        QVERIFY(pulse);
        QTemporaryDir dir;
        const QByteArray path = dir.filePath(QStringLiteral("native")).toLocal8Bit();
        // A socket that takes connections (the kernel queues them) but is
        // never read: what a hung server looks like to a client.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        if (listening) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            QCOMPARE(::listen(fd, 4), 0);
        }
        qputenv("PULSE_SERVER", "unix:" + path);

        PulseOutput::Settings settings;
        settings.answerWithin = 500ms;
        std::string problem;
        int rendered = 0;
        QElapsedTimer clock;
        clock.start();
        auto output = PulseOutput::open(
            *pulse, settings, [&](float *, int frames, std::chrono::nanoseconds) { rendered += frames; }, problem);
        const qint64 took = clock.elapsed();
        qunsetenv("PULSE_SERVER");
        ::close(fd);
        QVERIFY(!output);
        QCOMPARE(QString::fromStdString(problem), why);
        QVERIFY2(took < 3000, qPrintable(QStringLiteral("opening took %1 ms").arg(took)));
        QCOMPARE(rendered, 0);
    }

    // A press while a row plays (the row's stream holds 200 ms then) is
    // heard at once, on PulseAudio and on PipeWire: the row plays softly,
    // the press loudly, and the press's first sound at the monitor comes
    // well before anything written behind the row's buffer could.
    void pressDuringARowIsHeardAtOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("PulseAudio") << int(SoundServer::Pulse);
        QTest::newRow("PipeWire") << int(SoundServer::PipeWire);
    }
    void pressDuringARowIsHeardAtOnce()
    {
        QFETCH(int, kind);
        const auto serverKind = SoundServer::Kind(kind);
        if (const QString program = SoundServer::missing(serverKind); !program.isEmpty())
            QSKIP(qPrintable(program + QStringLiteral(" is not installed (scripts/deps.sh test installs it)")));
        SoundServer server(serverKind);
        QVERIFY2(server.start(), qPrintable(server.problem()));
        Reports reports;
        FluidSynthNotePlayer::Options options = liveOptions(reports);
        options.idleClose = 60s;
        FluidSynthNotePlayer player(options);
        QVERIFY(player.waitUntilSettled(Settle));
        QTRY_VERIFY_WITH_TIMEOUT(player.isStreaming(), 10000);
        if (!serverPlaysAShortStream())
            QSKIP("the sound server here did not play an 8 ms stream of the test's own within 5 s");
        MonitorRecording monitor;
        QTRY_VERIFY_WITH_TIMEOUT(monitor.isRecording(), 10000);

        RowThread row(player, 12);
        std::vector<double> delays;
        for (int k : {8, 14, 20}) {
            std::this_thread::sleep_until(row.due(k) + 70ms);
            const auto pressed = Clock::now();
            player.playNote(96, 127);
            std::this_thread::sleep_for(400ms);
            player.playNote(96, 0);
            const auto pieces = monitor.pieces();
            int rowPeak = 0;
            for (const auto &p : pieces)
                if (p.at > pressed - 600ms && p.at < pressed)
                    rowPeak = std::max(rowPeak, p.peak);
            QVERIFY2(rowPeak > 0, "the row was not heard");
            const auto heard = std::find_if(pieces.begin(), pieces.end(), [&](const auto &p) {
                return p.at > pressed && p.peak > std::max(Audible, 3 * rowPeak);
            });
            QVERIFY2(heard != pieces.end(), "the press was not heard above the row");
            delays.push_back(msBetween(pressed, heard->at));
        }
        row.stop();
        std::sort(delays.begin(), delays.end());
        qInfo("press heard after %.1f, %.1f, %.1f ms", delays[0], delays[1], delays[2]);
        // Behind the row's buffer it would come 150 ms or more after the
        // press; the median leaves room for a machine that holds a thread up.
        QVERIFY2(delays[1] < 100.0, qPrintable(QStringLiteral("a press heard %1 ms after it (median of 3; all: %2, %3, %4)")
                                                   .arg(delays[1]).arg(delays[0]).arg(delays[1]).arg(delays[2])));
    }

    // What the student hears when the sound server fails mid-row, on
    // PulseAudio and on PipeWire: one report; when the sound returns the row
    // goes on at the time its notes were due (notes whose time passed are
    // dropped, not played late), and nothing sounds once the row has ended
    // or Stop was pressed.
    void rowKeepsItsTimeThroughSoundFaults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fault");
        for (auto kind : {SoundServer::Pulse, SoundServer::PipeWire}) {
            const char *server = SoundServer::name(kind);
            QTest::addRow("%s, Stop mid-row", server) << int(kind) << "stop";
            QTest::addRow("%s, killed and restarted mid-row", server) << int(kind) << "killed";
            QTest::addRow("%s, killed and restarted, then Stop", server) << int(kind) << "killed, stop";
            QTest::addRow("%s, sink suspended mid-row", server) << int(kind) << "suspended";
            QTest::addRow("%s, started after the program", server) << int(kind) << "late";
        }
    }
    void rowKeepsItsTimeThroughSoundFaults()
    {
        QFETCH(int, kind);
        QFETCH(QString, fault);
        const auto serverKind = SoundServer::Kind(kind);
        if (const QString program = SoundServer::missing(serverKind); !program.isEmpty())
            QSKIP(qPrintable(program + QStringLiteral(" is not installed (scripts/deps.sh test installs it)")));
        SoundServer server(serverKind);
        if (fault == u"late")
            server.pointClientsHere();
        else
            QVERIFY2(server.start(), qPrintable(server.problem()));
        std::unique_ptr<MonitorRecording> monitor;
        if (fault != u"late")
            monitor = std::make_unique<MonitorRecording>();
        Reports reports;
        FluidSynthNotePlayer::Options options = liveOptions(reports);
        options.idleClose = 60s;
        FluidSynthNotePlayer player(options);
        QVERIFY(player.waitUntilSettled(Settle));
        if (fault != u"late") {
            QTRY_VERIFY_WITH_TIMEOUT(player.isStreaming() && monitor->isRecording(), 10000);
            if (!serverPlaysAShortStream())
                QSKIP("the sound server here did not play an 8 ms stream of the test's own within 5 s");
            monitor = std::make_unique<MonitorRecording>();
            QTRY_VERIFY_WITH_TIMEOUT(monitor->isRecording(), 10000);
        }

        Clock::time_point back{}; // when the server is there again
        Clock::time_point stopped{};
        Clock::time_point rowStart{};
        {
            RowThread row(player);
            rowStart = row.due(0);
            std::this_thread::sleep_until(row.due(6) + 20ms);
            if (fault == u"stop") {
                row.stop();
                row.join();
                stopped = row.end();
            } else if (fault.startsWith(u"killed")) {
                // A recording of the test's own that reads while its server is
                // killed can hang in the client library: a new one once the
                // server is back.
                monitor.reset();
                server.stop();
                std::this_thread::sleep_for(1500ms);
                QVERIFY2(server.start(), qPrintable(server.problem()));
                back = Clock::now();
                monitor = std::make_unique<MonitorRecording>();
            } else if (fault == u"suspended") {
                QVERIFY(server.suspend(true));
                std::this_thread::sleep_for(3500ms);
                QVERIFY(server.suspend(false));
                back = Clock::now();
                // PipeWire plays nothing of a stream that lived through the
                // suspension, and records nothing on one: a new recording.
                monitor = std::make_unique<MonitorRecording>();
            } else if (fault == u"late") {
                std::this_thread::sleep_for(1500ms);
                const auto t = Clock::now();
                QVERIFY2(server.start(), qPrintable(server.problem()));
                back = Clock::now();
                qInfo("start took %.0f ms", msBetween(t, back));
                // Recorded from a server that is fully up.
                monitor = std::make_unique<MonitorRecording>();
            }
            if (fault == u"killed, stop") {
                // Stopped well after the sound is back (a restarted server
                // plays again 2 s or so after its restart), well before the
                // row's end.
                std::this_thread::sleep_until(row.due(34) + 50ms);
                row.stop();
                row.join();
                stopped = row.end();
            }
        }
        const Clock::time_point ended = stopped != Clock::time_point{} ? stopped : Clock::now();
        std::this_thread::sleep_for(1500ms);
        for (const std::string &line : reports.taken())
            qInfo("reported: %s", line.c_str());
        const auto pieces = monitor->pieces();
        if (qEnvironmentVariableIsSet("ZARN_TEST_ENVELOPE"))
            for (const auto &piece : pieces)
                qInfo("%.1f %d", msBetween(rowStart, piece.at), piece.peak);
        if (qEnvironmentVariableIsSet("ZARN_TEST_ENVELOPE"))
            qInfo("back %.1f ended %.1f", msBetween(rowStart, back), msBetween(rowStart, ended));
        // (Heard at all, not counted as note starts: the row's notes are
        // legato, and a note starting over the one before rose to twice its
        // level in some runs and not in others.)
        QVERIFY2(std::any_of(pieces.begin(), pieces.end(), [](const auto &piece) { return piece.peak > Audible; }),
                 "nothing was heard");

        // Nothing sounds once the row ended or was stopped, beyond the
        // server's buffer and the last note's release.
        Clock::time_point lastSound{};
        for (const auto &piece : pieces)
            if (piece.peak > Audible)
                lastSound = piece.at;
        const double after = msBetween(ended, lastSound);
        QVERIFY2(after < 400, qPrintable(QStringLiteral("sound %1 ms after the row ended").arg(after)));
        if (back == Clock::time_point{})
            return;

        // The sound came back while the row played. (That it was not late
        // by the outage shows above: it would have gone on past the row's end.)
        const auto resumed = std::find_if(pieces.begin(), pieces.end(),
                                          [&](const auto &piece) { return piece.at > back && piece.peak > Audible; });
        QVERIFY2(resumed != pieces.end() && resumed->at < ended, "the sound did not come back during the row");
        // One report of the missing sound; a suspended device that only
        // stops pulling sound (PulseAudio) counts as missing, while PipeWire
        // pulls on and nothing needs saying.
        if (fault == u"suspended")
            QVERIFY(reports.taken().size() <= 1);
        else
            QCOMPARE(reports.taken().size(), std::size_t(1));
    }

    void playerWithoutServerReportsOnce()
    {
        QTemporaryDir dir;
        qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("none")).toLocal8Bit());
        Reports reports;
        {
            FluidSynthNotePlayer player(liveOptions(reports));
            QVERIFY(player.waitUntilSettled(Settle));
            QTRY_VERIFY_WITH_TIMEOUT(!reports.taken().empty(), 5000);
            for (int i = 0; i < 20; ++i) {
                player.playNote(60, 100);
                player.playNote(60, 0);
            }
            QVERIFY(player.waitUntilSettled(Settle));
            QVERIFY(!player.isStreaming());
        }
        qunsetenv("PULSE_SERVER");
        const auto lines = reports.taken();
        QCOMPARE(lines.size(), std::size_t(1));
        const QString line = QString::fromStdString(lines[0]);
        QVERIFY2(line.startsWith(u"no audio output could be opened (Connection refused)"), lines[0].c_str());
        QVERIFY2(line.contains(u"pipewire-pulse or pulseaudio"), lines[0].c_str());
    }
};

QTEST_GUILESS_MAIN(TestSoundServer)
#include "test_soundserver.moc"
