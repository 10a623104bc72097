/*
 * Drives the whole start-up through StartupSequence in a Qt Test class, one slot per scenario,
 * each with its own test context and window registry. A sequence is started with a lock path and
 * then shows either the login window or, when the lock is held, a refusal message. The slots check
 * what a first start installs and shows, how a second copy is refused, how empty settings and a
 * broken database are handled, and how logging in or cancelling moves control on to the main
 * window or to the finished signal.
 */
#include "app/command_table.h"
#include "app/login_unt.h"
#include "app/main_unt.h"
#include "app/startup_sequence.h"
#include "ui/window_registry.h"
#include "data/app_context.h"
#include "data/clock.h"
#include "data/colour_text.h"
#include "data/prompter.h"
#include "platform/single_instance.h"
#include "support/test_context.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace velkin;

class StartupSequenceTest : public QObject {
    Q_OBJECT

private:
    // The folder lives as long as the test object, so every slot uses the same lock file path.
    QTemporaryDir lockDir;
    QString lockPath() const { return lockDir.filePath(QStringLiteral("velkin.lock")); }

    // A fresh data folder, nothing installed: the start-up installs it.
    static std::unique_ptr<test::TestContext> freshContext()
    {
        auto t = std::make_unique<test::TestContext>(false);
        // Resets the application state to a default AppState so nothing set while the test context
        // was built reaches the start-up.
        t->ctx().state() = AppState();
        return t;
    }

private slots:
    void firstStartInstallsAndShowsTheLoginWindow()
    {
        auto t = freshContext();
        WindowRegistry registry;
        StartupSequence startup(t->ctx(), registry);
        // start returns true when it got the lock and went on to show the login window.
        QVERIFY(startup.start(lockPath()));
        QVERIFY(startup.loginWindow()->isVisible());
        QVERIFY(!startup.mainWindow()->isVisible());
        QVERIFY(t->db().isOpen());
        // The install wrote a warning mode that warnModuleName turns into this mixed-mode name, as
        // the start-up state tests show for "-1".
        QCOMPARE(t->ctx().state().warnModuleName, QStringLiteral("混合模式预警"));
        // The first-login message came before the login window.
        QVERIFY(t->prompter.lastText().startsWith(QStringLiteral("欢迎您第一次登录本系统")));
        // Offscreen there is no X11 display to grab the hide key on.
        QCOMPARE(t->ctx().state().hotKeyId, 0);
        // Qt's own widgets speak Chinese whatever the session's locale.
        QCOMPARE(QLocale().language(), QLocale::Chinese);
        // A freshly made QDateEdit takes the default locale, so a Chinese month name here shows
        // the locale was set for the whole process.
        QCOMPARE(QDateEdit().locale().monthName(3), QStringLiteral("三月"));
    }

    void secondCopyIsRefusedAndTheFirstGoesOn()
    {
        auto first = freshContext();
        WindowRegistry registry;
        // The first sequence stays alive while the second tries the same lock path in the same
        // registry.
        StartupSequence running(first->ctx(), registry);
        QVERIFY(running.start(lockPath()));

        auto second = freshContext();
        StartupSequence again(second->ctx(), registry);
        QVERIFY(!again.start(lockPath()));
        // A refused start shows exactly one message and builds no login window at all.
        QCOMPARE(second->prompter.messages.size(), 1);
        QCOMPARE(second->prompter.messages.first().title, QStringLiteral("提示"));
        QCOMPARE(second->prompter.lastText(), QStringLiteral("当前程序已经运行，不可多次运行!"));
        QVERIFY(again.loginWindow() == nullptr);
        QVERIFY(running.loginWindow()->isVisible());
    }

