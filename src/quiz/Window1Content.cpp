/*
 * Paints the main window's content area: a fixed grey fill, the window's backdrop picture at the
 * origin when it has one, and, while BoxShow is ticked, a white frame around the keyboard.
 */
#include "quiz/Window1Content.h"

#include "app/Picture.h"
#include "quiz/Window1.h"

#include <QCheckBox>
#include <QPainter>

Window1Content::Window1Content(Window1 *window) : ContentPanel(window), m_window(window)
{
    setObjectName(QStringLiteral("Window1Content"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xBE, 0xC0, 0xBC));
    setPalette(pal);
}

void Window1Content::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (Picture *backdrop = m_window->backdrop())
        backdrop->draw(p, 0, 0);
    if (m_window->ui().BoxShow && m_window->ui().BoxShow->isChecked()) {
        // A two-pixel white frame around the keyboard.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel coordinates put each one-pixel line on pixel centres; the second
        // rectangle is one pixel inset on every side (677 to 675 wide), so together they draw a
        // solid two-pixel frame.
        p.drawRoundedRect(QRectF(35.5, 435.5, 677, 84), 8, 8);
        p.drawRoundedRect(QRectF(36.5, 436.5, 675, 82), 8, 8);
    }
}
