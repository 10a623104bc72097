/*
 * Exercises the main window shell over a registry of recording commands. build() makes a fresh
 * test context at a chosen clock time and registers three MDI children, created as FakeChild
 * labels. It also registers dialog and action hooks that only append their id to `ran`, and then
 * constructs Tmain_frm. Tests drive the window through runCommand, the tray, hot-key and lock
 * entry points. They read back the counters the lambdas share, usage rows in t_item_hit, settings
 * and AppState flags. Modal password and hint windows are answered in advance with whenModal,
 * because the calls that open them block.
 */
#include "app/command_bars.h"
#include "app/command_table.h"
#include "app/hotkey_hit_unt.h"
#include "app/main_unt.h"
#include "app/password_unt.h"
#include "ui/shell_services.h"
#include "ui/window_registry.h"
#include "data/app_context.h"
#include "support/modal_helper.h"
#include "support/test_context.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace velkin;
using velkin::test::whenModal;

namespace {

// A child window that notes when it is asked to close; while `keepOpen`
// it stays, as a window with unsaved work whose save question was
// cancelled does. It notes whether it was told to save without asking.
class FakeChild final : public QLabel {
public:
    // The pointers lead to fields of MainWindowTest, which live as long as the test object, so
    // they outlive every child created in a test.
    FakeChild(int* closings, const bool* keepOpen, AppContext& ctx, QList<bool>* savedWithoutAsking)
        : QLabel(QStringLiteral("child")), closings_(closings), keepOpen_(keepOpen), ctx_(ctx),
          savedWithoutAsking_(savedWithoutAsking)
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The count rises on every close request, including refused ones, so tests can count
        // attempts.
        ++*closings_;
        *savedWithoutAsking_ << ctx_.state().savingWithoutAsking;
        if (*keepOpen_) {
            // Ignoring the event keeps the window open, so the shell's close sequence sees the
            // refusal.
            event->ignore();
            return;
        }
        QLabel::closeEvent(event);
    }

private:
    int* closings_;
    const bool* keepOpen_;
    AppContext& ctx_;
    QList<bool>* savedWithoutAsking_;
};

