#include "quiz/Quiz.h"

Quiz::Quiz(intervals::RandomSource random, std::function<double()> clockSeconds)
    : m_random(std::move(random)), m_clockSeconds(std::move(clockSeconds))
{
}

void Quiz::setNumInts(int count)
{
    m_numIntsDirty = false;
    m_numInts = count;
}

void Quiz::makeRow(const std::array<bool, 12> &allowed, bool startOnC)
{
    m_numIntsDirty = true;
    m_testStart = m_clockSeconds();
    m_row.draw(m_random, allowed, m_intSelTally, startOnC);
}

bool Quiz::selectMode(bool test)
{
    m_testMode = test;
    // Entries of the new pass are written from index 0; older ones stay in
    // the lists but are neither drawn nor averaged again.
    m_history.EmptyGraph();
    const bool invalidate = m_numIntsDirty;
    m_numIntsDirty = false;
    return invalidate;
}

std::optional<int> Quiz::noteOfLight(int k) const
{
    if (m_testMode || k < 0 || k > ToneRow::Intervals)
        return std::nullopt;
    return m_row.ActualNote(k + 1);
}

std::optional<int> Quiz::noteOfIntervalBox(int i) const
{
    if (m_testMode)
        return std::nullopt;
    return m_answers.noteReached(i, m_row);
}

void Quiz::ClearBoxes()
{
    m_row.clear();
    // Last, after the answer controls reported their cleared values.
    m_answers.markCleared();
}

int Quiz::lastNoteSwitched(bool showLastNote)
{
    m_answers.markChanged();
    return showLastNote ? m_row.noteIndex(m_numInts) : m_row.guideIndex();
}

ScoreHistory::Entry Quiz::GetScore()
{
    const double now = m_clockSeconds();
    m_scoreTally = m_answers.ScoreTally(m_row, m_numInts);
    return m_history.record(m_scoreTally, m_numInts, now - m_testStart);
}

std::string Quiz::minutePassed()
{
    ++m_minutesRun;
    return runningText(m_minutesRun);
}
