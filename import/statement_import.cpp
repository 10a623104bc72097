#include "import/statement_import.h"

#include "data/app_context.h"
#include "data/database.h"
#include "import/import_rules.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkin {

namespace {

// Years of statements are a few megabytes; anything far larger is not one.
constexpr qint64 kLargestStatement = 64 * 1024 * 1024;

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::optional<QByteArray> readStatementFile(const QString& path, QString* error)
{
    const auto fail = [error](const QString& why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Opened without blocking, so that a pipe with no writer cannot hang
    // the program; then only a regular file is read, and never past the
    // cap, whatever size it claimed.
    FileDescriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0)
        return fail(QStringLiteral("文件无法读取"));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return fail(QStringLiteral("文件无法读取"));
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("所选的不是普通文件"));
    if (info.st_size > kLargestStatement)
        return fail(QStringLiteral("文件太大，不是账单文件"));
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kLargestStatement)
                return fail(QStringLiteral("文件太大，不是账单文件"));
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kLargestStatement + 1));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0)
            return fail(QStringLiteral("文件无法读取"));
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    if (bytes.isEmpty())
        return fail(QStringLiteral("文件是空的"));
    // No text encoding a statement comes in holds a zero byte or starts
    // with UTF-16's mark: a workbook, a UTF-16 export or a program is no CSV.
    if (bytes.contains('\0') || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return fail(QStringLiteral("不是CSV文本文件"));
    return bytes;
}

QStringList ownCardNumbers(AppContext& ctx)
{
    Statement st(ctx.db(), QStringLiteral("select card_no from t_sys_bank where ifnull(card_no, '') <> ''"));
    QStringList numbers;
    while (st.step())
        numbers << st.value(0).toString();
    return numbers;
}

QList<ImportChoice> previewChoices(AppContext& ctx, StatementContent&& statement, const QString& source)
{
    QList<StatementRow> rows = std::move(statement.rows);
    if (statement.kind == StatementKind::Bank)
        markOwnAccountMoves(rows, ownCardNumbers(ctx));
    markImported(ctx, source, rows);
    ItemProposer propose(ctx);
    QList<ImportChoice> choices;
    choices.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ImportChoice c;
        c.row = std::move(rows[i]);
        c.ticked = c.row.skipReason.isEmpty() && c.row.side != RowSide::Neither;
        c.amount = c.row.netAmount();
        const ItemChoice item = propose(c.row);
        c.itemCd = item.itemCd;
        c.memberCd = item.memberCd;
        c.wayCd = paymentWayOf(statement.kind, c.row.payment);
        choices << std::move(c);
    }
    return choices;
}

} // namespace velkin
