/*
 * Provides the recycle-bin list window: a multi-select ListWindow over the bin's rows, with a
 * restore button and two emptying buttons, and a status bar showing the record count and the keep
 * period. Restoring collects the trash numbers of the chosen rows and hands them to
 * restoreFromBin. Emptying asks first, then calls emptyBin with a selection. A database error is
 * reported and leaves the list as it was; otherwise the list and status are refreshed and the
 * outcome is announced.
 */
#include "tools/recycle_bin_unt.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "ui/shell_services.h"

#include <QToolButton>

namespace velkin {

namespace {


ListWindowConfig windowConfig()
{
    ListWindowConfig c;
    c.caption = QStringLiteral("回收站");
    c.exportPrefix = QStringLiteral("回收站数据导出_");
    c.todayField = QStringLiteral("deleted_at");
    c.multiSelect = true;
    return c;
}

QList<GridColumn> binColumns()
{
    return {
        {QStringLiteral("book"), QStringLiteral("账簿"), 70},
        {QStringLiteral("rec_date"), QStringLiteral("日期"), 95},
        {QStringLiteral("item"), QStringLiteral("项目"), 150},
        {QStringLiteral("amt"), QStringLiteral("金额"), 100},
        {QStringLiteral("remark"), QStringLiteral("备注"), 220},
        {QStringLiteral("deleted_at"), QStringLiteral("删除时间"), 150},
        {QStringLiteral("how"), QStringLiteral("方式"), 80},
    };
}

} // namespace

// Buttons are added in toolbar order: restore, a separator, the two emptying buttons, then the
// shared browsing buttons.
Trecycle_bin_frm::Trecycle_bin_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), windowConfig(), parent)
{
    setObjectName(QStringLiteral("Trecycle_bin_frm"));
    setWindowTitle(QStringLiteral("回收站"));
    model().setColumns(binColumns());
    connect(addButton(QStringLiteral("restore_btn"), QStringLiteral("还原"), QStringLiteral("还原选择的记录")),
            &QToolButton::clicked, this, &Trecycle_bin_frm::restoreChosen);
    addSeparator();
    connect(addButton(QStringLiteral("empty_expired_btn"), QStringLiteral("清空过期"),
                      QStringLiteral("彻底删除超过保留天数的记录")),
            &QToolButton::clicked, this, &Trecycle_bin_frm::emptyExpired);
    connect(addButton(QStringLiteral("empty_all_btn"), QStringLiteral("全部清空"),
                      QStringLiteral("彻底删除回收站中的全部记录")),
            &QToolButton::clicked, this, &Trecycle_bin_frm::emptyAll);
    addBrowsingButtons();
}

// Loads the list; the registry's init hook calls this once after creating the window.
void Trecycle_bin_frm::init()
{
    openList(binListSql());
}

void Trecycle_bin_frm::refreshStatus()
{
    setStatusText(0, QStringLiteral("回收站中共有%1条记录").arg(list().recordCount()));
    setStatusText(1, QStringLiteral("清空过期：彻底删除%1天以前删除的记录").arg(binKeepDays(context())));
}

void Trecycle_bin_frm::restoreChosen()
{
    AppContext& ctx = context();
    QList<qint64> numbers;
    // Only the rows the user chose contribute, each row's trash_no read as a 64-bit number.
    for (const QVariant& value : chosenValues(QStringLiteral("trash_no")))
        numbers << value.toLongLong();
    if (numbers.isEmpty()) {
        ctx.prompter().information(kSystemTitle, QStringLiteral("没有要还原的记录！"));
        return;
    }
    BinRestore restore;
    try {
        restore = restoreFromBin(ctx, BinSelection::records(numbers));
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return;
    }
    // A date that already has a diary stops the restore and is named in the message, and the list
    // is not refreshed in that case.
    switch (restore.result) {
    case BinRestore::Result::DiaryTaken:
        ctx.prompter().information(kSystemTitle,
                                   QStringLiteral("%1已经有日记，不能还原这一天删除的日记").arg(restore.detail));
        return;
    case BinRestore::Result::Restored:
    case BinRestore::Result::NothingChosen:
    case BinRestore::Result::Failed:
        break;
    }
    // Every other result refreshes list and status. renumbered counts restored records that got a
    // new number because theirs was taken.
    refreshList();
    refreshStatus();
    ctx.prompter().information(kSystemTitle,
                               restore.renumbered > 0
                                   ? QStringLiteral("还原成功。其中%1条记录原来的编号已被占用，已换用新编号")
                                         .arg(restore.renumbered)
                                   : QStringLiteral("还原成功"));
}

void Trecycle_bin_frm::emptyExpired()
{
    const int days = binKeepDays(context());
    // The cutoff is now minus the keep days: with 30 days, everything deleted more than 30 days
    // before this moment is removed.
    empty(BinSelection::deletedBefore(context().clock().now().addDays(-days)),
          QStringLiteral("你确认要彻底删除%1天以前删除的记录吗？删除后不能还原。").arg(days));
}

void Trecycle_bin_frm::emptyAll()
{
    empty(BinSelection::all(), QStringLiteral("你确认要清空回收站吗？清空后不能还原。"));
}

void Trecycle_bin_frm::empty(const BinSelection& selection, const QString& question)
{
    AppContext& ctx = context();
    // A declined question returns before the database is touched.
    if (!ctx.prompter().question(kSystemTitle, question))
        return;
    int emptied = 0;
    try {
        emptied = emptyBin(ctx.db(), selection);
    } catch (const DbError& e) {
        // Returning here skips the refresh, so the list still shows what it showed before.
        reportDbFailure(ctx.prompter(), e);
        return;
    }
    refreshList();
    refreshStatus();
    ctx.prompter().information(kSystemTitle, QStringLiteral("已彻底删除%1条记录").arg(emptied));
}

} // namespace velkin
