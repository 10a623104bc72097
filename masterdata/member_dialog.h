#pragma once

#include "ui/modal_dialog.h"
#include "masterdata/family_records.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velkin {

class ListWindow;

// What the member dialogs share: the boxes of one member, the sex list,
// the checks, and the member window whose list they reopen and move.
class MemberDialog : public ModalDialog {
    Q_OBJECT
public:
    // The window listing the members (may be gone by the next opening).
    void setMemberWindow(ListWindow* window);

    // The save button: true when the member was written (the dialog closes).
    virtual bool save() = 0;
    // On show and "重     置".
    virtual void reset() = 0;

protected:
    MemberDialog(AppContext& ctx, const QString& caption, const QString& saveCaption, QWidget* parent);

    void opening() override;

    // The sex names with an empty entry at the end, `selected` chosen (none
    // when absent).
    void fillSexList(const QString& selected);
    // Checks the boxes; on failure tells the user, focuses the box and, for
    // a taken name, moves the list to that member. `originalName` is null
    // when adding.
    bool validate(const QString& originalName, const QString& ownCd);
    // The boxes as they are written.
    FamilyRecord typedMember();

    void reopenList();
    void locateName(const QString& name);

    QFormLayout* form_;
    QDateEdit* create_dtp;
    QLineEdit* name_edt;
    QComboBox* sex_cmb;
    QDateEdit* birthday_dtp;
    QLineEdit* relation_edt;
    QPlainTextEdit* remark_mem;
    QPushButton* save_btn;
    QPushButton* reset_btn;
    QPushButton* exit_ctn;

private:
    void askToClose();

    QPointer<ListWindow> window_;
};

} // namespace velkin
