#pragma once

#include "stats/GraphPainter.h"

#include <QWidget>

// One member of the GraphCanvas array: paints its graph of the history it is
// given with the options it is given, and reports the pointer moving over it
// and leaving it.
class GraphCanvasMember : public QWidget
{
    Q_OBJECT
public:
    GraphCanvasMember(int index, QWidget *parent);
    int index() const { return m_index; }

    // The history must outlive the canvas or be replaced first; none draws
    // empty graphs.
    void setHistory(const ScoreHistory *history);
    void setOptions(const GraphOptions &options);

Q_SIGNALS:
    void pointerMoved(int x, int y);
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_index;
    const ScoreHistory *m_history = nullptr;
    GraphOptions m_options;
};
