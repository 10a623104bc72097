/*
 * Builds the TestContext. It creates a temporary home folder, exports it as VELKIN_HOME and makes
 * an AppContext over it. With install it also sets up and opens the database and marks account
 * ZH_001 as logged in. The first installation of a run is built once by templateBook() and copied
 * in for tests that keep the default clock.
 */
#include "support/test_context.h"

#include "data/installation.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace velkin::test {

namespace {

const QDateTime kDefaultNow(QDate(2026, 12, 13), QTime(10, 0));

// A new book costs a password hash and a calendar; build it once per test
// run and copy it into each test's folder.
QString templateBook()
{
    // Static, so the template folder and its book last until the process ends; an empty path means
    // the book has not been built yet.
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        FakePrompter prompter;
        FixedClock clock(kDefaultNow);
        AppContext ctx(dir.path(), prompter, clock);
        if (!installMissingFiles(ctx))
            throw std::runtime_error("cannot build the template book");
        path = ctx.databasePath();
    }
    return path;
}

} // namespace

TestContext::TestContext(bool install, QDateTime now) : clock(std::move(now))
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    qputenv("VELKIN_HOME", dir_.path().toUtf8());
    ctx_ = std::make_unique<AppContext>(dir_.path(), prompter, clock);
    if (!install)
        return;
    // The template was built at kDefaultNow, so it is copied only for tests at that time; any
    // other clock installs from scratch.
    if (clock.now() == kDefaultNow) {
        QDir(dir_.path()).mkpath(QStringLiteral("database"));
        QFile::copy(templateBook(), ctx_->databasePath());
    }
    if (!installMissingFiles(*ctx_) || !openDatabase(*ctx_))
        throw std::runtime_error("installation failed");
    ctx_->state().loginAccountCd = QStringLiteral("ZH_001");
    ctx_->state().loginUserName = QStringLiteral("系统管理员");
    ctx_->state().isLoggedIn = true;
}

} // namespace velkin::test
