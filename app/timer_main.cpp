#include "app/app_icon.h"
#include "app/reminder_schedule.h"
#include "data/ini_file.h"
#include "data/installation.h"
#include "platform/program_info.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

// The bookkeeping reminder: while [clockInTime] clockInTime is "1" it sits in
// the notification area and reminds the user to record the day's entries.
// Velkin ends it as soon as an entry has been recorded by hand.
int main(int argc, char* argv[])
{
    if (const auto answered = velkin::answerInfoOption(
            argc, argv, QStringLiteral("velkin-timer"),
            QStringLiteral("用法：velkin-timer [--help | --version]\n"
                           "Velkin的记帐提醒，由Velkin家庭财务管理系统在登录后启动。")))
        return *answered;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velkin-timer"));
    QApplication::setQuitOnLastWindowClosed(false);

    // One reminder per data home. It reads only the settings, never the
    // book, so it does not hold the book's lock (a restore need not wait
    // for it).
    velkin::SingleInstance instance(
        velkin::SingleInstance::lockPathFor(velkin::defaultAppDir(), QStringLiteral("velkin-timer")));
    if (!instance.acquire())
        return 0;

    const velkin::IniFile settings(velkin::defaultAppDir() + QStringLiteral("init1.ini"), nullptr);
    const auto reminderSetting = [&settings] {
        return settings.GetIniValue(QStringLiteral("clockInTime"), QStringLiteral("clockInTime"));
    };
    velkin::ReminderSchedule schedule(QDateTime::currentDateTime());

    QSystemTrayIcon tray(velkin::appIcon());
    tray.setToolTip(QStringLiteral("Velkin记帐提醒"));
    QMenu menu;
    menu.addAction(QStringLiteral("今天不再提醒"), &app, &QCoreApplication::quit);
    tray.setContextMenu(&menu);

    const auto remind = [&] {
        const QDateTime now = QDateTime::currentDateTime();
        tray.setVisible(velkin::ReminderSchedule::enabled(reminderSetting()));
        if (!schedule.due(reminderSetting(), now))
            return;
        schedule.reminded(now);
        tray.showMessage(QStringLiteral("记帐提醒"),
                         QStringLiteral("今天的收支还没有记录哦！请打开Velkin家庭财务管理系统，"
                                        "把今天的每一笔收入和支出记下来。"),
                         QSystemTrayIcon::Information, 15000);
    };
    QTimer ticker;
    ticker.setInterval(60 * 1000);
    QObject::connect(&ticker, &QTimer::timeout, remind);
    ticker.start();
    remind();
    return QApplication::exec();
}
