// The main window: menus, toolbar, child windows, greeting and tray.
#pragma once

#include "ui/shell_services.h"
#include "masterdata/item_selection.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStackedWidget;

namespace velkin {

class AppContext;
class CommandBars;
class GreetingPanel;
class LockPanel;
class ModalWindowTracker;
struct SkinLook;
class TrayIcon;
class X11HotKey;
class WindowRegistry;

// The main window: menu bar and toolbar of every command, the child
// windows, the greeting panel, the status-bar clock, hiding to the
// notification area and the orderly exit.
class Tmain_frm final : public QMainWindow, public ShellServices {
    Q_OBJECT
public:
    Tmain_frm(AppContext& ctx, const WindowRegistry& registry, QWidget* parent = nullptr);
    ~Tmain_frm() override;

    // ShellServices
    AppContext& context() override { return ctx_; }
    QWidget* mainWindow() override { return this; }
    void runCommand(const QString& actionId) override;
    QWidget* openChild(const QString& actionId, bool withInit) override;
    bool isAvailable(const QString& actionId) const override;
    ItemSelTargets& itemSelTargets() override { return itemSelTargets_; }
    void reloadGridColour() override;
    void reloadAutoHideInterval() override;
    void applySkin(int number) override;
    bool registerHideHotKey(const QString& text) override;
    bool closeAllWindows() override;
    void bookReplaced() override;

    // The system-wide key that hides the program, grabbed under `id`.
    void setHideHotKey(X11HotKey* hotKey, int id);

    // Start-up: applies the saved look (without writing it back).
    void applySavedSkin();
    // After a successful login: shows the window maximised with the start
    // window of the settings, runs the start-up schedules, then queues the
    // post-login step.
    void completeLogin();
    // First-run setup and welcome window when the settings ask for them, the
    // reminder program, and on the first of a month the posting analysis.
    void runPostLogin();

    // Child windows tell the greeting panel when they open and close.
    void ShowChildForm(QWidget* form);
    void CloseChildForm(QWidget* form);

    // Hides to the notification area (to the task bar where there is none);
    // with [hideLock] on, the program is locked from now on.
    void hideToTray();
    // Tray "还原" (and double click): behind the password when locked.
    void restoreFromTray();
    // Tray "设置": after the password, when locked, also the system settings.
    void settingsFromTray();
    // The hide hot key was pressed.
    void onHideHotKey(int modifiers, int key);
    // Exit after confirmation: closes the child windows, runs the exit
    // schedules and asks to end the program. False when the user said No
    // or a window kept unsaved work open.
    bool exitSystem();
    // The desktop session is ending: the child windows close, asking about
    // unsaved work only when `mayAsk`, else saving it. False when a window
    // stayed open (the user cancelled, or its work could not be saved).
    bool closeWindowsForSessionEnd(bool mayAsk);
    // A termination signal: the windows close saving their work, then the
    // run ends as on exit. False (the program goes on) when a window's work
    // could not be saved.
    bool endSession();

    // While locked the window's content, menus and toolbar are out of use.
    bool isLocked() const { return locked_; }

    int autoHideInterval() const { return autoHide_->interval(); }
    bool autoHideArmed() const { return autoHide_->isActive(); }
    QMdiArea* mdiArea() const { return mdi_; }
    CommandBars* commandBars() const { return bars_; }
    TrayIcon* trayIcon() const { return tray_; }
    QWidget* greetingPanel() const;

signals:
    // The user confirmed the exit: the program ends now.
    void terminateRequested();
    // The logged-in account is gone (a restored book): log in again.
    void loginRequired();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Closes the child windows and ends the run; false when one stays open.
    bool leave();
    void execute(const QString& actionId, bool recordHit);
    bool runFrameCommand(const QString& actionId);
    void closeCurrentChild();
    void closeAllChildren();
    void tile(Qt::Orientation stacking);
    void showPasswordDialog(bool openSettings);
    void showRestored();
    void lock();
    void unlock();
    void cameBack();
    void useLook(const SkinLook& look);
    void setFeedbackLink(const QColor& colour);
    void autoHideElapsed();
    QMdiSubWindow* openChildWindow(const QString& windowKey) const;
    void updateGreeting();
    void updateWindowMenu();
    void updateClock();
    void buildStatusBar();
    QString setting(const char* section, const char* key) const;

    ItemSelTargets itemSelTargets_;
    AppContext& ctx_;
    const WindowRegistry& registry_;
    CommandBars* bars_ = nullptr;
    TrayIcon* tray_ = nullptr;
    QStackedWidget* centre_ = nullptr;
    GreetingPanel* Panel1 = nullptr;
    QMdiArea* mdi_ = nullptr;
    LockPanel* lockPanel_ = nullptr;
    ModalWindowTracker* modalWindows_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* feedback_ = nullptr;
    QTimer* autoHide_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    QHash<QString, QPointer<QMdiSubWindow>> children_;
    QList<QAction*> windowListActions_;
    bool exiting_ = false;
    bool unlocking_ = false;
    bool locked_ = false;
    // Set once the hidden window was really out of sight (minimised, hidden
    // or inactive): only then is its activation the user coming back.
    bool wentAway_ = false;
    bool restoreMaximized_ = false;
    X11HotKey* hotKey_ = nullptr;
    int hotKeyId_ = 0;
};

} // namespace velkin
