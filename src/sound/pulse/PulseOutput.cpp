/*
 * Plays interleaved stereo float sound through a PulseAudio playback stream that the library's
 * threaded main loop drives. open() builds the object, and connect() then brings up the loop, a
 * client context and the stream in that order. It waits for each under the loop's lock, with one
 * deadline for the whole connection. After that the server asks for sound through the write
 * callback on the loop's thread. The callback renders straight into the server's memory through
 * Render and passes along how long it is until the chunk's first frame is heard. Settings
 * callbacks let the owner flush queued sound, resize the buffer and hear of underflows, and loop
 * callbacks set m_failed, m_suspended and m_stale.
 */
#include "sound/pulse/PulseOutput.h"

#include "sound/pulse/PulseApi.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <memory>

namespace {

// One frame is a left and a right float, interleaved, which matches the stream's two-channel float
// format.
constexpr std::size_t FrameBytes = 2 * sizeof(float);
constexpr const char *ClientFailed = "the sound server's client could not start";
// The output thread asks for the real-time priority that FluidSynth gives
// its own audio threads; without the right to it, it runs as it is.
constexpr int OutputPriority = 60;

// The server's buffer for `frames` frames: all of it is the latency asked
// for (the server splits it between its device and the stream) and it is
// asked for a quarter at a time.
pa_buffer_attr bufferFor(int frames)
{
    // Example: 9600 frames give 76800 bytes of target length. The minimum request is a quarter of
    // that, 19200 bytes, rounded down to whole frames and never below one frame, so 3 frames (24
    // bytes) still ask for 8.
    const auto bytes = uint32_t(std::size_t(frames) * FrameBytes);
    pa_buffer_attr buffer{};
    // uint32_t(-1) leaves maxlength, prebuf and fragsize to the server's defaults.
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = bytes;
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = uint32_t(std::max<std::size_t>(FrameBytes, bytes / 4 / FrameBytes * FrameBytes));
    buffer.fragsize = uint32_t(-1);
    return buffer;
}

} // namespace

// m_bufferFrames starts at the requested size, so setBuffer can skip requests that change nothing
// and delay() has a bound before any timing arrives.
PulseOutput::PulseOutput(const PulseApi &pulse, Render render, const Settings &settings)
    : m_pa(pulse), m_render(std::move(render)), m_settings(settings), m_bufferFrames(settings.bufferFrames)
{
}

std::unique_ptr<PulseOutput> PulseOutput::open(const PulseApi &pulse, const Settings &settings,
                                               Render render, std::string &problem)
{
    std::unique_ptr<PulseOutput> output(new PulseOutput(pulse, std::move(render), settings));
    // On failure the half-built output is destroyed here, and its destructor releases whatever
    // connect() managed to create.
    if (!output->connect(settings, problem))
        return nullptr;
    return output;
}

PulseOutput::~PulseOutput()
{
    // With the loop stopped no callback runs any more; taking the callbacks
    // away keeps the disconnections from calling back into a half-gone
    // object.
    if (m_loop)
        m_pa.pa_threaded_mainloop_stop(m_loop);
    if (m_stream) {
        m_pa.pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        m_pa.pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        m_pa.pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
        m_pa.pa_stream_set_suspended_callback(m_stream, nullptr, nullptr);
        m_pa.pa_stream_disconnect(m_stream);
        m_pa.pa_stream_unref(m_stream);
    }
    if (m_context) {
        m_pa.pa_context_set_state_callback(m_context, nullptr, nullptr);
        m_pa.pa_context_disconnect(m_context);
        m_pa.pa_context_unref(m_context);
    }
    // The loop is freed last: the context and the stream were made on its API, and its thread was
    // stopped first.
    if (m_loop)
        m_pa.pa_threaded_mainloop_free(m_loop);
}

