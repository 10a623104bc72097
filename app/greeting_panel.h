#pragma once

#include <QWidget>

namespace velkin {

class Prompter;

// The greeting letter the main window shows while no child window is open.
class GreetingPanel final : public QWidget {
    Q_OBJECT
public:
    // `prompter` tells the user when the link to `projectPage` cannot be
    // opened; without a page there is no link. `inNotificationArea`: closing
    // hides the program there (else it is minimised).
    GreetingPanel(Prompter& prompter, const QString& projectPage, bool inNotificationArea,
                  QWidget* parent = nullptr);
};

} // namespace velkin
