/*
 * Keeps one opened AppContext per ledger size for the life of the process, each built on a
 * generated book cached on disk. FreshBook builds a new install in a temporary folder instead.
 * Both use the same fixed clock moment and log in as ZH_001.
 */
#include "bench/bench_books.h"

#include "bench/book_generator.h"
#include "data/clock.h"
#include "data/installation.h"
#include "bench/throwing_prompter.h"

#include <QDir>

#include <map>
#include <stdexcept>

namespace velkin::bench {

namespace {

// ctx is declared after the prompter and clock it is built from, so it is destroyed before them.
struct OpenBook {
    ThrowingPrompter prompter;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
    std::unique_ptr<AppContext> ctx;
};

} // namespace

AppContext& openBook(int ledgerRows)
{
    // books[ledgerRows] creates an empty slot the first time a size is asked for. The slot is
    // filled once, and every later call for that size gets the same context.
    static std::map<int, std::unique_ptr<OpenBook>> books;
    auto& book = books[ledgerRows];
    if (!book) {
        QString folder = qEnvironmentVariable("VELKIN_BENCH_DIR");
        if (folder.isEmpty())
            folder = QDir::tempPath() + QStringLiteral("/velkin-bench");
        QDir().mkpath(folder);
        // Only the ledger size is given, so bankRows stays 0 and the book gets ledgerRows / 10
        // bank rows.
        const QString dir = cachedBookDir(folder, {ledgerRows});
        book = std::make_unique<OpenBook>();
        book->ctx = std::make_unique<AppContext>(dir, book->prompter, book->clock);
        if (!openDatabase(*book->ctx))
            throw std::runtime_error("cannot open the generated book");
        book->ctx->state().loginAccountCd = QStringLiteral("ZH_001");
    }
    return *book->ctx;
}

FreshBook::FreshBook()
{
    ctx = std::make_unique<AppContext>(dir.path(), prompter, clock);
    if (!installMissingFiles(*ctx) || !openDatabase(*ctx))
        throw std::runtime_error("cannot open a fresh book");
    ctx->state().loginAccountCd = QStringLiteral("ZH_001");
}

} // namespace velkin::bench
