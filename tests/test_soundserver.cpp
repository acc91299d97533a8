// The live stream on a real sound server: a private PulseAudio server with a
// null sink whose monitor the test records. Notes are heard there; a server
// that refuses, one that never answers, and one that dies under a playing
// stream are each reported once, and none of them holds the player up.
#include "sound/FluidSynthNotePlayer.h"
#include "sound/PulseApi.h"
#include "sound/PulseOutput.h"

#include "PrivateSoundServer.h"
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

#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr auto Settle = 30s; // generous: sanitizer builds load slowly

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
        PrivateServer server;
        QVERIFY(server.isReady());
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
            PrivateServer server;
            QVERIFY(server.isReady());
            FluidSynthNotePlayer::Options options = liveOptions(reports);
            options.idleClose = 60s; // the stream stays open throughout
            FluidSynthNotePlayer player(options);
            QVERIFY(player.waitUntilSettled(Settle));
            player.playNote(60, 100);
            QTRY_VERIFY_WITH_TIMEOUT(player.isStreaming(), 5000);
            QTest::qWait(300);
            server.kill();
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
            *pulse, settings, [&](float *, int frames) { rendered += frames; }, problem);
        const qint64 took = clock.elapsed();
        qunsetenv("PULSE_SERVER");
        ::close(fd);
        QVERIFY(!output);
        QCOMPARE(QString::fromStdString(problem), why);
        QVERIFY2(took < 3000, qPrintable(QStringLiteral("opening took %1 ms").arg(took)));
        QCOMPARE(rendered, 0);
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
