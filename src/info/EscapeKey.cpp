/*
 * Gives a window an Escape shortcut that either clicks the window's close button or closes the
 * window itself.
 */
#include "info/EscapeKey.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

void closeOnEscape(QWidget *window, QAbstractButton *closeButton)
{
    auto *escape = new QAction(window);
    escape->setObjectName(QStringLiteral("closeOnEscape"));
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // With WindowShortcut, Escape works from any child of the window while that window is active.
    escape->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(escape, &QAction::triggered, window, [window, closeButton] {
        // The choice is made at each press; a null closeButton means the window closes itself.
        if (closeButton)
            closeButton->click();
        else
            window->close();
    });
    window->addAction(escape);
}
