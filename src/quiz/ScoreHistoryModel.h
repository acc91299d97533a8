#pragma once

#include "quiz/ScoreHistory.h"

#include <QObject>

// The score history as the windows share it: the main window's quiz writes
// it, the Stats window draws it and redraws when historyChanged() says so.
// Every change goes through here, so none is missed.
class ScoreHistoryModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const ScoreHistory &history() const { return m_history; }
    int Counter1() const { return m_history.Counter1; }

    ScoreHistory::Entry record(int ticks, int numInts, double secondsSinceNew);
    void FillGraph();
    void EmptyGraph();
    // Replaces the whole history (a history made elsewhere, such as a test's).
    void setHistory(const ScoreHistory &history);

Q_SIGNALS:
    void historyChanged();

private:
    ScoreHistory m_history;
};
