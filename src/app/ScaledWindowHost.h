#pragma once

#include <QPointer>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QScreen;

// Shows a window of the program uniformly smaller, for a screen too small
// for its design. The window itself stays what it is (its controls, menu bar,
// focus, keys, handlers and size in its own pixels are unchanged), only it is
// not put on the screen: this host window draws it through a graphics view
// at the factor, maps the pointer back into its coordinates, and follows it:
// shown, hidden, closed, resized, moved, raised, titled and modal as it is.
//
// Qt's own scaling (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) cannot do this:
// with Qt 6.4 a device pixel ratio below 1 clips child widgets ever more the
// further they lie from the window's top-left corner.
class ScaledWindowHost : public QWidget
{
    Q_OBJECT
public:
    // window: a top-level widget of the program, about to be shown; screen:
    // where it opens (a window the program has not placed is centred there).
    ScaledWindowHost(QWidget *window, double factor, QScreen *screen);
    ~ScaledWindowHost() override;

    // The host showing the window, or nullptr when it is shown as designed.
    static ScaledWindowHost *of(const QWidget *window);
    // The window drawn at once, wherever it is shown.
    static void repaintNow(QWidget *window);

    QWidget *hosted() const { return m_window; }
    double factor() const { return m_factor; }
    // Where the host receives the pointer, and a point of the hosted window
    // in that widget's coordinates.
    QWidget *viewport() const;
    QPoint fromHosted(const QPoint &windowPoint) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followSize();
    void followPosition();
    void showWithWindow();

    QPointer<QWidget> m_window;
    double m_factor;
    QPointer<QScreen> m_screen;
    QGraphicsScene *m_scene;
    QGraphicsView *m_view;
    // The proxy deletes itself when the window is destroyed.
    QPointer<QGraphicsProxyWidget> m_proxy;
    bool m_resizing = false;
};
