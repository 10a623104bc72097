/*
 * Registers the schedule commands with the window registry. At startup it catches up the 'JH_01'
 * posting schedules with a progress dialog, and on a month's first day it then offers the repeat
 * analysis. Another command opens that analysis on demand, and on exit the 'JH_02' backup
 * schedules run.
 */
#include "schedules/registrations.h"

#include "data/app_context.h"
#include "schedules/autoer_result_unt.h"
#include "schedules/posting_run.h"
#include "ui/command_ids.h"
#include "ui/shell_services.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QProgressDialog>

#include <memory>

namespace velkin {

void registerScheduleCommands(WindowRegistry& registry)
{
    registry.registerAction(action::startupSchedules, [](ShellServices& shell) {
        // A long catch-up (days away from the program) shows that it works.
        std::unique_ptr<QProgressDialog> progress;
        AutoInsertFinace(shell.context(), QStringLiteral("JH_01"), [&](int postings) {
            // The dialog is created only on the first progress call, so a short run shows nothing.
            // The 0 to 0 range makes it a busy indicator, and the empty button text leaves it
            // without a cancel button.
            if (!progress) {
                progress = std::make_unique<QProgressDialog>(QStringLiteral("正在自动记账，请稍候……"), QString(), 0, 0,
                                                             shell.mainWindow());
                progress->setWindowModality(Qt::WindowModal);
                progress->setMinimumDuration(0);
                progress->show();
            }
            progress->setLabelText(QStringLiteral("正在自动记账，已入账%1笔，请稍候……").arg(postings));
            // Lets the dialog repaint during posting while user input stays blocked.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Closes the dialog before the analysis window can open.
        progress.reset();
        // On the first of a month, last month's repeats are offered as schedules.
        if (shell.context().clock().today().day() == 1) {
            Tautoer_result_frm analysis(shell, shell.mainWindow());
            // The analysis window is shown only when analyse() returns true.
            if (analysis.analyse())
                analysis.exec();
        }
    });
    registry.registerDialog(action::autoerResult, [](ShellServices& shell) {
        Tautoer_result_frm analysis(shell, shell.mainWindow());
        analysis.exec();
    });
    registry.registerAction(action::exitSchedules,
                            [](ShellServices& shell) { AutoInsertFinace(shell.context(), QStringLiteral("JH_02")); });
}

} // namespace velkin
