/*
 * The main window. Its stacked centre shows the greeting panel, the MDI area of child windows or
 * the lock panel, alongside the command bars, a status-bar clock and feedback link, a tray icon
 * and an auto-hide timer. Commands go through execute(), which runs frame commands itself and
 * otherwise uses the WindowRegistry to open or reactivate a child window or to run a dialog or
 * action. completeLogin() starts the session; hideToTray, lock, showPasswordDialog and cameBack
 * handle leaving and returning; leave() closes every child and emits terminateRequested.
 * mainVisible, isLoggedIn, the login account and hotKeyId are kept in the shared AppState.
 */
#include "app/main_unt.h"

#include "app/accounts.h"
#include "app/apply_skin.h"
#include "app/command_bars.h"
#include "app/command_table.h"
#include "app/greeting_panel.h"
#include "app/grid_colour.h"
#include "app/hiding_rules.h"
#include "app/hotkey_hit_unt.h"
#include "app/lock_panel.h"
#include "app/password_unt.h"
#include "app/skins.h"
#include "app/tray_icon.h"
#include "app/web_links.h"
#include "app/window_tiling.h"
#include "data/app_context.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "data/item_hit.h"
#include "data/prompter.h"
#include "platform/hot_key_text.h"
#include "platform/reminder_program.h"
#include "platform/x11_hot_key.h"
#include "ui/modal_window_tracker.h"
#include "ui/one_modal_at_a_time.h"
#include "ui/open_link.h"
#include "ui/stale_hover_reset.h"
#include "ui/window_registry.h"

#include <algorithm>

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QStackedWidget>
#include <QStatusBar>

namespace velkin {

namespace {

// The module key under which SetItemHit counts menu command hits.
const QString kMenuModule = QStringLiteral("1");
const QString kNoChildMessage = QStringLiteral("当前没有活动的子窗体！");

} // namespace

Tmain_frm::Tmain_frm(AppContext& ctx, const WindowRegistry& registry, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), registry_(registry)
{
    setObjectName(QStringLiteral("Tmain_frm"));
    setWindowTitle(QStringLiteral("Velkin家庭财务管理系统"));
    resize(1024, 700);

    bars_ = new CommandBars(this);
    connect(bars_, &CommandBars::triggered, this, &Tmain_frm::execute);
    // A command is enabled only when isAvailable knows it: a frame command, a registered window or
    // a skin.
    bars_->updateAvailability([this](const QString& id) { return isAvailable(id); });
    connect(bars_->windowMenu(), &QMenu::aboutToShow, this, &Tmain_frm::updateWindowMenu);

    centre_ = new QStackedWidget(this);
    // The greeting's closing sentence depends on whether a tray icon is available at construction
    // time.
    Panel1 = new GreetingPanel(ctx_.prompter(), webPage(ctx_, WebPage::Project), TrayIcon::available(), centre_);
    mdi_ = new QMdiArea(centre_);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Activation changes also when the last child window closes.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &Tmain_frm::updateGreeting);
    lockPanel_ = new LockPanel(centre_);
    connect(lockPanel_, &LockPanel::unlockRequested, this, [this] { showPasswordDialog(false); });
    centre_->addWidget(Panel1);
    centre_->addWidget(mdi_);
    centre_->addWidget(lockPanel_);
    // The greeting shows first; from then on updateGreeting switches between it and the MDI area.
    centre_->setCurrentWidget(Panel1);
    setCentralWidget(centre_);

    buildStatusBar();
    modalWindows_ = new ModalWindowTracker(ctx_.state(), this);
    new StaleHoverReset(this);

    tray_ = new TrayIcon(this);
    connect(tray_, &TrayIcon::restoreRequested, this, &Tmain_frm::restoreFromTray);
    connect(tray_, &TrayIcon::settingsRequested, this, &Tmain_frm::settingsFromTray);
    connect(tray_, &TrayIcon::exitRequested, this, &Tmain_frm::exitSystem);

