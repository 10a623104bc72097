// The backup dialog: copy the book into a folder the user picks.
#pragma once

#include "ui/modal_dialog.h"

#include <memory>

class QLineEdit;

namespace velkin {

class FileDialogs;

// "财务数据备份": copies the book into a chosen folder as
// "<date>_WJ<n>_<book>". The dialog stays open after either message.
class Tbackup_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Tbackup_frm(AppContext& ctx, QWidget* parent = nullptr);
    ~Tbackup_frm() override;

    void setFileDialogs(FileDialogs* dialogs) { dialogs_ = dialogs; }
    // Makes the copy; false when it failed (the user was told either way).
    bool backup();

private:
    void chooseFolder();

    std::unique_ptr<FileDialogs> ownDialogs_;
    FileDialogs* dialogs_ = nullptr;
    QLineEdit* file_edt;
};

} // namespace velkin
