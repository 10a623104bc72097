#pragma once

#include <QString>

class QDialog;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace velkin {

// The coloured heading of the program's dialogs: icon, title and a line of
// text (object names "bannerTitle" and `textObjectName`).
QFrame* dialogBanner(QWidget* parent, const QString& title, const QString& text, int iconSize = 48,
                     const QString& textObjectName = QStringLiteral("bannerText"));

// "确认" (ok_btn, default) and "取消" (cancel_btn, rejects the dialog) in a
// button row added to nothing yet; returns the row and hands out "确认".
QWidget* confirmCancelButtons(QDialog* dialog, QPushButton** confirm);

// The body of a dialog that works on one chosen file or folder: the banner,
// "备份到：" with a read-only box (file_edt) and its chooser (file_btn), then
// the action (default) and "取消" (cancel_btn, rejects the dialog).
struct FileActionParts {
    QLineEdit* field;
    QToolButton* choose;
    QPushButton* action;
};
FileActionParts fileActionBody(QDialog* dialog, const QString& title, const QString& text,
                               const QString& actionCaption, const char* actionName);

} // namespace velkin
