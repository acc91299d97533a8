/*
 * Wraps ScoreHistory so that every change emits historyChanged: a recorded Check, the
 * demonstration fill, emptying, or a whole replacement.
 */
#include "quiz/ScoreHistoryModel.h"

ScoreHistory::Entry ScoreHistoryModel::record(int ticks, int numInts, double secondsSinceNew)
{
    const ScoreHistory::Entry entry = m_history.record(ticks, numInts, secondsSinceNew);
    // The signal comes after the change, so listeners read the new state.
    Q_EMIT historyChanged();
    return entry;
}

void ScoreHistoryModel::FillGraph()
{
    m_history.FillGraph();
    Q_EMIT historyChanged();
}

void ScoreHistoryModel::EmptyGraph()
{
    m_history.EmptyGraph();
    Q_EMIT historyChanged();
}

void ScoreHistoryModel::setHistory(const ScoreHistory &history)
{
    m_history = history;
    Q_EMIT historyChanged();
}
