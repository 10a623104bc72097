/*
 * Builds the context every routine shares. It makes the program folder end in '/', roots the
 * settings file and the database path in that folder, and feeds the database its current time from
 * the given clock. The book lock is created on first request.
 */
#include "data/app_context.h"

namespace velkin {

namespace {

QString withSlash(QString dir)
{
    // A folder given without a trailing slash still joins correctly: "/home/x" becomes "/home/x/".
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

} // namespace

AppContext::AppContext(QString appDir, Prompter& prompter, const Clock& clock)
    : appDir_(withSlash(std::move(appDir))),
      prompter_(prompter),
      clock_(clock),
      settings_(appDir_ + QStringLiteral("init1.ini"), &prompter)
{
    // The lambda captures this, so the database reads the time through the context's clock for as
    // long as the context lives.
    db_.setNowSource([this] { return clock_.now(); });
}

QString AppContext::databasePath() const
{
    return appDir_ + QStringLiteral("database/") + state_.dbFileName;
}

BookLock& AppContext::bookLock()
{
    // The lock is created on first use from the database path at that moment. A later change to
    // dbFileName does not move it.
    if (!bookLock_)
        bookLock_ = std::make_unique<BookLock>(BookLock::pathFor(databasePath()));
    return *bookLock_;
}

} // namespace velkin
