// The bank movement query window: search deposits and withdrawals.
#pragma once

#include "data/bank_lists.h"
#include "savings/bank_list_window.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace velkin {

// "存蓄帐务查询" (Tbank_qry_frm): the logged-in account's movements by
// period, amount range, member, bank account, operation and remark
// keyword, with the count and the money put in and taken out.
class Tbank_qry_frm : public BankListWindow {
    Q_OBJECT
public:
    explicit Tbank_qry_frm(ShellServices& shell, QWidget* parent = nullptr);

    // The first list (the months of [DisplayCyc] bankQuuery), the view from
    // [viewModule] viewModule, and the criteria as at first.
    void init();
    // Shows the criteria of the last search with the given period.
    void initQuery(const QDate& begin, const QDate& end);

    // Shows these criteria (every member and operation, no amount limits,
    // no remark) and searches with them: what the savings analysis hands
    // over to list the movements behind its figures, which are those of
    // every ledger account.
    void showSearch(const QDate& begin, const QDate& end, const QString& bankCd, bool everyAccount = false);

    // "查询" (the logged-in account's movements), "重置", "清空".
    void search();
    void resetCriteria();
    void clearCriteria();

private:
    // What "重置" puts back: the boxes as typed and the chosen keys.
    struct Criteria {
        QDate begin;
        QDate end;
        QString minText = QStringLiteral("0");
        QString maxText = QStringLiteral("0");
        QString memberCd;
        QString bankCd;
        QString operateTypeCd;
        QString remark;
    };

    QWidget* buildCriteriaPanel();
    void runSearch(bool everyAccount);
    void showCriteria(const Criteria& criteria);
    // Yesterday to today, no limits, everything "全部".
    Criteria startingCriteria() const;

    Criteria last_;

    QDateEdit* begin_dtp;
    QDateEdit* end_dtp;
    QLineEdit* begin_amt_edt;
    QLineEdit* end_amt_edt;
    QComboBox* obj_cmb;
    QComboBox* bank_name_cmb;
    QComboBox* operate_type_name_cmb;
    QLineEdit* remark_edt;
    QPushButton* go_btn;
    QPushButton* reset_btn;
    QPushButton* clear_btn;
};

} // namespace velkin
