#pragma once

#include <QWidget>

namespace velkin {

// The greeting letter the main window shows while no child window is open.
class GreetingPanel final : public QWidget {
    Q_OBJECT
public:
    explicit GreetingPanel(QWidget* parent = nullptr);
};

} // namespace velkin
