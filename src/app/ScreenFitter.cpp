#include "app/ScreenFitter.h"

#include "app/ScaledWindowHost.h"
#include "app/ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
const char *const Checked = "zarnScreenFitChecked";
} // namespace

QScreen *ScreenFitter::screenFor(const QWidget *window)
{
    // A window the program placed opens where it was put (which may be a
    // screen other than the primary one). One it did not place opens where
    // the user is working: on the screen of the active window, as window
    // managers place new windows.
    if (window->testAttribute(Qt::WA_Moved))
        if (QScreen *screen = QGuiApplication::screenAt(window->geometry().center()))
            return screen;
    if (const QWidget *active = QApplication::activeWindow())
        if (active != window)
            if (QScreen *screen = QGuiApplication::screenAt(active->geometry().center()))
                return screen;
    return window->screen();
}

void ScreenFitter::install()
{
    static ScreenFitter *fitter = nullptr;
    if (fitter || !qApp)
        return;
    fitter = new ScreenFitter(qApp);
    qApp->installEventFilter(fitter);
}

double ScreenFitter::factorFor(const QWidget *window)
{
    const bool framed = !(window->windowFlags() & Qt::FramelessWindowHint);
    return factorFor(window->size(), framed, screenFor(window));
}

double ScreenFitter::factorFor(QSize size, bool framed, const QScreen *screen)
{
    if (!screen)
        return 1.0;
    return screenfit::factor(size, framed, screen->geometry(), screen->availableGeometry());
}

bool ScreenFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    // Menus, popups and tips belong to a window and go where it goes.
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    if (window->graphicsProxyWidget() || qobject_cast<ScaledWindowHost *>(window)
        || window->property(Checked).isValid())
        return false;
    // Decided once, at the first showing, when the window has its size: a
    // window keeps the size it opened with when later shown again or moved.
    window->setProperty(Checked, true);
    const double factor = factorFor(window);
    if (factor < 1.0)
        new ScaledWindowHost(window, factor, screenFor(window));
    return false;
}
