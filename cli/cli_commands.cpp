/*
 * Runs velkin-cli command lines against an open book. runCliCommand parses the arguments with
 * parseOptions, checking them against the option set of the first command word, then dispatches on
 * that word to a handler. Each handler checks its own arguments, calls the backup, restore,
 * export, import, posting, import-history or recycle-bin code, prints results to out and problems
 * to err, and returns a cli_exit code. Most handlers catch database errors and pass them to
 * cliDatabaseFailed. takeWaitOptions and bookHoldFor run on the raw arguments beforehand; they
 * decide how long to wait for the book and whether it must be held alone.
 */
#include "cli/cli_commands.h"

#include "data/app_context.h"
#include "data/book_backup.h"
#include "data/book_restore.h"
#include "data/column_settings.h"
#include "data/database.h"
#include "data/export_to_excel.h"
#include "data/failure_report.h"
#include "data/ledger_lists.h"
#include "data/ledger_side.h"
#include "data/money.h"
#include "data/query.h"
#include "data/recycle_bin.h"
#include "import/bank_formats.h"
#include "import/import_batches.h"
#include "import/import_run.h"
#include "import/statement_import.h"
#include "platform/whole_file.h"
#include "schedules/posting_run.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace velkin {

namespace {

using Print = std::function<void(const QString&)>;

// The arguments of one command: its positional ones and its options.
struct Options {
    // Index 0 holds the command word itself, so "backup FILE" gives two entries; the handlers'
    // size checks count it.
    QStringList positional;
    QHash<QString, QStringList> named; // "--name value", in the order given
    QSet<QString> flags;               // "--name" alone
    bool valid = true;
};

// The options each command takes: with a value, or alone.
struct OptionSpec {
    QStringList valued;
    QStringList flags;
};

// An unknown command gets an empty spec, so any option on its line makes the parse invalid.
OptionSpec optionsOf(const QString& command)
{
    if (command == QLatin1String("export"))
        return {{QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("out")}, {}};
    if (command == QLatin1String("import"))
        return {{QStringLiteral("unassigned-item")}, {QStringLiteral("skip-bad")}};
    if (command == QLatin1String("trash"))
        return {{QStringLiteral("older-than")}, {QStringLiteral("all")}};
    return {};
}

// An option the command does not know, or one without its value, makes
// the whole line invalid: a mistyped option must not quietly change what
// the command does.
Options parseOptions(const QStringList& args)
{
    Options o;
    QString command;
    // The command is the first word that does not start with "--", so options placed before it are
    // still checked against that command's spec.
    for (const QString& arg : args) {
        if (!arg.startsWith(QStringLiteral("--"))) {
            command = arg;
            break;
        }
    }
    const OptionSpec spec = optionsOf(command);
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QStringLiteral("--"))) {
            o.positional << arg;
            continue;
        }
        const QString name = arg.mid(2);
        if (spec.flags.contains(name)) {
            o.flags.insert(name);
        } else if (spec.valued.contains(name) && i + 1 < args.size() && !args.at(i + 1).startsWith(QStringLiteral("--"))) {
            o.named[name] << args.at(++i);
        } else {
            // Parsing stops at the first bad option; runCliCommand then prints the usage text and
            // returns exit 2.
            o.valid = false;
            break;
        }
    }
    return o;
}

QString namedValue(const Options& o, const QString& name, const QString& otherwise = QString())
{
    const QStringList values = o.named.value(name);
    // When an option is repeated, the last value wins: "--out a.csv --out b.xlsx" gives b.xlsx.
    return values.isEmpty() ? otherwise : values.constLast();
}

// A cell a spreadsheet would take for a formula (or whose leading blank
// hides one) gets an apostrophe in front; plain numbers stay as they are.
QString csvField(QString text)
{
    // Signed plain numbers such as "-12.50" or "+3" match this and keep their sign with no prefix,
    // while "-x" or "=SUM(A1)" gets the apostrophe.
    static const QRegularExpression plainNumber(QStringLiteral(R"(^[+-]?\d+(\.\d+)?$)"));
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()) && !plainNumber.match(text).hasMatch())
        text.prepend(QLatin1Char('\''));
    // A field containing a comma, quote or line break is wrapped in quotes with inner quotes
    // doubled: a"b becomes "a""b".
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