bool PulseOutput::connect(const Settings &settings, std::string &problem)
{
    // Each failure below returns with the members it set still in place, and the destructor frees
    // them, so connect needs no cleanup of its own.
    m_loop = m_pa.pa_threaded_mainloop_new();
    if (!m_loop) {
        problem = ClientFailed;
        return false;
    }
    pa_mainloop_api *api = m_pa.pa_threaded_mainloop_get_api(m_loop);
    // How the desktop's sound settings name the program and its stream.
    const std::unique_ptr<pa_proplist, decltype(m_pa.pa_proplist_free)> properties(m_pa.pa_proplist_new(),
                                                                                     m_pa.pa_proplist_free);
    m_pa.pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, "ZARN Dozi");
    m_pa.pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_ID, "org.zarndozi.ZarnDozi");
    m_pa.pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_ICON_NAME, "org.zarndozi.ZarnDozi");
    m_pa.pa_proplist_sets(properties.get(), PA_PROP_MEDIA_ROLE, "music");
    // The same property list names the context here and the stream later, and the unique_ptr frees
    // it when connect returns.
    m_context = m_pa.pa_context_new_with_proplist(api, "ZARN Dozi", properties.get());
    if (!m_context) {
        problem = ClientFailed;
        return false;
    }
    m_pa.pa_context_set_state_callback(
        m_context,
        [](pa_context *context, void *self) {
            auto *output = static_cast<PulseOutput *>(self);
            if (!PA_CONTEXT_IS_GOOD(output->m_pa.pa_context_get_state(context)))
                output->m_failed = true;
            output->m_pa.pa_threaded_mainloop_signal(output->m_loop, 0);
        },
        this);
    // This only starts the connection. The loop thread carries it on once it runs, and waitFor
    // watches for READY.
    if (m_pa.pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        problem = m_pa.pa_strerror(m_pa.pa_context_errno(m_context));
        return false;
    }

    // The lock is taken before the loop thread starts, so no callback can run until
    // pa_threaded_mainloop_wait releases it inside waitFor. Everything from here to the final
    // unlock runs under the lock.
    m_pa.pa_threaded_mainloop_lock(m_loop);
    if (m_pa.pa_threaded_mainloop_start(m_loop) < 0) {
        m_pa.pa_threaded_mainloop_unlock(m_loop);
        problem = ClientFailed;
        return false;
    }
    // Fires on the loop thread when the server has not answered in time. It only sets a flag and
    // wakes the waiter, and waitFor turns that into the problem message.
    const auto timeout = [](pa_mainloop_api *, pa_time_event *, const struct timeval *, void *self) {
        auto *output = static_cast<PulseOutput *>(self);
        output->m_timedOut = true;
        output->m_pa.pa_threaded_mainloop_signal(output->m_loop, 0);
    };
    // An absolute time on the library's real-time clock, with answerWithin turned from
    // milliseconds into microseconds: 2000 ms gives now plus 2,000,000 µs. This one deadline
    // covers both the context stage and the stream stage.
    pa_time_event *deadline = m_pa.pa_context_rttime_new(
        m_context, m_pa.pa_rtclock_now() + pa_usec_t(settings.answerWithin.count()) * PA_USEC_PER_MSEC,
        timeout, this);

    bool ready = waitFor(
        [this] {
            const pa_context_state_t state = m_pa.pa_context_get_state(m_context);
            // Mapped to waitFor's three results: 1 once ready, 0 while still connecting, and -1
            // once failed or terminated.
            return state == PA_CONTEXT_READY ? 1 : PA_CONTEXT_IS_GOOD(state) ? 0 : -1;
        },
        problem);
    if (ready) {
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, uint32_t(settings.sampleRate), 2};
        m_stream = m_pa.pa_stream_new_with_proplist(m_context, "Notes", &spec, nullptr, properties.get());
        ready = m_stream != nullptr;
        if (!ready)
            problem = m_pa.pa_strerror(m_pa.pa_context_errno(m_context));
    }
    if (ready) {
        m_pa.pa_stream_set_state_callback(
            m_stream,
            [](pa_stream *stream, void *self) {
                auto *output = static_cast<PulseOutput *>(self);
                if (!PA_STREAM_IS_GOOD(output->m_pa.pa_stream_get_state(stream)))
                    output->m_failed = true;
                output->m_pa.pa_threaded_mainloop_signal(output->m_loop, 0);
            },
            this);
        m_pa.pa_stream_set_write_callback(
            m_stream,
            [](pa_stream *stream, std::size_t bytes, void *self) {
                // The server asks on the loop thread for `bytes` of sound, and write() fills them.
                static_cast<PulseOutput *>(self)->write(stream, bytes);
            },
            this);
        m_pa.pa_stream_set_suspended_callback(
            m_stream,
            [](pa_stream *stream, void *self) {
                auto *output = static_cast<PulseOutput *>(self);
                const bool suspended = output->m_pa.pa_stream_is_suspended(stream) > 0;
                // Only the return from suspension marks the output stale. Going into suspension
                // changes nothing here but the flag.
                if (output->m_suspended && !suspended)
                    output->m_stale = true;
                output->m_suspended = suspended;
            },
            this);
        m_pa.pa_stream_set_underflow_callback(
            m_stream,
            [](pa_stream *, void *self) {
                // With no underflow handler set, a stream that runs dry is ignored here.
                if (auto &underflow = static_cast<PulseOutput *>(self)->m_settings.underflow)
                    underflow();
            },
            this);
        const pa_buffer_attr buffer = bufferFor(settings.bufferFrames);
        // The timing updates tell how long what is written waits before it is
        // heard.
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING
                                             | PA_STREAM_AUTO_TIMING_UPDATE);
        // With ADJUST_LATENCY, tlength is the whole latency asked for. If connecting cannot even
        // start, the context's error text is the problem.
        ready = m_pa.pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) >= 0;
        if (ready)
            ready = waitFor(
                [this] {
                    const pa_stream_state_t state = m_pa.pa_stream_get_state(m_stream);
                    return state == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(state) ? 0 : -1;
                },
                problem);
        else
            problem = m_pa.pa_strerror(m_pa.pa_context_errno(m_context));
    }
    // Freed under the lock whether or not the stream became ready, so the timeout callback cannot
    // fire after connect has finished.
    if (deadline)
        api->time_free(deadline);
    m_pa.pa_threaded_mainloop_unlock(m_loop);
    return ready;
}

