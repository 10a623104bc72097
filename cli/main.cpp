#include "cli/cli_commands.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/installation.h"
#include "data/prompter.h"
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

namespace {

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
    bool question(const QString&, const QString&) override { return false; }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velkin-cli"));
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool wait = args.removeAll(QStringLiteral("--wait")) > 0;
    const auto out = [](const QString& text) { printTo(stdout, text); };
    const auto err = [](const QString& text) { printTo(stderr, text); };
    if (args.isEmpty()) {
        err(velkin::cliUsage());
        return velkin::cli_exit::usage;
    }
    if (args.contains(QStringLiteral("--help"))) {
        out(velkin::cliUsage());
        return velkin::cli_exit::ok;
    }

    // The program's own lock: while it runs, the book is its to write.
    velkin::SingleInstance instance(velkin::SingleInstance::defaultLockPath(QStringLiteral("velkin")));
    bool told = false;
    while (!instance.acquire()) {
        if (!wait) {
            err(QStringLiteral("Velkin家庭财务管理系统正在运行，数据正在使用中；请先退出程序，或加 --wait 等它退出"));
            return velkin::cli_exit::busy;
        }
        if (!told)
            err(QStringLiteral("正在等待Velkin家庭财务管理系统退出……"));
        told = true;
        QThread::sleep(1);
    }

    StreamPrompter prompter;
    velkin::SystemClock clock;
    velkin::AppContext ctx(velkin::defaultAppDir(), prompter, clock);
    // A data home without a book gets one, as the program's first start makes it.
    if (!velkin::installMissingFiles(ctx) || !velkin::openBook(ctx)) {
        err(QStringLiteral("找不到财务数据文件或无法打开：%1").arg(ctx.databasePath()));
        return velkin::cli_exit::failed;
    }
    try {
        // The household's books are kept under the first account.
        ctx.state().loginAccountCd =
            ctx.db().scalar(QStringLiteral("select account_cd from t_sys_account order by rowid limit 1")).toString();
    } catch (const velkin::DbError& e) {
        err(QStringLiteral("数据库异常：%1").arg(e.message()));
        return velkin::cli_exit::failed;
    }
    return velkin::runCliCommand(ctx, args, out, err);
}
