#pragma once

// A sound server of the test's own, headless, with a 48 kHz null sink named
// "nullsink" whose monitor can be recorded: PulseAudio, or PipeWire with
// WirePlumber and its PulseAudio service (Debian 12's desktop default). The
// program reaches either through PULSE_SERVER, which start() sets; it can be
// killed and started again on the same socket, and its sink suspended.
#include <pulse/simple.h>

#include <pthread.h>
#include <sched.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Asks real-time scheduling for the calling thread where the system allows
// it. The test's row clock must keep time on a loaded machine, or the
// figures taken show its own delays rather than the program's; the sound
// servers' threads and the player's output thread ask for it too. (Not the
// recordings: a real-time recording, in the sanitizer build, heard the notes
// after a suspended sink came back merged into one sound, 3 runs of 3.)
inline void tryRealTimeThread(int priority)
{
    sched_param param{};
    param.sched_priority = priority;
    (void)pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

class SoundServer
{
public:
    enum Kind { Pulse, PipeWire };

    explicit SoundServer(Kind kind) : m_kind(kind)
    {
        m_runtime = m_dir.filePath(QStringLiteral("run"));
        QDir().mkpath(m_runtime + QStringLiteral("/pulse"));
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_socket = m_runtime + QStringLiteral("/pulse/native");
    }
    ~SoundServer()
    {
        stop();
        qunsetenv("PULSE_SERVER");
    }

    static const char *name(Kind kind) { return kind == Pulse ? "PulseAudio" : "PipeWire"; }
    // The programs the kind needs, or empty when they are all installed.
    static QString missing(Kind kind)
    {
        const QStringList programs = kind == Pulse
            ? QStringList{QStringLiteral("pulseaudio")}
            : QStringList{QStringLiteral("pipewire"), QStringLiteral("wireplumber"), QStringLiteral("pipewire-pulse"),
                          QStringLiteral("dbus-daemon")};
        for (const QString &program : programs)
            if (QStandardPaths::findExecutable(program).isEmpty())
                return program;
        return {};
    }

    // Points clients at the server's socket, whether it runs or not.
    void pointClientsHere() const { qputenv("PULSE_SERVER", "unix:" + m_socket.toLocal8Bit()); }

    // Starts it and waits until a client can record the sink's monitor.
    // A server that does not come up is started once more: on a loaded
    // machine PipeWire was seen not to, 2 times in about 20 starts, while
    // the next start worked.
    bool start()
    {
        if (startOnce())
            return true;
        const QString first = m_problem;
        stop();
        if (startOnce())
            return true;
        m_problem = QStringLiteral("first %1, then %2").arg(first, m_problem);
        return false;
    }
    // Why start() failed.
    QString problem() const { return m_problem; }

private:
    bool startOnce()
    {
        pointClientsHere();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_runtime + QStringLiteral("/pulse"));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), m_dir.filePath(QStringLiteral("state")));
        env.remove(QStringLiteral("PULSE_SERVER"));
        if (m_kind == Pulse) {
            QFile script(m_dir.filePath(QStringLiteral("server.pa")));
            if (!script.open(QIODevice::WriteOnly))
                return false;
            script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                                        "load-module module-null-sink sink_name=nullsink rate=48000\n"
                                        "set-default-sink nullsink\n")
                             .arg(m_socket)
                             .toUtf8());
            script.close();
            launch(env, QStringLiteral("pulseaudio"),
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--disallow-exit"), QStringLiteral("--log-level=error"), QStringLiteral("-F"),
                    script.fileName()});
        } else {
            const QString config = m_dir.filePath(QStringLiteral("config"));
            QDir().mkpath(config + QStringLiteral("/pipewire/pipewire.conf.d"));
            QFile sink(config + QStringLiteral("/pipewire/pipewire.conf.d/null-sink.conf"));
            if (!sink.open(QIODevice::WriteOnly))
                return false;
            sink.write(R"(context.properties = { default.clock.rate = 48000  default.clock.allowed-rates = [ 48000 ] }
context.objects = [
  { factory = adapter
    args = { factory.name = support.null-audio-sink  node.name = nullsink  node.description = NullSink
             media.class = Audio/Sink  object.linger = true  audio.position = [ FL FR ]  audio.rate = 48000
             monitor.channel-volumes = true } }
]
)");
            sink.close();
            const QString bus = m_runtime + QStringLiteral("/bus");
            env.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), m_runtime);
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + bus);
            env.insert(QStringLiteral("PIPEWIRE_LOG_LEVEL"), QStringLiteral("0"));
            launch(env, QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                    QStringLiteral("--address=unix:path=") + bus});
            waitFor([&] { return QFile::exists(bus); });
            launch(env, QStringLiteral("pipewire"), {});
            waitFor([&] { return QFile::exists(m_runtime + QStringLiteral("/pipewire-0")); });
            launch(env, QStringLiteral("wireplumber"), {});
            launch(env, QStringLiteral("pipewire-pulse"), {});
        }
        // Ready once the server lists the sink's monitor. Asked through
        // pactl, which is ended when it takes too long: pipewire-pulse has
        // been seen to leave a client that came while it was starting without
        // an answer until the client library gave up, 30 s later.
        const bool ready = waitFor(
            [&] {
                return pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")}, 3000)
                    .contains("nullsink.monitor");
            },
            200);
        if (!ready) {
            m_problem = QStringLiteral("%1 did not list nullsink.monitor within 10 s").arg(QString::fromLatin1(name(m_kind)));
            return false;
        }
        if (m_kind == Pulse) {
            // PulseAudio puts its main thread back to normal scheduling as
            // it starts (launch() asked for more): raised again now.
            sched_param param{};
            param.sched_priority = 1;
            (void)sched_setscheduler(pid_t(m_processes.front()->processId()), SCHED_RR, &param);
        }
        if (!keepMonitorRunning()) {
            m_problem = QStringLiteral("a recording of %1's nullsink.monitor heard nothing in 5 tries of 4 s")
                            .arg(QString::fromLatin1(name(m_kind)));
            return false;
        }
        return true;
    }