    autoHide_ = new QTimer(this);
    autoHide_->setObjectName(QStringLiteral("autoHide_tmr"));
    // Single-shot: changeEvent starts it again on every deactivation, so it measures the time
    // since the window last lost activation.
    autoHide_->setSingleShot(true);
    connect(autoHide_, &QTimer::timeout, this, &Tmain_frm::autoHideElapsed);
    // The interval comes from the settings; 0 leaves the timer stopped.
    reloadAutoHideInterval();
}

Tmain_frm::~Tmain_frm()
{
    // Qt deletes the child windows after this destructor has run: they must
    // not call back into it, including closed ones still waiting for deletion.
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : mdi_->findChildren<QMdiSubWindow*>())
        disconnect(sub, nullptr, this, nullptr);
}

QString Tmain_frm::setting(const char* section, const char* key) const
{
    return ctx_.settings().GetIniValue(QLatin1String(section), QLatin1String(key));
}

QWidget* Tmain_frm::greetingPanel() const
{
    return Panel1;
}

void Tmain_frm::buildStatusBar()
{
    clock_ = new QLabel(this);
    clock_->setObjectName(QStringLiteral("clock_lbl"));
    feedback_ = new QLabel(this);
    feedback_->setObjectName(QStringLiteral("feedback_lbl"));
    connect(feedback_, &QLabel::linkActivated, this,
            [this](const QString& link) { openLink(ctx_.prompter(), QUrl(link)); });
    // An invalid colour writes the link without a style; useLook later passes in the skin's
    // colour.
    setFeedbackLink(QColor());
    statusBar()->addWidget(clock_);
    statusBar()->addWidget(feedback_, 1);
    updateClock();
    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("clock_tmr"));
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, &Tmain_frm::updateClock);
    clockTimer_->start();
}

