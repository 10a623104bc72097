/*
 * Runs the bank account list window: it shows the rows of the "bankRes" module query in the
 * columns below and wires the add, edit and delete buttons and a double click to the account
 * dialogs. Edit copies the current row into a BankAccountRecord before opening its dialog, and
 * both dialogs receive this window so they can refresh and reposition it after a save. Delete
 * refuses an account that still has movements and asks before writing.
 */
#include "savings/bank_res_unt.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/module_sql.h"
#include "data/prompter.h"
#include "savings/bank_records.h"
#include "savings/bank_res_dialog.h"
#include "ui/query_grid.h"
#include "ui/program_dialog.h"

#include <QToolButton>

namespace velkin {

namespace {

ListWindowConfig windowConfig()
{
    ListWindowConfig c;
    c.caption = QStringLiteral("银行资料");
    c.exportPrefix = QStringLiteral("存储帐户数据导出_");
    c.todayColour = QColor(152, 25, 223);
    return c;
}

// Each column gives a field of the list's rows, its caption and its width; account_amt2 is the
// balance column.
QList<GridColumn> accountColumns()
{
    return {
        {QStringLiteral("bank_cd"), QStringLiteral("编号"), 80},
        {QStringLiteral("card_no"), QStringLiteral("卡号"), 150},
        {QStringLiteral("card_type_name"), QStringLiteral("卡类型"), 90},
        {QStringLiteral("bank_name"), QStringLiteral("开户银行"), 150},
        {QStringLiteral("valid_date"), QStringLiteral("开户日期"), 95},
        {QStringLiteral("card_atrribute_name"), QStringLiteral("帐户类型"), 90},
        {QStringLiteral("account_amt2"), QStringLiteral("帐户余额"), 110},
        {QStringLiteral("member_name"), QStringLiteral("开户人"), 90},
        {QStringLiteral("enable_name"), QStringLiteral("是否禁用"), 70},
        {QStringLiteral("remark"), QStringLiteral("备注"), 200},
    };
}

} // namespace

Tbank_res_frm::Tbank_res_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), windowConfig(), parent), shell_(shell)
{
    setObjectName(QStringLiteral("Tbank_res_frm"));
    model().setColumns(accountColumns());

    // The edit button is captioned 编辑; a double click on a row opens the same edit dialog.
    const RecordButtons record = addRecordButtons(QStringLiteral("编辑"));
    addBrowsingButtons();

    connect(record.add, &QToolButton::clicked, this, &Tbank_res_frm::openAddDialog);
    connect(record.edit, &QToolButton::clicked, this, &Tbank_res_frm::openEditDialog);
    connect(record.remove, &QToolButton::clicked, this, &Tbank_res_frm::deleteCurrent);
    connect(grid(), &QueryGrid::rowDoubleClicked, this, &Tbank_res_frm::openEditDialog);
}

void Tbank_res_frm::init()
{
    openList(getSqlStr(context(), QStringLiteral("bankRes")));
}

BankAccountDialog* Tbank_res_frm::addDialog()
{
    // The object name given here matches the one the dialog sets on itself in Add mode.
    return programDialog<BankAccountDialog>(shell_, QStringLiteral("Tbank_res_add_frm"), [this](QWidget* owner) {
        return new BankAccountDialog(context(), BankAccountDialog::Mode::Add, owner);
    });
}

BankAccountDialog* Tbank_res_frm::editDialog()
{
    return programDialog<BankAccountDialog>(shell_, QStringLiteral("Tbank_res_edt_frm"), [this](QWidget* owner) {
        return new BankAccountDialog(context(), BankAccountDialog::Mode::Edit, owner);
    });
}

void Tbank_res_frm::openAddDialog()
{
    BankAccountDialog* dialog = addDialog();
    dialog->setAccountWindow(this);
    dialog->exec();
}

void Tbank_res_frm::openEditDialog()
{
    // Nothing is opened without a current row.
    if (list().isEmpty() || list().recNo() < 0)
        return;
    const auto text = [this](const char* field) { return list().value(QLatin1String(field)).toString(); };
    BankAccountRecord account;
    account.code = text("bank_cd");
    account.cardNo = text("card_no");
    account.bankName = text("bank_name");
    // Only the first ten characters are parsed, so a valid_date carrying a time after the date
    // still reads; a value that fails to parse becomes an invalid QDate, which the dialog shows as
    // today.
    account.openingDate = QDate::fromString(text("valid_date").left(10), QStringLiteral("yyyy-MM-dd"));
    account.depositKindCd = text("card_atrribute_cd");
    account.cardTypeCd = text("card_type_cd");
    account.holderCd = text("member_cd");
    account.remark = text("remark");
    // enable_flag is read as an int, and the dialog ticks its disable box for any value other than
    // 1.
    account.enableFlag = list().value(QStringLiteral("enable_flag")).toInt();
    BankAccountDialog* dialog = editDialog();
    dialog->setAccount(account);
    dialog->setAccountWindow(this);
    dialog->exec();
}

void Tbank_res_frm::deleteCurrent()
{
    Prompter& prompter = context().prompter();
    if (list().isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("没有要删除的记录！"));
        return;
    }
    // Delete needs only the code, so only bank_cd is copied.
    BankAccountRecord account;
    account.code = list().value(QStringLiteral("bank_cd")).toString();
    try {
        // bankHasMovements lets a DbError through; it is caught here, reported, and the delete is
        // abandoned.
        if (bankHasMovements(context(), account.code)) {
            prompter.information(kSystemTitle,
                                 QStringLiteral("不能删除该帐户，因为存在该帐户的帐务数据，请先删除该帐户下的帐务数据"));
            return;
        }
    } catch (const DbError& e) {
        reportDbFailure(prompter, e);
        return;
    }
    if (!prompter.question(kSystemTitle, QStringLiteral("你确认要永久删除这条帐务记录吗？")))
        return;
    // setBankRes reports its own failure, so a false return just stops before the refresh and the
    // success message.
    if (!setBankRes(context(), WriteMode::Delete, account))
        return;
    refreshList();
    prompter.information(kSystemTitle, QStringLiteral("删除成功"));
}

} // namespace velkin
