// The restore dialog: replace the book with a backup.
#pragma once

#include "ui/modal_dialog.h"

#include <memory>

class QLineEdit;

namespace velkin {

class FileDialogs;
class ShellServices;

// "数据还原": replaces the book with a chosen backup, after checking the
// file and keeping a safety copy of the current book. The open windows are
// closed first; the caller tells the shell when the book was replaced.
class Treset_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Treset_frm(ShellServices& shell, QWidget* parent = nullptr);
    ~Treset_frm() override;

    void setFileDialogs(FileDialogs* dialogs) { dialogs_ = dialogs; }
    // Whether a restore replaced the book while the dialog was open.
    bool restored() const { return restored_; }

    void restore();

private:
    void chooseFile();

    ShellServices& shell_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs* dialogs_ = nullptr;
    QLineEdit* file_edt;
    bool restored_ = false;
};

} // namespace velkin
