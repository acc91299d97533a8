/*
 * Declares a table of libjack function pointers that is filled at run time, and get(), which hands
 * out the single shared instance of it.
 */
#pragma once

#include <jack/jack.h>

#include <string>

// The few JACK functions the MIDI inputs call themselves (JackPresence),
// opened at run time like RtMidi, which uses the same library.
struct JackLibrary
{
// This X-macro is the one list of JACK functions to load. It is expanded here to declare the
// members and again in get() to resolve them, so a new function needs only one new line here.
#define ZARN_JACK_FUNCTIONS(X)                                                                     \
    X(jack_client_open)                                                                            \
    X(jack_client_close)                                                                           \
    X(jack_activate)                                                                               \
    X(jack_on_shutdown)                                                                            \
    X(jack_set_port_registration_callback)                                                         \
    X(jack_get_ports)                                                                              \
    X(jack_free)                                                                                   \
    X(jack_set_error_function)                                                                     \
    X(jack_set_info_function)
// Each member takes the exact pointer type of the declaration in jack.h and stays null until it is
// resolved.
#define ZARN_JACK_MEMBER(name) decltype(&::name) name = nullptr;
    ZARN_JACK_FUNCTIONS(ZARN_JACK_MEMBER)
#undef ZARN_JACK_MEMBER

    static constexpr const char *DefaultLibrary = "libjack.so.0";

    // As RtMidiLibrary::get.
    static const JackLibrary *get(std::string *problem = nullptr);
};
