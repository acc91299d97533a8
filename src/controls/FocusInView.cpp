#include "controls/FocusInView.h"

#include <QApplication>

bool FocusInView::inView(const QWidget *area, const QWidget *control, const QRect &shown)
{
    const QRect place(control->mapTo(area, QPoint(0, 0)), control->size());
    return shown.contains(place);
}

void FocusInView::apply(QWidget *area, const QRect &shown)
{
    // Give every control its own policy back, then take it again from those
    // still out of view: a control that came into view keeps the focus it had.
    for (const auto &[control, policy] : m_taken)
        if (control)
            control->setFocusPolicy(policy);
    m_taken.clear();
    for (QWidget *control : area->findChildren<QWidget *>()) {
        if (control->focusPolicy() == Qt::NoFocus || inView(area, control, shown))
            continue;
        m_taken.emplace_back(control, control->focusPolicy());
        control->setFocusPolicy(Qt::NoFocus);
    }

    QWidget *focus = QApplication::focusWidget();
    if (!focus || !area->isAncestorOf(focus) || inView(area, focus, shown))
        return;
    // The focus moves on to the next control in view that Tab would reach.
    for (QWidget *next = focus->nextInFocusChain(); next && next != focus; next = next->nextInFocusChain()) {
        if (area->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() &&
            next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    focus->clearFocus();
}
