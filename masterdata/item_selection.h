#pragma once

#include <QHash>
#include <QString>

class QWidget;

namespace velkin {

class AppContext;
class ShellServices;

// What a window asks of the item selection dialog.
struct ItemSelRequest {
    QString target;      // the asking window's name, e.g. "payout_add_frm"
    QString moduleCd;    // usage counted under this module; may be empty
    QString rootCaption; // caption of a single root node, e.g. "支出"; may be empty
    QString itemType;    // "ZC", "SR" or "all"
};

// A window that receives the chosen item.
class ItemSelTarget {
public:
    virtual ~ItemSelTarget() = default;
    // Keep the code and show the full name in the item box.
    virtual void setSelectedItem(const QString& code, const QString& fullName) = 0;
    // The entry dialogs close when the user leaves to edit the items.
    virtual void closeForItemEditing() {}
};

// The known targets by name (compared without regard to case). Windows add
// themselves when created and remove themselves when destroyed.
class ItemSelTargets {
public:
    void add(const QString& target, ItemSelTarget* window);
    void remove(const QString& target);
    ItemSelTarget* find(const QString& target) const;

private:
    QHash<QString, ItemSelTarget*> targets_;
};

// Opens the selection dialog modally for the request; on confirmation
// hands the chosen item to the request's target (setItemSelToTarget).
// "编辑科目" closes an asking entry dialog and opens the item window.
void setToItemSel(ShellServices& shell, const ItemSelRequest& request, QWidget* parent);

// Resolves the full name to its code and hands both to the target; an
// unknown target is ignored.
void setItemSelToTarget(AppContext& ctx, const ItemSelTargets& targets, const QString& target,
                        const QString& fullName);

} // namespace velkin
