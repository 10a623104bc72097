#pragma once

#include "import/import_run.h"

#include <QAbstractTableModel>
#include <QHash>

namespace velkin {

class AppContext;

// An item the preview offers: its code, its name, and its path below the
// root ("食品酒水-->早午晚餐").
struct ItemOption {
    QString code;
    QString name;
    QString path;
    QString parentCd;
    bool leaf = true;  // only leaves take entries
};

// The enabled items of the row's book, in the order of the item tree
// (parents before their children, by code). Throws DbError.
QList<ItemOption> importItemOptions(AppContext& ctx, RowSide side);

// The rows of a statement as the preview grid shows them: a tick, the
// transaction with its status and what was refunded, the amount to book
// (editable), the item and member it will be booked to, and why a row is
// left out. Rows that are neither income nor expenditure cannot be ticked.
class ImportPreviewModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Tick,
        Date,
        Counterpart,
        Goods,
        Side,
        Amount,
        Refunded,
        BookAmount,
        Status,
        Payment,
        Item,
        Member,
        Reason,
        ColumnCount
    };

    explicit ImportPreviewModel(QObject* parent = nullptr);

    // Names shown for item and member codes.
    void setNames(QHash<QString, QString> itemPaths, QHash<QString, QString> memberNames);
    void setChoices(QList<ImportChoice> choices);
    const QList<ImportChoice>& choices() const { return choices_; }
    // Gives every row with this counterpart and book the item and member,
    // except rows whose item the user chose by hand.
    void applyToCounterpart(const QString& counterpart, RowSide side, const QString& itemCd, const QString& memberCd);
    // The user says the row moves money between the household's own
    // accounts: it is left out and counted so.
    void markOwnTransfer(int row);

    struct Totals {
        int rows = 0;
        int payouts = 0;
        int incomes = 0;
        double payoutTotal = 0;
        double incomeTotal = 0;
        QHash<QString, int> leftOut; // rows left out, by reason
    };
    // The ticked rows of each book and their sums, rounded to the fen, and
    // how many rows are left out.
    Totals tickedTotals() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The user chose an item or member for a row.
    void itemChosen(int row);
    void ticksChanged();

private:
    QList<ImportChoice> choices_;
    QHash<QString, QString> itemPaths_;
    QHash<QString, QString> memberNames_;
};

} // namespace velkin
