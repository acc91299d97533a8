/*
 * Paints an antialiased ellipse filling the widget; each setter repaints only on a real change.
 */
#include "controls/OvalControl.h"

#include "controls/MouseTransparent.h"

#include <QPainter>

OvalControl::OvalControl(QWidget *parent) : QWidget(parent)
{
    makeMouseTransparent(this);
}

void OvalControl::setBorder(const QColor &colour, int width)
{
    if (colour == m_borderColour && width == m_borderWidth)
        return;
    m_borderColour = colour;
    m_borderWidth = width;
    update();
}

void OvalControl::setFill(const QColor &colour)
{
    if (colour == m_fillColour)
        return;
    m_fillColour = colour;
    update();
}

void OvalControl::paintEvent(QPaintEvent *)
{
    // A 0 x 0 marker returns before any painting.
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the pen keeps the outline inside the widget; e.g. width 2 on 20 x 10 draws
    // the ellipse in (1,1) to (19,9).
    const qreal inset = m_borderWidth / 2.0;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setBrush(m_fillColour.isValid() ? QBrush(m_fillColour) : Qt::NoBrush);
    p.setPen(m_borderWidth > 0 ? QPen(m_borderColour, m_borderWidth) : Qt::NoPen);
    p.drawEllipse(r);
}
