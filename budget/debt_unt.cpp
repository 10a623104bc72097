/*
 * Runs the debt list window with its quick search, add, edit and delete. A search validates the
 * amount box, builds DebtCriteria and hands it to openStatement, which keeps the criteria and
 * statement so reload and the status line can reuse them. Edits copy the current row's fields into
 * a DebtRow for the edit dialog, and both dialogs get this window through setListWindow before
 * exec. Delete writes through setdebt in delete mode, then reload reopens the list and looks up
 * the debt number that was current.
 */
#include "budget/debt_unt.h"

#include "budget/debt_dialog.h"
#include "data/app_context.h"
#include "data/entry_checks.h"
#include "data/list_navigation.h"
#include "data/prompter.h"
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

const QString kModule = QStringLiteral("101");

ListWindowConfig windowConfig()
{
    ListWindowConfig c;
    c.caption = QStringLiteral("债务管理");
    c.tableName = QStringLiteral("T_DEBT");
    c.moduleCd = kModule;
    c.exportPrefix = QStringLiteral("债务数据导出_");
    // Per the help text, fuchsia marks the rows entered today.
    c.todayColour = QColor(255, 0, 255);
    c.helpText = QStringLiteral("用鼠标点击列标题，可以进行排序；双击选中行可以修改选中的债务；"
                                "紫红色背景的债务是当天录入的");
    return c;
}

} // namespace

Tdebt_frm::Tdebt_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), windowConfig(), parent), shell_(shell)
{
    setObjectName(QStringLiteral("Tdebt_frm"));
    const RecordButtons record = addRecordButtons(QStringLiteral("修改"));
    QToolButton* refresh = addButton(QStringLiteral("refresh_btn"), QStringLiteral("刷新"));
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(refresh, &QToolButton::clicked, this, &Tdebt_frm::reload);
    addSeparator();
    addExportButton();
    addNavigationButtons();
    addSeparator();
    addExitButton();
    connect(record.add, &QToolButton::clicked, this, &Tdebt_frm::openAddDialog);
    connect(record.edit, &QToolButton::clicked, this, &Tdebt_frm::openEditDialog);
    connect(record.remove, &QToolButton::clicked, this, &Tdebt_frm::deleteCurrent);
    // The clicked row is made current first, because openEditDialog reads its fields from the
    // current record.
    connect(grid(), &QueryGrid::rowDoubleClicked, this, [this](int row) {
        list().setRecNo(row);
        openEditDialog();
    });
    setCriteriaPanel(buildSearchBand());
}

QWidget* Tdebt_frm::buildSearchBand()
{
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("search_pnl"));
    debt_name_edt = new QLineEdit(band);
    debt_name_edt->setObjectName(QStringLiteral("debt_name_edt"));
    debt_name_edt->setMaxLength(40);
    debt_type_cmb = criteriaListBox(band, "debt_type_cmb");
    user_cmb = criteriaListBox(band, "user_cmb");
    amt_edt = criteriaAmountBox(band, "amt_edt");
    debt_cyc_cmb = criteriaListBox(band, "debt_cyc_cmb");
    search_btn = dialogButton(band, "search_btn", QStringLiteral("快速检索"));
    search_btn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(search_btn, &QPushButton::clicked, this, &Tdebt_frm::search);
    connect(debt_name_edt, &QLineEdit::returnPressed, this, &Tdebt_frm::search);

    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 6, 8, 6);
    const auto add = [&](const QString& caption, QWidget* field) {
        layout->addWidget(new QLabel(caption, band));
        layout->addWidget(field);
        layout->addSpacing(8);
    };
    add(QStringLiteral("名称："), debt_name_edt);
    add(QStringLiteral("类型："), debt_type_cmb);
    add(QStringLiteral("对象："), user_cmb);
    add(QStringLiteral("金额："), amt_edt);
    add(QStringLiteral("日期："), debt_cyc_cmb);
    layout->addWidget(search_btn);
    layout->addStretch(1);
    return band;
}

void Tdebt_frm::init()
{
    fillWithAll(debt_cyc_cmb, debtPeriodNames().mid(0, 5));
    fillKeyedWithAll(debt_type_cmb, pickItems(context(), QStringLiteral("ZWLX"), kModule));
    fillKeyedWithAll(user_cmb, pickItems(context(), QStringLiteral("CY"), kModule));
    // The amount starts at zero, the same value search uses when the box is left blank.
    amt_edt->setText(QStringLiteral("0"));
    openStatement(DebtCriteria{});
}