// The password that the lock and restore tests type as the right one.
const QString kPassword = QStringLiteral("907318");

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<WindowRegistry> registry;
    std::unique_ptr<Tmain_frm> main;
    // These are shared with the registry lambdas, which capture `this`. build() zeroes them for
    // every fresh window.
    int created = 0, inits = 0, reactivations = 0, closings = 0;
    bool keepOpen = false;
    QList<bool> savedWithoutAsking;
    QStringList ran;

    // The default time is not the first of a month, so runPostLogin skips the monthly posting
    // analysis unless a test passes a first-day time.
    void build(QDateTime now = QDateTime(QDate(2026, 12, 13), QTime(10, 0)))
    {
        // Teardown runs window first, then registry, then context, because the window was built
        // from both of the others.
        main.reset();
        registry.reset();
        t.reset();
        t = std::make_unique<test::TestContext>(true, now);
        registry = std::make_unique<WindowRegistry>();
        created = inits = reactivations = closings = 0;
        keepOpen = false;
        savedWithoutAsking.clear();
        ran.clear();
        // Each create call builds a new FakeChild, so `created` counts real constructions. init
        // and reactivate only count calls.
        const auto child = [this](const QString& title) {
            ChildWindowSpec spec;
            spec.create = [this, title](ShellServices&) {
                ++created;
                auto* w = new FakeChild(&closings, &keepOpen, t->ctx(), &savedWithoutAsking);
                w->setWindowTitle(title);
                return w;
            };
            spec.init = [this](QWidget*) { ++inits; };
            spec.reactivate = [this](QWidget*) { ++reactivations; };
            return spec;
        };
        registry->registerChild(action::payout, child(QStringLiteral("财务支出")));
        registry->registerChild(action::warnResult, child(QStringLiteral("家庭财务预警结果")));
        registry->registerChild(action::budget, child(QStringLiteral("财务预算")));
        for (const QString& hook : {action::firstRunSetup, action::welcome, action::configure,
                                    action::monthlyPostingAnalysis}) {
            // Dialog hooks and action hooks only log their id, so tests can compare the order in
            // which the shell ran them.
            registry->registerDialog(hook, [this, hook](ShellServices&) { ran << hook; });
        }
        for (const QString& hook : {action::startupSchedules, action::exitSchedules})
            registry->registerAction(hook, [this, hook](ShellServices&) { ran << hook; });
        // The window is built last, after every registration, so that each command's enabled state
        // reflects this registry.
        main = std::make_unique<Tmain_frm>(t->ctx(), *registry);
    }

    int childCount() const { return int(main->mdiArea()->subWindowList().size()); }
    int hits(const QString& key)
    {
        // Counts the usage rows of module '1' for one item code. Each recorded command use adds a
        // row.
        return t->db()
            .scalar(QStringLiteral("select count(*) from t_item_hit where module_cd = '1' and item_cd = :p1"),
                    {{QStringLiteral("p1"), key}})
            .toInt();
    }
    QString setting(const char* section, const char* key)
    {
        return t->settings().GetIniValue(QLatin1String(section), QLatin1String(key));
    }
    void setSetting(const char* section, const char* key, const QString& value)
    {
        t->settings().setIniValue(QLatin1String(section), QLatin1String(key), value);
    }
    void shownAndHidden()
    {
        main->show();
        main->hideToTray();
        // A failing QVERIFY here returns only from this helper, and the calling test goes on.
        QVERIFY(!t->ctx().state().mainVisible);
    }
    // Answers the password window: `password`, then confirms or (when wrong) cancels.
    void answerPassword(const QString& password, bool thenCancel)
    {
        // The handler is armed for the next modal Tpassword_frm and must be set up before the call
        // that opens it.
        whenModal<Tpassword_frm>([password, thenCancel](Tpassword_frm* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(password);
            dialog->findChild<QPushButton*>(QStringLiteral("ok_btn"))->click();
            // A wrong password leaves the dialog open. Cancel then ends its exec, so the calling
            // code can return.
            if (thenCancel && dialog->isVisible())
                dialog->findChild<QPushButton*>(QStringLiteral("cancel_btn"))->click();
        });
    }

