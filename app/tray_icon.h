#pragma once

#include <QMenu>
#include <QObject>

class QSystemTrayIcon;

namespace velkin {

// The program's icon in the notification area with its menu "设置",
// "还原", "退出"; a double click is "还原".
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);

    void show();
    void hide();
    // Whether the desktop has a notification area to hide into.
    static bool available();
    // Whether the icon is in the notification area now: only then can the
    // window hide into it and still be reached.
    bool isShown() const;
    QMenu* menu() { return &menu_; }

signals:
    void settingsRequested();
    void restoreRequested();
    void exitRequested();

private:
    QMenu menu_;
    QSystemTrayIcon* icon_;
};

} // namespace velkin
