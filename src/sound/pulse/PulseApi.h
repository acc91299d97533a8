/*
 * Holds the PulseAudio client functions as typed pointers that are filled at run time by name
 * instead of by the linker. One list of names drives both the members declared here and the
 * lookups made when the library is loaded, so the two cannot drift apart. Callers go through
 * get(), which loads the library once and then returns the same table each time. Code calls
 * through a pointer as if it were the function itself, with the library's own argument types, for
 * example m_pa.pa_stream_write(...).
 */
#pragma once

#include <pulse/pulseaudio.h>

#include <string>

// The PulseAudio client library, opened when the first stream is opened
// rather than linked: the program starts without it and its dependencies,
// and a machine without it still runs the quiz (silently). PipeWire desktops
// serve its clients too.
//
// Each member has the name and type of the library's function.
struct PulseApi
{
// The list is an X-macro: each user passes in a macro, which is applied to every name in turn. To
// add a function, add one X(name) line. The name must be declared by pulse/pulseaudio.h, because
// its type comes from that declaration. It must also exist in the loaded library, or get() gives
// no table at all.
#define ZARN_PULSE_FUNCTIONS(X)                                                                    \
    X(pa_threaded_mainloop_new)                                                                    \
    X(pa_threaded_mainloop_free)                                                                   \
    X(pa_threaded_mainloop_start)                                                                  \
    X(pa_threaded_mainloop_stop)                                                                   \
    X(pa_threaded_mainloop_lock)                                                                   \
    X(pa_threaded_mainloop_unlock)                                                                 \
    X(pa_threaded_mainloop_wait)                                                                   \
    X(pa_threaded_mainloop_signal)                                                                 \
    X(pa_threaded_mainloop_get_api)                                                                \
    X(pa_proplist_new)                                                                             \
    X(pa_proplist_sets)                                                                            \
    X(pa_proplist_free)                                                                            \
    X(pa_context_new_with_proplist)                                                                \
    X(pa_context_connect)                                                                          \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_unref)                                                                            \
    X(pa_context_get_state)                                                                        \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_errno)                                                                            \
    X(pa_context_rttime_new)                                                                       \
    X(pa_rtclock_now)                                                                              \
    X(pa_strerror)                                                                                 \
    X(pa_stream_new_with_proplist)                                                                 \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_disconnect)                                                                        \
    X(pa_stream_unref)                                                                             \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_set_state_callback)                                                                \
    X(pa_stream_set_write_callback)                                                                \
    X(pa_stream_set_underflow_callback)                                                            \
    X(pa_stream_set_suspended_callback)                                                            \
    X(pa_stream_is_suspended)                                                                      \
    X(pa_stream_begin_write)                                                                       \
    X(pa_stream_cancel_write)                                                                      \
    X(pa_stream_write)                                                                             \
    X(pa_stream_flush)                                                                             \
    X(pa_stream_set_buffer_attr)                                                                   \
    X(pa_stream_get_latency)                                                                       \
    X(pa_operation_unref)
// Makes a pointer member named like the function and typed from its header declaration through
// decltype, so calls through it are type-checked like direct calls. decltype does not evaluate its
// operand, so nothing here links against the library.
#define ZARN_PULSE_MEMBER(name) decltype(&::name) name = nullptr;
    // One such member per listed name, each nullptr until the loader fills it.
    ZARN_PULSE_FUNCTIONS(ZARN_PULSE_MEMBER)
#undef ZARN_PULSE_MEMBER

    static constexpr const char *DefaultLibrary = "libpulse.so.0";

    // The library's functions, opened on first use and kept for the life of
    // the process; nullptr when it cannot be opened or lacks one of them
    // (`problem` then says why). Safe from any thread.
    static const PulseApi *get(std::string *problem = nullptr);
};
