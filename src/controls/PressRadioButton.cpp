/*
 * Relays tracked clicks as mouseDown and mouseUp; keys go on to the parent instead.
 */
#include "controls/PressRadioButton.h"

#include <QKeyEvent>

PressRadioButton::PressRadioButton(QWidget *parent, const QString &text)
    : QRadioButton(text, parent)
{
    connect(&m_press, &PressTracker::pressed, this, &PressRadioButton::mouseDown);
    connect(&m_press, &PressTracker::released, this, &PressRadioButton::mouseUp);
}

void PressRadioButton::keyPressEvent(QKeyEvent *e)
{
    // Ignoring the event lets the key go on to the parent widget.
    e->ignore();
}
