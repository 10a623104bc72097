/*
 * Reloads the grid colour setting into the state, then paints every table view of a form with that
 * background and a text colour that contrasts with it.
 */
#include "app/grid_colour.h"

#include "app/startup_state.h"
#include "data/app_context.h"
#include "data/row_colours.h"

#include <QTableView>

namespace velkin {

void setGridDisableTag(AppContext& ctx, QWidget* form)
{
    // A null form still refreshes the state; Tmain_frm::reloadGridColour relies on this before it
    // repaints each child.
    reloadGridColour(ctx);
    if (!form)
        return;
    const QColor background = ctx.state().gridColor;
    const QColor text = readableTextColour(background);
    // findChildren searches recursively, so tables nested in inner widgets are painted too.
    for (QTableView* grid : form->findChildren<QTableView*>()) {
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Text, text);
        grid->setPalette(palette);
    }
}

} // namespace velkin
