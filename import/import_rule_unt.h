// The import rules list: which item an imported transaction is booked to.
#pragma once

#include "import/import_rules.h"
#include "ui/modal_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velkin {

// "导入规则": the rules that choose items for imported bills, in the order
// they are tried; each can be changed, moved up or down, or deleted.
class Timport_rule_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Timport_rule_frm(AppContext& ctx, QWidget* parent = nullptr);

    // Rereads the rules and shows them, keeping the rule of this number current.
    void reload(int current = 0);
    // Writes the form into the current rule.
    void saveRule();
    void moveRule(int step);
    void deleteRule();
    // Chooses the item of the form from the item tree.
    void chooseItem();

private:
    void showCurrent();
    int currentNumber() const;
    void showItem();

    QList<ImportRule> rules_;
    QHash<QString, QString> itemPaths_;
    QString itemCd_;

    QTableWidget* rules_grd;
    QComboBox* book_cmb;
    QComboBox* field_cmb;
    QLineEdit* keyword_edt;
    QPushButton* item_btn;
    QComboBox* member_cmb;
};

} // namespace velkin