private slots:
    void init() { build(); }
    void cleanup()
    {
        main.reset();
        registry.reset();
        t.reset();
    }

    void everyCommandIsInTheBarsAndOnlyRegisteredOnesAreEnabled()
    {
        for (const MenuEntry& entry : menuEntries()) {
            // Entries without an action id have no QAction to look up.
            if (entry.actionId.isEmpty())
                continue;
            auto* act = main->findChild<QAction*>(entry.actionId);
            QVERIFY2(act, qPrintable(entry.actionId));
            QCOMPARE(act->text(), entry.caption);
        }
        const auto enabled = [this](const QString& id) {
            return main->findChild<QAction*>(id)->isEnabled();
        };
        QVERIFY(enabled(action::payout));     // registered here
        // Only registered commands and the window's own commands are enabled. The rest exist but
        // stay disabled.
        QVERIFY(!enabled(action::income));    // arrives later
        QVERIFY(!enabled(action::transfer));  // does nothing
        QVERIFY(enabled(action::closeAll));   // the main window's own
        QVERIFY(enabled(action::skin(3)));
        QVERIFY(main->findChild<QToolButton*>(QStringLiteral("tb_exit"))->isEnabled());
        QVERIFY(!main->findChild<QToolButton*>(QStringLiteral("tb_diary"))->isEnabled());
        QCOMPARE(main->windowTitle(), QStringLiteral("Velkin家庭财务管理系统"));
    }

    void childWindowOpensOnceAndComesBackToTheFront()
    {
        main->runCommand(action::payout);
        main->runCommand(action::budget);
        // The second payout call must reactivate the existing window instead of creating one, so
        // created stays at 2.
        main->runCommand(action::payout);
        QCOMPARE(created, 2);
        QCOMPARE(childCount(), 2);
        QCOMPARE(inits, 1); // only payout says "init", and only when created
        QCOMPARE(reactivations, 1);
        QCOMPARE(main->mdiArea()->currentSubWindow()->windowTitle(), QStringLiteral("财务支出"));
        // Both the first opening and the reactivation record a hit, giving 2 for payout.
        QCOMPARE(hits(QStringLiteral("payout_frm_n")), 2);
        QCOMPARE(hits(QStringLiteral("finace_budget_frm_n")), 1);

        // Closed, it is made afresh the next time.
        main->mdiArea()->currentSubWindow()->close();
        // The MDI area's list updates only after events are processed, hence QTRY.
        QTRY_COMPARE(childCount(), 1);
        main->runCommand(action::payout);
        QCOMPARE(created, 3);
    }

    void greetingPanelShowsExactlyWhileNoChildIsOpen()
    {
        main->show();
        QVERIFY(main->greetingPanel()->isVisible());
        main->runCommand(action::payout);
        main->runCommand(action::budget);
        QVERIFY(!main->greetingPanel()->isVisible());
        main->mdiArea()->subWindowList().first()->close();
        QTRY_COMPARE(childCount(), 1);
        QVERIFY(!main->greetingPanel()->isVisible());
        main->mdiArea()->subWindowList().first()->close();
        // The greeting comes back only when the last child is gone.
        QTRY_VERIFY(main->greetingPanel()->isVisible());
    }

    void closeCommandsWithoutChildWindowSayThereIsNone()
    {
        for (const QString& id : {action::closeCurrent, action::closeAll}) {
            // Clearing the prompter makes lastText refer to this command only.
            t->prompter.clear();
            main->runCommand(id);
            QCOMPARE(t->prompter.lastText(), QStringLiteral("当前没有活动的子窗体！"));
            QCOMPARE(t->prompter.messages.last().title, QStringLiteral("系统提示"));
        }
        main->runCommand(action::payout);
        main->runCommand(action::budget);
        main->runCommand(action::closeAll);
        QTRY_COMPARE(childCount(), 0);
        // closeAll sent one close request to each open child.
        QCOMPARE(closings, 2);
    }

    void windowMenuListsTheOpenWindowsAndTiles()
    {
        main->resize(800, 600);
        main->show();
        main->runCommand(action::payout);
        main->runCommand(action::budget);
        // Emitting aboutToShow makes the Window menu rebuild its list as if the user had opened
        // it.
        emit main->commandBars()->windowMenu()->aboutToShow();
        QStringList titles;
        for (QAction* act : main->commandBars()->windowMenu()->actions())
            titles << act->text();
        // Open windows are listed as "&n title", numbered from 1 in opening order.
        QVERIFY(titles.contains(QStringLiteral("&1 财务支出")));
        QVERIFY(titles.contains(QStringLiteral("&2 财务预算")));

        main->runCommand(action::tileHorizontal);
        const QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList();
        const int width = main->mdiArea()->viewport()->width();
        // Tiling horizontally gives every child the full viewport width. Tiling vertically gives
        // every child the full height.
        QCOMPARE(windows[0]->width(), width);
        QCOMPARE(windows[1]->width(), width);
        main->runCommand(action::tileVertical);
        QCOMPARE(windows[0]->height(), main->mdiArea()->viewport()->height());
    }

    void dialogCommandsRecordTheirHit()
    {
        main->runCommand(action::configure);
        QCOMPARE(ran, QStringList{action::configure});
        QCOMPARE(hits(QStringLiteral("configure_frm_n")), 1);
        // The toolbar's settings button records no usage hit.
        main->findChild<QToolButton*>(QStringLiteral("tb_configure"))->click();
        // The hook still ran, a second time, but the hit count stays at one.
        QCOMPARE(ran.size(), 2);
        QCOMPARE(hits(QStringLiteral("configure_frm_n")), 1);
    }

    void closeButtonOnlyHidesAndTheTaskBarStillReachesIt()
    {
        main->show();
        // close() returns false because the event is refused: the window is minimised instead of
        // closed.
        QVERIFY(!main->close());
        QVERIFY(!t->ctx().state().mainVisible);
        // No notification area here: minimised, never out of reach.
        QVERIFY(main->isVisible());
        QVERIFY(main->isMinimized());
    }

    void anyModalWindowKeepsTheProgramFromHiding()
    {
        setSetting("HotKey", "showHotKey", QStringLiteral("F8"));
        setSetting("HotKey", "HotKeyHint", QStringLiteral("0"));
        t->ctx().state().isLoggedIn = true;
        main->show();
        auto* timer = main->findChild<QTimer*>(QStringLiteral("autoHide_tmr"));
        QDialog chooser(main.get()); // e.g. the column chooser: a plain modal QDialog
        bool stayedDuringDialog = false;
        whenModal<QDialog>([&](QDialog* dialog) {
            // While a modal QDialog is running, neither the hide hot key nor a firing auto-hide
            // timer may hide the window.
            main->onHideHotKey(0, 0x77);
            timer->setInterval(1);
            timer->start();
            // qWait runs the event loop, so the 1 ms timer really fires during the dialog.
            QTest::qWait(20);
            stayedDuringDialog = t->ctx().state().mainVisible;
            dialog->accept();
        });
        chooser.exec();
        QVERIFY(stayedDuringDialog);
        // Once exec returns, dialogOpen is false again, and the same hot key now hides the window.
        QVERIFY(!t->ctx().state().dialogOpen);
        main->onHideHotKey(0, 0x77);
        QVERIFY(!t->ctx().state().mainVisible);
    }

    void hidingWithTheLockAsksNothingYetLocksTheContent()
    {
        // With hideLock set, hiding locks the window but asks for nothing.
        setSetting("hideLock", "hideLock", QStringLiteral("1"));
        t->ctx().state().isLoggedIn = true;
        main->show();
        main->hideToTray();
        QTest::qWait(50);
        QVERIFY(!QApplication::activeModalWidget()); // no password asked on the way out
        QVERIFY(main->isLocked());
        QVERIFY(!main->menuBar()->isEnabled());
        QVERIFY(!main->commandBars()->toolBar()->isEnabled());
        auto* panel = main->findChild<QWidget*>(QStringLiteral("lock_pnl"));
        // The central widget is a stack. Locking switches it to the lock panel, which hides the
        // MDI area and the greeting.
        QCOMPARE(qobject_cast<QStackedWidget*>(main->centralWidget())->currentWidget(), panel);
        QVERIFY(panel->isVisibleTo(main.get()));
        QVERIFY(!main->mdiArea()->isVisibleTo(main.get()));
        QVERIFY(!main->greetingPanel()->isVisibleTo(main.get()));

        // A child window opening meanwhile does not uncover the content.
        main->openChild(action::payout, false);
        QVERIFY(panel->isVisibleTo(main.get()));
    }

    void comingBackThroughTheTaskBarAsksThePassword()
    {
        setSetting("hideLock", "hideLock", QStringLiteral("1"));
        t->ctx().state().isLoggedIn = true;
        main->show();
        main->hideToTray();
        // The answer is armed first, because the restore asks for the password. QTRY waits for the
        // unlock to finish.
        answerPassword(kPassword, false);
        main->showNormal(); // the user clicks it in the task bar
        QTRY_VERIFY(!main->isLocked());
        QVERIFY(t->ctx().state().mainVisible);
        QVERIFY(main->menuBar()->isEnabled());
        QVERIFY(main->greetingPanel()->isVisibleTo(main.get()));
    }

    void aWindowLeftOnScreenStaysLockedUntilThePasswordIsGiven()
    {
        // Under a window manager that does not minimise the window stays
        // where it was: its content is still out of use.
        setSetting("hideLock", "hideLock", QStringLiteral("1"));
        t->ctx().state().isLoggedIn = true;
        main->show();
        main->runCommand(action::payout);
        main->hideToTray();
        auto* unlock = main->findChild<QPushButton*>(QStringLiteral("unlock_btn"));
        // A wrong password, then cancel: the unlock click returns with an error message and leaves
        // everything locked.
        answerPassword(QStringLiteral("wrong"), true);
        unlock->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("密码错误，请重新输入"));
        QVERIFY(main->isLocked());
        QVERIFY(!main->mdiArea()->isVisibleTo(main.get()));

        answerPassword(kPassword, false);
        unlock->click();
        QVERIFY(!main->isLocked());
        QVERIFY(main->mdiArea()->isVisibleTo(main.get()));
    }

    void exitAsksFirstThenClosesChildrenAndRunsTheExitSchedules()
    {
        QSignalSpy terminated(main.get(), &Tmain_frm::terminateRequested);
        main->runCommand(action::payout);
        // The prompter's queued answer refuses the exit question.
        t->prompter.answers = {false};
        // On a refusal exitSystem returns false and closes nothing, so no child sees a close and
        // no termination is requested.
        QVERIFY(!main->exitSystem());
        QCOMPARE(t->prompter.lastText(), QStringLiteral("你确定要退出系统吗？"));
        QCOMPARE(closings, 0);
        QCOMPARE(terminated.size(), 0);

        t->prompter.answers = {true};
        // After a yes, the child is closed first, then only the exit-schedules action runs, then
        // termination is requested once.
        main->runCommand(action::exitSystem);
        QCOMPARE(closings, 1);
        QCOMPARE(ran, QStringList{action::exitSchedules});
        QCOMPARE(terminated.size(), 1);
    }

    // A window that keeps unsaved work open keeps the program running, on
    // exit as when the session ends; a termination signal has the windows
    // save without asking.
    void aWindowKeepingUnsavedWorkKeepsTheProgramRunning()
    {
        QSignalSpy terminated(main.get(), &Tmain_frm::terminateRequested);
        main->runCommand(action::payout);
        keepOpen = true;
        t->prompter.answers = {true};
        // The question is answered yes, but the child refuses to close, so the exit stops.
        QVERIFY(!main->exitSystem());
        QCOMPARE(childCount(), 1);
        QVERIFY(!main->closeWindowsForSessionEnd(true));
        QVERIFY(!main->endSession());
        QCOMPARE(terminated.size(), 0);
        QVERIFY(ran.isEmpty());
        // There is one record per close attempt. Only the attempt made through endSession ran with
        // savingWithoutAsking set.
        QCOMPARE(savedWithoutAsking, (QList<bool>{false, false, true}));
        // The flag is cleared again after the refused attempt.
        QVERIFY(!t->ctx().state().savingWithoutAsking);

        keepOpen = false;
        QVERIFY(main->endSession());
        QCOMPARE(childCount(), 0);
        QCOMPARE(savedWithoutAsking.last(), true);
        QCOMPARE(ran, QStringList{action::exitSchedules});
        QCOMPARE(terminated.size(), 1);
    }

    void lockedRestoreAsksForThePassword()
    {
        setSetting("hideLock", "hideLock", QStringLiteral("1"));
        shownAndHidden();
        answerPassword(QStringLiteral("wrong"), true);
        // A wrong password keeps the window hidden.
        main->restoreFromTray();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("密码错误，请重新输入"));
        QVERIFY(!t->ctx().state().mainVisible);

        answerPassword(kPassword, false);
        main->restoreFromTray();
        QVERIFY(t->ctx().state().mainVisible);
        // A successful restore shows the window un-minimised, and no settings hook runs.
        QVERIFY(main->isVisible() && !main->isMinimized());
        QVERIFY(ran.isEmpty()); // no settings
    }

    void lockedSettingsOpensTheSettingsAfterUnlockOnly()
    {
        setSetting("hideLock", "hideLock", QStringLiteral("1"));
        shownAndHidden();
        answerPassword(kPassword, false);
        // A locked settingsFromTray asks for the password first and runs configure only after the
        // unlock.
        main->settingsFromTray();
        QVERIFY(t->ctx().state().mainVisible);
        QCOMPARE(ran, QStringList{action::configure});

        main->hideToTray();
        answerPassword(kPassword, false);
        // A later restore must not run the settings again.
        main->restoreFromTray();
        QVERIFY(t->ctx().state().mainVisible);
        QCOMPARE(ran.size(), 1);
    }

    void restoreWithoutLockOrWhileShownAsksNothing()
    {
        setSetting("hideLock", "hideLock", QStringLiteral("0"));
        shownAndHidden();
        main->restoreFromTray();
        QVERIFY(t->ctx().state().mainVisible);
        QVERIFY(!main->isMinimized());

        setSetting("hideLock", "hideLock", QStringLiteral("1"));
        // The window is already shown, so settingsFromTray neither asks for a password nor opens
        // the settings.
        main->settingsFromTray(); // already shown: no password, no settings
        QVERIFY(t->prompter.messages.isEmpty());
        QVERIFY(ran.isEmpty());
    }

    void autoHideArmsOnlyWhenItMayHide()
    {
        // An ActivationChange event sent directly models the window losing focus, which is when
        // auto-hide may arm.
        QEvent deactivated(QEvent::ActivationChange);
        const struct {
            const char* minutes;
            bool dialog;
            bool armed;
        } cases[] = {{"10", false, true}, {"10", true, false}, {"0", false, false}};
        for (const auto& c : cases) {
            setSetting("hideMinute", "hideMinute", QLatin1String(c.minutes));
            main->reloadAutoHideInterval();
            t->ctx().state().dialogOpen = c.dialog;
            QCoreApplication::sendEvent(main.get(), &deactivated);
            QCOMPARE(main->autoHideArmed(), c.armed);
        }
        // Fixes the interval computed for a very large minute setting.
        setSetting("hideMinute", "hideMinute", QStringLiteral("99999"));
        main->reloadAutoHideInterval();
        QCOMPARE(main->autoHideInterval(), 1704972704);
    }

    void autoHideHidesWhenItFiresUnlessADialogOpened()
    {
        main->show();
        auto* timer = main->findChild<QTimer*>(QStringLiteral("autoHide_tmr"));
        timer->setInterval(1);
        // The timer fires while dialogOpen is set, and the window has to stay visible.
        t->ctx().state().dialogOpen = true;
        timer->start();
        QTest::qWait(30);
        QVERIFY(t->ctx().state().mainVisible);

        t->ctx().state().dialogOpen = false;
        timer->start();
        QTRY_VERIFY(!t->ctx().state().mainVisible);
    }

    void hotKeyHidesOnlyWhenAllowedAndStillTheSettingsKey()
    {
        setSetting("HotKey", "showHotKey", QStringLiteral("F8"));
        setSetting("HotKey", "HotKeyHint", QStringLiteral("0"));
        main->show();
        AppState& state = t->ctx().state();

        state.dialogOpen = true;
        main->onHideHotKey(0, 0x77);
        QVERIFY(state.mainVisible);
        state.dialogOpen = false;

        // A key that does not match the configured hot key is ignored.
        main->onHideHotKey(2, 0x48); // a key the settings no longer name
        QVERIFY(state.mainVisible);

        main->onHideHotKey(0, 0x77);
        QVERIFY(!state.mainVisible);
        // A second press while hidden does not show the window again.
        main->onHideHotKey(0, 0x77); // already hidden: nothing happens
        QVERIFY(!state.mainVisible);
    }

    void hotKeyShowsItsHintWhenAsked()
    {
        setSetting("HotKey", "showHotKey", QStringLiteral("F8"));
        setSetting("HotKey", "HotKeyHint", QStringLiteral("1"));
        main->show();
        // With HotKeyHint set, the first hide shows the hint. Ticking its box and confirming
        // writes the setting back to "0".
        whenModal<Thotkey_hit_frm>([](Thotkey_hit_frm* hint) {
            hint->findChild<QCheckBox*>(QStringLiteral("hint_chk"))->setChecked(true);
            hint->findChild<QPushButton*>(QStringLiteral("ok_btn"))->click();
        });
        main->onHideHotKey(0, 0x77);
        QVERIFY(!t->ctx().state().mainVisible);
        QCOMPARE(setting("HotKey", "HotKeyHint"), QStringLiteral("0"));
    }

    void loginOpensTheStartWindowThenThePostLoginSteps()
    {
        setSetting("login", "isFirstLogin", QStringLiteral("1"));
        setSetting("welcome", "isWelcome", QStringLiteral("1"));
        // completeLogin shows the window maximised and opens the default start window, the warning
        // result. It runs the startup schedules at once.
        main->completeLogin();
        QVERIFY(main->isVisible());
        QVERIFY(main->windowState() & Qt::WindowMaximized);
        QCOMPARE(childCount(), 1); // 财务预警结果界面
        QCOMPARE(hits(QStringLiteral("warn_result_frm_n")), 1);
        QCOMPARE(ran, QStringList{action::startupSchedules});

        // First-run setup and welcome come later, from the event loop, in that order. Afterwards
        // the first-login flag is "0".
        QTRY_COMPARE(ran.size(), 3);
        QCOMPARE(ran, (QStringList{action::startupSchedules, action::firstRunSetup,
                                   action::welcome}));
        QCOMPARE(setting("login", "isFirstLogin"), QStringLiteral("0"));
    }

    void mainScreenAsStartWindowOpensNothing()
    {
        // When the start window setting names the main screen, no child opens.
        setSetting("frmWhenStart", "frmWhenStart", QStringLiteral("系统主界面"));
        setSetting("login", "isFirstLogin", QStringLiteral("0"));
        setSetting("welcome", "isWelcome", QStringLiteral("0"));
        main->completeLogin();
        // The wait lets any later steps run. None is expected besides the startup schedules.
        QTest::qWait(20);
        QCOMPARE(childCount(), 0);
        QVERIFY(main->greetingPanel()->isVisible());
        QCOMPARE(ran, QStringList{action::startupSchedules});
    }

    void firstDayOfTheMonthRunsThePostingAnalysis()
    {
        // Rebuilt with a first-of-month clock, runPostLogin runs only the monthly posting
        // analysis. With the default time, nothing runs.
        build(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        setSetting("login", "isFirstLogin", QStringLiteral("0"));
        setSetting("welcome", "isWelcome", QStringLiteral("0"));
        main->runPostLogin();
        QCOMPARE(ran, QStringList{action::monthlyPostingAnalysis});

        build();
        setSetting("login", "isFirstLogin", QStringLiteral("0"));
        setSetting("welcome", "isWelcome", QStringLiteral("0"));
        main->runPostLogin();
        QVERIFY(ran.isEmpty());
    }

    void choosingALookAppliesAndRemembersIt()
    {
        main->runCommand(action::skin(7));
        // The skin index is saved, its stylesheet is applied to the application, and only its menu
        // action is checked.
        QCOMPARE(setting("vclSkins", "skinIndex"), QStringLiteral("7"));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#3A4047")));
        QVERIFY(main->findChild<QAction*>(action::skin(7))->isChecked());
        QVERIFY(!main->findChild<QAction*>(action::skin(4))->isChecked());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
