#pragma once

#include <chrono>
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
// that buffer and no more.
class PulseOutput
{
public:
    // Fills `frames` frames of interleaved stereo; called on the output's
    // own thread.
    using Render = std::function<void(float *interleaved, int frames)>;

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
    };

    // nullptr, with `problem` saying why, when no stream can be had.
    static std::unique_ptr<PulseOutput> open(const PulseApi &pulse, const Settings &settings,
                                             Render render, std::string &problem);
    ~PulseOutput();

    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

private:
    PulseOutput(const PulseApi &pulse, Render render, std::function<void()> underflow);

    bool connect(const Settings &settings, std::string &problem);
    // Under the loop's lock: until stage() is 1 (ready) or -1 (failed).
    bool waitFor(const std::function<int()> &stage, std::string &problem);
    void write(pa_stream *stream, std::size_t bytes);

    const PulseApi &m_pa;
    Render m_render;
    std::function<void()> m_underflow;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    bool m_timedOut = false;        // under the loop's lock
    bool m_priorityAsked = false;   // output thread only
};
