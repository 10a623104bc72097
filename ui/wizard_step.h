#pragma once

namespace velkin {

// Where a wizard page sends the user.
enum class WizardStep { Next, Back, Close };

} // namespace velkin
