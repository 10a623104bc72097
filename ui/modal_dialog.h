#pragma once

#include <QDialog>

class QLineEdit;

namespace velkin {

class AppContext;

// A modal dialog of the program. While it is shown the application state's
// dialogOpen is raised, so the main window neither hides itself nor reacts
// to the hide hot key.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    ModalDialog(AppContext& ctx, QWidget* parent);

protected:
    AppContext& ctx() { return ctx_; }
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AppContext& ctx_;
};

// Places a top-level window in the middle of the screen it is on.
void centreOnScreen(QWidget* window);

// A password box: typed characters show as "*".
void makePasswordBox(QLineEdit* edit);

} // namespace velkin
