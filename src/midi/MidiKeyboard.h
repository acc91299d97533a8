#pragma once

#include "midi/MidiKeyboardTarget.h"
#include "staff/StaffGeometry.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

// What the keys of MIDI keyboards do in the quiz. A key going down is a press
// on the on-screen keyboard (Practice mode: its note sounds at the key's
// velocity under the pressed-key marker; Test mode: silence and the
// keyboard's message) and writes its note on a staff of the row: the staff
// with the focus, else the first one not yet answered, after which the focus
// moves on. A key going up ends its press. Several keys may be down at once;
// every note a press started is stopped when its key comes up, its keyboard
// goes away or the window ends them all.
//
// A note that is down already is not pressed again: held through two ports
// at once (a keyboard seen through both ALSA and a JACK bridge) it starts and
// writes once and ends when the last of them lets go; a note-on that comes
// twice from one port is one press too.
class MidiKeyboard
{
public:
    using Message = MidiKeyboardTarget::Message;

    explicit MidiKeyboard(MidiKeyboardTarget &target) : m_target(target) {}

    void noteOn(int source, int channel, int note, int velocity);
    void noteOff(int source, int channel, int note);
    void allNotesOff(int source, int channel);
    void sourceGone(int source);
    // Ends every press: the mode changed, or the window closes.
    void endAll();

    bool isHeld(int note) const { return m_presses.count(note) > 0; }

    // How a staff writes a note: a black key with a sharp unless its flat
    // selector is on, or the other sign where the first would leave the
    // staff (G#3 is written A-flat 3, D-flat 6 as C#6). None outside 56..85.
    static std::optional<staffgeometry::Notation> spelling(int note, bool flatSelected);

private:
    using Holder = std::pair<int, int>; // source, channel
    struct Press
    {
        std::set<Holder> holders;
        bool sounding = false;
        Message message = Message::None;
        long order = 0; // later presses have larger numbers
    };

    void press(int note, int velocity, Press &press);
    void write(int note, Press &press);
    void release(int note);
    void letGo(const Holder &holder, int note);
    void letGoWhere(const std::function<bool(const Holder &)> &gone);
    void showState();

    MidiKeyboardTarget &m_target;
    std::map<int, Press> m_presses; // by note
    long m_order = 0;
    int m_marked = -1;
    Message m_message = Message::None;
};