bool writeCsv(const QString& path, const Query& query, const QList<GridColumn>& columns)
{
    WholeFile file(path);
    if (!file.open())
        return false;
    QStringList heading;
    QList<int> at;
    for (const GridColumn& c : columns) {
        heading << csvField(c.title);
        // The field index is looked up once per column. A column the query lacks gets a negative
        // index and writes an empty cell on every row.
        at << query.fieldIndex(c.fieldName);
    }
    // A byte order mark lets spreadsheets read the Chinese as UTF-8.
    file.write("\xEF\xBB\xBF");
    // Heading and rows are UTF-8 and end in CR LF.
    file.write(heading.join(QLatin1Char(',')).toUtf8() + "\r\n");
    query.forEachRow([&](int, const QVariantList& values) {
        QStringList line;
        for (int column : std::as_const(at))
            line << csvField(column >= 0 ? values.value(column).toString() : QString());
        // A failed write ends the walk; commit() then refuses the file.
        return file.write(line.join(QLatin1Char(',')).toUtf8() + "\r\n");
    });
    // The result comes from commit, so a write that failed during the walk also yields false.
    return file.commit();
}

int backupCommand(AppContext& ctx, const Options& o, const Print& out, const Print& err)
{
    // The command word and the file make exactly two positional entries.
    if (o.positional.size() != 2)
        return err(cliUsage()), cli_exit::usage;
    QString error;
    if (!backupBook(ctx, o.positional.at(1), &error))
        return err(QStringLiteral("数据备份失败：%1").arg(error)), cli_exit::failed;
    out(QStringLiteral("数据备份成功：%1").arg(o.positional.at(1)));
    return cli_exit::ok;
}

int restoreCommand(AppContext& ctx, const Options& o, const Print& out, const Print& err)
{
    if (o.positional.size() != 2)
        return err(cliUsage()), cli_exit::usage;
    QString safety;
    // safety receives the path where the replaced data were saved, and the success line reports
    // it.
    const RestoreResult result = restoreBook(ctx, o.positional.at(1), nullptr, &safety);
    if (result == RestoreResult::Restored) {
        out(QStringLiteral("数据还原成功；原来的数据另存为：%1").arg(safety));
        return cli_exit::ok;
    }
    err(restoreFailureText(result));
    // Only Busy maps to exit 3, so scripts can tell "held by another process" apart from every
    // other failure, which is exit 1.
    return result == RestoreResult::Busy ? cli_exit::busy : cli_exit::failed;
}

