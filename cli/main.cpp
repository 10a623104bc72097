/*
 * Entry point of the command-line tool. It handles --version and --help without touching the book,
 * and answers an empty or invalid command line with the usage text and a usage exit code.
 * Otherwise it takes the book lock in the hold the command needs, either failing at once or
 * waiting when a wait was asked for. It then installs missing files, opens the book, selects the
 * first account and hands the arguments to runCliCommand. StreamPrompter sends every message to
 * the error stream, so the standard output carries only the command's own output.
 */
#include "cli/cli_commands.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/failure_log.h"
#include "data/installation.h"
#include "data/prompter.h"
#include "platform/program_info.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

// Converts to the local 8-bit encoding and adds a newline. It flushes each time, so lines reach a
// pipe at once and in the order they were written.
void printTo(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Messages of the routines go to the error stream; nothing is asked.
class StreamPrompter final : public velkin::Prompter {
public:
    void information(const QString&, const QString& text) override { printTo(stderr, text); }
    void warning(const QString&, const QString& text) override { printTo(stderr, text); }
    void error(const QString&, const QString& text) override { printTo(stderr, text); }
    // Every question is answered no, so a routine that asks takes its "no" path instead of
    // blocking on input that never comes.
    bool question(const QString&, const QString&) override { return false; }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velkin-cli"));
    // mid(1) drops the program's own name, so an empty list means no command was given.
    QStringList args = QCoreApplication::arguments().mid(1);
    // The wait options are read before any other check. Their validity only matters at the usage
    // check, so --version and --help still succeed with a bad wait option.
    const velkin::CliWait wait = velkin::takeWaitOptions(args);
    const auto out = [](const QString& text) { printTo(stdout, text); };
    const auto err = [](const QString& text) { printTo(stderr, text); };
    if (args.contains(QStringLiteral("--version"))) {
        out(velkin::versionLine(QStringLiteral("velkin-cli")));
        return velkin::cli_exit::ok;
    }
    if (args.contains(QStringLiteral("--help"))) {
        out(velkin::cliUsage());
        return velkin::cli_exit::ok;
    }
    // An empty command line or a malformed wait option prints the usage to the error stream, not
    // the output, and exits with the usage code.
    if (args.isEmpty() || !wait.valid) {
        err(velkin::cliUsage());
        return velkin::cli_exit::usage;
    }

    StreamPrompter prompter;
    velkin::SystemClock clock;
    velkin::AppContext ctx(velkin::defaultAppDir(), prompter, clock);
    // The failure log is set up before any book work, so failures while opening or running are
    // written into the program's folder.
    velkin::setProcessFailureLog(velkin::failureLogPathIn(ctx.appDir()));

    // The lock beside the book, seen by the program and every other command
    // whatever session they run in.
    using Hold = velkin::BookLock::Hold;
    // The hold depends on the command in args. The lock is taken before the book is opened, so no
    // command reads or writes while another process holds the book against it.
    const Hold hold = velkin::bookHoldFor(args);
    if (!ctx.bookLock().take(hold)) {
        // The message names what can block the hold that was sought. An exclusive hold is blocked
        // by the program or any command; a shared hold only by a command that holds the book
        // exclusively.
        const QString holder = hold == Hold::Exclusive
                                   ? QStringLiteral("Velkin家庭财务管理系统正在运行，或另一个命令正在使用财务数据")
                                   : QStringLiteral("另一个命令正在还原、导入或自动记账");
        if (!wait.wait) {
            err(holder + QStringLiteral("；请等它结束，或加 --wait 等待"));
            return velkin::cli_exit::busy;
        }
        err(holder + QStringLiteral("；正在等待……"));
        // Waits up to wait.timeoutMs for the same hold; a timeout exits with the same busy code as
        // not waiting.
        if (!ctx.bookLock().waitFor(hold, wait.timeoutMs)) {
            err(QStringLiteral("等待超时，财务数据仍在被其他程序使用"));
            return velkin::cli_exit::busy;
        }
    }

    // A data home without a book gets one, as the program's first start makes it.
    if (!velkin::installMissingFiles(ctx) || !velkin::openBook(ctx)) {
        // Reached when installing failed or the book would not open; opening is not tried after a
        // failed install.
        err(QStringLiteral("找不到财务数据文件或无法打开：%1").arg(ctx.databasePath()));
        return velkin::cli_exit::failed;
    }
    try {
        // The household's books are kept under the first account.
        ctx.state().loginAccountCd =
            ctx.db().scalar(QStringLiteral("select account_cd from t_sys_account order by rowid limit 1")).toString();
    } catch (const velkin::DbError& e) {
        // A database error while reading the account is turned into the exit code and message by
        // cliDatabaseFailed.
        return velkin::cliDatabaseFailed(e, err);
    }
    // The command's own result is the process exit code.
    return velkin::runCliCommand(ctx, args, out, err);
}
