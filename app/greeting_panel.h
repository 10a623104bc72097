#pragma once

#include <QWidget>

namespace velkin {

class Prompter;

// The greeting letter the main window shows while no child window is open.
class GreetingPanel final : public QWidget {
    Q_OBJECT
public:
    // `prompter` tells the user when the link cannot be opened.
    explicit GreetingPanel(Prompter& prompter, QWidget* parent = nullptr);
};

} // namespace velkin
