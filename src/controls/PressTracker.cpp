/*
 * Filters the mouse events of its one control, reporting press and release positions and
 * swallowing them so the control itself never reacts.
 */
#include "controls/PressTracker.h"

#include <QMouseEvent>
#include <QWidget>

PressTracker::PressTracker(QWidget *control) : m_control(control)
{
    control->installEventFilter(this);
}

bool PressTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_held = true;
        // The press position is kept so that a release forced by hiding or disabling reports where
        // the press began.
        m_at = static_cast<QMouseEvent *>(event)->position().toPoint();
        Q_EMIT pressed(m_at.x(), m_at.y());
        break;
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        m_held = false;
        Q_EMIT released(at.x(), at.y());
        break;
    }
    case QEvent::MouseMove:
        // Moves are swallowed too, so the control sees no dragging.
        break;
    case QEvent::Hide:
    case QEvent::EnabledChange:
        // EnabledChange also fires on enabling, so only a control that is now disabled ends the
        // press; these events are never swallowed.
        if (m_held && (event->type() == QEvent::Hide || !m_control->isEnabled())) {
            m_held = false;
            Q_EMIT released(m_at.x(), m_at.y());
        }
        return false;
    default:
        return false;
    }
    event->accept();
    return true;
}
