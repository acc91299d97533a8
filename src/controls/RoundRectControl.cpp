/*
 * Paints an antialiased rounded rectangle filling the widget; each setter repaints only when
 * something changes.
 */
#include "controls/RoundRectControl.h"

#include "controls/MouseTransparent.h"

#include <QPainter>

RoundRectControl::RoundRectControl(QWidget *parent) : QWidget(parent)
{
    makeMouseTransparent(this);
}

void RoundRectControl::setFill(const QColor &colour)
{
    if (colour == m_fillColour)
        return;
    m_fillColour = colour;
    update();
}

void RoundRectControl::setBorder(const QColor &colour, int width)
{
    if (colour == m_borderColour && width == m_borderWidth)
        return;
    m_borderColour = colour;
    m_borderWidth = width;
    update();
}

void RoundRectControl::setCornerSize(QSize size)
{
    if (size == m_corner)
        return;
    m_corner = size;
    update();
}

void RoundRectControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With no border the fill reaches the edges; with one, the shape is inset by half the pen so
    // the stroke stays inside.
    const qreal inset = m_borderColour.isValid() ? m_borderWidth / 2.0 : 0;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setBrush(m_fillColour);
    p.setPen(m_borderColour.isValid() ? QPen(m_borderColour, m_borderWidth) : Qt::NoPen);
    // Qt takes corner radii, so the corner ellipse size is halved; the default 16 x 16 gives
    // radius 8.
    p.drawRoundedRect(r, m_corner.width() / 2.0, m_corner.height() / 2.0);
}
