#pragma once

#include <QList>
#include <QRect>

namespace velkin {

// Places for `count` windows side by side in `area`: Qt::Vertical stacks
// them top to bottom at full width (横向平铺), Qt::Horizontal puts them left
// to right at full height (纵向平铺). The last one takes what rounding leaves.
// None is shorter (narrower) than `leastLength`: when they do not all fit,
// they run on past the area's end rather than overlap.
QList<QRect> tileRects(const QRect& area, int count, Qt::Orientation stacking, int leastLength = 0);

} // namespace velkin
