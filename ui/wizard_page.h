#pragma once

#include "ui/modal_dialog.h"
#include "ui/wizard_step.h"

class QDateEdit;
class QPushButton;
class QVBoxLayout;

namespace velkin {

// One page of a wizard: a fixed-size dialog with its heading, its controls
// and the buttons "上一步", "下一步" and "取    消" (the last page has
// "完  成" instead, its "下一步" disabled). "下一步" leaves only when the
// page takes its values; a confirmed "取    消" and Escape close the wizard.
class WizardPage : public ModalDialog {
    Q_OBJECT
public:
    QPushButton* prior_btn;
    QPushButton* next_btn;
    QPushButton* cancel_btn = nullptr; // every page but the last
    QPushButton* finish_btn = nullptr; // the last page

protected:
    enum class Kind { First, Middle, Last };
    WizardPage(AppContext& ctx, const char* objectName, const QString& caption, Kind kind,
               const QString& heading, QWidget* parent);

    QVBoxLayout* body() const { return body_; }
    // Shows the page modally; where the user went.
    WizardStep runPage();
    // Takes the controls' values on "下一步"; false keeps the page open.
    virtual bool takeValues() { return true; }
    // Shows a refused input and focuses the control to put right.
    void refuse(const QString& message, QWidget* field);
    // Ends the page towards `step`.
    void leave(WizardStep step);

    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* body_;
    WizardStep step_ = WizardStep::Close;
};

// A date box of a wizard page, at its natural width rather than stretched
// across the page.
QDateEdit* wizardDateBox(QWidget* parent, const char* objectName);

} // namespace velkin
