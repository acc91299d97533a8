/*
 * Stores the student's interval codes and note indices, flagging every change as dirty, and judges
 * them against a ToneRow. Intervals are compared with the row's offsets, notes with the student's
 * own previous note plus chosen interval. ScoreTally and marks both walk the first numInts
 * intervals, pairing interval i with note i + 1.
 */
#include "quiz/AnswerSheet.h"

#include "quiz/ToneRow.h"

AnswerSheet::AnswerSheet()
{
    m_chosen.fill(intervals::NoAnswer);
}

void AnswerSheet::chooseInterval(int i, int code)
{
    m_chosen.at(i) = code;
    m_dirty = true;
}

void AnswerSheet::writeNote(int k, int index)
{
    m_written.at(k) = index;
    m_dirty = true;
}

bool AnswerSheet::intervalRight(int i, const ToneRow &row) const
{
    return m_chosen.at(i) == row.NOffset(i + 1);
}

bool AnswerSheet::noteRight(int k) const
{
    // Example: chosen interval 3, notes written at 10 then 13 gives 13 - 10 = 3, so right.
    return m_chosen.at(k - 1) == m_written.at(k) - m_written.at(k - 1);
}

int AnswerSheet::ScoreTally(const ToneRow &row, int numInts) const
{
    int ticks = 0;
    for (int i = 0; i < numInts; ++i)
        ticks += (intervalRight(i, row) ? 1 : 0) + (noteRight(i + 1) ? 1 : 0);
    return ticks;
}

AnswerSheet::Marks AnswerSheet::marks(const ToneRow &row, int numInts) const
{
    Marks marks;
    marks.numInts = numInts;
    for (int i = 0; i < numInts; ++i) {
        marks.interval.at(i) = intervalRight(i, row);
        marks.note.at(i + 1) = noteRight(i + 1);
    }
    return marks;
}

std::optional<int> AnswerSheet::noteReached(int i, const ToneRow &row) const
{
    const int code = m_chosen.at(i);
    if (code == intervals::NoAnswer || code == 0)
        return std::nullopt;
    return row.ActualNote(i + 1) + code;
}
