#pragma once

#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QDateEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace velkin {

// The weights the item dialogs offer: "1", "0.9" … "0.1", "0".
void fillWeightList(QComboBox* box);

// Keeps a text area to at most maxChars characters, as a line edit's
// maximum length does.
void limitLength(QPlainTextEdit* edit, int maxChars);

// The remark box of a record dialog (remark_mem): Tab leaves it, at most
// maxChars characters.
QPlainTextEdit* remarkBox(QWidget* parent, int maxChars = 200);

// Runs `action` when the (read-only) widget is clicked with the left button.
void onClick(QWidget* widget, std::function<void()> action);

// A dialog button that does not fire on Enter in the dialog's boxes.
QPushButton* dialogButton(QWidget* parent, const char* objectName, const QString& caption);

// A date box ("yyyy-MM-dd", with the calendar to pick from).
QDateEdit* dateBox(QWidget* parent, const char* objectName);

// One choice of a group of options.
QRadioButton* optionButton(QWidget* parent, const char* objectName, const QString& caption);

// The menu's default entry, shown in bold as what a double click does.
void setDefaultMenuAction(QMenu* menu, QAction* action);

} // namespace velkin
