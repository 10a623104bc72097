/*
 * Formats failure-log entries for database errors and writes them to the process log.
 * reportDbFailure also shows the user a message, logging first and only then opening the error
 * prompt.
 */
#include "data/failure_report.h"

#include "data/app_context.h"
#include "data/failure_log.h"
#include "data/prompter.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace velkin {

namespace {

QString withoutLiterals(const QString& sql)
{
    // A quoted SQL literal, with any doubled quotes inside counted as part of it, is replaced by a
    // placeholder; simplified() then collapses whitespace so a multi-line statement fits on one
    // line.
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    QString shape = sql;
    shape.replace(literal, QStringLiteral("'…'"));
    return shape.simplified();
}

// "folder/file.cpp": the same on every machine that built the program.
QString sourceFile(const char* path)
{
    const QString file = QString::fromUtf8(path);
    // Looks for the second-to-last slash. For "/src/data/query.cpp" the last slash is at 9, the
    // search from 8 finds 4, and "data/query.cpp" is kept. A path with no earlier slash is kept
    // whole.
    const int slash = file.lastIndexOf(QLatin1Char('/'), file.lastIndexOf(QLatin1Char('/')) - 1);
    return slash < 0 ? file : file.mid(slash + 1);
}

} // namespace

QString failureLogEntry(const DbError& error, const QString& shown, const std::source_location& where,
                        const QDateTime& at)
{
    // An empty application name is logged as velkin.
    const QString program = QCoreApplication::applicationName();
    QString entry = QStringLiteral("%1 %2[%3] %4:%5 %6\n")
                        .arg(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             program.isEmpty() ? QStringLiteral("velkin") : program,
                             QString::number(QCoreApplication::applicationPid()), sourceFile(where.file_name()),
                             QString::number(where.line()), QString::fromUtf8(where.function_name()));
    if (!shown.isEmpty())
        entry += QStringLiteral("  shown: %1\n").arg(shown);
    entry += QStringLiteral("  sqlite: %1 %2\n").arg(QString::number(error.code()), error.message());
    if (!error.statement().isEmpty())
        entry += QStringLiteral("  statement: %1\n").arg(withoutLiterals(error.statement()));
    return entry;
}

void logDbFailure(const DbError& error, const QString& shown, const std::source_location& where)
{
    appendToProcessFailureLog(failureLogEntry(error, shown, where, QDateTime::currentDateTime()));
}

void reportDbFailure(Prompter& prompter, const DbError& error, const QString& text,
                     const std::source_location& where)
{
    logDbFailure(error, text, where);
    prompter.error(kSystemTitle, text);
}

void reportDbFailure(AppContext& ctx, const DbError& error, const QString& text, const std::source_location& where)
{
    reportDbFailure(ctx.prompter(), error, text, where);
}

} // namespace velkin
