#pragma once

#include "data/prompter.h"

#include <QMessageBox>

class QWidget;

namespace velkin {

// The user-facing Prompter: modal message boxes in front of the window that
// asked.
class MessageBoxPrompter final : public Prompter {
public:
    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    SaveChoice askToSave(const QString& title, const QString& text) override;

    // The window a message belongs to: the topmost modal window (the dialog
    // whose check is speaking, even right after a question box closed and
    // before it got the focus back), else the active window.
    static QWidget* askingWindow();

    // The narrowest a box may be so that its title is not cut.
    static int minimumBoxWidth(const QString& title);

private:
    static QMessageBox::StandardButton show(QMessageBox::Icon icon, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons);
};

} // namespace velkin
