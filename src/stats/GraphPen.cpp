#include "stats/GraphPen.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

void GraphPen::point(int x, int y)
{
    m_g.fillRect(x, y, m_w, m_p, m_color);
}

void GraphPen::line(int x1, int y1, int x2, int y2)
{
    // Integer stepping, so which pixels a slanted line paints does not depend
    // on the painter's rasteriser. Points that follow each other in one row
    // or one column are filled as one block: the same pixels, far fewer calls.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    int runX = x; // where the current straight run of points began
    int runY = y;
    auto fillRun = [&] {
        const int left = std::min(runX, x);
        const int top = std::min(runY, y);
        m_g.fillRect(left, top, std::abs(x - runX) + m_w, std::abs(y - runY) + m_p, m_color);
    };
    for (;;) {
        if (x == x2 && y == y2)
            break;
        const int e2 = 2 * err;
        const bool stepX = e2 >= dy;
        const bool stepY = e2 <= dx;
        // The next point leaves the run unless it goes on in the run's
        // direction (a run of one point may go either way).
        const bool rowRun = y == runY && !stepY;
        const bool columnRun = x == runX && !stepX;
        if (!rowRun && !columnRun) {
            fillRun();
            runX = x + (stepX ? sx : 0);
            runY = y + (stepY ? sy : 0);
        }
        if (stepX) {
            err += dy;
            x += sx;
        }
        if (stepY) {
            err += dx;
            y += sy;
        }
    }
    fillRun();
}