// Called with the loop locked; stage() returns 1 when reached, 0 while pending and -1 on failure.
// Each pass checks the stage before the timeout, so a stage reached just as the deadline fires
// still counts. pa_threaded_mainloop_wait releases the lock until some callback signals, so each
// callback that can change the outcome must signal.
bool PulseOutput::waitFor(const std::function<int()> &stage, std::string &problem)
{
    for (;;) {
        const int reached = stage();
        if (reached > 0)
            return true;
        if (reached < 0) {
            problem = m_pa.pa_strerror(m_pa.pa_context_errno(m_context));
            return false;
        }
        if (m_timedOut) {
            problem = "the sound server did not answer";
            return false;
        }
        m_pa.pa_threaded_mainloop_wait(m_loop);
    }
}

void PulseOutput::write(pa_stream *stream, std::size_t bytes)
{
    // The priority is asked for once, in the first request, where this code first runs on the loop
    // thread. A refusal is ignored, and the thread keeps its normal scheduling.
    if (!m_priorityAsked) {
        m_priorityAsked = true;
        sched_param priority{};
        priority.sched_priority = OutputPriority;
        (void)pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority);
    }
    // When the owner says queued sound is to be dropped, the server's buffer is flushed before new
    // sound goes in, so the fresh render is heard next. The operation is released at once, and its
    // completion is not awaited.
    if (m_settings.dropQueued && m_settings.dropQueued()) {
        if (pa_operation *flushing = m_pa.pa_stream_flush(stream, nullptr, nullptr))
            m_pa.pa_operation_unref(flushing);
    }
    // Asked on every request; setBuffer ignores a size that has not changed.
    if (m_settings.bufferWanted)
        setBuffer(stream, m_settings.bufferWanted());
    // Rendered straight into the server's memory, as much as it asked for.
    while (bytes >= FrameBytes) {
        void *data = nullptr;
        std::size_t size = bytes;
        // The server may offer more or less memory than asked for. A failure, or no memory, ends
        // this request without writing.
        if (m_pa.pa_stream_begin_write(stream, &data, &size) < 0 || !data)
            return;
        // Example: asked for 4100 bytes and offered 8192, size becomes 4096 bytes, or 512 frames.
        // The 4 bytes left are less than a frame and end the loop.
        size = std::min(size, bytes) / FrameBytes * FrameBytes;
        if (size == 0) {
            // Releases the memory taken by begin_write when no whole frame fits in it.
            m_pa.pa_stream_cancel_write(stream);
            return;
        }
        // delay() is taken before this chunk is written, so it covers what waits ahead of the
        // chunk's first frame.
        m_render(static_cast<float *>(data), int(size / FrameBytes), delay(stream));
        // Passes no free callback, because the memory was lent by begin_write and not allocated
        // here.
        if (m_pa.pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        // Frames handed over so far; delay() falls back on this count until the first timing
        // report.
        m_writtenFrames += std::int64_t(size / FrameBytes);
        bytes -= size;
    }
}

void PulseOutput::setBuffer(pa_stream *stream, int frames)
{
    // Zero or negative sizes and the current size are ignored, so calling this on every request
    // costs nothing while the wanted size stays the same.
    if (frames <= 0 || frames == m_bufferFrames)
        return;
    // Recorded before the server applies it, so delay()'s fallback bound uses the new size at
    // once.
    m_bufferFrames = frames;
    const pa_buffer_attr buffer = bufferFor(frames);
    if (pa_operation *changing = m_pa.pa_stream_set_buffer_attr(stream, &buffer, nullptr, nullptr))
        m_pa.pa_operation_unref(changing);
}

std::chrono::nanoseconds PulseOutput::delay(pa_stream *stream) const
{
    pa_usec_t usec = 0;
    int negative = 0;
    if (m_pa.pa_stream_get_latency(stream, &usec, &negative) == 0)
        return negative ? std::chrono::nanoseconds(0) : std::chrono::microseconds(usec);
    // No timing yet: what was written waits, up to the buffer. (Not the
    // buffer asked for: a new stream asked at once for a row's 200 ms holds
    // nothing yet, and a row placed 200 ms late jumped back when the first
    // timing came.)
    const std::int64_t waiting = std::min<std::int64_t>(m_writtenFrames, m_bufferFrames);
    // Example: 4800 frames written, a 9600-frame buffer and a rate of 48000 give min 4800, or 100
    // ms.
    return std::chrono::nanoseconds(waiting * 1000000000LL / m_settings.sampleRate);
}
