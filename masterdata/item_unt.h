// The finance item tree window.
#pragma once

#include "ui/list_window.h"
#include "masterdata/item_edit_unt.h"
#include "masterdata/item_selection.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velkin {

class ShellServices;
class Titem_add_frm;
class Titem_load_frm;

// "财务科目": every finance item below the two roots, with the add, edit
// and import dialogs, deletion and a search by subtree and enabled state.
class Titem_frm final : public ListWindow, public ItemSelTarget {
    Q_OBJECT
public:
    explicit Titem_frm(ShellServices& shell, QWidget* parent = nullptr);

    // Opening: the whole list, then (once the window is up) the add dialog.
    void init();
    // The whole list in code order, the filter set to "全部".
    void openItemList();

    // "快速检索": the chosen item's subtree, filtered by enabled state.
    void quickSearch();
    // "刷新": the same statement again, then the first "ZC_02" item current.
    void refreshItems();
    // "删除", after the checks and the question.
    void deleteCurrent();

    void openAddDialog();
    void openEditDialog();
    void openImportDialog();

    // The current row as the edit dialog takes it; empty without rows.
    ItemRow currentRow();

    // Makes the item current, reopening the list first when asked.
    void showItem(const QString& code, bool reload);

    // ItemSelTarget: the item "快速检索" looks under.
    void setSelectedItem(const QString& code, const QString& fullName) override;
    const QString& selectedItemCd() const { return selectedCd_; }

    // Created on first use and kept.
    Titem_add_frm* addDialog();
    Titem_edit_frm* editDialog();
    Titem_load_frm* loadDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchBar();
    bool locateCode(const QString& code);
    QStringList codesToDelete();
    void chooseItem();

    ShellServices& shell_;
    QString selectedCd_;
    QLineEdit* item_full_name_edt = nullptr;
    QComboBox* enable_cmb = nullptr;
    QPushButton* search_btn = nullptr;
    QPushButton* batch_load_btn = nullptr;
    Titem_add_frm* add_ = nullptr;
    Titem_edit_frm* edit_ = nullptr;
    Titem_load_frm* load_ = nullptr;
};

} // namespace velkin