void Tmain_frm::updateClock()
{
    clock_->setText(QStringLiteral("当前系统时间：")
                    + ctx_.clock().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

// ---- Commands -------------------------------------------------------------

bool Tmain_frm::isAvailable(const QString& actionId) const
{
    static const QStringList frameCommands = {action::closeCurrent, action::closeAll,
                                              action::exitSystem,  action::cascade,
                                              action::tileHorizontal, action::tileVertical};
    if (frameCommands.contains(actionId) || registry_.contains(actionId))
        return true;
    // Skin commands are available for numbers 0 through kSkinCount - 1.
    for (int n = 0; n < kSkinCount; ++n) {
        if (actionId == action::skin(n))
            return true;
    }
    return false;
}

void Tmain_frm::runCommand(const QString& actionId)
{
    // Counts a hit. The internal calls to execute, as in runPostLogin, pass false and leave the
    // count unchanged.
    execute(actionId, true);
}

bool Tmain_frm::runFrameCommand(const QString& actionId)
{
    // Frame commands are handled here and never reach the registry.
    if (actionId == action::closeCurrent)
        closeCurrentChild();
    else if (actionId == action::closeAll)
        closeAllChildren();
    else if (actionId == action::exitSystem)
        exitSystem();
    else if (actionId == action::cascade)
        mdi_->cascadeSubWindows();
    else if (actionId == action::tileHorizontal)
        tile(Qt::Vertical);
    else if (actionId == action::tileVertical)
        tile(Qt::Horizontal);
    else if (actionId.startsWith(QLatin1String("skin_")))
        applySkin(actionId.mid(5).toInt());
    else
        return false;
    return true;
}

void Tmain_frm::execute(const QString& actionId, bool recordHit)
{
    if (runFrameCommand(actionId))
        return;
    const WindowRegistry::Entry* entry = registry_.find(actionId);
    if (!entry)
        return;
    const Command* command = findCommand(actionId);
    // A hit is counted only when a hit is asked for and the command has a hit key, and it is
    // counted before the window opens.
    if (recordHit && command && !command->hitKey.isEmpty())
        SetItemHit(ctx_, kMenuModule, command->hitKey);
    switch (entry->kind) {
    case WindowRegistry::Kind::Child:
        // withInit is false when the command table has no entry for the id.
        openChild(actionId, command && command->withInit);
        break;
    case WindowRegistry::Kind::Dialog:
    case WindowRegistry::Kind::Action:
        entry->run(*this);
        break;
    }
}

QWidget* Tmain_frm::openChild(const QString& actionId, bool withInit)
{
    const WindowRegistry::Entry* entry = registry_.find(actionId);
    if (!entry || entry->kind != WindowRegistry::Kind::Child || !entry->child.create)
        return nullptr;
    const ChildWindowSpec& spec = entry->child;

    // An already open window is restored and activated instead of creating a second one;
    // reactivate and afterOpen run on it, but init does not.
    if (QMdiSubWindow* open = openChildWindow(spec.windowKey)) {
        open->showNormal();
        mdi_->setActiveSubWindow(open);
        if (spec.reactivate)
            spec.reactivate(open->widget());
        if (spec.afterOpen)
            spec.afterOpen(open->widget());
        return open->widget();
    }

    // Drawing is paused while the form is created, added and coloured, so the window appears once
    // in its final state.
    setUpdatesEnabled(false);
    QWidget* form = spec.create(*this);
    QMdiSubWindow* sub = mdi_->addSubWindow(form);
    // Closing deletes the sub-window, and its destroyed signal then updates the greeting through
    // CloseChildForm.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    children_.insert(spec.windowKey, sub);
    connect(sub, &QObject::destroyed, this, [this, form] { CloseChildForm(form); });
    setGridDisableTag(ctx_, form);
    ShowChildForm(form);
    setUpdatesEnabled(true);
    sub->show();
    mdi_->setActiveSubWindow(sub);
    // init runs only for a new window, after it is active, and only when the caller asks for it.
    if (withInit && spec.init)
        spec.init(form);
    if (spec.afterOpen)
        spec.afterOpen(form);
    return form;
}

QMdiSubWindow* Tmain_frm::openChildWindow(const QString& windowKey) const
{
    // A closed window leaves the workspace at once but is deleted later.
    QMdiSubWindow* sub = children_.value(windowKey);
    // A key that was never opened yields nullptr from value().
    return sub && mdi_->subWindowList().contains(sub) ? sub : nullptr;
}

void Tmain_frm::updateGreeting()
{
    if (locked_)
        return; // the lock panel stays until unlocked
    // Shows the greeting when no child windows remain, otherwise the MDI area.
    centre_->setCurrentWidget(mdi_->subWindowList().isEmpty() ? static_cast<QWidget*>(Panel1) : mdi_);
}

void Tmain_frm::ShowChildForm(QWidget*)
{
    updateGreeting();
}

void Tmain_frm::CloseChildForm(QWidget*)
{
    updateGreeting();
}

void Tmain_frm::closeCurrentChild()
{
    // Falls back from the active window to the current one and then to the first, so the command
    // still works when the main window itself is not active.
    QMdiSubWindow* current = mdi_->activeSubWindow() ? mdi_->activeSubWindow() : mdi_->currentSubWindow();
    if (!current)
        current = mdi_->subWindowList().value(0);
    if (!current) {
        ctx_.prompter().information(kSystemTitle, kNoChildMessage);
        return;
    }
    current->close();
}

void Tmain_frm::closeAllChildren()
{
    if (mdi_->subWindowList().isEmpty()) {
        ctx_.prompter().information(kSystemTitle, kNoChildMessage);
        return;
    }
    mdi_->closeAllSubWindows();
}

bool Tmain_frm::closeAllWindows()
{
    mdi_->closeAllSubWindows();
    // A child that refuses to close stays listed, so false means a window is still open.
    return mdi_->subWindowList().isEmpty();
}

void Tmain_frm::setHideHotKey(X11HotKey* hotKey, int id)
{
    hotKey_ = hotKey;
    hotKeyId_ = id;
}

bool Tmain_frm::registerHideHotKey(const QString& text)
{
    if (!hotKey_)
        return false;
    hotKey_->unregisterHotKey();
    // The old grab is released first. Empty text or a failed grab leaves no hot key and stores 0
    // as hotKeyId.
    const bool grabbed = !text.isEmpty() && hotKey_->registerHotKey(hotKeyId_, text);
    ctx_.state().hotKeyId = grabbed ? hotKeyId_ : 0;
    return grabbed;
}

void Tmain_frm::bookReplaced()
{
    bool accountKept = false;
    try {
        // The session goes on only if the book is open and still has the logged-in account; a
        // database error counts as the account being gone.
        accountKept = ctx_.db().isOpen() && accountExists(ctx_, ctx_.state().loginAccountCd);
    } catch (const DbError& e) {
        logDbFailure(e);
        accountKept = false;
    }
    if (accountKept) {
        updateGreeting();
        return;
    }
    // Closes the children, clears the login fields and hides the window and tray, then emits
    // loginRequired for a new login.
    mdi_->closeAllSubWindows();
    AppState& state = ctx_.state();
    state.isLoggedIn = false;
    state.mainVisible = false;
    state.loginAccountCd.clear();
    state.loginUserName.clear();
    autoHide_->stop();
    tray_->hide();
    hide();
    emit loginRequired();
}

void Tmain_frm::tile(Qt::Orientation stacking)
{
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::StackingOrder);
    // least is the largest minimum size along the stacking direction; for example, minimum heights
    // of 120, 200 and 90 give 200 when stacking vertically. It is passed to tileRects.
    int least = 0;
    for (const QMdiSubWindow* window : windows) {
        const QSize size = window->minimumSizeHint();
        least = std::max(least, stacking == Qt::Vertical ? size.height() : size.width());
    }
    const QList<QRect> places = tileRects(mdi_->viewport()->rect(), int(windows.size()), stacking, least);
    for (int i = 0; i < windows.size(); ++i) {
        // showNormal comes first, since a maximised or minimised window would not take the new
        // geometry.
        windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
}

void Tmain_frm::updateWindowMenu()
{
    QMenu* menu = bars_->windowMenu();
    // The list actions from the last opening, including the separator, are deleted before
    // rebuilding, so repeated openings do not pile up entries.
    qDeleteAll(windowListActions_);
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    if (windows.isEmpty())
        return;
    windowListActions_ << menu->addSeparator();
    int number = 1;
    for (QMdiSubWindow* sub : windows) {
        // "&1", "&2" and so on give keyboard accelerators, and the numbering starts again at 1
        // each time.
        QAction* act = menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()));
        act->setCheckable(true);
        act->setChecked(sub == mdi_->activeSubWindow());
        connect(act, &QAction::triggered, this, [this, sub] {
            sub->showNormal();
            mdi_->setActiveSubWindow(sub);
        });
        windowListActions_ << act;
    }
}

