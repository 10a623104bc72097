/*
 * Checks tileRects, which divides an area into a given number of equal strips along one direction,
 * gives leftover pixels to the last strip, and lets strips run past the area when a least length
 * is asked for.
 */
#include "app/window_tiling.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

TEST(TileRects, HorizontalTilingStacksFullWidthRows)
{
    const QList<QRect> rects = tileRects(QRect(0, 0, 900, 601), 3, Qt::Vertical);
    // 601 / 3 gives 200 with 1 left over, so the last row is 201 high.
    EXPECT_EQ(rects, (QList<QRect>{QRect(0, 0, 900, 200), QRect(0, 200, 900, 200), QRect(0, 400, 900, 201)}));
}

TEST(TileRects, VerticalTilingPutsFullHeightColumnsSideBySide)
{
    const QList<QRect> rects = tileRects(QRect(10, 20, 301, 500), 2, Qt::Horizontal);
    // 301 / 2 gives 150; the second column starts at 10 + 150 = 160 and takes the extra pixel for
    // width 151.
    EXPECT_EQ(rects, (QList<QRect>{QRect(10, 20, 150, 500), QRect(160, 20, 151, 500)}));
}

TEST(TileRects, WindowsKeepTheirLeastLengthAndRunOnInsteadOfOverlapping)
{
    // Four windows of at least 250 pixels in 600: each 250, one after the other.
    const QList<QRect> rects = tileRects(QRect(0, 0, 900, 600), 4, Qt::Vertical, 250);
    // 600 / 4 = 150 is below the least length of 250, so each row is 250 and the last ends at
    // 1000, beyond the area.
    EXPECT_EQ(rects, (QList<QRect>{QRect(0, 0, 900, 250), QRect(0, 250, 900, 250), QRect(0, 500, 900, 250),
                                   QRect(0, 750, 900, 250)}));
    // Room enough: the least length changes nothing.
    EXPECT_EQ(tileRects(QRect(0, 0, 900, 601), 3, Qt::Vertical, 150), tileRects(QRect(0, 0, 900, 601), 3, Qt::Vertical));
}

TEST(TileRects, NothingToPlace)
{
    EXPECT_TRUE(tileRects(QRect(0, 0, 100, 100), 0, Qt::Vertical).isEmpty());
    // Zero windows or an empty area both give an empty list.
    EXPECT_TRUE(tileRects(QRect(), 2, Qt::Vertical).isEmpty());
}

} // namespace
