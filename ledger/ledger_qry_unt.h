// The ledger query windows: search expenditure or income by criteria.
#pragma once

#include "ledger/ledger_list_window.h"
#include "ledger/ledger_statements.h"
#include "masterdata/item_selection.h"
#include "ui/ledger_search_target.h"

#include <QDate>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace velkin {

// The query windows "财务支出查询" (payout_qry_frm) and "财务收入查询"
// (income_qry_frm): the logged-in account's rows by period, amount range,
// item, member, form of payment and remark keyword, with count and total.
class Tledger_qry_frm : public LedgerListWindow, public ItemSelTarget, public LedgerSearchTarget {
    Q_OBJECT
public:
    Tledger_qry_frm(ShellServices& shell, const LedgerSide& side, QWidget* parent = nullptr);

    // The first list (the display period of the book, by money date), the
    // view from [viewModule] viewModule, and the criteria as at first.
    void init();

    // Shows these criteria (no amount limits, no remark) and searches with
    // them: what an analysis hands over to list the rows behind a figure.
    void showSearch(const QDate& begin, const QDate& end, const QString& itemCd, const QString& memberCd,
                    bool everyAccount = false) override;

    // "查询" (the logged-in account's rows), "重置", "清空".
    void search();
    void resetCriteria();
    void clearCriteria();

    void setSelectedItem(const QString& code, const QString& fullName) override;
    QString itemCd() const { return itemCd_; }

protected:
    void refreshStatus() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What "重置" puts back.
    struct Criteria {
        QDate begin;
        QDate end;
        QString minText;
        QString maxText;
        QString itemCd;
        QString itemName;
        QString memberCd;
        QString remark;
    };

    // Yesterday to today, no amount limits, every item, every member.
    Criteria startingCriteria() const;
    QWidget* buildCriteriaPanel();
    void showCriteria(const Criteria& criteria);
    void chooseItem();
    void openStatement(const SqlStatement& list, const SqlStatement& totals);
    void runSearch(bool everyAccount);

    Criteria last_;
    QString itemCd_;
    std::optional<SqlStatement> totals_;

    QDateEdit* begin_dtp;
    QDateEdit* end_dtp;
    QLineEdit* begin_amt_edt;
    QLineEdit* end_amt_edt;
    QLineEdit* item_full_name_edt;
    QComboBox* obj_cmb;
    QComboBox* finance_way_cmb;
    QLineEdit* remark_edt;
    QPushButton* go_btn;
    QPushButton* reset_btn;
    QPushButton* clear_btn;
};

} // namespace velkin