int exportCommand(AppContext& ctx, const Options& o, const Print& out, const Print& err)
{
    if (o.positional.size() != 2 || !o.named.contains(QStringLiteral("out")))
        return err(cliUsage()), cli_exit::usage;
    const QString book = o.positional.at(1);
    if (book != QLatin1String("payout") && book != QLatin1String("income"))
        return err(cliUsage()), cli_exit::usage;
    const LedgerSide& side = book == QLatin1String("payout") ? LedgerSide::payout() : LedgerSide::income();
    // A missing --from or --to falls back to a distant bound, leaving that end of the range open.
    // A date that does not parse gives an invalid QDate and exit 2.
    const QDate from = QDate::fromString(namedValue(o, QStringLiteral("from"), QStringLiteral("1900-01-01")), Qt::ISODate);
    const QDate to = QDate::fromString(namedValue(o, QStringLiteral("to"), QStringLiteral("2999-12-31")), Qt::ISODate);
    if (!from.isValid() || !to.isValid() || from > to)
        return err(QStringLiteral("日期无效：请写成 yyyy-MM-dd，起始日期不晚于终止日期")), cli_exit::usage;
    const QString path = namedValue(o, QStringLiteral("out"));
    // The suffix is matched without regard to case, so "list.CSV" writes CSV. Any suffix other
    // than .csv or .xlsx is a usage error.
    const bool csv = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    if (!csv && !path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return err(QStringLiteral("导出文件须以 .xlsx 或 .csv 结尾")), cli_exit::usage;
    try {
        const SqlStatement statement = ledgerListStatement(moneyDateRows(ctx, side, from, to), side.displayWeekdayLast);
        Query query(ctx.db());
        query.setSql(statement.sql);
        query.setParams(statement.params);
        query.open();
        QList<GridColumn> columns;
        // The columns and their headings follow the field settings of the chosen book's field
        // table.
        for (const FieldSetting& f : fieldSettings(ctx, side.fieldTable, true, side.queryModule))
            columns << GridColumn{f.fieldName, f.displayName, f.width, true};
        const bool written = csv ? writeCsv(path, query, columns) : writeListWorkbook(path, query, columns);
        if (!written)
            return err(QStringLiteral("无法写入%1").arg(path)), cli_exit::failed;
        out(QStringLiteral("已导出%1笔%2账务：%3").arg(query.recordCount()).arg(side.word, path));
        return cli_exit::ok;
    } catch (const DbError& e) {
        return cliDatabaseFailed(e, err);
    }
}

// The items given with --unassigned-item, by book: each must be an enabled
// expenditure or income item without enabled children, at most one per
// book. False, with what is wrong in `error`, otherwise.
bool fallbackItems(AppContext& ctx, const QStringList& codes, QMap<RowSide, QString>& items, QString& error)
{
    for (const QString& code : codes) {
        // The query finds only codes of type ZC or SR that are not the type's root item, where
        // item_cd equals item_type_cd. It returns the item's type, its enable flag and whether an
        // enabled child exists.
        Statement st(ctx.db(), QStringLiteral(
                                   "select item_type_cd, enable_flag, exists (select 1 from t_sys_item c"
                                   " where c.parent_item_cd = a.item_cd and c.enable_flag = 1)"
                                   " from t_sys_item a where item_cd = :p1 and item_type_cd in ('ZC', 'SR')"
                                   " and item_cd <> item_type_cd"));
        st.bind({{"p1", code}});
        if (!st.step()) {
            error = QStringLiteral("科目%1不存在，或不是支出、收入科目").arg(code);
            return false;
        }
        if (st.value(1).toInt() != 1) {
            error = QStringLiteral("科目%1已禁用").arg(code);
            return false;
        }
        if (st.value(2).toBool()) {
            error = QStringLiteral("科目%1下还有子科目，请指定最末一级的科目").arg(code);
            return false;
        }
        // SR means income; the only other type the query returns is ZC, which is treated as
        // payout.
        const RowSide side = st.value(0).toString() == QLatin1String("SR") ? RowSide::Income : RowSide::Payout;
        // Giving two income codes, for example, fails on the second one even when both are valid
        // items.
        if (items.contains(side)) {
            error = QStringLiteral("--unassigned-item 对支出和收入各只能指定一次");
            return false;
        }
        items.insert(side, code);
    }
    return true;
}

int importCommand(AppContext& ctx, const Options& o, const Print& out, const Print& err)
{
    if (o.positional.size() != 2)
        return err(cliUsage()), cli_exit::usage;
    QString error;
    std::optional<QByteArray> bytes = readStatementFile(o.positional.at(1), &error);
    if (!bytes)
        return err(QStringLiteral("账单文件无法导入：%1").arg(error)), cli_exit::failed;
    try {
        QMap<RowSide, QString> fallback;
        // This is checked before the statement is parsed, so a bad --unassigned-item ends with
        // exit 2 and nothing is imported.
        if (!fallbackItems(ctx, o.named.value(QStringLiteral("unassigned-item")), fallback, error))
            return err(error), cli_exit::usage;
        // The payment-app formats are tried first. Only when none of them matches are the stored
        // bank formats tried, in order; the first that yields a bank statement wins and also names
        // the source.
        StatementContent statement = readPaymentStatement(*bytes);
        QString source = statementSourceName(statement.kind);
        if (statement.kind == StatementKind::Unknown) {
            for (const BankFormat& format : bankFormats(ctx)) {
                statement = readBankStatement(*bytes, format);
                if (statement.kind == StatementKind::Bank) {
                    source = statementSourceName(StatementKind::Bank, format.name);
                    break;
                }
            }
        }
        bytes.reset(); // read: not held beside its rows
        if (statement.kind == StatementKind::Unknown)
            return err(QStringLiteral("无法识别账单格式：请指定微信支付或支付宝导出的CSV账单；"
                                      "银行账单请先在程序的“导入账单”窗口中选择各列")),
                   cli_exit::failed;
        // error holds a failure of the whole file; failures of single rows are listed in problems
        // instead.
        if (!statement.error.isEmpty())
            return err(QStringLiteral("账单文件无法导入：%1").arg(statement.error)), cli_exit::failed;
        const QStringList problems = statement.problems;
        const bool skipBad = o.flags.contains(QStringLiteral("skip-bad"));
        if (!problems.isEmpty()) {
            err(skipBad ? QStringLiteral("以下%1行无法识别，已跳过：").arg(problems.size())
                        : QStringLiteral("以下%1行无法识别，没有导入任何账单（可加 --skip-bad 跳过这些行）：")
                              .arg(problems.size()));
            for (const QString& problem : problems)
                err(problem);
            // Without --skip-bad, any unreadable row refuses the whole import with exit 4 before
            // anything is written.
            if (!skipBad)
                return cli_exit::refused;
        }
        QList<ImportChoice> choices = previewChoices(ctx, std::move(statement), source);
        QStringList unassigned;
        for (ImportChoice& c : choices) {
            // Unticked rows and rows already matched to an item are left as they are.
            if (!c.ticked || !c.itemCd.isEmpty())
                continue;
            if (fallback.contains(c.row.side)) {
                // Booked there this once; later bills do not learn it.
                c.itemCd = fallback.value(c.row.side);
                c.learnable = false;
            } else {
                unassigned << QStringLiteral("第%1行 %2 %3").arg(c.row.line).arg(c.row.counterpart, c.row.goods);
            }
        }
        // Every row without an item is listed and then the whole import is refused, so no partial
        // import happens here.
        if (!unassigned.isEmpty()) {
            err(QStringLiteral("以下%1笔账单没有对应的科目，没有导入任何账单（可用 --unassigned-item 指定科目）：")
                    .arg(unassigned.size()));
            for (const QString& line : std::as_const(unassigned))
                err(line);
            return cli_exit::refused;
        }
        const ImportOutcome outcome =
            importRows(ctx, source, choices, nullptr, QFileInfo(o.positional.at(1)).fileName());
        if (outcome.result == ImportOutcome::Result::Failed)
            return err(QStringLiteral("导入失败，没有导入任何账单")), cli_exit::failed;
        // Having nothing ticked to import still counts as success and exits 0.
        QString summary = outcome.result == ImportOutcome::Result::NothingTicked ? QStringLiteral("没有需要导入的账单")
                                                                                : importSummary(outcome);
        if (!problems.isEmpty())
            summary += QStringLiteral("\n无法识别而跳过%1行。").arg(problems.size());
        out(summary);
        return cli_exit::ok;
    } catch (const DbError& e) {
        return cliDatabaseFailed(e, err);
    }
}

// Every account's due schedules, each account reported on its own line.
int postCommand(AppContext& ctx, const Options& o, const Print& out, const Print& err)
{
    if (o.positional.size() != 1)
        return err(cliUsage()), cli_exit::usage;
    QList<std::pair<QString, QString>> accounts;
    try {
        // Accounts are collected before any posting, so a failure to read them stops the command
        // before any account has been posted.
        Statement st(ctx.db(), QStringLiteral("select account_cd, account_name from t_sys_account order by rowid"));
        while (st.step())
            accounts.append({st.value(0).toString(), st.value(1).toString()});
    } catch (const DbError& e) {
        return cliDatabaseFailed(e, err);
    }
    const QString loggedIn = ctx.state().loginAccountCd;
    bool failed = false;
    for (const auto& [code, name] : std::as_const(accounts)) {
        // Each account is logged in before AutoInsertFinace runs, and the original account is put
        // back after the loop.
        ctx.state().loginAccountCd = code;
        const PostingRun run = AutoInsertFinace(ctx, QStringLiteral("JH_01"));
        const QString account = name.isEmpty() ? code : name;
        if (run.failed)
            err(QStringLiteral("%1：自动记账没有全部完成，已记%2笔").arg(account).arg(run.postings));
        else
            out(QStringLiteral("%1：自动记账完成，%2笔").arg(account).arg(run.postings));
        // An account that fails makes the exit code 1 but does not stop the remaining accounts.
        failed = failed || run.failed;
    }
    ctx.state().loginAccountCd = loggedIn;
    return failed ? cli_exit::failed : cli_exit::ok;
}

// A record or batch number: a whole number from 1.
std::optional<qint64> recordNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // "0", "-3", "1.5" and "abc" all give nullopt; "12" gives 12.
    return ok && n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

int importsCommand(AppContext& ctx, const Options& o, const Print& out, const Print& err)
{
    // Only "imports" alone or "imports undo N" is accepted. "imports undo" without a number has
    // two entries and is a usage error.
    const bool undo = o.positional.size() == 3 && o.positional.at(1) == QLatin1String("undo");
    if (o.positional.size() != 1 && !undo)
        return err(cliUsage()), cli_exit::usage;
    try {
        if (!undo) {
            for (const ImportBatch& batch : importBatches(ctx))
                out(importBatchLine(batch));
            return cli_exit::ok;
        }
        const std::optional<qint64> number = recordNumber(o.positional.at(2));
        if (!number)
            return err(cliUsage()), cli_exit::usage;
        // Unknown numbers and batches already undone both end with exit 1.
        const ImportUndo result = undoImportBatch(ctx, *number);
        switch (result.result) {
        case ImportUndo::Result::Unknown:
            return err(QStringLiteral("没有编号为%1的导入记录").arg(*number)), cli_exit::failed;
        case ImportUndo::Result::AlreadyUndone:
            return err(QStringLiteral("第%1次导入已经撤销").arg(*number)), cli_exit::failed;
        case ImportUndo::Result::Undone:
            break;
        }
        out(QStringLiteral("已撤销第%1次导入：%2笔账务移入回收站").arg(*number).arg(result.moved));
        return cli_exit::ok;
    } catch (const DbError& e) {
        return cliDatabaseFailed(e, err);
    }
}

QString binLine(const Query& list, const QVariantList& values)
{
    // Columns are found by name on each row. A name the query lacks yields an empty QVariant and
    // so an empty field.
    const auto field = [&](const char* name) { return values.value(list.fieldIndex(QLatin1String(name))); };
    const QVariant amount = field("amt");
    // The line is tab-separated with the bin number first. The amount is rounded to two decimals
    // and left empty when null.
    return QStringList{field("trash_no").toString(), field("book").toString(), field("rec_date").toString(),
                       field("item").toString(),
                       amount.isNull() ? QString() : QString::number(MyRound(2, amount.toDouble()), 'f', 2),
                       field("remark").toString(), field("deleted_at").toString(), field("how").toString()}
        .join(QLatin1Char('\t'));
}

int trashRestore(AppContext& ctx, const Options& o, const Print& out, const Print& err)
{
    const bool all = o.flags.contains(QStringLiteral("all"));
    // Exactly one of --all and a list of record numbers must be given; both or neither is a usage
    // error. --older-than is also refused here, because only empty uses it.
    if (all == (o.positional.size() > 2) || o.named.contains(QStringLiteral("older-than")))
        return err(cliUsage()), cli_exit::usage;
    QList<qint64> numbers;
    // mid(2) skips the words "trash" and "restore".
    for (const QString& text : o.positional.mid(2)) {
        const std::optional<qint64> n = recordNumber(text);
        if (!n)
            return err(cliUsage()), cli_exit::usage;
        numbers << *n;
    }
    // Every number named must be in the bin: a typo restores nothing.
    for (qint64 n : std::as_const(numbers))
        if (!ctx.db().scalar(QStringLiteral("select 1 from t_trash where trash_no = :p1"), {{"p1", n}}).isValid())
            return err(QStringLiteral("回收站中没有编号为%1的记录，没有还原任何记录").arg(n)), cli_exit::failed;
    const BinRestore restore = restoreFromBin(ctx, all ? BinSelection::all() : BinSelection::records(numbers));
    switch (restore.result) {
    case BinRestore::Result::Restored:
        // renumbered counts the restored records whose number was already in use and which
        // therefore received a new one.
        out(restore.renumbered > 0 ? QStringLiteral("已还原%1条记录，其中%2条的编号已被占用，换了新编号")
                                         .arg(restore.restored)
                                         .arg(restore.renumbered)
                                   : QStringLiteral("已还原%1条记录").arg(restore.restored));
        return cli_exit::ok;
    case BinRestore::Result::NothingChosen:
        out(QStringLiteral("回收站是空的"));
        return cli_exit::ok;
    case BinRestore::Result::DiaryTaken:
        err(QStringLiteral("%1已有日记，没有还原任何记录").arg(restore.detail));
        return cli_exit::failed;
    case BinRestore::Result::Failed:
        break;
    }
    err(QStringLiteral("还原失败，没有还原任何记录"));
    return cli_exit::failed;
}

int trashEmpty(AppContext& ctx, const Options& o, const Print& out, const Print& err)
{
    // The flag set must be empty because --all applies only to restore.
    if (o.positional.size() != 2 || !o.flags.isEmpty())
        return err(cliUsage()), cli_exit::usage;
    BinSelection selection = BinSelection::all();
    if (o.named.contains(QStringLiteral("older-than"))) {
        bool ok = false;
        const int days = namedValue(o, QStringLiteral("older-than")).toInt(&ok);
        // Days must be between 0 and 100*366. For example, --older-than 30 selects records deleted
        // more than 30 days before now, and 0 selects everything deleted up to now.
        if (!ok || days < 0 || days > 100 * 366)
            return err(cliUsage()), cli_exit::usage;
        selection = BinSelection::deletedBefore(ctx.clock().now().addDays(-days));
    }
    out(QStringLiteral("已从回收站彻底删除%1条记录").arg(emptyBin(ctx.db(), selection)));
    return cli_exit::ok;
}

int trashCommand(AppContext& ctx, const Options& o, const Print& out, const Print& err)
{
    // For bare "trash", value(1) gives an empty string, which falls through to the listing.
    const QString sub = o.positional.value(1);
    try {
        if (sub == QLatin1String("restore"))
            return trashRestore(ctx, o, out, err);
        if (sub == QLatin1String("empty"))
            return trashEmpty(ctx, o, out, err);
        if (o.positional.size() != 1 || !o.flags.isEmpty() || !o.named.isEmpty())
            return err(cliUsage()), cli_exit::usage;
        Query list(ctx.db());
        list.setSql(binListSql());
        list.open();
        list.forEachRow([&](int, const QVariantList& values) {
            out(binLine(list, values));
            // Returning true keeps the walk going through every row of the bin.
            return true;
        });
        return cli_exit::ok;
    } catch (const DbError& e) {
        return cliDatabaseFailed(e, err);
    }
}

} // namespace

