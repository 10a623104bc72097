#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace velkin {

class AppContext;
class Database;
using SqlParams = QVariantMap;

// What a record of the bin was: the table it left.
enum class BinKind { Payout, Income, Bank, Debt, Diary };

// How a record came into the bin.
inline const QString kBinDeleted = QStringLiteral("删除");
inline const QString kBinImportUndone = QStringLiteral("撤销导入");

// Creates the bin: t_trash (one row a deleted record, with what its list
// shows) and a mirror of each table it takes rows from, holding their
// columns as they were. A mirror gets the columns its table gained since.
// Throws DbError.
void addRecycleBin(Database& db);

// Moves the rows of one kind that `where` chooses (a condition on the
// kind's table, unaliased, with `params`) into the bin, stamped now for the
// logged-in account: they leave their table, so every list, month total
// and balance stops counting them at once. A debt goes with its relations.
// Inside its own transaction (nested in the caller's). Gives how many
// moved. Throws DbError.
int moveToBin(AppContext& ctx, BinKind kind, const QString& where, const SqlParams& params,
              const QString& how = kBinDeleted, qint64 batch = 0);

// Keeps the transactions an undone import booked beside its entries, once
// they are in the bin under its batch number, so that restoring an entry
// brings its transaction back and the bill does not book it twice.
// Throws DbError.
void keepImportRecords(Database& db, qint64 batch);

// Which records of the bin a restore or emptying takes.
struct BinSelection {
    QString where; // on t_trash
    SqlParams params;

    static BinSelection all();
    static BinSelection records(const QList<qint64>& numbers);
    static BinSelection deletedBefore(const QDateTime& moment);
};

struct BinRestore {
    enum class Result { Restored, NothingChosen, DiaryTaken, Failed } result = Result::Failed;
    int restored = 0;
    int renumbered = 0;  // restored under a new number: theirs was taken since
    QString detail;      // DiaryTaken: the day whose diary stands in the way
};

// Puts the chosen records back into their tables in one transaction, all
// or nothing, and takes them out of the bin. A record whose number was
// given to another since gets a new one from its counter; a diary cannot
// come back over a day that has one again. An entry of an undone import
// brings back its transaction, and its batch stands again. Throws DbError.
BinRestore restoreFromBin(AppContext& ctx, const BinSelection& selection);

// Forgets the chosen records for good, in one transaction; gives how many.
// Throws DbError.
int emptyBin(Database& db, const BinSelection& selection);

// The bin's list, newest first: trash_no, book, rec_date, item, amt,
// remark, deleted_at, how, and record_no, kind, account_cd.
QString binListSql();

// Days a record stays in the bin before "清空过期" takes it: the [trash]
// keepDays setting, 30 unless set to a whole number from 1 to
// kMaxBinKeepDays.
inline constexpr int kMaxBinKeepDays = 3650;
int binKeepDays(const AppContext& ctx);

} // namespace velkin
