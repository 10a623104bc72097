#pragma once

#include "ui/modal_dialog.h"

class QTextBrowser;

namespace velkin {

// "帮助主题" shown by the program itself: the HTML manual in a browser pane,
// for a desktop without a web browser.
class HelpWindow final : public ModalDialog {
    Q_OBJECT
public:
    HelpWindow(AppContext& ctx, const QString& manualPath, QWidget* parent = nullptr);

private:
    QTextBrowser* manual_;
};

} // namespace velkin
