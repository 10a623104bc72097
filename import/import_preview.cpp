/*
 * Feeds the import preview grid: importItemOptions reads the enabled items of one book from the
 * item table, and ImportPreviewModel holds one ImportChoice per statement row and shows it across
 * thirteen columns. setNames supplies the text for item and member codes, and setChoices loads the
 * rows; both reset the model. Edits to the tick, booking amount, item or member go through
 * setData, which refuses rows that are neither income nor expenditure. Tick and amount changes
 * emit ticksChanged so a listener can recompute tickedTotals. Item or member choices emit
 * itemChosen, after which applyToCounterpart can spread the choice to same-counterpart rows not
 * set by hand.
 */
#include "import/import_preview.h"

#include "data/app_context.h"
#include "data/database.h"
#include "data/money.h"
#include "data/number_text.h"

#include <QColor>

namespace velkin {

namespace {

// Rounds to two places before formatting with the yuan sign; used for the statement amount, refund
// and booking amount cells.
QString money(double amount)
{
    return formatMoney(QStringLiteral("￥"), QString::number(MyRound(2, amount), 'f', 2));
}

// An amount typed into the grid, as the entry dialogs take it; nullopt
// for anything else, zero included.
std::optional<double> typedAmount(const QString& text)
{
    // The text is put through formatting and box-text cleaning before parsing; an empty result
    // after cleaning means nothing usable was typed.
    const std::optional<QString> box = amountBoxText(formatMoney(QString(), text.trimmed()));
    if (!box || box->isEmpty())
        return std::nullopt;
    const std::optional<double> value = parseDecimal(*box);
    // Values that round to 0.00 or below are refused, so setData keeps the old amount; the value
    // returned is the rounded one.
    if (!value || MyRound(2, *value) <= 0)
        return std::nullopt;
    return MyRound(2, *value);
}

} // namespace

QList<ItemOption> importItemOptions(AppContext& ctx, RowSide side)
{
    // Each book has its own item type code, and the query below uses that same code as the root
    // item's code, excluding the root itself and taking its children.
    const QString type = side == RowSide::Income ? QStringLiteral("SR") : QStringLiteral("ZC");
    // Keeps two levels: items directly under the root, whose path is their own name, and items
    // under an enabled top-level item, whose path is "parent-->name". leaf is true when no enabled
    // child hangs below the item.
    Statement st(ctx.db(), QStringLiteral(
                               "select a.item_cd, a.item_name, a.parent_item_cd,"
                               " case when a.parent_item_cd = :p1 then a.item_name"
                               " else b.item_name || '-->' || a.item_name end as path,"
                               " not exists (select 1 from t_sys_item c where c.parent_item_cd = a.item_cd"
                               " and c.enable_flag = 1) as leaf"
                               " from t_sys_item a left join t_sys_item b on a.parent_item_cd = b.item_cd"
                               " where a.item_type_cd = :p1 and a.item_cd <> :p1 and a.enable_flag = 1"
                               " and (a.parent_item_cd = :p1 or (b.parent_item_cd = :p1 and b.enable_flag = 1))"
                               " order by a.item_cd"));
    st.bind({{"p1", type}});
    QList<ItemOption> options;
    // Columns are read out of order, path (3) before parent code (2), to match the field order of
    // ItemOption.
    while (st.step())
        options << ItemOption{st.value(0).toString(), st.value(1).toString(), st.value(3).toString(),
                              st.value(2).toString(), st.value(4).toBool()};
    return options;
}

ImportPreviewModel::ImportPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportPreviewModel::setNames(QHash<QString, QString> itemPaths, QHash<QString, QString> memberNames)
{
    // A reset rather than dataChanged, since every Item and Member cell may change its text.
    beginResetModel();
    itemPaths_ = std::move(itemPaths);
    memberNames_ = std::move(memberNames);
    endResetModel();
}

void ImportPreviewModel::setChoices(QList<ImportChoice> choices)
{
    beginResetModel();
    choices_ = std::move(choices);
    endResetModel();
    // Emitted after the reset so totals shown elsewhere follow the new rows.
    emit ticksChanged();
}

void ImportPreviewModel::applyToCounterpart(const QString& counterpart, RowSide side, const QString& itemCd,
                                            const QString& memberCd)
{
    for (int row = 0; row < choices_.size(); ++row) {
        ImportChoice& c = choices_[row];
        // Rows set by hand keep their choice, and only rows of the same counterpart and the same
        // book are touched, so an income row never receives an expense item.
        if (c.setByHand || c.row.counterpart != counterpart || c.row.side != side)
            continue;
        c.itemCd = itemCd;
        c.memberCd = memberCd;
        // Only the Item and Member cells change; no ticksChanged, as the totals don't depend on
        // them.
        emit dataChanged(index(row, Item), index(row, Member));
    }
}

void ImportPreviewModel::markOwnTransfer(int row)
{
    if (row < 0 || row >= choices_.size())
        return;
    ImportChoice& c = choices_[row];
    // The statement's reason is overwritten and the tick cleared, so tickedTotals now counts the
    // row among the left-out ones.
    c.row.skipReason = skip::ownTransfer;
    c.ticked = false;
    // The whole row is refreshed: the tick, the grey text and the reason cell all change.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit ticksChanged();
}

ImportPreviewModel::Totals ImportPreviewModel::tickedTotals() const
{
    Totals totals;
    totals.rows = int(choices_.size());
    // Summed in whole fen: exact, and quick enough to run on every tick.
    qint64 payoutFen = 0;
    qint64 incomeFen = 0;
    for (const ImportChoice& c : choices_) {
        // Unticked rows and rows of neither side are counted by reason and add nothing to the
        // sums.
        if (!c.ticked || c.row.side == RowSide::Neither) {
            ++totals.leftOut[leftOutReason(c)];
            continue;
        }
        if (c.row.side == RowSide::Payout) {
            ++totals.payouts;
            // Each amount becomes whole fen before summing; 19.99 gives 1999 fen even when 19.99 *
            // 100 is not exactly 1999 in floating point.
            payoutFen += qRound64(c.amount * 100);
        } else {
            ++totals.incomes;
            incomeFen += qRound64(c.amount * 100);
        }
    }
    // Converted back to yuan once, after all rows are summed.
    totals.payoutTotal = double(payoutFen) / 100.0;
    totals.incomeTotal = double(incomeFen) / 100.0;
    return totals;
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(choices_.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= choices_.size())
        return {};
    const ImportChoice& c = choices_.at(index.row());
    const StatementRow& r = c.row;
    const int column = index.column();
    if (role == Qt::CheckStateRole && column == Tick)
        return c.ticked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && (column == Amount || column == Refunded || column == BookAmount))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Checked before the grey of unticked rows, so the reason column stays dark red on every row.
    if (role == Qt::ForegroundRole && column == Reason)
        return QColor(Qt::darkRed);
    if (role == Qt::ForegroundRole && !c.ticked)
        return QColor(Qt::gray);
    if (role == Qt::BackgroundRole && column == Item && c.ticked && c.itemCd.isEmpty())
        return QColor(255, 228, 225); // must be chosen before import
    // Editors get the raw codes and the amount with two decimals rather than the display text.
    if (role == Qt::EditRole) {
        if (column == Item)
            return c.itemCd;
        if (column == Member)
            return c.memberCd;
        if (column == BookAmount)
            return QString::number(MyRound(2, c.amount), 'f', 2);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case Date:
        return r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case Counterpart:
        return r.counterpart;
    case Goods:
        return r.goods;
    case Side:
        return r.side == RowSide::Payout ? QStringLiteral("支出")
               : r.side == RowSide::Income ? QStringLiteral("收入")
                                           : QStringLiteral("不计收支");
    case Amount:
        return money(r.amount);
    case Refunded:
        return r.refunded > 0 ? money(r.refunded) : QString();
    case BookAmount:
        // Neither-side rows show no booking amount, as they can't be booked.
        return r.side == RowSide::Neither ? QString() : money(c.amount);
    case Status:
        return r.status;
    case Payment:
        return r.payment;
    case Item:
        // A code with no known path shows as the code itself; an empty item shows the prompt only
        // on bookable rows.
        return c.itemCd.isEmpty() ? (r.side == RowSide::Neither ? QString() : QStringLiteral("（请选择）"))
                                  : itemPaths_.value(c.itemCd, c.itemCd);
    case Member:
        return memberNames_.value(c.memberCd, c.memberCd);
    case Reason:
        // Ticked rows show the statement's own skip reason; unticked rows show why they are left
        // out.
        return c.ticked ? r.skipReason : leftOutReason(c);
    default:
        return {};
    }
}

bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= choices_.size())
        return false;
    ImportChoice& c = choices_[index.row()];
    // Rows of neither side reject every edit, matching what flags() allows.
    if (c.row.side == RowSide::Neither)
        return false;
    if (role == Qt::CheckStateRole && index.column() == Tick) {
        c.ticked = value.toInt() == Qt::Checked;
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
        emit ticksChanged();
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    if (index.column() == BookAmount) {
        const std::optional<double> amount = typedAmount(value.toString());
        if (!amount)
            return false;
        c.amount = *amount;
        emit dataChanged(index, index);
        emit ticksChanged();
        return true;
    }
    if (index.column() == Item || index.column() == Member) {
        (index.column() == Item ? c.itemCd : c.memberCd) = value.toString();
        c.setByHand = true;
        emit dataChanged(index, index);
        emit itemChosen(index.row());
        return true;
    }
    return false;
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.row() >= choices_.size())
        return flags;
    const bool bookable = choices_.at(index.row()).row.side != RowSide::Neither;
    if (index.column() == Tick && bookable)
        flags |= Qt::ItemIsUserCheckable;
    if ((index.column() == Item || index.column() == Member || index.column() == BookAmount) && bookable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles = {
        QStringLiteral("导入"),     QStringLiteral("交易时间"), QStringLiteral("交易对方"), QStringLiteral("商品/备注"),
        QStringLiteral("收/支"),    QStringLiteral("金额"),     QStringLiteral("已退款"),   QStringLiteral("记账金额"),
        QStringLiteral("交易状态"), QStringLiteral("支付方式"), QStringLiteral("记入科目"), QStringLiteral("家庭成员"),
        QStringLiteral("说明")};
    // Titles follow the Column enum order; value() gives an empty string for a section past the
    // end.
    return titles.value(section);
}

} // namespace velkin
