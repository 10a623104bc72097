/*
 * Program entry. It answers --help and --version without a GUI, then builds the application, the
 * context over the data folder with a message-box prompter and the system clock, and the command
 * registry, and hands control to StartupSequence. The event loop ends when the sequence emits
 * finished. Session-manager commit requests and termination signals are sent to the main window so
 * that open windows save their work first.
 */
#include "app/command_registrations.h"
#include "app/main_unt.h"
#include "app/message_box_prompter.h"
#include "app/startup_sequence.h"
#include "ui/window_registry.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/failure_log.h"
#include "data/installation.h"
#include "platform/program_info.h"
#include "platform/reminder_program.h"
#include "platform/single_instance.h"
#include "platform/termination_signal.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char* argv[])
{
    // These options are answered before any QApplication exists, so they work without a display.
    if (const auto answered = velkin::answerInfoOption(
            argc, argv, QStringLiteral("velkin"),
            QStringLiteral("用法：velkin [--help | --version]\n"
                           "启动Velkin家庭财务管理系统；数据位于 $VELKIN_HOME，未设置时位于 ~/.local/share/velkin。\n"
                           "命令行工具见 velkin-cli --help，详见 man velkin。")))
        return *answered;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velkin"));
    // Lets desktops match the windows to the installed menu entry.
    QGuiApplication::setDesktopFileName(velkin::desktopId());
    // The program lives on in the notification area when its windows close.
    QApplication::setQuitOnLastWindowClosed(false);

    velkin::MessageBoxPrompter prompter;
    velkin::SystemClock clock;
    velkin::AppContext ctx(velkin::defaultAppDir(), prompter, clock);
    velkin::setProcessFailureLog(velkin::failureLogPathIn(ctx.appDir()));
    ctx.setManualEntryHook(velkin::stopReminderProgram);

    velkin::WindowRegistry registry;
    velkin::registerAllCommands(registry);

    velkin::StartupSequence startup(ctx, registry);
    QObject::connect(&startup, &velkin::StartupSequence::finished, &app, &QCoreApplication::exit);
    // When start() returns false, the program exits with 0 before entering the event loop.
    if (!startup.start(velkin::SingleInstance::lockPathFor(ctx.appDir(), QStringLiteral("velkin"))))
        return 0;

    // Logging out or a termination signal never drops unsaved work: the
    // windows save it (asking when the session lets the program ask).
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&startup](QSessionManager& manager) {
        velkin::Tmain_frm* window = startup.mainWindow();
        // When interaction is not allowed, the windows save without asking. cancel() refuses the
        // logout if a window kept unsaved work, and release() lets other applications ask in turn.
        const bool mayAsk = manager.allowsInteraction();
        if (window && !window->closeWindowsForSessionEnd(mayAsk))
            manager.cancel();
        if (mayAsk)
            manager.release();
    });
    velkin::TerminationSignal termination;
    QObject::connect(&termination, &velkin::TerminationSignal::received, &app, [&startup] {
        // Before the main window exists there is no window work to save, so the loop exits at
        // once.
        if (velkin::Tmain_frm* window = startup.mainWindow())
            window->endSession();
        else
            QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
