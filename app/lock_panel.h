#pragma once

#include <QWidget>

namespace velkin {

// What the main window shows instead of its content while the program is
// locked: a note and the button that asks for the password.
class LockPanel final : public QWidget {
    Q_OBJECT
public:
    explicit LockPanel(QWidget* parent = nullptr);

signals:
    void unlockRequested();
};

} // namespace velkin
