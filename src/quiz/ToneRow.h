#pragma once

#include "quiz/Intervals.h"

#include <array>
#include <string>

// The tone row of the current exercise: the first note's distance from the
// base note, ten interval codes and the eleven notes they make. The arrays
// count from 1 (note k of the row is ActualNote(k + 1), interval i is
// NOffset(i + 1)); NOffset(0) is the first note's offset. No widget
// dependency.
class ToneRow
{
public:
    static constexpr int Intervals = 10;

    // Draws a new row among the allowed interval sizes (the first note's
    // offset becomes 0 with "Start on C", the drawn one kept in StartOnC).
    void draw(const intervals::RandomSource &random, const std::array<bool, 12> &allowed,
              int tally, bool startOnC);
    // No row: every interval code 13 (outside -12..12), every note the base
    // note, as a settings change leaves it until the next row.
    void clear();
    bool isCleared() const;
    // "Start on C" switched on the current row: only the first offset
    // changes, the notes stay; switched off, the drawn offset comes back.
    void setStartOnC(bool on);

    int NOffset(int k) const { return m_row.NOffset.at(k); }     // 0..12
    int ActualNote(int k) const { return m_row.ActualNote.at(k); } // 0..12
    int StartOnC() const { return m_row.StartOnC; }
    const std::array<int, 13> &notes() const { return m_row.ActualNote; }
    const std::array<int, 13> &offsets() const { return m_row.NOffset; }

    // The popup item of the right name of interval i (0-based); 0 for a
    // cleared row.
    int DisplayInterval(int i) const { return intervals::itemForCode(NOffset(i + 1)); }
    // Note k of the row (0-based) as a staff takes it (note number - 56).
    int noteIndex(int k) const { return ActualNote(k + 1) - intervals::FirstIndexNote; }
    // The grey guide a staff of an unanswered note shows: the first note's
    // letter without its flat, given negative (a staff's guide request).
    int guideIndex() const { return -intervals::removeflat(noteIndex(0)); }
    // The names of the intervals in use, each followed by two spaces.
    std::string cheatText(int numInts) const { return intervals::cheatText(m_row, numInts); }

private:
    intervals::Row m_row;
};
