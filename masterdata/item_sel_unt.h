// The finance item picker: the item tree, opened level by level.
#pragma once

#include "ui/modal_dialog.h"
#include "masterdata/item_selection.h"

class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velkin {

// "财务科目选择框": the item tree of a request, loaded level by level as
// nodes are opened. The caller reads what the user did after exec().
class Titem_sel_frm final : public ModalDialog {
    Q_OBJECT
public:
    enum class Outcome { Cancelled, Chosen, EditItems };

    explicit Titem_sel_frm(AppContext& ctx, QWidget* parent = nullptr);

    void setRequest(const ItemSelRequest& request);
    const ItemSelRequest& request() const { return request_; }

    Outcome outcome() const { return outcome_; }
    // The chosen node's full name, beginning with a root name.
    const QString& chosenFullName() const { return chosen_; }

    // Full name of a node of the tree.
    QString fullNameOf(const QTreeWidgetItem* node) const;

protected:
    void opening() override;

private:
    void fillTree();
    void addChildren(QTreeWidgetItem* node, const QString& parentCd);
    void openNode(QTreeWidgetItem* node);
    void showPickMenu(const QPoint& at);
    void confirm();
    void editItems();

    ItemSelRequest request_;
    Outcome outcome_ = Outcome::Cancelled;
    QString chosen_;
    QTreeWidget* item_tv;
    QMenu* pick_menu;
    QPushButton* ok_btn;
    QPushButton* cancel_btn;
    QPushButton* edit_btn;
};

} // namespace velkin