bool Tdebt_frm::search()
{
    Prompter& prompter = context().prompter();
    // A blank or all-space box counts as "0"; other text goes to parseAmount untrimmed. For
    // example "abc" gives no value and is refused, and "-5" parses but is refused below as
    // negative.
    const QString amountText = amt_edt->text().trimmed().isEmpty() ? QStringLiteral("0") : amt_edt->text();
    const std::optional<double> amount = parseAmount(amountText);
    if (!amount) {
        prompter.information(kSystemTitle, QStringLiteral("您输入的金额不是有效的数值，请重新输入！"));
        amt_edt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Any value below zero is refused; the focus goes back to the amount box and no list is
    // opened.
    if (*amount < 0) {
        prompter.information(kSystemTitle, QStringLiteral("金额必须大于0，请输入一个正确的值"));
        amt_edt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    DebtCriteria criteria;
    criteria.name = debt_name_edt->text().trimmed();
    criteria.period = debtPeriodOf(debt_cyc_cmb->currentText());
    criteria.amount = *amount;
    criteria.memberCd = currentKey(user_cmb);
    criteria.typeCd = currentKey(debt_type_cmb);
    openStatement(criteria);
    return true;
}

void Tdebt_frm::openStatement(const DebtCriteria& criteria)
{
    criteria_ = criteria;
    // Today comes from the clock on each open, so a reload after midnight measures against the new
    // day.
    statement_ = debtListStatement(criteria, context().clock().today());
    openList(statement_.sql, statement_.params);
    refreshStatus();
}

void Tdebt_frm::reload()
{
    // The current debt number is taken before reopening, empty when the list has no rows, so the
    // same debt can be found again afterwards.
    const QString number = list().isEmpty() ? QString() : list().value(QStringLiteral("debt_no")).toString();
    openStatement(criteria_);
    showDebt(number);
}

bool Tdebt_frm::showDebt(const QString& number)
{
    // updateNavigation runs whether or not the number was found, so the buttons match the reopened
    // list either way.
    const bool found = locateKey(list(), QStringLiteral("debt_no"), number);
    updateNavigation();
    return found;
}

void Tdebt_frm::refreshStatus()
{
    // Activation may come before the list is first opened.
    if (statement_.sql.isEmpty())
        return;
    const QStringList texts = debtStatusTexts(context(), statement_);
    for (int panel = 0; panel < texts.size(); ++panel)
        setStatusText(panel, texts.at(panel));
}

DebtDialog* Tdebt_frm::addDialog()
{
    // programDialog gets the dialog by its own name; the lambda is how it builds one, here in Add
    // mode under the given owner.
    return programDialog<DebtDialog>(shell_, QStringLiteral("Tdebt_add_frm"), [this](QWidget* owner) {
        return new DebtDialog(shell_, DebtDialog::Mode::Add, owner);
    });
}

DebtDialog* Tdebt_frm::editDialog()
{
    // A separate name and Edit mode keep the edit dialog apart from the add dialog.
    return programDialog<DebtDialog>(shell_, QStringLiteral("Tdebt_edit_frm"), [this](QWidget* owner) {
        return new DebtDialog(shell_, DebtDialog::Mode::Edit, owner);
    });
}

void Tdebt_frm::openAddDialog()
{
    DebtDialog* dialog = addDialog();
    // The dialog gets this window before exec; the navigation is refreshed once the modal run
    // returns.
    dialog->setListWindow(this);
    dialog->exec();
    updateNavigation();
}

void Tdebt_frm::openEditDialog()
{
    // With no rows or no current record there is nothing to edit, so no dialog opens.
    if (list().isEmpty() || list().recNo() < 0)
        return;
    const auto text = [this](const char* field) { return list().value(QLatin1String(field)).toString(); };
    DebtRow row;
    DebtRecord& r = row.record;
    r.number = text("debt_no");
    r.typeCd = text("debt_type_cd");
    r.name = text("debt_name");
    // Only the first ten characters, the date part of a value that may carry a time, are parsed as
    // yyyy-MM-dd; text that fails gives an invalid QDate.
    r.date = QDate::fromString(text("debt_date").left(10), QStringLiteral("yyyy-MM-dd"));
    // A value that doesn't convert to a number becomes 0 here.
    r.amount = list().value(QStringLiteral("debt_amt")).toDouble();
    r.memberCd = text("obj_cd");
    r.remark = text("remark");
    // The type and member names come straight from the list row, next to their codes.
    row.typeName = text("debt_type_name");
    row.memberName = text("member_name");
    DebtDialog* dialog = editDialog();
    dialog->setRow(row);
    dialog->setListWindow(this);
    dialog->exec();
    updateNavigation();
}

void Tdebt_frm::deleteCurrent()
{
    Prompter& prompter = context().prompter();
    if (list().isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("没有要删除的记录！"));
        return;
    }
    if (!prompter.question(kSystemTitle, QStringLiteral("你确定要永久删除这条记录吗？")))
        return;
    // Only the number is set; the delete needs no other field.
    DebtRecord debt;
    debt.number = list().value(QStringLiteral("debt_no")).toString();
    // When setdebt fails the list is left as it is and no success message is shown.
    if (!setdebt(context(), WriteMode::Delete, debt))
        return;
    // reload reopens with the same criteria; the deleted number is no longer listed, so showDebt
    // finds nothing.
    reload();
    prompter.information(kSystemTitle, QStringLiteral("删除成功              "));
}

} // namespace velkin
