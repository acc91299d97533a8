#pragma once

// A MIDI source the test plays by hand, in place of the desktop's keyboards.
#include "midi/MidiSource.h"

class StandInMidiSource final : public MidiSource
{
public:
    void press(int note, int velocity = 100, int source = 1, int channel = 0)
    {
        Q_EMIT noteOn(source, channel, note, velocity);
    }
    void release(int note, int source = 1, int channel = 0) { Q_EMIT noteOff(source, channel, note); }
    void play(int note, int velocity = 100)
    {
        press(note, velocity);
        release(note);
    }
    void unplug(int source = 1) { Q_EMIT sourceGone(source); }
};
