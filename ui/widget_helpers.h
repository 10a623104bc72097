#pragma once

#include "data/pick_lists.h"

#include <QStringList>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace velkin {

class AppContext;

// Refills a drop-down list with `items` (as SetDataToComboBox gives them),
// selects the first and shows it as the hint.
void fillComboBox(QComboBox* combo, const QStringList& items);

// Refills a drop-down list with entries that carry their records' keys
// (item data), selects the first and shows it as the hint.
void fillKeyedComboBox(QComboBox* combo, const QList<PickItem>& items);
// The key of the chosen entry; empty when none is chosen.
QString currentKey(const QComboBox* combo);
// Chooses the entry of `code`; false (nothing chosen) when none has it.
bool selectKey(QComboBox* combo, const QString& code);

// Shows a fixed list (constDataToCombobox) in a drop-down list.
void applyFixedList(QComboBox* combo, const FixedList& list);

// Places a wizard page: centred on the screen at its current size, then
// sized to [guide] width × height, kept within the screen.
void initGuideForm(AppContext& ctx, QWidget* form);

// Ticks or clears the check box of every top-level item of a list.
void checkAllListItem(QTreeWidget* list, bool checked);

// The tree item under the mouse cursor, or nullptr.
QTreeWidgetItem* getNodeByMouse(QTreeWidget* tree);

} // namespace velkin
