#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// How much smaller a window has to be drawn to be seen whole on a screen, and
// where the smaller window goes. A window that fits is drawn as designed
// (factor 1); one that does not is drawn uniformly smaller, to the hundredth
// below what it needs.
namespace screenfit {

// Room the window manager's frame takes around a framed window: a title bar
// and borders. GNOME's title bar is about 37 pixels high, KDE's and Xfce's
// are lower.
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 40;
// A screen reported as wholly available may still have a panel: Wayland
// tells programs nothing of the desktop's panels, nor does an X desktop that
// publishes no work area. GNOME's top bar is 32 pixels high.
constexpr int UnreportedPanelHeight = 32;
// Below half size, the windows' 12-pixel text would be 6 pixels high: no
// longer legible. Such a screen sees the window at half size, not whole.
constexpr double MinimumFactor = 0.5;

// window: the window's size, its menu bar included; framed: whether the
// window manager frames it; screen and available: the screen's geometry and
// the part of it that panels leave, as the platform reports them.
double factor(QSize window, bool framed, const QRect &screen, const QRect &available);

// The size of a window of the given size drawn at the factor, whole pixels
// that hold all of it.
QSize scaled(QSize window, double factor);

// Where the top-left corner of a window of size `shown` goes so that it has
// the centre the window `designed` would have had, moved inside `available`
// (frame included) where it would stick out.
QPoint centredPlacement(const QRect &designed, QSize shown, bool framed, const QRect &available);

} // namespace screenfit
