#pragma once

#include <QString>

namespace velkin {

// What the grid view ("0") and the text view ("1") of a list window show
// and allow.
struct ViewControls {
    bool gridVisible = true;
    bool textVisible = false;
    bool editEnabled = true; // "修改", "删除", "提示"
    bool zoomEnabled = false; // "放大", "缩小"
};

// Any view other than "1" is the grid.
inline ViewControls viewInit(const QString& view)
{
    if (view == QLatin1String("1"))
        return {false, true, false, true};
    return {};
}

} // namespace velkin
