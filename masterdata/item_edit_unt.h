// The finance item edit dialog.
#pragma once

#include "ui/modal_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velkin {

// An item as the item window lists it.
struct ItemRow {
    QString code;
    QString name;
    QString parentCd;
    QString parentName;
    QString typeCd;
    QString typeName;
    QString maxValue; // as shown
    QString weight;   // as shown
    QString remark;
    int enableFlag = 1;
};

// The edit dialog of the item window: name, weight, maximum, remark and
// the enabled flag of one item; parent and type stay as they are.
class Titem_edit_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Titem_edit_frm(AppContext& ctx, QWidget* parent = nullptr);

    // The item to edit; "取  消" goes back to these values.
    void load(const ItemRow& row);
    // "确  定": true when saved (the dialog then closes).
    bool confirm();

signals:
    void saved(const QString& code);
    void clashFound(const QString& code);

private:
    void showValues();
    void disableToggled(bool checked);
    void askToClose();

    ItemRow row_;
    QLineEdit* item_name_edt;
    QLineEdit* parent_name_edt;
    QLineEdit* type_name_edt;
    QComboBox* sort_cmb;
    QLineEdit* max_value_edt;
    QPlainTextEdit* remark_mem;
    QCheckBox* enable_chk;
    QPushButton* ok_btn;
    QPushButton* cancel_btn;
    QPushButton* exit_btn;
};

} // namespace velkin