// ---- Settings-driven values -------------------------------------------------

void Tmain_frm::reloadGridColour()
{
    // A null form refreshes the state only; each open child is then repainted.
    setGridDisableTag(ctx_, nullptr);
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        setGridDisableTag(ctx_, sub->widget());
}

void Tmain_frm::reloadAutoHideInterval()
{
    autoHide_->setInterval(autoHideIntervalMs(setting("hideMinute", "hideMinute")));
    // A zero-interval timer would fire as soon as the loop is idle, so the timer is stopped
    // instead.
    if (autoHide_->interval() <= 0)
        autoHide_->stop();
}

void Tmain_frm::applySkin(int number)
{
    // applySkinLook gives no look for an unknown number, and then nothing is saved or checked.
    if (const auto look = applySkinLook(number)) {
        saveSkinIndex(ctx_, number);
        useLook(*look);
    }
}

void Tmain_frm::applySavedSkin()
{
    if (const auto look = applySkinLook(savedSkinIndex(ctx_)))
        useLook(*look);
}

void Tmain_frm::useLook(const SkinLook& look)
{
    bars_->checkSkin(look.number);
    setFeedbackLink(look.colour(QStringLiteral("status-link")));
}

void Tmain_frm::setFeedbackLink(const QColor& colour)
{
    // The link must read on the status bar's own background, which some
    // looks make dark.
    const QString style =
        colour.isValid() ? QStringLiteral(" style=\"color:%1\"").arg(colour.name()) : QString();
    const QString page = webPage(ctx_, WebPage::Feedback);
    // Without a feedback page the status label is empty.
    feedback_->setText(page.isEmpty() ? QString()
                                      : QStringLiteral("<a href=\"%1\"%2>欢迎反馈您的意见和建议，点此访问Velkin项目主页</a>")
                                            .arg(page, style));
}

