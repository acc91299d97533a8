/*
 * Reduces a raw MIDI channel message to a MidiMessage, keeping only note-on, note-off and the two
 * controllers that end all notes.
 */
#include "midi/MidiMessage.h"

namespace {
constexpr unsigned char NoteOffStatus = 0x80;
constexpr unsigned char NoteOnStatus = 0x90;
constexpr unsigned char ControllerStatus = 0xB0;
constexpr unsigned char AllSoundOff = 120;
constexpr unsigned char AllNotesOffController = 123;
} // namespace

MidiMessage MidiMessage::decode(const unsigned char *bytes, std::size_t size)
{
    MidiMessage m;
    // A status byte must be followed by two data bytes. Shorter input or a misplaced high bit
    // stays Other.
    if (size < 3 || (bytes[0] & 0x80) == 0 || (bytes[1] & 0x80) != 0 || (bytes[2] & 0x80) != 0)
        return m;
    const unsigned char status = bytes[0] & 0xF0;
    m.channel = bytes[0] & 0x0F;
    if (status == NoteOnStatus || status == NoteOffStatus) {
        m.note = bytes[1];
        // A note-on at velocity 0 becomes NoteOff: 0x90 0x3C 0x00 gives NoteOff, note 60.
        m.velocity = status == NoteOnStatus ? bytes[2] : 0;
        m.kind = m.velocity > 0 ? NoteOn : NoteOff;
    } else if (status == ControllerStatus && (bytes[1] == AllSoundOff || bytes[1] == AllNotesOffController)) {
        m.kind = AllNotesOff;
    }
    return m;
}
