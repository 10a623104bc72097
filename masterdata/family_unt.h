// The family member list.
#pragma once

#include "ui/list_window.h"
#include "masterdata/family_edit_unt.h"

class QLineEdit;
class QPushButton;

namespace velkin {

class ShellServices;
class Tfamily_add_frm;

// "家庭成员": every member, a search by name, and the add and edit dialogs.
class Tfamily_frm final : public ListWindow {
    Q_OBJECT
public:
    explicit Tfamily_frm(ShellServices& shell, QWidget* parent = nullptr);

    // Opening: the whole list in code order.
    void init();

    // "检索": the members whose name contains the typed text.
    void search();
    // "删除", after the checks and the question.
    void deleteCurrent();
    void openAddDialog();
    void openEditDialog();

    // The current row as the edit dialog takes it; empty without rows.
    MemberRow currentRow();

    // The two dialogs live as long as the main window.
    Tfamily_add_frm* addDialog();
    Tfamily_edit_frm* editDialog();

private:
    QWidget* buildSearchBand();

    ShellServices& shell_;
    QLineEdit* name_edt = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

} // namespace velkin
