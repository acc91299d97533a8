#pragma once

#include "staff/StaffGeometry.h"

// What a MIDI keyboard works on in the quiz window: the on-screen keyboard
// (its sound, its pressed-key marker and its Test-mode message) and the
// staves of the row. The window implements it; MidiKeyboard decides.
class MidiKeyboardTarget
{
public:
    // What the message spot over the keyboard says.
    enum class Message {
        None,
        KeyboardOff, // the keyboard is silent in Test mode
        TooLow,      // the note lies below every staff position
        TooHigh,     // and above
    };

    virtual ~MidiKeyboardTarget() = default;

    virtual bool isTestMode() const = 0;

    // The keyboard: a note sounds on the quiz's instrument at this velocity
    // until it is stopped; the pressed-key marker sits on one key (-1: none).
    virtual void startNote(int note, int velocity) = 0;
    virtual void stopNote(int note) = 0;
    virtual void markKey(int note) = 0;
    virtual void showMessage(Message message) = 0;

    // The staves of the row, 0 (the given first note) to rowStaves() - 1.
    virtual int rowStaves() const = 0;
    // The staff of the row that has the focus, or -1.
    virtual int focusedStaff() const = 0;
    // The staff shows a note written by the student or the program, not a
    // grey guide note.
    virtual bool isAnswered(int staff) const = 0;
    // The staff's note number as it shows it.
    virtual int shownNote(int staff) const = 0;
    virtual bool isFlatSelected(int staff) const = 0;
    // Writes a note on the staff as the student does with the mouse.
    virtual void writeNote(int staff, staffgeometry::Notation notation) = 0;
    // Gives a staff the focus; -1 takes it off the staves.
    virtual void focusStaff(int staff) = 0;
};