    void theSecondCopysMessageHasChineseButtons()
    {
        // Records the caption Qt gives a message box's OK button at the
        // moment the message is shown.
        class ButtonCaptionPrompter final : public Prompter {
        public:
            void information(const QString&, const QString&) override { note(); }
            void warning(const QString&, const QString&) override { note(); }
            void error(const QString&, const QString&) override { note(); }
            // The comma operator records the caption first and then answers false.
            bool question(const QString&, const QString&) override { return note(), false; }
            QString okCaption;

        private:
            // Translating at call time captures whichever Qt translation is installed when the
            // refusal is shown.
            void note() { okCaption = QCoreApplication::translate("QPlatformTheme", "OK"); }
        };

        // Holding the lock directly means the refused sequence below is the only thing that could
        // have installed the translation.
        SingleInstance holder(lockPath());
        QVERIFY(holder.acquire());
        QTemporaryDir home;
        ButtonCaptionPrompter prompter;
        FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        AppContext ctx(home.path() + QLatin1Char('/'), prompter, clock);
        WindowRegistry registry;
        StartupSequence again(ctx, registry);
        QVERIFY(!again.start(lockPath()));
        // The "OK" caption of the QPlatformTheme context reads 确定 only when Qt's Chinese
        // translation was loaded before the message.
        QCOMPARE(prompter.okCaption, QStringLiteral("确定"));
    }

    void emptySettingsFileStillStarts()
    {
        auto t = freshContext();
        QDir(t->appDir()).mkpath(QStringLiteral("."));
        // Opening for writing creates a zero-length settings file; the temporary QFile closes at
        // the end of the statement.
        QFile(t->settings().path()).open(QIODevice::WriteOnly);
        WindowRegistry registry;
        StartupSequence startup(t->ctx(), registry);
        QVERIFY(startup.start(lockPath()));
        QCOMPARE(startup.mainWindow()->autoHideInterval(), 1704972704);
        // The skin action for index 4 is checked, matching the index savedSkinIndex falls back to
        // without a value.
        QVERIFY(startup.mainWindow()->findChild<QAction*>(action::skin(4))->isChecked());
        QCOMPARE(t->ctx().state().gridColor, gridBackgroundColour(QStringLiteral("clWindow")));
        QCOMPARE(t->ctx().state().excelFileDir, t->appDir() + QStringLiteral("exportDate/"));
        QVERIFY(startup.loginWindow()->isVisible());
    }

    void unreadableDatabaseIsReportedAndTheLoginStillShows()
    {
        auto t = freshContext();
        QDir(t->appDir()).mkpath(QStringLiteral("database"));
        QFile broken(t->ctx().databasePath());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file exists and has content but is not a database, so opening it fails, is reported,
        // and the start still returns true.
        broken.write("this is not a database, just some text that is long enough to be checked");
        broken.close();
        WindowRegistry registry;
        StartupSequence startup(t->ctx(), registry);
        QVERIFY(startup.start(lockPath()));
        QVERIFY(t->prompter.texts().contains(QStringLiteral("数据库连接异常阿")));
        QVERIFY(startup.loginWindow()->isVisible());
    }

    void loginHandsOverToTheMainWindowAndCancelEndsTheRun()
    {
        {
            auto t = freshContext();
            WindowRegistry registry;
            StartupSequence startup(t->ctx(), registry);
            QVERIFY(startup.start(lockPath()));
            // Widgets are found by object name, so renaming pwd_edt or login_btn in the login form
            // breaks this test.
            startup.loginWindow()->findChild<QLineEdit*>(QStringLiteral("pwd_edt"))->setText(QStringLiteral("907318"));
            startup.loginWindow()->findChild<QPushButton*>(QStringLiteral("login_btn"))->click();
            QVERIFY(startup.mainWindow()->isVisible());
            QVERIFY(startup.mainWindow()->windowState() & Qt::WindowMaximized);
            QVERIFY(t->ctx().state().isLoggedIn);
        }
        auto t = freshContext();
        WindowRegistry registry;
        StartupSequence startup(t->ctx(), registry);
        // The spy is attached before start so an emission triggered during the run is counted.
        QSignalSpy finished(&startup, &StartupSequence::finished);
        QVERIFY(startup.start(lockPath()));
        startup.loginWindow()->reject();
        // Rejecting the login dialog emits finished exactly once.
        QCOMPARE(finished.size(), 1);
    }
};

// The moc include is needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(StartupSequenceTest)
#include "startup_sequence_test.moc"
