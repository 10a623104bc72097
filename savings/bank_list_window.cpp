/*
 * Gives the bank movement lists their shared behaviour on top of ListWindow: the T_BANK
 * configuration, reading the current row into a BankMovementRow, editing it through the program's
 * one edit dialog, and deleting it after a question. openStatement keeps the totals statement.
 * reload and refreshStatus use it to redraw the status panel with the count and the money in and
 * out of the rows shown.
 */
#include "savings/bank_list_window.h"

#include "data/app_context.h"
#include "data/bank_lists.h"
#include "data/prompter.h"
#include "ui/program_dialog.h"
#include "ui/query_grid.h"
#include "ui/shell_services.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace velkin {

namespace {

ListWindowConfig configOf(const QString& caption, const QString& moduleCd, const QString& helpText)
{
    ListWindowConfig c;
    c.caption = caption;
    c.tableName = QStringLiteral("T_BANK");
    c.moduleCd = moduleCd;
    c.exportPrefix = QStringLiteral("存蓄数据导出_");
    c.memo = bankMemoLayout();
    c.helpText = helpText;
    c.windowing = bankListWindowing();
    return c;
}

} // namespace

BankMovementRow currentMovementRow(const Query& list)
{
    BankMovementRow row;
    // No rows, or no current record, gives a default row with empty keys.
    if (list.isEmpty() || list.recNo() < 0)
        return row;
    const auto text = [&list](const char* field) { return list.value(QLatin1String(field)).toString(); };
    BankMovementRecord& r = row.record;
    r.number = text("bank_no");
    r.bankCd = text("bank_cd");
    // Only the first ten characters are read, so any time part is dropped; text in another form
    // gives an invalid date, which the edit dialog replaces with today.
    r.operateDate = QDate::fromString(text("operate_date").left(10), QStringLiteral("yyyy-MM-dd"));
    r.operateTypeCd = text("operate_type_cd");
    r.amount = list.value(QStringLiteral("amt")).toDouble();
    r.memberCd = text("obj_cd");
    r.remark = text("remark");
    row.bankName = text("bank_name");
    row.operateTypeName = text("operate_type_name");
    row.memberName = text("obj_name");
    return row;
}

BankListWindow::BankListWindow(ShellServices& shell, const QString& caption, const QString& moduleCd,
                               const QString& helpText, QWidget* parent)
    : ListWindow(shell.context(), configOf(caption, moduleCd, helpText), parent), shell_(shell)
{
    // The clicked row becomes current first, so the dialog edits that row.
    connect(grid(), &QueryGrid::rowDoubleClicked, this, [this](int row) {
        list().setRecNo(row);
        editCurrent();
    });
    // One status panel: the count and the money in and out.
    if (auto* second = findChild<QLabel*>(QStringLiteral("status_panel1")))
        second->hide();
}

QToolButton* BankListWindow::addEditButton()
{
    QToolButton* b = addButton(QStringLiteral("edit_btn"), QStringLiteral("编辑"), QStringLiteral("修改"),
                               ButtonRole::GridOnly);
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(b, &QToolButton::clicked, this, &BankListWindow::editCurrent);
    return b;
}

QToolButton* BankListWindow::addDeleteButton()
{
    QToolButton* b = addButton(QStringLiteral("delete_btn"), QStringLiteral("删除"), QString(), ButtonRole::GridOnly);
    b->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    connect(b, &QToolButton::clicked, this, &BankListWindow::deleteCurrent);
    return b;
}

BankMovementDialog* BankListWindow::editDialog()
{
    return programDialog<BankMovementDialog>(shell_, QStringLiteral("Tbank_edit_frm"), [this](QWidget* owner) {
        return new BankMovementDialog(shell_, BankMovementDialog::Mode::Edit, owner);
    });
}

void BankListWindow::editCurrent()
{
    if (list().isEmpty() || view() == QLatin1String("1"))
        return;
    BankMovementDialog* dialog = editDialog();
    dialog->setRow(currentMovementRow(list()));
    dialog->setListWindow(this);
    // Modal; after it returns the navigation is brought up to date, since a save may have reloaded
    // the list.
    dialog->exec();
    updateNavigation();
}

void BankListWindow::deleteCurrent()
{
    Prompter& prompter = context().prompter();
    if (list().isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("没有要删除的记录！"));
        return;
    }
    if (!prompter.question(kSystemTitle, QStringLiteral("你确认要永久删除这条帐务记录吗？")))
        return;
    BankMovementRecord movement = currentMovementRow(list()).record;
    // A refused delete stops here, without reloading or the success message.
    if (!setBank(context(), WriteMode::Delete, movement))
        return;
    reload();
    prompter.information(kSystemTitle, QStringLiteral("删除成功"));
}

void BankListWindow::openStatement(const SqlStatement& list, const SqlStatement& totals)
{
    // The totals count the same rows from the index alone.
    openList(list.sql, list.params, totals.params == list.params ? totals.sql : QString(), list.seek);
    totals_ = totals;
    refreshStatus();
}

void BankListWindow::reload()
{
    // Reopens with the statement, parameters, count query and seek key the list already holds, so
    // the same filter applies again.
    openList(list().sql(), list().params(), list().countSql(), list().seekKey());
    refreshStatus();
}

void BankListWindow::refreshStatus()
{
    // Before the first openStatement there are no totals and the status text is left as it is.
    if (totals_)
        setStatusText(0, bankStatusText(context(), *totals_, list()));
}

} // namespace velkin
