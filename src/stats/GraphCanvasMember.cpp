/*
 * Wraps one graph as a widget: each paint hands the stored history pointer and options to
 * GraphCanvas_Paint with this canvas's index, and pointer motion and leaving are passed on as
 * signals for the owning window to handle.
 */
#include "stats/GraphCanvasMember.h"

#include <QMouseEvent>
#include <QPainter>

GraphCanvasMember::GraphCanvasMember(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    // The read-out follows the pointer without a button held.
    setMouseTracking(true);
}

void GraphCanvasMember::setHistory(const ScoreHistory *history)
{
    m_history = history;
    update();
}

void GraphCanvasMember::setOptions(const GraphOptions &options)
{
    // Unchanged options ask for no repaint here.
    if (options == m_options)
        return;
    m_options = options;
    update();
}

void GraphCanvasMember::paintEvent(QPaintEvent *)
{
    // A null history paints as this empty history.
    static const ScoreHistory none;
    QPainter g(this);
    GraphCanvas_Paint(g, m_history ? *m_history : none, m_options, m_index);
}

void GraphCanvasMember::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    // Coordinates are truncated to whole pixels.
    Q_EMIT pointerMoved(static_cast<int>(pos.x()), static_cast<int>(pos.y()));
}

void GraphCanvasMember::leaveEvent(QEvent *)
{
    Q_EMIT pointerLeft();
}
