/*
 * Lists the outcome of financeWarn and opens the book's query window on the rows behind one
 * warning. evaluate replaces results_ and rebuilds the list, giving each row its index into
 * results_. showDetail reads that index back from the current row, so results_ must stay as the
 * last evaluate left it. The right-click menu offers both actions, and a double click opens the
 * detail.
 */
#include "warnings/warn_result_unt.h"

#include "data/app_context.h"
#include "data/column_kinds.h"
#include "ui/command_ids.h"
#include "ui/ledger_search_target.h"
#include "ui/report_list.h"
#include "ui/shell_services.h"

#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include <iterator>

namespace velkin {

namespace {

// Only LimitColumn and ExcessColumn are used, to right-align them; the order must follow the
// titles set below.
enum Column { NameColumn, PeriodColumn, MemberColumn, LimitColumn, ExcessColumn, ModeColumn };

} // namespace

Twarn_result_frm::Twarn_result_frm(ShellServices& shell, QWidget* parent)
    : QWidget(parent), shell_(shell), list_(new ReportList(this))
{
    setObjectName(QStringLiteral("Twarn_result_frm"));
    setWindowTitle(QStringLiteral("家庭财务预警结果"));
    list_->setObjectName(QStringLiteral("warn_lv"));
    list_->setColumnTitles({QStringLiteral("预警名称"), QStringLiteral("预警周期"), QStringLiteral("预警对象"),
                            QStringLiteral("预警阀值/上周期消费额"), QStringLiteral("预警幅度"), QStringLiteral("预警模式")});
    list_->setRightAligned({LimitColumn, ExcessColumn});
    // One width per column, in title order; std::size ties the loop bound to this array.
    const int widths[] = {240, 80, 100, 170, 150, 130};
    for (int c = 0; c < int(std::size(widths)); ++c)
        list_->header()->resizeSection(c, widths[c]);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu lives on the stack, because exec blocks until the user picks or dismisses it. The
    // position is in viewport coordinates, hence the mapping from the viewport.
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("刷新"), this, &Twarn_result_frm::evaluate);
        menu.addAction(QStringLiteral("查看明细"), this, &Twarn_result_frm::showDetail);
        menu.exec(list_->viewport()->mapToGlobal(at));
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &Twarn_result_frm::showDetail);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
}

void Twarn_result_frm::evaluate()
{
    results_ = financeWarn(shell_.context());
    list_->clear();
    for (int i = 0; i < results_.size(); ++i) {
        const WarnResult& r = results_.at(i);
        QTreeWidgetItem* row = list_->addRow({r.name, r.periodName, r.memberName,
                                              QStringLiteral("￥") + moneyText(r.limit), r.excess, r.mode},
                                             i);
        // Every cell gets the message as its tooltip, so hovering over any column shows it.
        for (int c = 0; c < list_->columnCount(); ++c)
            row->setToolTip(c, r.message);
    }
    list_->paintRows();
}

void Twarn_result_frm::showDetail()
{
    QTreeWidgetItem* row = list_->currentItem();
    if (!row)
        return;
    const int index = row->data(0, Qt::UserRole).toInt();
    // An index outside results_ means the row no longer matches the stored results, so nothing
    // opens.
    if (index < 0 || index >= results_.size())
        return;
    const WarnResult& r = results_.at(index);
    // Items of type "SR" open the income query; any other type opens the payout query.
    const QString query = r.itemType == QLatin1String("SR") ? action::incomeQuery : action::payoutQuery;
    // dynamic_cast gives null when openChild returns nothing or a window without
    // LedgerSearchTarget, and then no search runs.
    if (auto* target = dynamic_cast<LedgerSearchTarget*>(shell_.openChild(query, true)))
        target->showSearch(r.periodBegin, r.periodEnd, r.itemCd, r.memberCd, r.everyAccount);
}

} // namespace velkin
