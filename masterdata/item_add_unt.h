// The new finance item dialog.
#pragma once

#include "ui/modal_dialog.h"
#include "masterdata/item_selection.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velkin {

class ShellServices;

// "新增科目": a new item under a parent chosen in the selection dialog.
class Titem_add_frm final : public ModalDialog, public ItemSelTarget {
    Q_OBJECT
public:
    explicit Titem_add_frm(ShellServices& shell, QWidget* parent = nullptr);

    // ItemSelTarget: the chosen parent.
    void setSelectedItem(const QString& code, const QString& fullName) override;
    const QString& parentCd() const { return parentCd_; }

    // "存盘继续" and "存盘退出": the code of the saved item, "" when nothing
    // was saved.
    QString saveAndContinue();
    QString saveAndClose();

signals:
    // The item was written: the item window shows it.
    void saved(const QString& code);
    // An item of the typed name exists under the parent.
    void clashFound(const QString& code);
    void importRequested();

private:
    QString save();
    void clearFields();
    void chooseParent();
    void askToClose();

    ShellServices& shell_;
    QString parentCd_;
    QLineEdit* item_full_name_edt;
    QPushButton* sel_btn;
    QLineEdit* item_name_edt;
    QComboBox* sort_cmb;
    QLineEdit* max_value_edt;
    QPlainTextEdit* remark_mem;
    QPushButton* save_btn;
    QPushButton* save_exit_btn;
    QPushButton* load_btn;
    QPushButton* exit_btn;
};

} // namespace velkin
