/*
 * Runs the budget list window: each budget with what was booked in its period, rows over budget in
 * red, plus the quick search, add, edit and delete. The window is also an item selection target
 * under kTarget, so an item picked from the selection dialog comes back through setSelectedItem,
 * which keeps its code in filterItemCd_ and shows its full name. search builds BudgetCriteria from
 * that code and the three lists, and openStatement keeps the criteria and statement for reload and
 * the status line. Edits rebuild a BudgetRecord from the current row, turning flag names back into
 * 0 or 1.
 */
#include "budget/finace_budget_unt.h"

#include "budget/budget_dialog.h"
#include "data/app_context.h"
#include "data/data_access.h"
#include "data/list_navigation.h"
#include "data/prompter.h"
#include "masterdata/item_sel_target_link.h"
#include "ui/criteria_controls.h"
#include "ui/edit_helpers.h"
#include "ui/program_dialog.h"
#include "ui/query_grid.h"
#include "ui/shell_services.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velkin {

namespace {

const QString kModule = QStringLiteral("100");
// The same target name is used to register the window and to make each selection request, so the
// picked item comes back here.
const QString kTarget = QStringLiteral("finace_budget_frm");

ListWindowConfig windowConfig()
{
    ListWindowConfig c;
    c.caption = QStringLiteral("财务预算");
    c.tableName = QStringLiteral("T_SYS_FINACE_BUDGET");
    c.moduleCd = kModule;
    c.exportPrefix = QStringLiteral("预算数据导出_");
    // No today highlight is set; the over-budget mark below is the only one.
    c.todayField.clear();
    // A budget exceeded is painted red.
    c.mark = ListWindowConfig::RowMark{QStringLiteral("over_amt"), QColor(Qt::red)};
    c.helpText = QStringLiteral("用鼠标点击列标题，可以进行排序；双击选中行可以修改选中的预算；"
                                "红色背景的预算是本期已经超支的预算");
    return c;
}

} // namespace

Tfinace_budget_frm::Tfinace_budget_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), windowConfig(), parent), shell_(shell)
{
    setObjectName(QStringLiteral("Tfinace_budget_frm"));

    const RecordButtons record = addRecordButtons(QStringLiteral("修改"));
    // "刷新" measures against the periods of today as the clock says now.
    QToolButton* refresh = addButton(QStringLiteral("refresh_btn"), QStringLiteral("刷新"));
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(refresh, &QToolButton::clicked, this, &Tfinace_budget_frm::reload);
    addSeparator();
    addExportButton();
    addNavigationButtons();
    addSeparator();
    addExitButton();
    connect(record.add, &QToolButton::clicked, this, &Tfinace_budget_frm::openAddDialog);
    connect(record.edit, &QToolButton::clicked, this, &Tfinace_budget_frm::openEditDialog);
    connect(record.remove, &QToolButton::clicked, this, &Tfinace_budget_frm::deleteCurrent);
    connect(grid(), &QueryGrid::rowDoubleClicked, this, [this](int row) {
        list().setRecNo(row);
        openEditDialog();
    });

    setCriteriaPanel(buildSearchBand());
    // The link is made after the band exists, since setSelectedItem writes to item_full_name_edt.
    linkItemSelTarget(shell, kTarget, this, this);
}

QWidget* Tfinace_budget_frm::buildSearchBand()
{
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("search_pnl"));
    enable_cmb = criteriaListBox(band, "enable_cmb");
    item_full_name_edt = new QLineEdit(band);
    item_full_name_edt->setObjectName(QStringLiteral("item_full_name_edt"));
    // The box is read-only, so an item can only be set by a click, which asks for a selection, or
    // cleared with the button beside it.
    item_full_name_edt->setReadOnly(true);
    item_full_name_edt->setMinimumWidth(180);
    item_full_name_edt->setToolTip(QStringLiteral("单击选择科目"));
    onClick(item_full_name_edt, [this] {
        // The request names this window's target and module; the result arrives later through
        // setSelectedItem, not as a return value.
        setToItemSel(shell_, ItemSelRequest{kTarget, kModule, QString(), QStringLiteral("all")}, this);
    });
    auto* clearItem = new QToolButton(band);
    clearItem->setObjectName(QStringLiteral("item_clear_btn"));
    clearItem->setText(QStringLiteral("清除"));
    clearItem->setToolTip(QStringLiteral("不按科目检索"));
    // Clearing empties both the code and the shown name, so the next search has no item condition.
    connect(clearItem, &QToolButton::clicked, this, [this] { setSelectedItem(QString(), QString()); });
    cyc_cmb = criteriaListBox(band, "cyc_cmb");
    user_cmb = criteriaListBox(band, "user_cmb");
    search_btn = dialogButton(band, "search_btn", QStringLiteral("快速检索"));
    search_btn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(search_btn, &QPushButton::clicked, this, &Tfinace_budget_frm::search);

    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(new QLabel(QStringLiteral("状态："), band));
    layout->addWidget(enable_cmb);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("科目："), band));
    layout->addWidget(item_full_name_edt);
    layout->addWidget(clearItem);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("周期："), band));
    layout->addWidget(cyc_cmb);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("对象："), band));
    layout->addWidget(user_cmb);
    layout->addSpacing(8);
    layout->addWidget(search_btn);
    layout->addStretch(1);
    return band;
}