CliWait takeWaitOptions(QStringList& args)
{
    CliWait w;
    // removeAll drops every --wait wherever it appears, so it may stand before or after the
    // command.
    w.wait = args.removeAll(QStringLiteral("--wait")) > 0;
    const qsizetype at = args.indexOf(QStringLiteral("--timeout"));
    if (at < 0)
        return w;
    bool number = false;
    // A missing value counts as not a number. For example, "--timeout 90" gives 90000 ms and
    // "--timeout 0" gives -1 for no limit. Values above one day are invalid.
    const int seconds = at + 1 < args.size() ? args.at(at + 1).toInt(&number) : 0;
    if (!number || seconds < 0 || seconds > 24 * 3600) {
        w.valid = false;
        return w;
    }
    // Only the first --timeout and its value are removed. A second one stays in the arguments and
    // parseOptions rejects it, since no command takes it.
    args.remove(at, 2);
    // --timeout on its own implies waiting.
    w.wait = true;
    w.timeoutMs = seconds == 0 ? -1 : seconds * 1000;
    return w;
}

BookLock::Hold bookHoldFor(const QStringList& args)
{
    const QString command = args.value(0);
    // Listing the bin or the import history only reads; anything more on
    // their line may write.
    const bool writesBinOrHistory =
        (command == QLatin1String("trash") || command == QLatin1String("imports")) && args.size() > 1;
    return command == QLatin1String("restore") || command == QLatin1String("import") || command == QLatin1String("post")
                   || writesBinOrHistory
               ? BookLock::Hold::Exclusive
               : BookLock::Hold::Shared;
}

