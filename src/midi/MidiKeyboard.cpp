#include "midi/MidiKeyboard.h"

#include "quiz/Intervals.h"
#include "quiz/KeyboardGeometry.h"

#include <vector>

namespace geo = staffgeometry;

std::optional<geo::Notation> MidiKeyboard::spelling(int note, bool flatSelected)
{
    const int index = note - intervals::FirstIndexNote;
    if (index < 0 || index > geo::HighestIndex)
        return std::nullopt;
    if (!keyboard::isBlack(note % 12))
        return geo::notationOf(index);
    // A sharp raises the white key below, a flat lowers the one above; the
    // highest white key a staff shows is one below its highest note (C6).
    const bool sharpFits = index - 1 >= 0;
    const bool flatFits = index + 1 < geo::HighestIndex;
    if (flatSelected ? flatFits : !sharpFits)
        return geo::Notation{geo::notationOf(index + 1).y, -1};
    return geo::Notation{geo::notationOf(index - 1).y, 1};
}

void MidiKeyboard::noteOn(int source, int channel, int note, int velocity)
{
    if (note < 0 || note > 127)
        return;
    if (velocity <= 0) {
        noteOff(source, channel, note);
        return;
    }
    // A key that is down already is not pressed again: either another port
    // brings the same keyboard, or a message came twice (JACK hands a late
    // client's last messages on once more).
    const Holder holder{source, channel};
    if (auto held = m_presses.find(note); held != m_presses.end()) {
        held->second.holders.insert(holder);
        return;
    }
    Press &p = m_presses[note];
    p.holders.insert(holder);
    p.order = ++m_order;
    press(note, velocity, p);
    write(note, p);
    showState();
}

void MidiKeyboard::press(int note, int velocity, Press &p)
{
    if (m_target.isTestMode()) {
        p.message = Message::KeyboardOff;
        return;
    }
    m_target.startNote(note, velocity);
    p.sounding = true;
}

void MidiKeyboard::write(int note, Press &p)
{
    const int staves = m_target.rowStaves();
    int staff = m_target.focusedStaff();
    if (staff < 0 || staff >= staves) {
        staff = -1;
        for (int k = 1; k < staves && staff < 0; ++k)
            if (!m_target.isAnswered(k))
                staff = k;
        if (staff < 0)
            return;
        // A student playing the row back from its given first note: no
        // interval of a row is 0, so that note cannot be the answer after
        // it. It only says where the answers begin.
        if (staff == 1 && m_target.isAnswered(0) && note == m_target.shownNote(0)) {
            m_target.focusStaff(1);
            return;
        }
    }
    const std::optional<geo::Notation> notation = spelling(note, m_target.isFlatSelected(staff));
    if (!notation) {
        // The focus goes to the staff the note was meant for, so the next try
        // lands there.
        p.message = note < intervals::FirstIndexNote ? Message::TooLow : Message::TooHigh;
        m_target.focusStaff(staff);
        return;
    }
    m_target.writeNote(staff, *notation);
    m_target.focusStaff(staff + 1 < staves ? staff + 1 : -1);
}

void MidiKeyboard::release(int note)
{
    const auto held = m_presses.find(note);
    if (held == m_presses.end())
        return;
    const bool sounding = held->second.sounding;
    m_presses.erase(held);
    if (sounding)
        m_target.stopNote(note);
}

void MidiKeyboard::letGo(const Holder &holder, int note)
{
    const auto held = m_presses.find(note);
    if (held == m_presses.end() || !held->second.holders.erase(holder))
        return;
    if (held->second.holders.empty())
        release(note);
}

void MidiKeyboard::noteOff(int source, int channel, int note)
{
    letGo({source, channel}, note);
    showState();
}

void MidiKeyboard::allNotesOff(int source, int channel)
{
    letGoWhere([&](const Holder &holder) { return holder == Holder{source, channel}; });
}

void MidiKeyboard::sourceGone(int source)
{
    letGoWhere([&](const Holder &holder) { return holder.first == source; });
}

void MidiKeyboard::letGoWhere(const std::function<bool(const Holder &)> &gone)
{
    std::vector<std::pair<int, Holder>> releases;
    for (const auto &[note, p] : m_presses)
        for (const Holder &holder : p.holders)
            if (gone(holder))
                releases.emplace_back(note, holder);
    for (const auto &[note, holder] : releases)
        letGo(holder, note);
    showState();
}

void MidiKeyboard::endAll()
{
    std::vector<int> notes;
    for (const auto &[note, p] : m_presses)
        notes.push_back(note);
    for (int note : notes)
        release(note);
    showState();
}

void MidiKeyboard::showState()
{
    // The marker and the message belong to the latest press still held.
    int marked = -1;
    Message message = Message::None;
    long markedOrder = 0, messageOrder = 0;
    for (const auto &[note, p] : m_presses) {
        if (p.sounding && p.order > markedOrder) {
            markedOrder = p.order;
            marked = note;
        }
        if (p.message != Message::None && p.order > messageOrder) {
            messageOrder = p.order;
            message = p.message;
        }
    }
    if (marked != m_marked) {
        m_marked = marked;
        m_target.markKey(marked);
    }
    if (message != m_message) {
        m_message = message;
        m_target.showMessage(message);
    }
}
