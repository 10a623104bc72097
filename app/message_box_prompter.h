#pragma once

#include "data/prompter.h"

class QWidget;

namespace velkin {

// The user-facing Prompter: modal message boxes over the active window.
class MessageBoxPrompter final : public Prompter {
public:
    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;

private:
    static QWidget* parentWidget();
};

} // namespace velkin
