#pragma once

class QWidget;

namespace velkin {

class AppContext;

// Data grids keep their own colours whatever the look: re-reads
// [Color] gridBGColor into the state and paints every table of `form` with
// it, text in black or white, whichever reads better.
void setGridDisableTag(AppContext& ctx, QWidget* form);

} // namespace velkin
