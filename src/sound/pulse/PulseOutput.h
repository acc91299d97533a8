#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct PulseApi;
struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// A playback stream on the desktop's sound server that asks for sound only
// when the server wants more, and gets it rendered right then.
//
// A driver that renders a whole period ahead and then waits for room keeps
// that period back on top of what the server holds: at 8 ms periods a press
// was heard about 13 ms later. Rendered on request, in a quarter of the
// server's buffer at a time, what stands between a press and the server is
// that buffer and no more. The buffer can change while the stream plays:
// larger while sound is known ahead of time, small for presses.
class PulseOutput
{
public:
    // Fills `frames` frames of interleaved stereo, the first of them heard
    // `delay` from now; called on the output's own thread.
    using Render = std::function<void(float *interleaved, int frames, std::chrono::nanoseconds delay)>;

    struct Settings
    {
        int sampleRate = 48000;
        // How much sound the server keeps queued ahead of what it plays:
        // the whole of a press's delay at the server, and the margin against
        // the output's thread being held up.
        int bufferFrames = 384;
        // A server that does not answer within this is taken as missing.
        std::chrono::milliseconds answerWithin{3000};
        // Called on the output's thread each time the server ran dry.
        std::function<void()> underflow;
        // Asked on the output's thread before each rendering: the buffer
        // wanted now, in frames (by default bufferFrames throughout).
        std::function<int()> bufferWanted;
        // Asked likewise: true drops what the server holds and has not
        // played yet (everything was silenced).
        std::function<bool()> dropQueued;
    };

    // nullptr, with `problem` saying why, when no stream can be had.
    static std::unique_ptr<PulseOutput> open(const PulseApi &pulse, const Settings &settings,
                                             Render render, std::string &problem);
    ~PulseOutput();

    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    // The connection to the server or the stream broke (the server went
    // away); safe from any thread.
    bool hasFailed() const { return m_failed; }
    // The device was suspended and has come back: PipeWire plays nothing of
    // a stream that lived through that, so a new one is needed. Safe from
    // any thread.
    bool isStale() const { return m_stale; }

private:
    PulseOutput(const PulseApi &pulse, Render render, const Settings &settings);

    bool connect(const Settings &settings, std::string &problem);
    // Under the loop's lock: until stage() is 1 (ready) or -1 (failed).
    bool waitFor(const std::function<int()> &stage, std::string &problem);
    void write(pa_stream *stream, std::size_t bytes);
    void setBuffer(pa_stream *stream, int frames);
    std::chrono::nanoseconds delay(pa_stream *stream) const;

    const PulseApi &m_pa;
    Render m_render;
    Settings m_settings;
    int m_bufferFrames = 0;         // output thread only, once connected
    std::int64_t m_writtenFrames = 0; // output thread only
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_stale{false};
    bool m_suspended = false; // output thread only
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    bool m_timedOut = false;        // under the loop's lock
    bool m_priorityAsked = false;   // output thread only
};
