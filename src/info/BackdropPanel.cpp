/*
 * Paints an information window's content area as a background colour with an optional backdrop
 * picture over it, and reports presses that reach the panel as mouseDown signals. install builds
 * the window's whole layout around one such panel, so that the window's size follows the panel's
 * fixed size and the menu bar sits above it.
 */
#include "info/BackdropPanel.h"

#include "app/Picture.h"
#include "app/Theme.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

BackdropPanel::BackdropPanel(QWidget *parent, const QColor &background, Picture *backdrop)
    : ContentPanel(parent), m_background(background), m_backdrop(backdrop)
{
}

BackdropPanel *BackdropPanel::install(QWidget *window, QMenuBar *bar, QSize size,
                                      const QColor &background, Picture *backdrop)
{
    // The windows keep their light look on a dark desktop theme.
    keepLightColours(window);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    // SetFixedSize gives the window the layout's size hint, the menu bar plus the panel, and stops
    // the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *panel = new BackdropPanel(window, background, backdrop);
    panel->setFixedSize(size);
    layout->addWidget(panel);
    return panel;
}

void BackdropPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The background is filled first over the whole panel, so the backdrop, drawn after it from
    // the top-left corner, lies on top; with no backdrop only the colour shows.
    p.fillRect(rect(), m_background);
    if (m_backdrop)
        m_backdrop->draw(p, 0, 0);
}

void BackdropPanel::mousePressEvent(QMouseEvent *event)
{
    // Presses on a child control go to that control and never reach here, so the signal carries
    // only presses on the bare panel, in panel coordinates.
    Q_EMIT mouseDown(event->position().toPoint());
    // Accepting the event keeps the press from travelling on to the parent window.
    event->accept();
}
