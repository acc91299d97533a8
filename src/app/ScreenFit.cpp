#include "app/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace screenfit {

double factor(QSize window, bool framed, const QRect &screen, const QRect &available)
{
    if (window.isEmpty() || available.isEmpty())
        return 1.0;
    int width = available.width();
    int height = available.height();
    if (available == screen)
        height -= UnreportedPanelHeight;
    if (framed) {
        width -= FrameWidth;
        height -= FrameHeight;
    }
    if (window.width() <= width && window.height() <= height)
        return 1.0;
    const double needed =
        std::min(double(width) / window.width(), double(height) / window.height());
    // To the hundredth below: the window then fits with up to one per cent
    // to spare, and a factor such as 0.92 is what a user would set by hand.
    const double rounded = std::floor(needed * 100.0 + 1e-9) / 100.0;
    return std::clamp(rounded, MinimumFactor, 1.0);
}

QSize scaled(QSize window, double factor)
{
    return {int(std::ceil(window.width() * factor - 1e-9)),
            int(std::ceil(window.height() * factor - 1e-9))};
}

QPoint centredPlacement(const QRect &designed, QSize shown, bool framed, const QRect &available)
{
    QPoint corner(designed.x() + (designed.width() - shown.width()) / 2,
                  designed.y() + (designed.height() - shown.height()) / 2);
    const QSize outer = framed ? shown + QSize(FrameWidth, FrameHeight) : shown;
    // Past the right or bottom edge first, so that a window larger than the
    // area keeps its top-left corner (its title bar) on the screen.
    corner.setX(std::min(corner.x(), available.right() + 1 - outer.width()));
    corner.setY(std::min(corner.y(), available.bottom() + 1 - outer.height()));
    corner.setX(std::max(corner.x(), available.left()));
    corner.setY(std::max(corner.y(), available.top()));
    return corner;
}

} // namespace screenfit
