/*
 * Builds a book's query window: a criteria panel above the list with a date range, an amount
 * range, an item, a remark keyword, a member and a payment form. A search checks the criteria with
 * checkCriteria, stores them in last_ for Reset, converts them to a LedgerCriteria, and opens the
 * list and totals statements that buildSearch returns. refreshStatus writes searchStatusText for
 * the totals into the single status panel. init opens the starting statement and fills the lists,
 * and showSearch lets a caller fill in the criteria and search in one step.
 */
#include "ledger/ledger_qry_unt.h"

#include "masterdata/item_sel_target_link.h"

#include "ui/shell_services.h"
#include "data/app_context.h"
#include "data/data_access.h"
#include "data/pick_lists.h"
#include "data/text_utils.h"
#include "ledger/ledger_search.h"
#include "ledger/ledger_status.h"
#include "ui/criteria_controls.h"
#include "ui/edit_helpers.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace velkin {

namespace {

ListWindowConfig configOf(const LedgerSide& side)
{
    ListWindowConfig c;
    c.caption = side.queryCaption;
    c.tableName = side.fieldTable;
    c.moduleCd = side.queryModule;
    c.exportPrefix = side.exportPrefix();
    c.memo = ledgerMemoLayout(side.word);
    // Multi-select lets deleteSelected act on several rows at once.
    c.multiSelect = true;
    return c;
}

} // namespace

Tledger_qry_frm::Tledger_qry_frm(ShellServices& shell, const LedgerSide& side, QWidget* parent)
    : LedgerListWindow(shell, side, configOf(side), parent)
{
    setObjectName(side.windowName("qry_frm"));

    addEditButton(QStringLiteral("修改"));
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
    // One status panel: the search's count and total.
    if (auto* second = findChild<QLabel*>(QStringLiteral("status_panel1")))
        second->hide();

    // last_ starts with the default criteria, so Reset works even before any search.
    last_ = startingCriteria();
    // The link is made once, for the window's whole life, whereas the entry dialog links again on
    // each show.
    linkItemSelTarget(shell, objectName(), this, this);
}

QWidget* Tledger_qry_frm::buildCriteriaPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("criteria_pnl"));
    begin_dtp = criteriaDateBox(panel, "begin_dtp");
    end_dtp = criteriaDateBox(panel, "end_dtp");
    begin_amt_edt = criteriaAmountBox(panel, "begin_amt_edt");
    end_amt_edt = criteriaAmountBox(panel, "end_amt_edt");
    item_full_name_edt = new QLineEdit(panel);
    item_full_name_edt->setObjectName(QStringLiteral("item_full_name_edt"));
    item_full_name_edt->setReadOnly(true);
    item_full_name_edt->setCursor(Qt::PointingHandCursor);
    // The item name is read-only; a left click on it opens the selection dialog through
    // eventFilter.
    item_full_name_edt->installEventFilter(this);
    obj_cmb = criteriaListBox(panel, "obj_cmb");
    finance_way_cmb = criteriaListBox(panel, "finance_way_cmb");
    remark_edt = new QLineEdit(panel);
    remark_edt->setObjectName(QStringLiteral("remark_edt"));
    remark_edt->setMaxLength(200);
    go_btn = dialogButton(panel, "go_btn", QStringLiteral("查询"));
    reset_btn = dialogButton(panel, "reset_btn", QStringLiteral("重置"));
    clear_btn = dialogButton(panel, "clear_btn", QStringLiteral("清空"));
    connect(go_btn, &QPushButton::clicked, this, &Tledger_qry_frm::search);
    connect(reset_btn, &QPushButton::clicked, this, &Tledger_qry_frm::resetCriteria);
    connect(clear_btn, &QPushButton::clicked, this, &Tledger_qry_frm::clearCriteria);
    // Pressing Enter in the keyword box starts the search directly.
    connect(remark_edt, &QLineEdit::returnPressed, this, &Tledger_qry_frm::search);

    CriteriaGrid grid(panel);
    grid.addRange(0, 0, QStringLiteral("时间段：从"), begin_dtp, end_dtp);
    grid.addRange(1, 0, QStringLiteral("金额：从"), begin_amt_edt, end_amt_edt);
    grid.addField(0, 1, QStringLiteral("科目："), item_full_name_edt, 3);
    grid.addField(1, 1, QStringLiteral("备注关键字："), remark_edt, 3);
    grid.addField(0, 2, QStringLiteral("帐务对象："), obj_cmb);
    grid.addField(1, 2, QStringLiteral("财务方式："), finance_way_cmb);
    grid.addButtons({go_btn, reset_btn, clear_btn});
    return panel;
}

void Tledger_qry_frm::init()
{
    // Both statements are built from the same criteria: "1" gives the list and "0" gives the
    // totals passed to openStatement.
    const LedgerCriteria first = initialQueryCriteria(context(), side());
    openStatement(connectSqlStr(context(), side(), QStringLiteral("1"), first),
                  connectSqlStr(context(), side(), QStringLiteral("0"), first));
    setView(context().settings().GetIniValue(QStringLiteral("viewModule"), QStringLiteral("viewModule")));

    // Members and forms of payment are chosen by key: two may share a name.
    fillKeyedWithAll(obj_cmb, pickItems(context(), QStringLiteral("CY"), side().queryModule));
    fillKeyedWithAll(finance_way_cmb, pickItems(context(), QStringLiteral("CWFS"), side().queryModule));
    // The panel shows startingCriteria, not the criteria the list was opened with.
    showCriteria(startingCriteria());
}

