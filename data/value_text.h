#pragma once

#include <QString>
#include <QVariant>

namespace velkin {

// How a column value reads in a grid, a text listing or an export: text as
// it is, numbers without trailing zeros ("12.5", "30"), dates as
// "yyyy-MM-dd", date-times as "yyyy-MM-dd HH:mm:ss", a null as "".
QString valueText(const QVariant& value);

// The "yyyy-MM-dd" date part of a date or date-time value; "" when the
// value does not start with a date.
QString dateKey(const QVariant& value);

// True for integer and floating-point values (shown right-aligned).
bool isNumeric(const QVariant& value);

} // namespace velkin
