/*
 * Runs the savings query window: a criteria panel of date and amount ranges, account, operation
 * and member lists and a remark keyword over the shared bank list. init opens the list with the
 * stored query criteria and fills the lists. search checks the typed ranges, keeps them as last_,
 * counts a hit for each chosen code and reopens the list with matching statements. Reset shows
 * last_ again, clear shows the starting criteria, and showSearch fills and runs a search in one
 * call.
 */
#include "savings/bank_qry_unt.h"

#include "data/app_context.h"
#include "data/item_hit.h"
#include "data/number_text.h"
#include "data/pick_lists.h"
#include "data/text_utils.h"
#include "ledger/ledger_search.h"
#include "ui/criteria_controls.h"
#include "ui/edit_helpers.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace velkin {

namespace {

const QString kModule = QStringLiteral("14");

// An amount as the boxes show it: its shortest decimal form.
QString amountText(double amount)
{
    // Example: 12.5 gives "12.5" and 100 gives "100"; up to 15 significant digits are kept.
    return QString::number(amount, 'g', 15);
}

} // namespace

Tbank_qry_frm::Tbank_qry_frm(ShellServices& shell, QWidget* parent)
    : BankListWindow(shell, QStringLiteral("存蓄帐务查询"), kModule, QString(), parent)
{
    setObjectName(QStringLiteral("Tbank_qry_frm"));

    addEditButton();
    addDeleteButton();
    addSeparator();
    addRefreshButton();
    addNavigationButtons();
    addSeparator();
    addViewButton(QStringLiteral("浏览"));
    addArrangeButton();
    addExportButton();
    addZoomButtons();
    addSeparator();
    addExitButton();
    setCriteriaPanel(buildCriteriaPanel());

    // last_ starts as yesterday to today with every other criterion empty, so a reset before any
    // search shows that.
    last_ = startingCriteria();
}

QWidget* Tbank_qry_frm::buildCriteriaPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("criteria_pnl"));
    begin_dtp = criteriaDateBox(panel, "begin_dtp");
    end_dtp = criteriaDateBox(panel, "end_dtp");
    begin_amt_edt = criteriaAmountBox(panel, "begin_amt_edt");
    end_amt_edt = criteriaAmountBox(panel, "end_amt_edt");
    obj_cmb = criteriaListBox(panel, "obj_cmb");
    bank_name_cmb = criteriaListBox(panel, "bank_name_cmb");
    operate_type_name_cmb = criteriaListBox(panel, "operate_type_name_cmb");
    remark_edt = new QLineEdit(panel);
    remark_edt->setObjectName(QStringLiteral("remark_edt"));
    remark_edt->setMaxLength(200);
    go_btn = dialogButton(panel, "go_btn", QStringLiteral("查询"));
    reset_btn = dialogButton(panel, "reset_btn", QStringLiteral("重置"));
    clear_btn = dialogButton(panel, "clear_btn", QStringLiteral("清空"));
    connect(go_btn, &QPushButton::clicked, this, &Tbank_qry_frm::search);
    connect(reset_btn, &QPushButton::clicked, this, &Tbank_qry_frm::resetCriteria);
    connect(clear_btn, &QPushButton::clicked, this, &Tbank_qry_frm::clearCriteria);
    connect(remark_edt, &QLineEdit::returnPressed, this, &Tbank_qry_frm::search);

    CriteriaGrid grid(panel);
    grid.addRange(0, 0, QStringLiteral("时间段：从"), begin_dtp, end_dtp);
    grid.addRange(1, 0, QStringLiteral("金额：从"), begin_amt_edt, end_amt_edt);
    grid.addField(0, 1, QStringLiteral("银行名称："), bank_name_cmb);
    grid.addField(1, 1, QStringLiteral("操作："), operate_type_name_cmb);
    grid.addField(0, 2, QStringLiteral("帐务对象："), obj_cmb);
    grid.addField(1, 2, QStringLiteral("备注关键字："), remark_edt);
    grid.addButtons({go_btn, reset_btn, clear_btn});
    return panel;
}

void Tbank_qry_frm::init()
{
    // The first list comes from the stored query criteria, not from the panel, which is filled
    // only afterwards.
    const SqlFilter rows = bankRows(context(), bankQueryCriteria(context()));
    openStatement(bankListStatement(rows), bankTotalsStatement(rows));
    setView(context().settings().GetIniValue(QStringLiteral("viewModule"), QStringLiteral("viewModule")));

    fillKeyedWithAll(bank_name_cmb, pickItems(context(), QStringLiteral("YH"), kModule));
    fillKeyedWithAll(obj_cmb, pickItems(context(), QStringLiteral("CY"), kModule));
    fillKeyedWithAll(operate_type_name_cmb, pickItems(context(), QStringLiteral("CZ"), kModule));
    const QDate today = context().clock().today();
    // The panel shows yesterday to today together with the rest of last_.
    initQuery(today.addDays(-1), today);
}

