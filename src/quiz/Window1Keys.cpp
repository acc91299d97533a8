// The window's keys: the space bar and "n" whatever has the focus, Return on
// the focused control or the default button.
#include "quiz/Window1.h"

#include "controls/AutoButton.h"
#include "controls/cSquareMultiButton.h"
#include "controls/PressCheckBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// The program's own controls that press themselves on Return.
bool pressesOnReturn(QWidget *focus)
{
    return qobject_cast<PressCheckBox *>(focus) || qobject_cast<cSquareMultiButton *>(focus) ||
           qobject_cast<AutoButton *>(focus);
}

} // namespace

bool Window1::KeyDown(const QString &key)
{
    if (key == QLatin1String(" ")) {
        if (m_ui.ButtonStop->isEnabled())
            push(m_ui.ButtonStop);
        else
            push(m_ui.ButtonPlay);
    }
    if (key.compare(QLatin1String("n"), Qt::CaseInsensitive) == 0)
        push(m_ui.ButtonNew);
    return false;
}

bool Window1::eventFilter(QObject *watched, QEvent *event)
{
    // A modal window that comes up while a key, a note light or an interval
    // box is held down (Return or "n" with no interval selected) takes the
    // mouse: the release never reaches the control, so the note ends now.
    if (event->type() == QEvent::WindowBlocked && watched == this)
        endPresses();
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The space bar and "n" belong to the window whatever control has the
    // focus (a focused push button would otherwise take the space bar).
    if (key->key() == Qt::Key_Space || key->key() == Qt::Key_N) {
        KeyDown(key->text().isEmpty() ? (key->key() == Qt::Key_Space ? QStringLiteral(" ")
                                                                       : QStringLiteral("n"))
                                      : key->text());
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // A focused button, box or switch is pressed; elsewhere Return
        // pushes the default button.
        if (pressesOnReturn(QApplication::focusWidget()))
            return false; // the control's own key handling presses it
        if (!pressFocusedControl() && m_default)
            push(m_default);
        return true;
    }
    return false;
}

