/*
 * List window of past bill imports, filled from importBatchListSql, with one extra button to undo
 * a run. undoCurrent checks the chosen row, asks for confirmation, hands the work to
 * undoImportBatch, then refreshes the list and its status before reporting how the undo went.
 */
#include "import/import_batch_unt.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "import/import_batches.h"
#include "ui/shell_services.h"

#include <QToolButton>

namespace velkin {

namespace {

ListWindowConfig windowConfig()
{
    ListWindowConfig c;
    c.caption = QStringLiteral("导入记录");
    c.exportPrefix = QStringLiteral("导入记录导出_");
    c.todayField = QStringLiteral("import_date");
    return c;
}

QList<GridColumn> batchColumns()
{
    // Keys match the column aliases of importBatchListSql; account_cd is selected but given no
    // column.
    return {
        {QStringLiteral("batch_no"), QStringLiteral("编号"), 60},
        {QStringLiteral("import_date"), QStringLiteral("导入时间"), 150},
        {QStringLiteral("source_name"), QStringLiteral("来源"), 130},
        {QStringLiteral("file_name"), QStringLiteral("账单文件"), 200},
        {QStringLiteral("payout_cnt"), QStringLiteral("支出笔数"), 70},
        {QStringLiteral("payout_amt"), QStringLiteral("支出金额"), 100},
        {QStringLiteral("income_cnt"), QStringLiteral("收入笔数"), 70},
        {QStringLiteral("income_amt"), QStringLiteral("收入金额"), 100},
        {QStringLiteral("state"), QStringLiteral("状态"), 70},
    };
}

} // namespace

Timport_batch_frm::Timport_batch_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), windowConfig(), parent)
{
    setObjectName(QStringLiteral("Timport_batch_frm"));
    setWindowTitle(QStringLiteral("导入记录"));
    model().setColumns(batchColumns());
    connect(addButton(QStringLiteral("undo_btn"), QStringLiteral("撤销本次导入"),
                      QStringLiteral("把这次导入的账务移入回收站，账单可以重新导入")),
            &QToolButton::clicked, this, &Timport_batch_frm::undoCurrent);
    addBrowsingButtons();
}

void Timport_batch_frm::init()
{
    openList(importBatchListSql());
}

void Timport_batch_frm::refreshStatus()
{
    setStatusText(0, QStringLiteral("共%1次导入").arg(list().recordCount()));
}

void Timport_batch_frm::undoCurrent()
{
    AppContext& ctx = context();
    // Only the first chosen row is undone, even when several rows are chosen.
    const QVariantList chosen = chosenValues(QStringLiteral("batch_no"));
    if (chosen.isEmpty()) {
        ctx.prompter().information(kSystemTitle, QStringLiteral("没有要撤销的导入！"));
        return;
    }
    const qint64 batch = chosen.constFirst().toLongLong();
    // A non-empty state value is taken as the run already undone; undoImportBatch checks again
    // inside its own transaction in case the list is stale.
    if (!chosenValues(QStringLiteral("state")).isEmpty()) {
        ctx.prompter().information(kSystemTitle, QStringLiteral("这次导入已经撤销"));
        return;
    }
    if (!ctx.prompter().question(kSystemTitle,
                                 QStringLiteral("你确认要撤销这次导入吗？导入的账务将移入回收站，账单可以重新导入。")))
        return;
    ImportUndo undo;
    try {
        undo = undoImportBatch(ctx, batch);
    } catch (const DbError& e) {
        // On a database failure the error is shown and the list is left as it was.
        reportDbFailure(ctx.prompter(), e);
        return;
    }
    // Refreshed before any message, whatever the result, so a run undone or removed elsewhere
    // shows its current state.
    refreshList();
    refreshStatus();
    switch (undo.result) {
    case ImportUndo::Result::Undone:
        ctx.prompter().information(kSystemTitle,
                                   QStringLiteral("撤销成功：%1笔账务已移入回收站").arg(undo.moved));
        return;
    case ImportUndo::Result::AlreadyUndone:
        ctx.prompter().information(kSystemTitle, QStringLiteral("这次导入已经撤销"));
        return;
    // Unknown: no batch row with this number exists any more.
    case ImportUndo::Result::Unknown:
        ctx.prompter().information(kSystemTitle, QStringLiteral("这次导入已不在导入记录中"));
        return;
    }
}

} // namespace velkin
