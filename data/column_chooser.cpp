/*
 * Keeps the two name lists behind the column dialog, moves names between and within them, and
 * loads and saves them through the t_sys_field settings functions. load fills the available list
 * from the hidden rows and the chosen list from the shown rows. save turns the chosen list's order
 * back into positions. Every move checks its index and reports where the name landed.
 */
#include "data/column_chooser.h"

#include "data/column_settings.h"
#include "data/database.h"
#include "data/failure_report.h"

namespace velkin {

namespace {

// Takes the name out of one list and appends it to the other, so the returned index is always the
// new last one. An out-of-range index leaves both lists untouched.
int moveBetween(QStringList& from, QStringList& to, int index)
{
    if (index < 0 || index >= from.size())
        return -1;
    to << from.takeAt(index);
    return int(to.size()) - 1;
}

QStringList displayNames(const QList<FieldSetting>& settings)
{
    QStringList names;
    for (const FieldSetting& s : settings)
        names << s.displayName;
    return names;
}

} // namespace

ColumnChooser::ColumnChooser(QStringList available, QStringList chosen)
    : available_(std::move(available)), chosen_(std::move(chosen))
{
}

int ColumnChooser::add(int availableIndex)
{
    return moveBetween(available_, chosen_, availableIndex);
}

// Keeps both orders: the names already chosen stay first, and the available ones follow in their
// own order.
void ColumnChooser::addAll()
{
    chosen_ << available_;
    available_.clear();
}

int ColumnChooser::remove(int chosenIndex)
{
    return moveBetween(chosen_, available_, chosenIndex);
}

void ColumnChooser::removeAll()
{
    available_ << chosen_;
    chosen_.clear();
}

// Index 0 cannot rise. Otherwise the name swaps with the one above it, and its new index is
// returned.
int ColumnChooser::moveUp(int chosenIndex)
{
    if (chosenIndex <= 0 || chosenIndex >= chosen_.size())
        return -1;
    chosen_.swapItemsAt(chosenIndex, chosenIndex - 1);
    return chosenIndex - 1;
}

int ColumnChooser::moveDown(int chosenIndex)
{
    // The last index cannot sink, and with an empty list every index is refused.
    if (chosenIndex < 0 || chosenIndex >= chosen_.size() - 1)
        return -1;
    chosen_.swapItemsAt(chosenIndex, chosenIndex + 1);
    return chosenIndex + 1;
}

// A failure in either query is only logged, and the whole chooser comes back empty rather than
// half loaded.
ColumnChooser ColumnChooser::load(AppContext& ctx, const QString& tableName, const QString& moduleCd)
{
    try {
        return ColumnChooser(displayNames(fieldSettings(ctx, tableName, false, moduleCd)),
                             displayNames(fieldSettings(ctx, tableName, true, moduleCd)));
    } catch (const DbError& e) {
        logDbFailure(e);
        return ColumnChooser();
    }
}

// Widths are fetched with one query per name before the transaction; a width lookup that fails is
// reported and saved as 0. Example: chosen [A, B] get positions 1 and 2, and every available name
// gets position 0.
bool ColumnChooser::save(AppContext& ctx, const QString& tableName, const QString& moduleCd) const
{
    QList<ColumnLayoutEntry> entries;
    for (const QString& name : available_)
        entries << ColumnLayoutEntry{name, false, 0, getColmunWidth(ctx, moduleCd, tableName, name)};
    for (int i = 0; i < chosen_.size(); ++i)
        entries << ColumnLayoutEntry{chosen_.at(i), true, i + 1, getColmunWidth(ctx, moduleCd, tableName, chosen_.at(i))};
    return saveColumnLayout(ctx, moduleCd, tableName, entries);
}

} // namespace velkin
