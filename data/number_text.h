#pragma once

#include <QString>

#include <optional>

namespace velkin {

// Full-width digits, point, plus and minus (as Chinese input methods type
// them) in their plain ASCII forms; everything else unchanged.
QString plainDigits(const QString& text);

// The program's one rule for a number given as text: an optional sign, digits
// with at most one decimal point, at least one digit, blanks around ignored,
// full-width forms accepted. No exponent, no grouping, no "inf"/"nan"; the
// value must be finite. Anything else gives nullopt.
std::optional<double> parseDecimal(const QString& text);

} // namespace velkin
