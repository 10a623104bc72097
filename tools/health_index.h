#pragma once

#include <QString>

namespace velkin {

enum class Sex { Male, Female };

// Body-mass index of a height in centimetres and a weight in kilograms,
// rounded to two decimals.
double bodyMassIndex(double heightCm, double weightKg);

// What the health page says about an index.
QString bodyMassComment(Sex sex, double index);

} // namespace velkin
