// The live stream on a real sound server: a private PulseAudio server with a
// null sink whose monitor the test records. Notes are heard there; a server
// that refuses, one that never answers, and one that dies under a playing
// stream are each reported once, and none of them holds the player up.
#include "sound/FluidSynthNotePlayer.h"
#include "sound/PulseApi.h"
#include "sound/PulseOutput.h"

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

// A PulseAudio server of the test's own, reached through PULSE_SERVER.
class PrivateServer
{
public:
    PrivateServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !m_dir.isValid())
            return;
        m_socket = m_dir.filePath(QStringLiteral("native"));
        QFile script(m_dir.filePath(QStringLiteral("server.pa")));
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                                    "load-module module-null-sink sink_name=nullsink rate=48000\n"
                                    "set-default-sink nullsink\n")
                         .arg(m_socket)
                         .toUtf8());
        script.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), m_dir.filePath(QStringLiteral("state")));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                                 QStringLiteral("--log-level=error"), QStringLiteral("-F"), script.fileName()});
        if (!m_server.waitForStarted(5000))
            return;
        // Ready once a client gets in.
        qputenv("PULSE_SERVER", "unix:" + m_socket.toLocal8Bit());
        for (int i = 0; i < 100 && !m_ready; ++i) {
            if (QFile::exists(m_socket)) {
                pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 1};
                if (pa_simple *probe = pa_simple_new(nullptr, "zarn-test", PA_STREAM_RECORD, "nullsink.monitor",
                                                     "probe", &spec, nullptr, nullptr, nullptr)) {
                    pa_simple_free(probe);
                    m_ready = true;
                }
            }
            if (!m_ready)
                QThread::msleep(50);
        }
    }
    ~PrivateServer()
    {
        kill();
        qunsetenv("PULSE_SERVER");
    }

    bool isReady() const { return m_ready; }
    void kill()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_server;
    bool m_ready = false;
};

// Records the null sink's monitor and keeps the loudest sample heard since
// the last reset.
class Monitor
{
public:
    Monitor()
    {
        pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 1};
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.fragsize = 480 * 2; // 10 ms
        m_rec = pa_simple_new(nullptr, "zarn-test", PA_STREAM_RECORD, "nullsink.monitor", "monitor", &spec,
                              nullptr, &attr, nullptr);
        if (m_rec)
            m_thread = std::thread([this] {
                std::vector<int16_t> piece(480);
                while (m_running && pa_simple_read(m_rec, piece.data(), piece.size() * 2, nullptr) >= 0)
                    for (int16_t sample : piece)
                        m_peak = std::max<int>(m_peak, std::abs(int(sample)));
            });
    }
    ~Monitor()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
        if (m_rec)
            pa_simple_free(m_rec);
    }
    bool isRecording() const { return m_rec != nullptr; }
    int peak() const { return m_peak; }
    void reset() { m_peak = 0; }

private:
    pa_simple *m_rec = nullptr;
    std::atomic<bool> m_running{true};
    std::atomic<int> m_peak{0};
    std::thread m_thread;
};

// -40 dBFS: well above the silence of an idle null sink (which is exact zero).
constexpr int Audible = 328;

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
