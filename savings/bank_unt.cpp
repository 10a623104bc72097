/*
 * The bank movement list window: the constructor builds the toolbar, init loads the rows chosen by
 * the display criteria together with their totals, and openAddDialog shows the shared add dialog.
 * The dialog opens from "新增", from the window's own opening, or from offerNewRecord.
 * offeredAmount_ carries an offered amount to the next openAddDialog that really shows the dialog,
 * and is cleared there, so it fills one opening only.
 */
#include "savings/bank_unt.h"

#include "data/app_context.h"
#include "data/bank_lists.h"
#include "ui/program_dialog.h"

#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace velkin {

Tbank_frm::Tbank_frm(ShellServices& shell, QWidget* parent)
    : BankListWindow(shell, QStringLiteral("银行存储明细"), QStringLiteral("13"),
                     QStringLiteral("用鼠标点击列标题，可以进行排序；双击选中行可以修改选中的记录；"
                                    "非白背景颜色的记录是当天录入的财务数据"),
                     parent)
{
    setObjectName(QStringLiteral("Tbank_frm"));

    QToolButton* add = addButton(QStringLiteral("new_btn"), QStringLiteral("新增"));
    add->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    connect(add, &QToolButton::clicked, this, &Tbank_frm::openAddDialog);
    addEditButton();
    addDeleteButton();
    addSeparator();
    addRefreshButton();
    addNavigationButtons();
    addSeparator();
    addArrangeButton();
    addExportButton();
    addSeparator();
    addExitButton();
}

void Tbank_frm::init()
{
    // The list and totals statements are built from the same row filter, so the totals cover
    // exactly the rows listed.
    const SqlFilter rows = bankRows(context(), bankDisplayCriteria(context()));
    openStatement(bankListStatement(rows), bankTotalsStatement(rows));
    setView(context().settings().GetIniValue(QStringLiteral("viewModule"), QStringLiteral("viewModule")));
}

BankMovementDialog* Tbank_frm::addDialog()
{
    return programDialog<BankMovementDialog>(shell(), QStringLiteral("Tbank_add_frm"), [this](QWidget* owner) {
        return new BankMovementDialog(shell(), BankMovementDialog::Mode::Add, owner);
    });
}

void Tbank_frm::offerNewRecord(double amount)
{
    offeredAmount_ = amount;
    // A window just made has queued its own offer, which takes the amount;
    // this one then finds the dialog open and does nothing.
    QTimer::singleShot(0, this, &Tbank_frm::openAddDialog);
}

void Tbank_frm::openAddDialog()
{
    BankMovementDialog* dialog = addDialog();
    // exec runs a nested event loop, so a second queued call that arrives while the dialog is
    // shown returns here without touching either amount.
    if (dialog->isVisible())
        return;
    dialog->setPresetAmount(bankPresetAmount_);
    if (offeredAmount_)
        dialog->setFirstAmount(*offeredAmount_);
    offeredAmount_.reset();
    dialog->setListWindow(this);
    dialog->exec();
    updateNavigation();
}

} // namespace velkin