// ---- Login and the step after it -------------------------------------------

void Tmain_frm::completeLogin()
{
    ctx_.state().mainVisible = true;
    tray_->show();
    // The setup and welcome windows come before anything the start window
    // opens by itself: one modal window at a time.
    whenNoModalWindow(this, [this] { runPostLogin(); });
    // The start-window setting names an action, and empty means none. runCommand counts it as a
    // hit.
    const QString start = startWindowAction(setting("frmWhenStart", "frmWhenStart"));
    if (!start.isEmpty())
        runCommand(start);
    execute(action::startupSchedules, false);
    // The window is shown maximised last, after the startup commands have opened their windows.
    showMaximized();
    raise();
    activateWindow();
}

void Tmain_frm::runPostLogin()
{
    // The flag is set to "0" as soon as the wizard has run, so the wizard comes once even if the
    // user cancels it.
    if (setting("login", "isFirstLogin") == QLatin1String("1")) {
        execute(action::firstRunSetup, false);
        ctx_.settings().setIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin"),
                                    QStringLiteral("0"));
    }
    if (setting("welcome", "isWelcome") == QLatin1String("1"))
        execute(action::welcome, false);
    startReminderProgram();
    // On the first day of the month the monthly posting analysis runs.
    if (ctx_.clock().today().day() == 1)
        execute(action::monthlyPostingAnalysis, false);
}

// ---- Hiding and coming back ----------------------------------------------------

void Tmain_frm::hideToTray()
{
    // Stops the timer so it cannot fire while the window is hidden.
    autoHide_->stop();
    ctx_.state().mainVisible = false;
    wentAway_ = false;
    // Remembers whether the window was maximised, so showRestored brings back the same state.
    restoreMaximized_ = isMaximized();
    if (hidingLocks(ctx_))
        lock();
    // Without a shown tray icon there would be no way back from hide(), so the window is minimised
    // instead, and changeEvent then sets wentAway_.
    if (tray_->isShown()) {
        hide();
        wentAway_ = true;
    } else {
        showMinimized(); // the task bar brings it back
    }
}

void Tmain_frm::lock()
{
    if (locked_)
        return;
    // The lock panel replaces the centre, and the menu and toolbar are disabled so no command can
    // run while the children stay open behind it.
    locked_ = true;
    centre_->setCurrentWidget(lockPanel_);
    menuBar()->setEnabled(false);
    bars_->toolBar()->setEnabled(false);
}

void Tmain_frm::unlock()
{
    if (!locked_)
        return;
    locked_ = false;
    menuBar()->setEnabled(true);
    bars_->toolBar()->setEnabled(true);
    // updateGreeting chooses the greeting or the MDI area again in place of the lock panel.
    updateGreeting();
}

void Tmain_frm::showRestored()
{
    ctx_.state().mainVisible = true;
    if (restoreMaximized_)
        showMaximized();
    else
        showNormal();
    raise();
    activateWindow();
}

void Tmain_frm::restoreFromTray()
{
    if (locked_) {
        showPasswordDialog(false);
        return;
    }
    showRestored();
}

void Tmain_frm::settingsFromTray()
{
    if (locked_) {
        showPasswordDialog(true);
        return;
    }
    showRestored();
}

void Tmain_frm::showPasswordDialog(bool openSettings)
{
    // unlocking_ blocks re-entry: exec() runs a nested event loop in which a tray click, the
    // unlock button or cameBack could ask again.
    if (unlocking_)
        return;
    unlocking_ = true;
    // In front of the locked window when it is on screen.
    Tpassword_frm dialog(ctx_, isVisible() && !isMinimized() ? this : nullptr);
    dialog.setOpenSettingsAfterUnlock(openSettings);
    const bool unlocked = dialog.exec() == QDialog::Accepted;
    unlocking_ = false;
    if (!unlocked)
        return;
    unlock();
    showRestored();
    // Opens the settings after unlocking when the request came from the tray's settings item.
    if (dialog.openSettingsAfterUnlock())
        execute(action::configure, false);
}

