#pragma once

#include <cstddef>

// One message from a MIDI keyboard, reduced to what the quiz reacts to: a key
// going down or up, and a channel's "all notes off" (a keyboard's panic
// button, or what it sends when it is switched to another mode).
struct MidiMessage
{
    enum Kind { Other, NoteOn, NoteOff, AllNotesOff };
    Kind kind = Other;
    int channel = 0;  // 0..15
    int note = 0;     // 0..127
    int velocity = 0; // 1..127 for NoteOn

    // Decodes one complete message as the MIDI system delivers it. A note-on
    // with velocity 0 is a note-off (running keyboards send them so); both
    // "all sound off" (controller 120) and "all notes off" (123) end the
    // channel's notes. Anything else, and anything cut short, is Other.
    static MidiMessage decode(const unsigned char *bytes, std::size_t size);
};
