/*
 * Drives start-up in a fixed order: locale and Qt translations, the single-instance lock, icons,
 * missing files, cached state, the main window with its hide hot key, the saved look, the
 * database, and then login. The sequence owns each object it creates, so the lock and the hot key
 * stay held while it lives. A cancelled login and the main window's terminate request both lead to
 * end.
 */
#include "app/startup_sequence.h"

#include "app/app_icon.h"
#include "app/login_unt.h"
#include "app/main_unt.h"
#include "app/startup_state.h"
#include "data/app_context.h"
#include "data/installation.h"
#include "data/prompter.h"
#include "platform/single_instance.h"
#include "ui/list_progress.h"
#include "platform/x11_hot_key.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>

namespace velkin {

namespace {

constexpr int kHideHotKeyId = 1;

} // namespace

StartupSequence::StartupSequence(AppContext& ctx, const WindowRegistry& registry, QObject* parent)
    : QObject(parent), ctx_(ctx), registry_(registry)
{
}

StartupSequence::~StartupSequence() = default;

bool StartupSequence::start(const QString& lockPath)
{
    // Qt's own texts (message box buttons, context menus) and its widgets'
    // month and day names (date pickers, file dialogs) in Chinese, before the
    // first message, whatever locale the session runs under.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // translator_ is a member because installTranslator keeps only a pointer; if the qtbase
    // catalogue cannot be loaded, Qt's own texts stay untranslated.
    if (translator_.load(chinese, QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator_);

    // The lock is taken before any file is created, and instance_ keeps it for the sequence's
    // lifetime.
    instance_ = std::make_unique<SingleInstance>(lockPath);
    if (!instance_->acquire()) {
        ctx_.prompter().information(QStringLiteral("提示"),
                                    QStringLiteral("当前程序已经运行，不可多次运行!"));
        return false;
    }

    QIcon::setThemeName(QStringLiteral("Adwaita"));
    QApplication::setWindowIcon(appIcon());

    if (!installMissingFiles(ctx_))
        return false;
    loadStartupState(ctx_);

    main_ = std::make_unique<Tmain_frm>(ctx_, registry_);
    connect(main_.get(), &Tmain_frm::terminateRequested, this, &StartupSequence::end);

    hotKey_ = std::make_unique<X11HotKey>();
    // hotKeyId is set only when registration succeeds, but the press signal is connected either
    // way and the main window is given the id.
    if (hotKey_->registerHotKey(kHideHotKeyId,
                                ctx_.settings().GetIniValue(QStringLiteral("HotKey"),
                                                            QStringLiteral("showHotKey"))))
        ctx_.state().hotKeyId = kHideHotKeyId;
    connect(hotKey_.get(), &X11HotKey::pressed, main_.get(), &Tmain_frm::onHideHotKey);
    main_->setHideHotKey(hotKey_.get(), kHideHotKeyId);
    connect(main_.get(), &Tmain_frm::loginRequired, this, &StartupSequence::showLogin);

    // Applied before the progress and login windows below are created.
    main_->applySavedSkin();

    // An older book gets its indexes now: seconds on a large one.
    ListProgress upgrade(nullptr, 300, QStringLiteral("正在整理数据文件（首次用新版本打开时需要一些时间），请稍候……"), false);
    openDatabase(ctx_, &upgrade); // failures are reported there; the program goes on

    showLogin();
    return true;
}

void StartupSequence::showLogin()
{
    // Assigning a new window destroys the previous one, so each loginRequired gives a fresh login
    // window; cancelling any of them ends the run.
    login_ = std::make_unique<Tlogin_frm>(ctx_);
    connect(login_.get(), &Tlogin_frm::loggedIn, main_.get(), &Tmain_frm::completeLogin);
    connect(login_.get(), &Tlogin_frm::cancelled, this, &StartupSequence::end);
    login_->start();
}

void StartupSequence::end()
{
    if (hotKey_)
        hotKey_->unregisterHotKey();
    // Cleared even when no hot key was registered; the exit code emitted is always 0.
    ctx_.state().hotKeyId = 0;
    emit finished(0);
}

} // namespace velkin
