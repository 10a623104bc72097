#pragma once

#include <optional>

namespace velkin {

struct SkinLook;

// Applies look 0..8 to the whole application (style sheet and palette) and
// returns it; nullopt, leaving the current look, for any other number.
std::optional<SkinLook> applySkinLook(int number);

} // namespace velkin
