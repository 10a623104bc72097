/*
 * Splits the area's height (Qt::Vertical) or width into `count` equal steps of at least
 * `leastLength`, laid end to end from the area's top-left. A non-positive count or an empty area
 * gives an empty list.
 */
#include "app/window_tiling.h"

#include <algorithm>

namespace velkin {

QList<QRect> tileRects(const QRect& area, int count, Qt::Orientation stacking, int leastLength)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const bool topToBottom = stacking == Qt::Vertical;
    const int total = topToBottom ? area.height() : area.width();
    const int step = std::max(total / count, leastLength);
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        // With total 100 and count 3, step is 33, the starts are 0, 33 and 66, and the last length
        // is max(34, 33) = 34. With leastLength 40, step is 40 and the last starts at 80 with
        // length max(20, 40) = 40, running to 120.
        const int length = i == count - 1 ? std::max(total - start, step) : step;
        rects << (topToBottom ? QRect(area.left(), area.top() + start, area.width(), length)
                              : QRect(area.left() + start, area.top(), length, area.height()));
    }
    return rects;
}

} // namespace velkin
