#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

#include <memory>

namespace velkin {

class AppContext;
class SingleInstance;
class Tlogin_frm;
class Tmain_frm;
class WindowRegistry;
class X11HotKey;

// The program's start: single-instance check, settings and application
// state, main window with its hot key, auto-hide and look, the database,
// then the login window. The rest of the run belongs to the main window.
class StartupSequence final : public QObject {
    Q_OBJECT
public:
    StartupSequence(AppContext& ctx, const WindowRegistry& registry, QObject* parent = nullptr);
    ~StartupSequence() override;

    // Runs start-up until the login window is shown. False when the program
    // must end at once: another copy holds `lockPath` (the user is told), or
    // the program's files cannot be created.
    bool start(const QString& lockPath);

    Tmain_frm* mainWindow() const { return main_.get(); }
    Tlogin_frm* loginWindow() const { return login_.get(); }

signals:
    // The run is over (login abandoned or exit confirmed).
    void finished(int exitCode);

private:
    void showLogin();
    void end();

    AppContext& ctx_;
    const WindowRegistry& registry_;
    QTranslator translator_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<X11HotKey> hotKey_;
    std::unique_ptr<Tmain_frm> main_;
    std::unique_ptr<Tlogin_frm> login_;
};

} // namespace velkin