void Tfinace_budget_frm::init()
{
    enable_cmb->clear();
    enable_cmb->addItems({QStringLiteral("禁用"), QStringLiteral("启用"), kAllEntry});
    // Index 2 is kAllEntry, the third item added, so the window starts with no enabled-state
    // filter.
    enable_cmb->setCurrentIndex(2);
    fillKeyedWithAll(cyc_cmb, budgetCycles(context()));
    fillKeyedWithAll(user_cmb, pickItems(context(), QStringLiteral("CY"), kModule));
    openStatement(BudgetCriteria{});
}

void Tfinace_budget_frm::setSelectedItem(const QString& code, const QString& fullName)
{
    // The code is kept apart from the shown text, and search reads only the code; setting an item
    // doesn't run a search on its own.
    filterItemCd_ = code;
    item_full_name_edt->setText(fullName);
}

void Tfinace_budget_frm::search()
{
    BudgetCriteria criteria;
    criteria.itemCd = filterItemCd_;
    criteria.cycleCd = currentKey(cyc_cmb);
    criteria.memberCd = currentKey(user_cmb);
    // With the all entry chosen, enabledName stays unset; otherwise the shown text itself, "禁用" or
    // "启用", is passed.
    if (enable_cmb->currentText() != kAllEntry)
        criteria.enabledName = enable_cmb->currentText();
    openStatement(criteria);
}

void Tfinace_budget_frm::openStatement(const BudgetCriteria& criteria)
{
    criteria_ = criteria;
    // The statement is built from the context and the criteria alone; no date is passed in here.
    statement_ = budgetListStatement(context(), criteria);
    openList(statement_.sql, statement_.params);
    refreshStatus();
}

void Tfinace_budget_frm::reload()
{
    // The periods are those of today as the clock says now.
    const QString code = list().isEmpty() ? QString() : list().value(QStringLiteral("budget_cd")).toString();
    openStatement(criteria_);
    // The lookup is tried only when a row was current; updateNavigation still runs, so the buttons
    // match the new list even when nothing is located.
    if (!code.isEmpty())
        showBudget(code);
    updateNavigation();
}

bool Tfinace_budget_frm::showBudget(const QString& code)
{
    // A code that isn't listed returns false without touching the navigation.
    if (!locateKey(list(), QStringLiteral("budget_cd"), code))
        return false;
    updateNavigation();
    return true;
}

void Tfinace_budget_frm::refreshStatus()
{
    // Activation may come before the list is first opened.
    if (statement_.sql.isEmpty())
        return;
    const QStringList texts = budgetStatusTexts(context(), statement_);
    for (int panel = 0; panel < texts.size(); ++panel)
        setStatusText(panel, texts.at(panel));
}

BudgetDialog* Tfinace_budget_frm::addDialog()
{
    return programDialog<BudgetDialog>(shell_, QStringLiteral("Tbudget_add_frm"), [this](QWidget* owner) {
        return new BudgetDialog(shell_, BudgetDialog::Mode::Add, owner);
    });
}

BudgetDialog* Tfinace_budget_frm::editDialog()
{
    return programDialog<BudgetDialog>(shell_, QStringLiteral("Tbudget_edit_frm"), [this](QWidget* owner) {
        return new BudgetDialog(shell_, BudgetDialog::Mode::Edit, owner);
    });
}

void Tfinace_budget_frm::openAddDialog()
{
    BudgetDialog* dialog = addDialog();
    dialog->setListWindow(this);
    dialog->exec();
    updateNavigation();
}

void Tfinace_budget_frm::openEditDialog()
{
    // With no rows or no current record the edit dialog doesn't open.
    if (list().isEmpty() || list().recNo() < 0)
        return;
    const auto text = [this](const char* field) { return list().value(QLatin1String(field)).toString(); };
    BudgetRow row;
    BudgetRecord& r = row.record;
    r.code = text("budget_cd");
    r.itemCd = text("item_cd");
    r.cycleCd = text("cyc_cd");
    r.memberCd = text("obj_cd");
    r.amount = list().value(QStringLiteral("budget_amt")).toDouble();
    // The flags are rebuilt from the shown names: "是" gives warnFlag 1 and any other text 0; "启用"
    // gives enabledFlag 1, so "禁用" gives 0.
    r.warnFlag = text("warn_flag_name") == QStringLiteral("是") ? 1 : 0;
    r.enabledFlag = text("enabled_flag_name") == QStringLiteral("启用") ? 1 : 0;
    r.remark = text("remark");
    // The full item name is looked up by the item code rather than read from the row.
    row.itemFullName = getFullItem(context(), r.itemCd);
    row.cycleName = text("cyc_name");
    row.memberName = text("obj_name");
    BudgetDialog* dialog = editDialog();
    dialog->setRow(row);
    dialog->setListWindow(this);
    dialog->exec();
    updateNavigation();
}

void Tfinace_budget_frm::deleteCurrent()
{
    Prompter& prompter = context().prompter();
    if (list().isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("没有要删除的记录！"));
        return;
    }
    if (!prompter.question(kSystemTitle, QStringLiteral("你确定要永久删除这条记录吗？")))
        return;
    BudgetRecord budget;
    budget.code = list().value(QStringLiteral("budget_cd")).toString();
    // When setFinaceBudget fails the list stays as it is and no success message is shown.
    if (!setFinaceBudget(context(), WriteMode::Delete, budget))
        return;
    // The list is reopened before the message, so it no longer shows the deleted budget.
    reload();
    prompter.information(kSystemTitle, QStringLiteral("删除成功"));
}

} // namespace velkin
