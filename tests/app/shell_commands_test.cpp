/*
 * Runs the registered command for action::shortcutProgramMenu with XDG_DATA_HOME pointed at a
 * plain file, so the applications folder under it cannot be created. It checks that the prompter
 * reports the failure and names that folder.
 */
#include "app/shell_commands.h"
#include "support/fake_shell.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "ui/window_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velkin;

class ShellCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void aLauncherThatCannotBeWrittenIsReported()
    {
        test::TestContext t;
        test::FakeShell shell(t.ctx());
        WindowRegistry registry;
        // Fills the registry so that find() returns the command, which then runs against the fake
        // shell.
        registerShellCommands(registry);

        // The applications folder would have to live under a plain file.
        QTemporaryDir home;
        const QString blocker = home.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The old value is saved and put back after the run, so later code in the process sees the
        // original data home.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", blocker.toLocal8Bit());
        registry.find(action::shortcutProgramMenu)->run(shell);
        qputenv("XDG_DATA_HOME", saved);

        QCOMPARE(t.prompter.lastText(),
                 QStringLiteral("无法在%1/applications中创建快捷方式，请检查该文件夹是否可以写入。").arg(blocker));
    }
};

QTEST_MAIN(ShellCommandsTest)
#include "shell_commands_test.moc"
