/*
 * Small helpers for record dialogs: a named, minimum-width drop-down, and a pick list that still
 * offers the record's own entry.
 */
#include "budget/record_lists.h"

#include <QComboBox>

#include <algorithm>

namespace velkin {

QComboBox* recordListBox(QWidget* parent, const char* objectName)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setMinimumWidth(240);
    return box;
}

QList<PickItem> keepingEntry(QList<PickItem> items, const QString& code, const QString& name)
{
    // An empty code leaves the list unchanged; a code not already in the list is appended at the
    // end as {name, code}.
    if (!code.isEmpty() && std::none_of(items.cbegin(), items.cend(), [&](const PickItem& i) { return i.code == code; }))
        items.append({name, code});
    return items;
}

} // namespace velkin
