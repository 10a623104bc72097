// Start-up to the login window shown, and login to the main window
// maximised, on an empty book and on a generated book of a million rows.

#include "app/command_registrations.h"
#include "app/login_unt.h"
#include "app/main_unt.h"
#include "app/startup_sequence.h"
#include "ui/window_registry.h"
#include "bench/book_generator.h"
#include "bench/offscreen_app.h"
#include "bench/throwing_prompter.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/installation.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace {

using namespace velkin;
using bench::benchFolder;
using bench::ensureApplication;

// An installed book with no entries, or a generated one.
QString bookDir(int ledgerRows)
{
    // Generated books come from the cache under the bench folder; only the empty book is installed
    // here.
    if (ledgerRows > 0)
        return bench::cachedBookDir(benchFolder(), {ledgerRows});
    // The empty book uses one fixed folder for every call and every benchmark.
    const QString dir = benchFolder() + QStringLiteral("/velkin-book-empty/");
    bench::ThrowingPrompter prompter;
    SystemClock clock;
    AppContext ctx(dir, prompter, clock);
    if (!installMissingFiles(ctx))
        throw std::runtime_error("cannot install the empty book");
    return dir;
}

// One run of the program up to the login window.
struct Run {
    // Commands are registered before start() so the started program finds them; a refused start
    // throws and ends the benchmark.
    explicit Run(const QString& dir, const QString& lockPath)
        : ctx(dir, prompter, clock), startup(ctx, registry)
    {
        registerAllCommands(registry);
        if (!startup.start(lockPath))
            throw std::runtime_error("start-up refused");
    }

    // Declared before ctx, and registry before startup, since members are built in declaration
    // order and each is handed to one declared after it.
    bench::ThrowingPrompter prompter;
    SystemClock clock;
    AppContext ctx;
    WindowRegistry registry;
    StartupSequence startup;
};

void BM_StartupToLoginWindow(benchmark::State& state)
{
    ensureApplication();
    const QString dir = bookDir(int(state.range(0)));
    // One lock path serves all iterations: each Run is destroyed before the next is made.
    QTemporaryDir locks;
    const QString lockPath = locks.filePath(QStringLiteral("velkin.lock"));
    for (auto _ : state) {
        auto run = std::make_unique<Run>(dir, lockPath);
        benchmark::DoNotOptimize(run->startup.loginWindow()->isVisible());
        state.PauseTiming();
        // Teardown is paused, so only building and starting the run up to the shown login window
        // is timed.
        run.reset();
        state.ResumeTiming();
    }
}

void BM_LoginToMainWindow(benchmark::State& state)
{
    ensureApplication();
    const QString dir = bookDir(int(state.range(0)));
    QTemporaryDir locks;
    const QString lockPath = locks.filePath(QStringLiteral("velkin.lock"));
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(dir, lockPath);
        Tlogin_frm* login = run->startup.loginWindow();
        // The login window's own fields are filled with the book's initial password while paused;
        // only the click and the opening it triggers are timed.
        login->findChild<QLineEdit*>(QStringLiteral("pwd_edt"))->setText(initialPassword(run->ctx));
        auto* button = login->findChild<QPushButton*>(QStringLiteral("login_btn"));
        state.ResumeTiming();

        button->click();
        if (!(run->startup.mainWindow()->windowState() & Qt::WindowMaximized))
            state.SkipWithError("the main window is not maximised");

        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}

} // namespace

// Argument 0 is the empty installed book; 1,000,000 is the generated one.
BENCHMARK(BM_StartupToLoginWindow)->Arg(0)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginToMainWindow)->Arg(0)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
