#pragma once

#include <QObject>

// Where the quiz hears MIDI keyboards from. Each input port that is listened
// to is a source with a number of its own, never reused while the program
// runs. The signals are raised on the thread the source object lives in (the
// user-interface thread), in the order the keyboard sent the messages.
class MidiSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void noteOn(int source, int channel, int note, int velocity);
    void noteOff(int source, int channel, int note);
    // Every note of the channel ends (controllers 120 and 123).
    void allNotesOff(int source, int channel);
    // The port went away (a keyboard unplugged, its MIDI system stopped):
    // nothing more comes from it, and its held keys will never be released.
    void sourceGone(int source);
};
