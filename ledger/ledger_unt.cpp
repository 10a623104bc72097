/*
 * Builds the everyday ledger window of one book on top of LedgerListWindow. configOf supplies the
 * list settings, and the constructor lays out the toolbar. init() loads the list and the view,
 * then refreshes the status line. The entry dialog is made on first use and kept; after a save it
 * reloads the list through the entrySaved connection.
 */
#include "ledger/ledger_unt.h"

#include "data/sort_order.h"
#include "ui/one_modal_at_a_time.h"
#include "ui/shell_services.h"
#include "data/app_context.h"
#include "ledger/copy_yesterday.h"
#include "ledger/insert_hint_unt.h"
#include "ledger/ledger_entry_unt.h"
#include "ledger/ledger_statements.h"
#include "ledger/ledger_status.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace velkin {

namespace {

ListWindowConfig configOf(AppContext& ctx, const LedgerSide& side)
{
    ListWindowConfig c;
    c.caption = side.ledgerCaption;
    c.tableName = side.fieldTable;
    c.moduleCd = side.entryModule;
    c.exportPrefix = side.exportPrefix();
    c.memo = ledgerMemoLayout(side.word);
    c.multiSelect = true;
    // The status line shows month and day totals, not the row count of the list.
    c.statusFollowsCount = false; // this month's and today's totals
    // Each call rebuilds the display statement with false as its last argument and takes the sort
    // base from its SQL.
    c.sortBase = [&ctx, &side] {
        return sortBaseOf(ledgerDisplayStatement(ctx, side, false).sql);
    };
    c.helpText = QStringLiteral("用鼠标点击列标题，可以进行排序；双击选中行可以修改选中的记录；"
                                "非白背景颜色的记录是当天录入的财务数据");
    return c;
}

} // namespace

Tledger_frm::Tledger_frm(ShellServices& shell, const LedgerSide& side, QWidget* parent)
    : LedgerListWindow(shell, side, configOf(shell.context(), side), parent)
{
    setObjectName(side.windowName("frm"));

    QToolButton* add = addButton(QStringLiteral("new_btn"), QStringLiteral("新增"));
    add->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    auto* addMenu = new QMenu(add);
    addMenu->setObjectName(QStringLiteral("new_menu"));
    addMenu->addAction(QStringLiteral("新增"), this, &Tledger_frm::openEntryDialog);
    addMenu->addAction(QStringLiteral("复制昨天的帐务"), this, &Tledger_frm::copyYesterdaysEntries);
    add->setMenu(addMenu);
    // With MenuButtonPopup, clicking the button itself opens the dialog and its arrow shows the
    // menu.
    add->setPopupMode(QToolButton::MenuButtonPopup);
    connect(add, &QToolButton::clicked, this, &Tledger_frm::openEntryDialog);

    addEditButton(side.editButton);
    addDeleteButton();
    // The hint button is created with the GridOnly role.
    QToolButton* hint = addButton(QStringLiteral("save_btn"), QStringLiteral("提示"), side.hintButtonHint,
                                  ButtonRole::GridOnly);
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    connect(hint, &QToolButton::clicked, this, &Tledger_frm::showHints);
    addSeparator();
    addRefreshButton();
    addNavigationButtons();
    addSeparator();
    auto* newEntry = new QAction(QStringLiteral("新增财务") + side.word, this);
    connect(newEntry, &QAction::triggered, this, &Tledger_frm::openEntryDialog);
    // The view button's menu gets an extra "新增财务" action that opens the same dialog.
    addViewButton(side.viewButton, {newEntry});
    addArrangeButton(side.arrangeHint);
    addExportButton();
    addZoomButtons();
    addSeparator();
    addExitButton();
}

void Tledger_frm::init()
{
    const SqlStatement statement = ledgerDisplayStatement(context(), side());
    openList(statement.sql, statement.params, QString(), statement.seek);
    setView(context().settings().GetIniValue(QStringLiteral("viewModule"), QStringLiteral("viewModule")));
    refreshStatus();
}

void Tledger_frm::postEntryRequest()
{
    // The dialog opens only once no other modal window is up.
    whenNoModalWindow(this, [this] {
        // The list goes on screen first: queued behind the dialog's own
        // window, its first paint would wait for the dialog to be shown.
        if (isVisible())
            repaint();
        openEntryDialog();
    });
}

Tledger_entry_frm* Tledger_frm::entryDialog()
{
    // The entrySaved connection is made only here, when the dialog is created, so a save never
    // triggers more than one reload.
    if (!entryDialog_) {
        entryDialog_ = new Tledger_entry_frm(shell(), side(), Tledger_entry_frm::Mode::Add, this);
        connect(entryDialog_, &Tledger_entry_frm::entrySaved, this, &Tledger_frm::reload);
    }
    return entryDialog_;
}

void Tledger_frm::openEntryDialog()
{
    Tledger_entry_frm* dialog = entryDialog();
    // If the dialog is already showing, this returns at once so it is never entered twice.
    if (dialog->isVisible())
        return;
    // Resetting first clears what the previous entry left in the form.
    dialog->resetForm();
    dialog->exec();
}

void Tledger_frm::copyYesterdaysEntries()
{
    // The list reloads only when the copy reports success.
    if (copyYesterday(context(), side()))
        reload();
}

void Tledger_frm::showHints()
{
    // The hints dialog is built fresh on the stack for each click and closes when exec() returns.
    Tinsert_hint_frm hints(context(), this);
    hints.setLedger(side());
    hints.exec();
}

void Tledger_frm::refreshStatus()
{
    // Slot 0 holds the month's totals and slot 1 holds today's.
    setStatusText(0, monthStatusText(context(), side()));
    setStatusText(1, dayStatusText(context(), side()));
}

} // namespace velkin
