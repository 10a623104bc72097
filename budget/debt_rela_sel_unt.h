// The picker of the debts a repayment settles.
#pragma once

#include "budget/debt_records.h"
#include "ui/modal_dialog.h"

#include <QStringList>

#include <optional>

class QComboBox;
class QLineEdit;

namespace velkin {

class ReportList;

// "债务关系选择" (Tdebt_rela_sel_frm): the lent debts (for a repayment
// received) or borrowed debts (for a repayment made) with a tick for those
// the repayment settles. The filter boxes keep their text between uses.
class Tdebt_rela_sel_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Tdebt_rela_sel_frm(AppContext& ctx, QWidget* parent = nullptr);

    // What the next showing offers: debts settled by a repayment of
    // `repaymentTypeCd`, those of `presetNo` (the edited repayment) ticked.
    void setRequest(const QString& repaymentTypeCd, const QString& presetNo);
    // The numbers ticked at "确定"; nullopt when closed without it.
    const std::optional<QStringList>& choice() const { return choice_; }

    // "查询": false when the amount was refused.
    bool search();
    // "确定".
    void confirm();
    // The debt numbers listed and whether each is ticked.
    QList<QPair<QString, bool>> rows() const;
    void setTicked(const QString& number, bool ticked);

protected:
    void opening() override;

private:
    void fill(const DebtCriteria& criteria);

    QString typeCd_;
    QString presetNo_;
    std::optional<QStringList> choice_;

    QLineEdit* debt_name_edt;
    QComboBox* debt_cyc_cmb;
    QLineEdit* amt_edt;
    ReportList* ListView1;
};

} // namespace velkin
