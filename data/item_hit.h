#pragma once

#include <QString>

namespace velkin {

class AppContext;

// Records one use of `code` in the window of module `moduleCd` for the
// logged-in account; the pick lists and the item tree order by these.
// An item code ("ZC_…"/"SR_…") also counts for each of its ancestors, but
// never for the root of its tree. Blanks are removed from every value.
// On a database failure tells the user and returns false; nothing is written.
bool SetItemHit(AppContext& ctx, const QString& moduleCd, const QString& code);

} // namespace velkin
