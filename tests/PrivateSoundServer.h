/*
 * Starts a private PulseAudio daemon in a temporary directory and records what it plays, for tests
 * that must hear sound. PrivateServer writes a startup script that loads an anonymous unix socket
 * and a 48 kHz null sink, made the default sink. It launches the daemon, points PULSE_SERVER at
 * the socket for the whole process, and polls until a record probe connects. Monitor then opens
 * the sink's monitor, and a thread keeps the loudest absolute sample; tests reset it and compare
 * it with Audible. Monitor connects only once, in its constructor, so it must be made while the
 * server is ready.
 */
#pragma once

// A sound server of the test's own, and what it plays: a private PulseAudio
// server with a null sink whose monitor the test records.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

// A PulseAudio server of the test's own, reached through PULSE_SERVER.
class PrivateServer
{
public:
    PrivateServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        // Without the pulseaudio program or a usable temporary directory, nothing starts and
        // isReady stays false.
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
        // -n skips the default script so only this one loads; the idle-time and disallow-exit
        // options keep the daemon running for the whole test.
        m_server.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                                 QStringLiteral("--log-level=error"), QStringLiteral("-F"), script.fileName()});
        if (!m_server.waitForStarted(5000))
            return;
        // Ready once a client gets in.
        qputenv("PULSE_SERVER", "unix:" + m_socket.toLocal8Bit());
        // Polls up to 100 times with 50 ms pauses, about five seconds: first for the socket file,
        // then for a record stream on the monitor to open.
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
        // Clears the PULSE_SERVER that the constructor set for the whole process.
        qunsetenv("PULSE_SERVER");
    }

    bool isReady() const { return m_ready; }
    // Does nothing once the process has ended, so the destructor may call it again after a test
    // already did.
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
        // A maxlength of all ones asks the server for its default; a fragsize of 960 bytes is 480
        // mono 16-bit samples at 48 kHz.
        attr.maxlength = uint32_t(-1);
        attr.fragsize = 480 * 2; // 10 ms
        m_rec = pa_simple_new(nullptr, "zarn-test", PA_STREAM_RECORD, "nullsink.monitor", "monitor", &spec,
                              nullptr, &attr, nullptr);
        if (m_rec)
            m_thread = std::thread([this] {
                std::vector<int16_t> piece(480);
                // Each read blocks until a whole piece arrives, so a cleared m_running is seen
                // only after the next piece; a failed read ends the thread.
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
    // A read in progress may raise the peak again at once.
    void reset() { m_peak = 0; }

private:
    pa_simple *m_rec = nullptr;
    std::atomic<bool> m_running{true};
    // Atomic because the reading thread writes it while the test reads and resets it.
    std::atomic<int> m_peak{0};
    std::thread m_thread;
};

// -40 dBFS: well above the silence of an idle null sink (which is exact zero).
inline constexpr int Audible = 328;