Tledger_qry_frm::Criteria Tledger_qry_frm::startingCriteria() const
{
    const QDate today = context().clock().today();
    // The defaults are a two-day range ending today, both amounts "0", the book's item type shown
    // under the book's word, and no member or remark.
    return Criteria{today.addDays(-1), today, QStringLiteral("0"), QStringLiteral("0"),
                    side().itemType, side().word, QString(), QString()};
}

void Tledger_qry_frm::openStatement(const SqlStatement& list, const SqlStatement& totals)
{
    // The totals count the same rows from the index alone.
    openList(list.sql, list.params, totals.params == list.params ? totals.sql : QString(),
             list.seek);
    // The totals are kept so that refreshStatus can rebuild the status after a reload.
    totals_ = totals;
    refreshStatus();
}

void Tledger_qry_frm::refreshStatus()
{
    // Until the first openStatement there are no totals, and the status is left as it is.
    if (totals_)
        setStatusText(0, searchStatusText(context(), *totals_, list()));
}

void Tledger_qry_frm::showCriteria(const Criteria& criteria)
{
    begin_dtp->setDate(criteria.begin);
    end_dtp->setDate(criteria.end);
    begin_amt_edt->setText(criteria.minText);
    end_amt_edt->setText(criteria.maxText);
    itemCd_ = criteria.itemCd;
    item_full_name_edt->setText(criteria.itemName);
    selectKeyOrAll(obj_cmb, criteria.memberCd);
    remark_edt->setText(criteria.remark);
}

void Tledger_qry_frm::search()
{
    runSearch(false);
}

void Tledger_qry_frm::runSearch(bool everyAccount)
{
    const CriteriaCheck check = checkCriteria(
        context().prompter(),
        CriteriaInput{begin_dtp->date(), end_dtp->date(), begin_amt_edt->text(), end_amt_edt->text()});
    // Focus moves to whichever field the check names.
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
    // A failed check leaves both last_ and the list unchanged.
    if (!check.ok)
        return;
    // last_ keeps the texts exactly as typed, plus the member's key, so Reset restores them
    // exactly.
    last_ = Criteria{begin_dtp->date(), end_dtp->date(), begin_amt_edt->text(), end_amt_edt->text(),
                     itemCd_, item_full_name_edt->text(), currentKey(obj_cmb), remark_edt->text()};

    LedgerCriteria criteria;
    criteria.begin = last_.begin;
    criteria.end = last_.end;
    // The amounts come parsed from the check, not from the typed texts.
    criteria.minAmount = check.minAmount;
    criteria.maxAmount = check.maxAmount;
    criteria.itemCd = itemCd_;
    // "全部" carries no key: no filter.
    criteria.memberCd = last_.memberCd;
    criteria.wayCd = currentKey(finance_way_cmb);
    // Blanks are stripped from the keyword before the search.
    criteria.remark = removeBlanks(remark_edt->text());
    criteria.everyAccount = everyAccount;

    const LedgerSearch found = buildSearch(context(), side(), criteria);
    openStatement(found.list, found.totals);
}

void Tledger_qry_frm::showSearch(const QDate& begin, const QDate& end, const QString& itemCd, const QString& memberCd,
                                 bool everyAccount)
{
    Criteria shown = startingCriteria();
    shown.begin = begin;
    shown.end = end;
    // An empty code, or the book's own item type, keeps the default item and word; any other code
    // is shown with its full name.
    if (!itemCd.isEmpty() && itemCd != side().itemType) {
        shown.itemCd = itemCd;
        shown.itemName = getFullItem(context(), itemCd);
    }
    shown.memberCd = memberCd;
    showCriteria(shown);
    // The member is selected again, this time also passing its name, looked up by code in the "CY"
    // list.
    selectKeyKeeping(obj_cmb, memberCd, getNameByCd(context(), QStringLiteral("CY"), memberCd));
    // The criteria just shown go straight into runSearch and pass the same checks as a typed
    // search.
    runSearch(everyAccount);
}

void Tledger_qry_frm::resetCriteria()
{
    // Reset restores the criteria of the last search that passed its checks, or the defaults if no
    // search has passed.
    showCriteria(last_);
}

void Tledger_qry_frm::clearCriteria()
{
    Criteria cleared = startingCriteria();
    // Clear matches the defaults except that no item code or name remains.
    cleared.itemCd.clear();
    cleared.itemName.clear();
    showCriteria(cleared);
}

void Tledger_qry_frm::setSelectedItem(const QString& code, const QString& fullName)
{
    // The code is stored separately from the displayed name, and runSearch filters by the code.
    itemCd_ = code;
    item_full_name_edt->setText(fullName);
}

void Tledger_qry_frm::chooseItem()
{
    // The request names this window, so the chosen item comes back here through the link made in
    // the constructor.
    setToItemSel(shell(), ItemSelRequest{objectName(), side().queryModule, side().word, side().itemType}, this);
}

bool Tledger_qry_frm::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release on the item name opens the selection and is consumed; every other
    // event goes to the base filter.
    if (watched == item_full_name_edt && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        chooseItem();
        return true;
    }
    return LedgerListWindow::eventFilter(watched, event);
}

} // namespace velkin
