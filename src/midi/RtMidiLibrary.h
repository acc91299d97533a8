#pragma once

#include <rtmidi/rtmidi_c.h>

#include <string>

// RtMidi, through its C interface, opened by the MIDI inputs' worker rather
// than linked: the program starts without it and without JACK, which it
// brings along (like the sound libraries, so that the splash is up sooner
// and an idle quiz maps less), and a machine without it runs the quiz with no
// MIDI keyboards.
//
// Each member has the name and type of the library's function.
struct RtMidiLibrary
{
#define ZARN_RTMIDI_FUNCTIONS(X)                                                                   \
    X(rtmidi_in_create)                                                                            \
    X(rtmidi_in_free)                                                                              \
    X(rtmidi_in_set_callback)                                                                      \
    X(rtmidi_in_cancel_callback)                                                                   \
    X(rtmidi_in_ignore_types)                                                                      \
    X(rtmidi_get_port_count)                                                                       \
    X(rtmidi_get_port_name)                                                                        \
    X(rtmidi_open_port)                                                                            \
    X(rtmidi_close_port)
#define ZARN_RTMIDI_MEMBER(name) decltype(&::name) name = nullptr;
    ZARN_RTMIDI_FUNCTIONS(ZARN_RTMIDI_MEMBER)
#undef ZARN_RTMIDI_MEMBER

    static constexpr const char *DefaultLibrary = "librtmidi.so.6";

    // The library's functions, opened on first use and kept for the life of
    // the process; nullptr when it cannot be opened or lacks one of them
    // (`problem` then says why). Safe from any thread.
    static const RtMidiLibrary *get(std::string *problem = nullptr);
};
