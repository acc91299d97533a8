/*
 * Draws a line between two parent points on a widget sized to their bounding box plus the pen
 * width, with the ends stored in its own coordinates.
 */
#include "controls/LineControl.h"

#include "controls/MouseTransparent.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

LineControl::LineControl(QWidget *parent, QPoint from, QPoint to, QColor colour, int width)
    : QWidget(parent), m_colour(colour), m_width(width)
{
    const int left = std::min(from.x(), to.x());
    const int top = std::min(from.y(), to.y());
    // The width is added so the pen fits; e.g. from (10,5) to (40,5) with width 1 gives geometry
    // (10,5,31,1) and ends (0,0) and (30,0).
    const int w = std::abs(from.x() - to.x()) + width;
    const int h = std::abs(from.y() - to.y()) + width;
    setGeometry(left, top, w, h);
    m_from = from - QPoint(left, top);
    m_to = to - QPoint(left, top);
    makeMouseTransparent(this);
}

void LineControl::setColour(const QColor &c)
{
    if (c == m_colour)
        return;
    m_colour = c;
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_from.x() == m_to.x() || m_from.y() == m_to.y()) {
        // Straight rules are filled exactly, so they stay one pixel wide.
        p.fillRect(QRect(m_from, m_to).normalized().adjusted(0, 0, m_width - 1, m_width - 1),
                   m_colour);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_colour, m_width));
    // The half-pixel shift centres the pen on pixel centres, so slanted lines start on the same
    // pixels as the filled rules.
    p.drawLine(QPointF(m_from) + QPointF(0.5, 0.5), QPointF(m_to) + QPointF(0.5, 0.5));
}
