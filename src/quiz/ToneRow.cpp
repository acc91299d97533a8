/*
 * Holds one intervals::Row and changes it in place. draw replaces the whole row, clear blanks the
 * offsets and notes, and setStartOnC moves the first offset to and from the saved StartOnC while
 * the notes stay.
 */
#include "quiz/ToneRow.h"

#include <algorithm>

void ToneRow::draw(const intervals::RandomSource &random, const std::array<bool, 12> &allowed,
                   int tally, bool startOnC)
{
    // A row made without "Start on C" keeps the offset the option saved last.
    m_row = intervals::NewRow(random, allowed, tally, startOnC, m_row.StartOnC);
}

void ToneRow::clear()
{
    // Only offsets 0 to 10 and notes 0 to 11 are reset; index 12 of each array keeps its value.
    std::fill(m_row.NOffset.begin(), m_row.NOffset.begin() + 11, intervals::ClearedCode);
    std::fill(m_row.ActualNote.begin(), m_row.ActualNote.begin() + 12, intervals::BaseNote);
}

bool ToneRow::isCleared() const
{
    // Offset 0 is the first note's and is not checked.
    for (int k = 1; k <= Intervals; ++k)
        if (m_row.NOffset[k] != intervals::ClearedCode)
            return false;
    return true;
}

void ToneRow::setStartOnC(bool on)
{
    if (on) {
        // The drawn offset is saved before it is zeroed, so switching off can bring it back.
        m_row.StartOnC = m_row.NOffset[0];
        m_row.NOffset[0] = 0;
    } else {
        m_row.NOffset[0] = m_row.StartOnC;
    }
}
