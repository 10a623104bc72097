/*
 * A modal list of the debts a repayment can settle. setRequest stores the repayment type and, when
 * editing, the repayment's number. opening then lists every debt of the settled type and ticks the
 * ones already related to that number. The filter row narrows the list through search, and the
 * buttons tick all or none. confirm stores the ticked numbers as the choice and accepts; opening
 * clears that choice, so it holds only the latest confirmation.
 */
#include "budget/debt_rela_sel_unt.h"

#include "data/app_context.h"
#include "data/column_kinds.h"
#include "data/entry_checks.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "data/query.h"
#include "ui/criteria_controls.h"
#include "ui/edit_helpers.h"
#include "ui/report_list.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

QString shown(const QString& text)
{
    // Empty cell text is shown as a single space.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

Tdebt_rela_sel_frm::Tdebt_rela_sel_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Tdebt_rela_sel_frm"));
    setWindowTitle(QStringLiteral("债务关系选择"));
    setPlacement(Placement::OnScreen);

    auto* note = new QLabel(QStringLiteral("你录入了一笔（还入或还出）的债务，为了便于债务管理，"
                                           "请在下面的债务（借出或借入）列表中选择对应的债务"),
                            this);
    note->setWordWrap(true);

    auto* filter = new QGroupBox(this);
    debt_name_edt = new QLineEdit(filter);
    debt_name_edt->setObjectName(QStringLiteral("debt_name_edt"));
    debt_name_edt->setMaxLength(40);
    debt_cyc_cmb = criteriaListBox(filter, "debt_cyc_cmb");
    // Only the first five period names are offered, leaving out "全部". opening selects the box's
    // last entry.
    fillWithAll(debt_cyc_cmb, debtPeriodNames().mid(0, 5));
    amt_edt = criteriaAmountBox(filter, "amt_edt");
    // The starting 0 puts no amount condition on the list, because debtListStatement filters only
    // amounts above 0.
    amt_edt->setText(QStringLiteral("0"));
    QPushButton* go = dialogButton(filter, "search_btn", QStringLiteral("查询"));
    connect(go, &QPushButton::clicked, this, &Tdebt_rela_sel_frm::search);
    auto* filterRow = new QHBoxLayout(filter);
    filterRow->addWidget(new QLabel(QStringLiteral("债务名称："), filter));
    filterRow->addWidget(debt_name_edt);
    filterRow->addWidget(new QLabel(QStringLiteral("债务时间："), filter));
    filterRow->addWidget(debt_cyc_cmb);
    filterRow->addWidget(new QLabel(QStringLiteral("债务金额："), filter));
    filterRow->addWidget(amt_edt);
    filterRow->addWidget(go);

    ListView1 = new ReportList(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnTitles({QString(), QStringLiteral("债务编号"), QStringLiteral("债务名称"),
                                QStringLiteral("债务时间"), QStringLiteral("债务金额")});
    ListView1->setRightAligned({4});
    ListView1->setColumnWidth(0, 30);
    ListView1->setColumnWidth(1, 110);
    ListView1->setColumnWidth(2, 160);
    ListView1->setColumnWidth(3, 100);
    ListView1->setMinimumSize(560, 260);

    QPushButton* all = dialogButton(this, "all_btn", QStringLiteral("全选"));
    QPushButton* none = dialogButton(this, "none_btn", QStringLiteral("全不选"));
    QPushButton* ok = dialogButton(this, "ok_btn", QStringLiteral("确定"));
    QPushButton* exit = dialogButton(this, "exit_btn", QStringLiteral("退出"));
    connect(all, &QPushButton::clicked, this, [this] { checkAllListItem(ListView1, true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAllListItem(ListView1, false); });
    connect(ok, &QPushButton::clicked, this, &Tdebt_rela_sel_frm::confirm);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(note);
    layout->addWidget(filter);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
}

void Tdebt_rela_sel_frm::setRequest(const QString& repaymentTypeCd, const QString& presetNo)
{
    typeCd_ = repaymentTypeCd;
    presetNo_ = presetNo;
}

void Tdebt_rela_sel_frm::fill(const DebtCriteria& criteria)
{
    ListView1->clear();
    DebtCriteria c = criteria;
    // The type always comes from the request and overrides any types in the criteria. With no
    // request set, settledTypeOf gives kDebtBorrowed.
    c.types = {settledTypeOf(typeCd_)};
    const SqlStatement st = debtListStatement(c, ctx().clock().today());
    try {
        QStringList ticked;
        // The preset's relations are read inside the try, so a failure there is reported and
        // leaves the list empty.
        if (!presetNo_.isEmpty())
            ticked = settledDebts(ctx(), presetNo_);
        Statement rows(ctx().db(), st.sql);
        rows.bind(st.params);
        while (rows.step()) {
            const QString number = rows.value(0).toString();
            // Columns follow debtListStatement's select: 0 is the number, 2 the name, 3 the date
            // cut to its first ten characters, and 6 the amount. The number is also the row's key,
            // which rows and setTicked read back.
            QTreeWidgetItem* row = ListView1->addRow({QString(), shown(number), shown(rows.value(2).toString()),
                                                      shown(rows.value(3).toString().left(10)),
                                                      shown(moneyText(rows.value(6).toDouble()))},
                                                     number);
            row->setCheckState(0, ticked.contains(number) ? Qt::Checked : Qt::Unchecked);
        }
    } catch (const DbError& e) {
        // Rows added before a failure stay in the list.
        reportDbFailure(ctx().prompter(), e);
    }
    // Runs after a failure as well, over whatever rows were added.
    ListView1->paintRows();
}

bool Tdebt_rela_sel_frm::search()
{
    Prompter& prompter = ctx().prompter();
    const std::optional<double> amount = parseAmount(amt_edt->text());
    if (!amount) {
        prompter.information(kSystemTitle, QStringLiteral("您输入的金额不是有效的数值，请重新输入！"));
        amt_edt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Unlike checkDebt, 0 is accepted here and means any amount; only negatives are refused.
    if (*amount < 0) {
        prompter.information(kSystemTitle, QStringLiteral("金额必须大于0，请输入一个正确的值"));
        amt_edt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    DebtCriteria criteria;
    // Surrounding blanks are trimmed before the name search.
    criteria.name = debt_name_edt->text().trimmed();
    criteria.period = debtPeriodOf(debt_cyc_cmb->currentText());
    criteria.amount = *amount;
    fill(criteria);
    return true;
}

QList<QPair<QString, bool>> Tdebt_rela_sel_frm::rows() const
{
    QList<QPair<QString, bool>> out;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListView1->topLevelItem(i);
        out.append({ReportList::keyOf(row), row->checkState(0) == Qt::Checked});
    }
    return out;
}

void Tdebt_rela_sel_frm::setTicked(const QString& number, bool ticked)
{
    // Every row carrying that key is changed, not just the first.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ReportList::keyOf(ListView1->topLevelItem(i)) == number)
            ListView1->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void Tdebt_rela_sel_frm::confirm()
{
    QStringList numbers;
    for (const auto& [number, ticked] : rows())
        if (ticked)
            numbers << number;
    // With nothing ticked, the dialog closes only if the user answers yes; no keeps it open with
    // the ticks unchanged.
    if (numbers.isEmpty()
        && !ctx().prompter().question(kSystemTitle, QStringLiteral("你确定不选择对应的债务关系吗?")))
        return;
    // An empty list is stored as a valid choice.
    choice_ = numbers;
    accept();
}

void Tdebt_rela_sel_frm::opening()
{
    // Each opening is a new choice; the filter boxes keep their text.
    choice_.reset();
    // fill gets empty criteria, so the first list ignores whatever name and amount the boxes still
    // show.
    debt_cyc_cmb->setCurrentIndex(debt_cyc_cmb->count() - 1);
    fill(DebtCriteria{});
}

} // namespace velkin
