#pragma once

#include <QDialog>

class QLineEdit;

namespace velkin {

class AppContext;

// A modal dialog of the program. Like every modal window it counts as open
// for hiding (ModalWindowTracker).
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    ModalDialog(AppContext& ctx, QWidget* parent);

protected:
    AppContext& ctx() { return ctx_; }

private:
    AppContext& ctx_;
};

// Places a top-level window in the middle of the screen it is on.
void centreOnScreen(QWidget* window);

// A password box: typed characters show as "*".
void makePasswordBox(QLineEdit* edit);

} // namespace velkin