void Tmain_frm::autoHideElapsed()
{
    if (hidingAllowed(ctx_.state()))
        hideToTray();
}

void Tmain_frm::onHideHotKey(int modifiers, int key)
{
    // The hot key is ignored before login, while hiding is not allowed, and when the keys do not
    // match [HotKey] showHotKey.
    if (!ctx_.state().isLoggedIn || !hidingAllowed(ctx_.state()))
        return;
    if (!hotKeyMatches(modifiers, key, setting("HotKey", "showHotKey")))
        return;
    // Raises the window so the hint dialog, whose parent it is, appears in front.
    raise();
    if (setting("HotKey", "HotKeyHint") == QLatin1String("1")) {
        Thotkey_hit_frm hint(ctx_, tray_->isShown(), this);
        hint.exec();
    }
    hideToTray();
}

// The hidden window is on screen and active again (task bar, window list):
// the user came back.
void Tmain_frm::cameBack()
{
    if (!locked_) {
        ctx_.state().mainVisible = true;
        return;
    }
    // The dialog is deferred to the event loop so it does not open inside a change event, and the
    // window is checked again then, because it may have been hidden in the meantime.
    if (!unlocking_)
        QTimer::singleShot(0, this, [this] {
            if (locked_ && isVisible() && !isMinimized())
                showPasswordDialog(false);
        });
}

void Tmain_frm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    const QEvent::Type type = event->type();
    if (!ctx_.state().isLoggedIn
        || (type != QEvent::ActivationChange && type != QEvent::WindowStateChange))
        return;
    // While the window counts as hidden, any minimised, invisible or inactive moment records that
    // the user went away, which a later return requires.
    if (!ctx_.state().mainVisible && (isMinimized() || !isVisible() || !isActiveWindow()))
        wentAway_ = true;
    // Losing activation arms the auto-hide timer when hiding is allowed and an interval is set;
    // otherwise the timer is stopped.
    if (type == QEvent::ActivationChange && !isActiveWindow()) {
        if (hidingAllowed(ctx_.state()) && autoHide_->interval() > 0)
            autoHide_->start();
        else
            autoHide_->stop();
        return;
    }
    if (type == QEvent::ActivationChange)
        autoHide_->stop();
    // A return means the window was hidden, the user went away, and it is now visible and not
    // minimised, outside an exit.
    if (!ctx_.state().mainVisible && wentAway_ && isVisible() && !isMinimized() && !exiting_)
        cameBack();
}

// ---- Closing and exit -----------------------------------------------------------

void Tmain_frm::closeEvent(QCloseEvent* event)
{
    if (exiting_) {
        event->accept();
        return;
    }
    // The close button hides the window instead of quitting; only leave() sets exiting_, so only a
    // close after that goes through.
    event->ignore();
    hideToTray();
}

bool Tmain_frm::exitSystem()
{
    if (!ctx_.prompter().question(kSystemTitle, QStringLiteral("你确定要退出系统吗？")))
        return false;
    return leave();
}

bool Tmain_frm::closeWindowsForSessionEnd(bool mayAsk)
{
    // savingWithoutAsking lets the windows save without questions when the session allows no
    // interaction, and it is reset right after.
    ctx_.state().savingWithoutAsking = !mayAsk;
    const bool closed = closeAllWindows();
    ctx_.state().savingWithoutAsking = false;
    return closed;
}

bool Tmain_frm::endSession()
{
    // Closes the windows without asking, so leave() then finds nothing left open.
    return closeWindowsForSessionEnd(false) && leave();
}

bool Tmain_frm::leave()
{
    // A window that keeps unsaved work (its save question was cancelled or
    // its save failed) keeps the program running.
    if (!closeAllWindows())
        return false;
    // Exit schedules run only for a logged-in session.
    if (ctx_.state().isLoggedIn)
        execute(action::exitSchedules, false);
    exiting_ = true;
    tray_->hide();
    // Ending the program is left to the receivers of terminateRequested.
    emit terminateRequested();
    return true;
}

} // namespace velkin
