#include "app/ScaledWindowHost.h"

#include "app/ScreenFit.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace {
bool framed(const QWidget *window)
{
    return !(window->windowFlags() & Qt::FramelessWindowHint);
}

// The window's stand-in in the view stays at the scene's origin wherever the
// window is placed on the screen (the host goes there instead): the window's
// top-left corner is the view's, not a fraction of a pixel beside it.
class PinnedProxy : public QGraphicsProxyWidget
{
protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override
    {
        if (change == ItemPositionChange)
            return QPointF(0, 0);
        return QGraphicsProxyWidget::itemChange(change, value);
    }
};
} // namespace

ScaledWindowHost::ScaledWindowHost(QWidget *window, double factor, QScreen *screen)
    : QWidget(nullptr, window->windowFlags()), m_window(window), m_factor(factor), m_screen(screen)
{
    setObjectName(window->objectName() + QStringLiteral("Host"));
    setWindowTitle(window->windowTitle());
    if (window->testAttribute(Qt::WA_SetWindowIcon))
        setWindowIcon(window->windowIcon());
    // Closing the main window's host ends the program as closing the main
    // window does; the graphics view takes that attribute off the window.
    setAttribute(Qt::WA_QuitOnClose, window->testAttribute(Qt::WA_QuitOnClose));

    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The pixmaps the style keeps of its controls are drawn smaller smoothly.
    // Lines are left unsmoothed, as in a window drawn at its own size: a
    // one-pixel line stays one sharp device pixel wide.
    m_view->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // Under the last fraction of a pixel at the window's right and bottom
    // edges, the window's own colour.
    m_view->setBackgroundBrush(window->palette().window());
    m_view->setTransform(QTransform::fromScale(factor, factor));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    m_proxy = new PinnedProxy;
    m_scene->addItem(m_proxy);
    m_proxy->setWidget(window);
    connect(m_proxy, &QGraphicsWidget::geometryChanged, this,
            [this] { m_view->setSceneRect(m_proxy->geometry()); });
    m_view->setSceneRect(m_proxy->geometry());
    window->installEventFilter(this);
    // The window lives as long as its owner wants; the host goes with it.
    // (The proxy, connected first, has deleted itself by then; the guard on
    // the window is only cleared after this signal.)
    connect(window, &QObject::destroyed, this, [this] {
        m_window = nullptr;
        delete this;
    });

    followSize();
    if (window->isVisible())
        showWithWindow();
}

ScaledWindowHost::~ScaledWindowHost()
{
    // Ended before the window: the window stays its owner's to delete.
    if (m_window && m_proxy) {
        m_window->removeEventFilter(this);
        m_proxy->setWidget(nullptr);
    }
}

ScaledWindowHost *ScaledWindowHost::of(const QWidget *window)
{
    const QGraphicsProxyWidget *proxy = window ? window->graphicsProxyWidget() : nullptr;
    if (!proxy || !proxy->scene())
        return nullptr;
    for (QGraphicsView *view : proxy->scene()->views())
        if (auto *host = qobject_cast<ScaledWindowHost *>(view->parentWidget()))
            return host;
    return nullptr;
}

void ScaledWindowHost::repaintNow(QWidget *window)
{
    if (ScaledWindowHost *host = of(window))
        host->repaint();
    else
        window->repaint();
}

QWidget *ScaledWindowHost::viewport() const
{
    return m_view->viewport();
}

QPoint ScaledWindowHost::fromHosted(const QPoint &windowPoint) const
{
    return m_view->mapFromScene(m_proxy->mapToScene(QPointF(windowPoint)));
}

void ScaledWindowHost::followSize()
{
    if (!m_window)
        return;
    m_resizing = true;
    const QSize shown = screenfit::scaled(m_window->size(), m_factor);
    const QSize least = m_window->minimumSize().expandedTo(m_window->minimumSizeHint());
    const QSize most = m_window->maximumSize();
    if (m_window->minimumSize() == most) {
        setFixedSize(shown);
    } else {
        setMinimumSize(screenfit::scaled(least, m_factor));
        const QSize mostShown = screenfit::scaled(most, m_factor);
        setMaximumSize(most.width() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : mostShown.width(),
                       most.height() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : mostShown.height());
        resize(shown);
    }
    m_resizing = false;
}

void ScaledWindowHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A window that can be resized is resized with its host, in its own
    // pixels.
    if (m_resizing || !m_window || m_window->minimumSize() == m_window->maximumSize())
        return;
    const QSize wanted(qRound(width() / m_factor), qRound(height() / m_factor));
    if (screenfit::scaled(m_window->size(), m_factor) != size())
        m_window->resize(wanted);
}

void ScaledWindowHost::followPosition()
{
    if (!m_window)
        return;
    // A window the program placed (centred on a screen) keeps its centre.
    // One it left to the window manager is centred on the screen it opens
    // on, which it now fits.
    QRect designed(m_window->pos(), m_window->size());
    QScreen *screen = m_window->testAttribute(Qt::WA_Moved)
                          ? QGuiApplication::screenAt(designed.center())
                          : m_screen.data();
    if (!screen)
        screen = m_window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    if (!m_window->testAttribute(Qt::WA_Moved))
        designed.moveCenter(available.center());
    move(screenfit::centredPlacement(designed, size(), framed(m_window), available));
}

void ScaledWindowHost::showWithWindow()
{
    // A modal window makes its host modal: the host takes the window's
    // place on the screen, and the window itself is not put there.
    setWindowModality(m_window->windowModality());
    followSize();
    followPosition();
    show();
    m_proxy->setFocus(Qt::ActiveWindowFocusReason);
}

bool ScaledWindowHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!isVisible())
            showWithWindow();
        break;
    case QEvent::Hide:
        hide();
        break;
    case QEvent::Resize:
        followSize();
        break;
    case QEvent::Move:
        followPosition();
        break;
    case QEvent::WindowTitleChange:
        setWindowTitle(m_window->windowTitle());
        break;
    case QEvent::WindowIconChange:
        setWindowIcon(m_window->windowIcon());
        break;
    case QEvent::ZOrderChange:
        // raise() on the window brings its host to the front.
        if (isVisible()) {
            raise();
            activateWindow();
        }
        break;
    default:
        break;
    }
    return false;
}

void ScaledWindowHost::closeEvent(QCloseEvent *event)
{
    // Closing the host (its frame's close button) closes the window, whose
    // own close handling decides; the host goes when the window has gone.
    if (m_window && m_window->isVisible()) {
        m_window->close();
        if (m_window && m_window->isVisible()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
