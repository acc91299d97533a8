#pragma once

#include "quiz/Intervals.h"

#include <array>
#include <optional>

class ToneRow;

// The student's answers to the current row, as the answer controls report
// them: the interval named in each popup (a code; "----" is 100), the note
// written on each staff (a note index), and whether any answer changed since
// the answer area was last cleared. Which answers are right follows from
// them and the row. No widget dependency.
class AnswerSheet
{
public:
    AnswerSheet();

    void chooseInterval(int i, int code); // popup i (0..9)
    void writeNote(int k, int index);     // staff k (0..10)
    int chosenInterval(int i) const { return m_chosen.at(i); }
    int writtenNote(int k) const { return m_written.at(k); }

    // An answer changed since the area was cleared (a settings change then
    // clears it again).
    bool Dirty() const { return m_dirty; }
    void markChanged() { m_dirty = true; }
    void markCleared() { m_dirty = false; }

    // Interval i is right when the name chosen is the interval played,
    // direction included; "----" never is.
    bool intervalRight(int i, const ToneRow &row) const;
    // Note k (1..10) is right when it follows from the student's own
    // previous note and own interval, whether that interval is right or not:
    // any first note and any spelling of the right pitch count.
    bool noteRight(int k) const;
    // The ticks a Check counts: each interval and each note after the first,
    // of the numInts intervals in use.
    int ScoreTally(const ToneRow &row, int numInts) const;
    // The marks of the numInts answers in use: interval i (0-based) and note
    // k (note 0, the given note, is never marked).
    struct Marks
    {
        std::array<bool, 10> interval{};
        std::array<bool, 11> note{};
        int numInts = 0;
    };
    Marks marks(const ToneRow &row, int numInts) const;
    // The note the chosen interval i leads to from the row's true note i
    // (a press on its tick box sounds it); none while no interval is chosen.
    std::optional<int> noteReached(int i, const ToneRow &row) const;

private:
    std::array<int, 10> m_chosen;
    std::array<int, 11> m_written{};
    bool m_dirty = false;
};
