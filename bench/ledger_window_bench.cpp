// "支出账务管理" clicked in the main window, on generated books: the time
// until the ledger window's grid is painted, and until the entry dialog it
// leads into is on screen. VELKIN_BENCH_TRACE=1 lists the slow statements.

#include "app/command_registrations.h"
#include "app/login_unt.h"
#include "app/main_unt.h"
#include "app/startup_sequence.h"
#include "bench/book_generator.h"
#include "bench/offscreen_app.h"
#include "bench/throwing_prompter.h"
#include "bench/timings.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/installation.h"
#include "ledger/ledger_entry_unt.h"
#include "ledger/ledger_unt.h"
#include "ui/command_ids.h"
#include "ui/query_grid.h"
#include "ui/window_registry.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

using namespace velkin;

// The program logged in to its main window on a generated book.
struct Session {
    // Builds the whole logged-in state once per benchmark run, outside the timed loop, so each
    // iteration measures only the ledger window opening. Construction throws instead of returning
    // a half-started session.
    explicit Session(int ledgerRows)
        : ctx(bench::cachedBookDir(bench::benchFolder(), {ledgerRows}), prompter, clock), startup(ctx, registry)
    {
        registerAllCommands(registry);
        // No welcome or first-run dialog in the way after login.
        ctx.settings().setIniValue(QStringLiteral("welcome"), QStringLiteral("isWelcome"), QStringLiteral("0"));
        ctx.settings().setIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin"), QStringLiteral("0"));
        // The lock file sits in a fresh temporary directory, so no earlier or parallel run holds
        // it.
        if (!startup.start(locks.filePath(QStringLiteral("velkin.lock"))))
            throw std::runtime_error("start-up refused");
        Tlogin_frm* login = startup.loginWindow();
        login->findChild<QLineEdit*>(QStringLiteral("pwd_edt"))->setText(initialPassword(ctx));
        login->findChild<QPushButton*>(QStringLiteral("login_btn"))->click();
        if (!startup.mainWindow() || !startup.mainWindow()->isVisible())
            throw std::runtime_error("login refused");
        // Lets work queued after login run out for 300 ms before any timing starts, so it is not
        // charged to the first opening.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Members are built in declaration order: ctx is given prompter and clock, and startup is
    // given ctx and registry, so these must stay declared before their users.
    QTemporaryDir locks;
    bench::ThrowingPrompter prompter;
    // A fixed "today", so every run sees the same date.
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
    AppContext ctx;
    WindowRegistry registry;
    StartupSequence startup;
};

// Notes when the ledger grid first paints and when the entry dialog shows,
// and sends the dialog away as the user's "退出" would (without a question).
class OpeningWatch : public QObject {
public:
    qint64 gridPainted = -1;
    qint64 dialogShown = -1;

    explicit OpeningWatch(const QElapsedTimer& clock) : clock_(clock) { qApp->installEventFilter(this); }
    ~OpeningWatch() override { qApp->removeEventFilter(this); }

    bool done() const { return gridPainted >= 0 && dialogShown >= 0; }

protected:
    // Observes every event in the application and never consumes one. Each time is recorded only
    // once, on the first matching event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Paint is delivered to a child of the QueryGrid rather than to the grid itself, so this
        // walks up to that child's parent's grandparent and accepts only a grid inside the ledger
        // window.
        if (event->type() == QEvent::Paint && gridPainted < 0 && watched->parent()
            && qobject_cast<QueryGrid*>(watched->parent()) && watched->parent()->parent()
            && qobject_cast<Tledger_frm*>(watched->parent()->parent()->parent()))
            gridPainted = clock_.nsecsElapsed();
        if (event->type() == QEvent::Show && dialogShown < 0) {
            if (auto* dialog = qobject_cast<Tledger_entry_frm*>(watched)) {
                dialogShown = clock_.nsecsElapsed();
                // The reject is queued with a zero delay so the dialog finishes showing first.
                // Queuing it on the dialog drops the call if the dialog is destroyed beforehand.
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        }
        return false;
    }

private:
    // This is a reference, so the watch must not outlive the timer. In the loop, the watch is
    // declared after the timer and is destroyed first.
    const QElapsedTimer& clock_;
};

// Every statement that takes over half a millisecond, on stderr: where the
// opening's time goes.
void traceSlowStatements(Database& db)
{
    // The profile callback receives the statement and a pointer to its run time in nanoseconds.
    // For example, 750,000 ns is 0.75 ms and is printed, while 400,000 ns is not. The expanded SQL
    // has bound values filled in, is cut to 300 characters, and must be released with
    // sqlite3_free.
    sqlite3_trace_v2(
        db.handle(), SQLITE_TRACE_PROFILE,
        [](unsigned, void*, void* statement, void* nanoseconds) {
            const double ms = double(*static_cast<sqlite3_int64*>(nanoseconds)) / 1e6;
            if (ms > 0.5) {
                char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
                std::fprintf(stderr, "%.2f ms %.300s\n", ms, sql);
                sqlite3_free(sql);
            }
            return 0;
        },
        nullptr);
}

void closeLedgerWindow(Tmain_frm* main)
{
    for (auto* sub : main->findChildren<QMdiSubWindow*>())
        if (qobject_cast<Tledger_frm*>(sub->widget()))
            sub->close();
    // Runs pending deferred deletions now, so widgets that were scheduled for deletion are gone
    // before the next opening is timed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_OpenLedgerWindowToFirstPaint(benchmark::State& state)
{
    bench::ensureApplication();
    Session session(int(state.range(0)));
    Tmain_frm* main = session.startup.mainWindow();
    if (qEnvironmentVariableIsSet("VELKIN_BENCH_TRACE"))
        traceSlowStatements(session.ctx.db());
    QList<double> dialogTimes;
    bench::Timings timings;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        OpeningWatch watch(clock);
        main->runCommand(action::payout);
        // Polls events in 5 ms slices until both times are in, or 30 s have passed.
        while (!watch.done() && clock.elapsed() < 30'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!watch.done()) {
            state.SkipWithError("the window did not paint or the entry dialog did not show");
            break;
        }
        // Manual time is in seconds. For example, 250,000,000 ns becomes 0.25 s.
        state.SetIterationTime(double(watch.gridPainted) / 1e9);
        timings.add(double(watch.gridPainted) / 1e6);
        dialogTimes << double(watch.dialogShown) / 1e6;
        closeLedgerWindow(main);
    }
    timings.report(state);
    // Sorting makes the middle element the median. With 15 iterations that is index 15/2 = 7, the
    // eighth value.
    std::sort(dialogTimes.begin(), dialogTimes.end());
    if (!dialogTimes.isEmpty())
        state.counters["dialog_ms"] = dialogTimes.at(dialogTimes.size() / 2);
}

} // namespace

BENCHMARK(BM_OpenLedgerWindowToFirstPaint)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
