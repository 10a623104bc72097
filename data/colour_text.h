#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace velkin {

// Colour texts as the settings file stores them: a colour name such as
// "clWindow" or "clblue" (any letter case), "$00BBGGRR" hex, or the same
// 24-bit value (blue in the high byte) as a decimal number. System colours
// follow the application palette when there is one.
std::optional<QColor> colourFromText(const QString& text);

// The standard colour name when one matches, else "$00BBGGRR".
QString colourToText(const QColor& colour);

// The red, green or blue byte for part "R", "G" or "B"; 0 for any other part.
int getRGB(const QColor& colour, const QString& part);

// Highlight of the current grid row ([Color] selColor).
QColor selectionColour(const QString& settingValue);
// Grid background ([Color] gridBGColor).
QColor gridBackgroundColour(const QString& settingValue);
// Background of rows created today ([Color] todayColor). A missing key is
// taken as the number 99999, as it always has been.
QColor todayRowColour(const QString& settingValue);

} // namespace velkin