void Tbank_qry_frm::initQuery(const QDate& begin, const QDate& end)
{
    Criteria shown = last_;
    shown.begin = begin;
    shown.end = end;
    showCriteria(shown);
}

Tbank_qry_frm::Criteria Tbank_qry_frm::startingCriteria() const
{
    const QDate today = context().clock().today();
    Criteria c;
    c.begin = today.addDays(-1);
    c.end = today;
    return c;
}

void Tbank_qry_frm::showCriteria(const Criteria& criteria)
{
    begin_dtp->setDate(criteria.begin);
    end_dtp->setDate(criteria.end);
    begin_amt_edt->setText(criteria.minText);
    end_amt_edt->setText(criteria.maxText);
    selectKeyOrAll(obj_cmb, criteria.memberCd);
    selectKeyOrAll(bank_name_cmb, criteria.bankCd);
    selectKeyOrAll(operate_type_name_cmb, criteria.operateTypeCd);
    remark_edt->setText(criteria.remark);
}

void Tbank_qry_frm::search()
{
    runSearch(false);
}

void Tbank_qry_frm::runSearch(bool everyAccount)
{
    // The check reads both dates and both amount texts; a failure names the field to focus.
    const CriteriaCheck check = checkCriteria(
        context().prompter(),
        CriteriaInput{begin_dtp->date(), end_dtp->date(), begin_amt_edt->text(), end_amt_edt->text()});
    switch (check.focus) {
    case CriteriaCheck::Focus::Begin:
        begin_dtp->setFocus(Qt::OtherFocusReason);
        break;
    case CriteriaCheck::Focus::Min:
        begin_amt_edt->setFocus(Qt::OtherFocusReason);
        break;
    case CriteriaCheck::Focus::Max:
        end_amt_edt->setFocus(Qt::OtherFocusReason);
        break;
    case CriteriaCheck::Focus::None:
        break;
    }
    if (!check.ok)
        return;
    // The amounts are stored in amountText form of the parsed values, and the remark passes
    // through removeBlanks; a reset shows them that way.
    last_ = Criteria{begin_dtp->date(),
                     end_dtp->date(),
                     amountText(check.minAmount),
                     amountText(check.maxAmount),
                     currentKey(obj_cmb),
                     currentKey(bank_name_cmb),
                     currentKey(operate_type_name_cmb),
                     removeBlanks(remark_edt->text())};
    // Each chosen member, operation and account code is counted as a hit under this window's
    // module; empty codes are skipped.
    for (const QString& code : {last_.memberCd, last_.operateTypeCd, last_.bankCd})
        if (!code.isEmpty())
            SetItemHit(context(), kModule, code);

    BankCriteria criteria;
    criteria.begin = last_.begin;
    criteria.end = last_.end;
    criteria.minAmount = check.minAmount;
    criteria.maxAmount = check.maxAmount;
    criteria.memberCd = last_.memberCd;
    criteria.bankCd = last_.bankCd;
    criteria.operateTypeCd = last_.operateTypeCd;
    criteria.remark = last_.remark;
    // everyAccount is true only when showSearch asks for it; the panel's own search passes false.
    criteria.everyAccount = everyAccount;
    const SqlFilter rows = bankRows(context(), criteria);
    openStatement(bankListStatement(rows), bankTotalsStatement(rows));
}

void Tbank_qry_frm::showSearch(const QDate& begin, const QDate& end, const QString& bankCd, bool everyAccount)
{
    // Starts from the starting criteria, not last_, so amounts, member, operation and remark typed
    // earlier do not carry into this search.
    Criteria shown = startingCriteria();
    shown.begin = begin;
    shown.end = end;
    shown.bankCd = bankCd;
    showCriteria(shown);
    // runSearch reads the boxes just filled, so the same checks apply as for a typed search.
    runSearch(everyAccount);
}

void Tbank_qry_frm::resetCriteria()
{
    // Back to the criteria of the last search that passed its check.
    showCriteria(last_);
}

void Tbank_qry_frm::clearCriteria()
{
    // Back to yesterday to today with nothing else chosen.
    showCriteria(startingCriteria());
}

} // namespace velkin
