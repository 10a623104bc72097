#pragma once

#include "data/pick_lists.h"

class QComboBox;
class QWidget;

namespace velkin {

// A drop-down list of a record dialog.
QComboBox* recordListBox(QWidget* parent, const char* objectName);

// The entries with the record's own entry kept choosable even when the
// list leaves it out (a member since disabled).
QList<PickItem> keepingEntry(QList<PickItem> items, const QString& code, const QString& name);

} // namespace velkin
