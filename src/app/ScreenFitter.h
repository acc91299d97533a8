#pragma once

#include <QObject>

class QScreen;
class QWidget;

// Watches the program's windows as each is first shown, and shows one that
// does not fit its screen uniformly smaller through a ScaledWindowHost. A
// window that fits is left exactly as it is.
class ScreenFitter : public QObject
{
    Q_OBJECT
public:
    // Starts watching the application's windows (once; later calls do nothing).
    static void install();
    // The screen a window about to be shown opens on, and the factor it
    // would be drawn at there.
    static QScreen *screenFor(const QWidget *window);
    static double factorFor(const QWidget *window);
    // The factor a window of that size would be drawn at on the screen.
    static double factorFor(QSize size, bool framed, const QScreen *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
