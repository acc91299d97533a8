/*
 * Relays tracked clicks as mouseDown and mouseUp, and makes the activate keys send the same pair
 * at the indicator's centre.
 */
#include "controls/PressCheckBox.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

PressCheckBox::PressCheckBox(QWidget *parent, const QString &text) : QCheckBox(text, parent)
{
    connect(&m_press, &PressTracker::pressed, this, &PressCheckBox::mouseDown);
    connect(&m_press, &PressTracker::released, this, &PressCheckBox::mouseUp);
}

QRect PressCheckBox::indicatorRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The current style decides the square, so it follows the platform look and the box's own text
    // and state.
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

void PressCheckBox::keyPressEvent(QKeyEvent *e)
{
    // Other keys (the space bar above all) do not toggle it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Select) {
        e->accept();
        // Press and release both land at the square's centre, as a click there with no movement
        // would.
        const QPoint centre = indicatorRect().center();
        Q_EMIT mouseDown(centre.x(), centre.y());
        Q_EMIT mouseUp(centre.x(), centre.y());
        return;
    }
    e->ignore();
}
