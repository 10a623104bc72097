#include "data/row_colours.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(RowColours, TextIsBlackOrWhiteByTheBackgroundsLightness)
{
    const struct {
        QColor background;
        QColor text;
    } cases[] = {
        {QColor(Qt::white), QColor(Qt::black)},
        {QColor(Qt::black), QColor(Qt::white)},
        {QColor(152, 25, 223), QColor(Qt::white)}, // the item window's today rows
        {QColor(255, 0, 255), QColor(Qt::black)},  // clFuchsia, the installed today colour
        {QColor(0, 128, 192), QColor(Qt::black)},  // the installed selection colour: black contrasts more
        {QColor(255, 255, 0), QColor(Qt::black)},  // yellow is light though half its lightness
        {QColor(0, 0, 255), QColor(Qt::white)},
        {QColor(0, 255, 0), QColor(Qt::black)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readableTextColour(c.background), c.text) << c.background.name().toStdString();
}

} // namespace
} // namespace velkin
