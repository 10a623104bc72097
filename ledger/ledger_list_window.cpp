/*
 * Adds the actions shared by a book's ledger and query windows to the list framework: editing the
 * current row in one shared edit dialog, deleting the selected rows through deleteLedgerRows, and
 * a view menu that also serves as the grid's context menu. After a save or a delete, the list is
 * reopened with the statement, parameters and seek key it already had.
 */
#include "ledger/ledger_list_window.h"

#include "ui/shell_services.h"
#include "data/app_context.h"
#include "data/prompter.h"
#include "ui/query_grid.h"
#include "ledger/entry_form.h"
#include "ledger/ledger_delete.h"
#include "ledger/ledger_entry_unt.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace velkin {

LedgerListWindow::LedgerListWindow(ShellServices& shell, const LedgerSide& side, ListWindowConfig config,
                                   QWidget* parent)
    : ListWindow(shell.context(), std::move(config), parent), shell_(shell), side_(side)
{
    // A double click first makes the clicked row current, so editCurrent edits that row and not
    // the previously current one.
    connect(grid(), &QueryGrid::rowDoubleClicked, this, [this](int row) {
        list().setRecNo(row);
        editCurrent();
    });
}

QToolButton* LedgerListWindow::addEditButton(const QString& caption)
{
    QToolButton* b = addButton(QStringLiteral("edit_btn"), caption, QString(), ButtonRole::GridOnly);
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(b, &QToolButton::clicked, this, &LedgerListWindow::editCurrent);
    return b;
}

QToolButton* LedgerListWindow::addDeleteButton()
{
    QToolButton* b = addButton(QStringLiteral("delete_btn"), QStringLiteral("删除"), QString(), ButtonRole::GridOnly);
    b->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    connect(b, &QToolButton::clicked, this, &LedgerListWindow::deleteSelected);
    return b;
}

QToolButton* LedgerListWindow::addViewButton(const QString& caption, const QList<QAction*>& leading)
{
    auto* remove = new QAction(QStringLiteral("删除"), this);
    connect(remove, &QAction::triggered, this, &LedgerListWindow::deleteSelected);
    QToolButton* b = ListWindow::addViewButton(caption, QList<QAction*>(leading) << remove);
    // A right click on the grid shows the view button's menu, with the point mapped from viewport
    // coordinates to screen coordinates.
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { viewMenu()->popup(grid()->viewport()->mapToGlobal(at)); });
    return b;
}

Tledger_entry_frm* LedgerListWindow::editDialog()
{
    if (!editDialog_) {
        editDialog_ = new Tledger_entry_frm(shell_, side_, Tledger_entry_frm::Mode::Edit, this);
        // The signal is connected only once, when the dialog is created, so each save reloads the
        // list a single time.
        connect(editDialog_, &Tledger_entry_frm::entrySaved, this, &LedgerListWindow::reload);
    }
    return editDialog_;
}

void LedgerListWindow::editCurrent()
{
    // Editing is skipped when the list is empty or when the view is "1".
    if (list().isEmpty() || view() == QLatin1String("1"))
        return;
    Tledger_entry_frm* dialog = editDialog();
    dialog->editRow(currentRowForm(list(), side_));
    dialog->exec();
    // Once the modal dialog returns, whether or not it saved, the navigation buttons are updated.
    updateNavigation();
}

void LedgerListWindow::deleteSelected()
{
    AppContext& ctx = context();
    if (list().isEmpty()) {
        ctx.prompter().information(kSystemTitle, QStringLiteral("没有要删除的记录！"));
        return;
    }
    if (!ctx.prompter().question(kSystemTitle, side_.deleteQuestion))
        return;
    // When nothing is selected, only the current row is deleted.
    QList<int> rows = grid()->selectedRows();
    if (rows.isEmpty())
        rows << list().recNo();
    const int noColumn = list().fieldIndex(side_.column("no"));
    QStringList numbers;
    for (int row : std::as_const(rows)) {
        const QString no = list().valueAt(row, noColumn).toString();
        // Rows with an empty number are skipped.
        if (!no.isEmpty())
            numbers << no;
    }
    if (!deleteLedgerRows(ctx, side_, numbers))
        return;
    // The list is reloaded before the success message, so the removed rows are already gone behind
    // it.
    reload();
    ctx.prompter().information(kSystemTitle, QStringLiteral("删除成功"));
}

void LedgerListWindow::reload()
{
    // Reopening with the list's own SQL, parameters, count statement and seek key keeps the
    // current search.
    openList(list().sql(), list().params(), list().countSql(), list().seekKey());
    refreshStatus();
}

} // namespace velkin
