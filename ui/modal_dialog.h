#pragma once

#include <QDialog>

class QLineEdit;

namespace velkin {

class AppContext;

// A modal dialog of the program. Like every modal window it counts as open
// for hiding (ModalWindowTracker). Each time the program opens it, it is
// put in the middle of its parent window (of the screen without one) and
// its form is prepared (opening()); a show the window system sends, as on a
// restore from minimised, leaves both as the user left them.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    ModalDialog(AppContext& ctx, QWidget* parent);

protected:
    AppContext& ctx() { return ctx_; }

    // Puts the form as it starts; called when the program opens the dialog.
    virtual void opening() {}
    void showEvent(QShowEvent* event) override;

    // Where the dialog opens: over its parent's window (the default) or in
    // the middle of the screen.
    enum class Placement { OnParent, OnScreen };
    void setPlacement(Placement placement) { placement_ = placement; }

private:
    AppContext& ctx_;
    Placement placement_ = Placement::OnParent;
};

// Places a top-level window in the middle of the screen it is on.
void centreOnScreen(QWidget* window);

// Places a top-level window in the middle of its parent's window when that
// is shown, else in the middle of the screen.
void centreOnParent(QWidget* window);

// A password box: typed characters show as "*".
void makePasswordBox(QLineEdit* edit);

} // namespace velkin