int cliDatabaseFailed(const DbError& error, const std::function<void(const QString&)>& err,
                      const std::source_location& where)
{
    // The same text goes to the failure log and to err. Through the default argument, the recorded
    // source location is the caller's.
    const QString shown = QStringLiteral("数据库异常：%1").arg(error.message());
    logDbFailure(error, shown, where);
    err(shown);
    return cli_exit::failed;
}

QString cliUsage()
{
    return QStringLiteral(
        "用法：velkin-cli [--wait] [--timeout 秒数] 命令\n"
        "  backup 文件                 备份财务数据\n"
        "  restore 文件                用备份文件还原财务数据（原数据另存一份）\n"
        "  export payout|income --from yyyy-MM-dd --to yyyy-MM-dd --out 文件.xlsx|文件.csv\n"
        "                              导出支出或收入账务\n"
        "  import 文件 [--unassigned-item 科目编码]... [--skip-bad]\n"
        "                              导入微信支付、支付宝或银行账单；没有科目的账单记入\n"
        "                              所给的科目（支出、收入各可给一个），--skip-bad 跳过\n"
        "                              无法识别的行\n"
        "  post                        执行到期的自动记账计划任务\n"
        "  imports                     列出导入记录，每次导入一行，编号在前\n"
        "  imports undo 编号           撤销该次导入：其账务移入回收站，账单可重新导入\n"
        "  trash                       列出回收站中的记录，每条一行，编号在前\n"
        "  trash restore 编号...|--all 还原所给的记录（或全部）\n"
        "  trash empty [--older-than 天数]\n"
        "                              彻底删除回收站中的记录（或删除超过所给天数的）\n"
        "  --help                      显示本说明\n"
        "  --version                   显示版本\n"
        "backup、export、imports 和 trash 的列表可在程序运行时使用；restore、import、post、\n"
        "imports undo 和 trash restore|empty 须独占财务数据，\n"
        "有其他程序（包括Velkin本身）打开数据时退出（退出码 3），加 --wait 则等待，最多 60 秒\n"
        "（--timeout 秒数 另定时限，0 表示一直等待）\n"
        "退出码：0 成功，1 失败，2 用法错误，3 数据正被其他程序使用，4 导入被拒绝（有账单没有\n"
        "科目，或有无法识别的行），没有导入任何账单");
}

int runCliCommand(AppContext& ctx, const QStringList& args, const Print& out, const Print& err)
{
    const Options o = parseOptions(args);
    // An unknown command word gets an empty option spec: with any option on its line it fails
    // here, and otherwise it reaches the usage error at the end.
    if (!o.valid || o.positional.isEmpty())
        return err(cliUsage()), cli_exit::usage;
    const QString command = o.positional.constFirst();
    if (command == QLatin1String("backup"))
        return backupCommand(ctx, o, out, err);
    if (command == QLatin1String("restore"))
        return restoreCommand(ctx, o, out, err);
    if (command == QLatin1String("export"))
        return exportCommand(ctx, o, out, err);
    if (command == QLatin1String("import"))
        return importCommand(ctx, o, out, err);
    if (command == QLatin1String("post"))
        return postCommand(ctx, o, out, err);
    if (command == QLatin1String("imports"))
        return importsCommand(ctx, o, out, err);
    if (command == QLatin1String("trash"))
        return trashCommand(ctx, o, out, err);
    err(cliUsage());
    return cli_exit::usage;
}

} // namespace velkin