public:
    // Kills every process of the server at once, as a crash would.
    void stop()
    {
        for (auto &process : m_processes)
            if (process->state() != QProcess::NotRunning)
                process->kill();
        for (auto &process : m_processes)
            process->waitForFinished(5000);
        m_processes.clear();
        // A start after this waits for these anew.
        for (const QString &socket : {m_socket, m_runtime + QStringLiteral("/pipewire-0"), m_runtime + QStringLiteral("/bus")})
            QFile::remove(socket);
    }

    // Suspends the null sink, or lets it play again.
    bool suspend(bool suspended) const
    {
        return !pactl({QStringLiteral("suspend-sink"), QStringLiteral("nullsink"),
                       suspended ? QStringLiteral("1") : QStringLiteral("0")},
                      5000)
                    .isNull();
    }

private:
    // The server counts as up once a recording of the monitor hears from
    // it: PulseAudio's null sink renders its first block about 2 s after it
    // was made (1.8 s measured here), and PipeWire links a stream only once
    // WirePlumber is up. That recording stays open for the server's life:
    // with nobody recording its monitor, PulseAudio's null sink renders in
    // blocks of up to 2 s, and a recording that starts then hears its first
    // sound that late. It is a process of its own (parec), which ends with
    // the server: a recording of the test's own that is reading when the
    // server is killed can hang in the client library.
    bool keepMonitorRunning()
    {
        const QString heard = m_dir.filePath(QStringLiteral("keeper-heard"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_socket);
        // A recording that came before WirePlumber was up may never be
        // linked: after 4 s without a sound it is made anew.
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (attempt > 0) {
                m_processes.back()->kill();
                m_processes.back()->waitForFinished(1000);
                m_processes.pop_back();
            }
            QFile::remove(heard);
            launch(env, QStringLiteral("sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("parec --device=nullsink.monitor --latency-msec=2 --format=s16le --rate=48000 "
                                   "--channels=1 --raw | { head -c 2 > \"$1\"; cat > /dev/null; }"),
                    QStringLiteral("sh"), heard},
                   false);
            if (waitFor([&] { return QFileInfo(heard).size() >= 2; }, 80))
                return true;
        }
        return false;
    }

    // What pactl printed, or a null array when it failed or took longer
    // than `ms`.
    QByteArray pactl(const QStringList &arguments, int ms) const
    {
        QProcess pactl;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_socket);
        pactl.setProcessEnvironment(env);
        pactl.setStandardErrorFile(QProcess::nullDevice());
        pactl.start(QStringLiteral("pactl"), arguments);
        if (!pactl.waitForFinished(ms)) {
            pactl.kill();
            pactl.waitForFinished(1000);
            return {};
        }
        if (pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
            return {};
        QByteArray out = pactl.readAllStandardOutput();
        return out.isNull() ? QByteArray("") : out;
    }
    void launch(const QProcessEnvironment &env, const QString &program, const QStringList &arguments,
                bool realTime = true)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        if (realTime)
        // The whole server at real-time priority where the system allows it
        // (its sound threads ask for it anyway; its main loops, which open
        // streams and link them, do not): what the test judges is the
        // player, not how a server copes with other programs' load.
        process->setChildProcessModifier([] {
            sched_param param{};
            param.sched_priority = 1;
            (void)sched_setscheduler(0, SCHED_RR, &param);
        });
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(m_dir.filePath(program + QStringLiteral(".log")));
        process->start(program, arguments);
        process->waitForStarted(5000);
        m_processes.push_back(std::move(process));
    }
    template <typename Ready>
    static bool waitFor(Ready ready, int tries = 100)
    {
        for (int i = 0; i < tries; ++i) {
            if (ready())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    const Kind m_kind;
    QString m_problem;
    QTemporaryDir m_dir;
    QString m_runtime;
    QString m_socket;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// Records the null sink's monitor in 1 ms pieces: the loudest sample of each
// with the time it was taken (the steady clock). One connection: make it
// once the server is up (a client that comes while a server starts may be
// left waiting for an answer for 30 s); when the server goes away the
// recording ends, and a new one is made when it is back.
class MonitorRecording
{
public:
    struct Piece
    {
        std::chrono::steady_clock::time_point at;
        int peak;
    };

    MonitorRecording()
    {
        m_thread = std::thread([this] { run(); });
    }
    ~MonitorRecording()
    {
        m_running = false;
        m_thread.join();
    }
    bool isRecording() const { return m_connected; }
    std::vector<Piece> pieces() const
    {
        std::lock_guard lock(m_mutex);
        return m_pieces;
    }

private:
    void run()
    {
        constexpr int Frames = 48;
        pa_simple *rec = nullptr;
        while (m_running && !rec) {
            pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 1};
            pa_buffer_attr attr{};
            attr.maxlength = uint32_t(-1);
            attr.fragsize = Frames * 2;
            rec = pa_simple_new(nullptr, "zarn-test", PA_STREAM_RECORD, "nullsink.monitor", "monitor", &spec,
                                nullptr, &attr, nullptr);
            if (!rec)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!rec)
            return;
        m_connected = true;
        std::vector<int16_t> piece(Frames);
        while (m_running && pa_simple_read(rec, piece.data(), piece.size() * 2, nullptr) >= 0) {
            int peak = 0;
            for (int16_t sample : piece)
                peak = std::max(peak, std::abs(int(sample)));
            std::lock_guard lock(m_mutex);
            m_pieces.push_back({std::chrono::steady_clock::now(), peak});
        }
        m_connected = false;
        pa_simple_free(rec);
    }

    mutable std::mutex m_mutex;
    std::vector<Piece> m_pieces;
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_connected{false};
    std::thread m_thread;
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
inline constexpr int Audible = 328;
