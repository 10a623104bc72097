#pragma once

#include "import/import_preview.h"
#include "ui/modal_dialog.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velkin {

// "选择记入科目": the item tree of one book with a search box, for a row
// of the bill import or an import rule. Only items without enabled
// children can be chosen.
class ImportItemPicker final : public ModalDialog {
    Q_OBJECT
public:
    ImportItemPicker(AppContext& ctx, const QList<ItemOption>& options, QWidget* parent = nullptr);

    // Marks the item first shown as chosen.
    void setCurrentItem(const QString& code);
    // The code chosen ("" when none).
    QString chosenItem() const;
    // Shows only the items whose path holds the text, with their parents.
    void filter(const QString& text);

private:
    void confirm();

    QLineEdit* search_edt;
    QTreeWidget* item_tv;
    QPushButton* ok_btn;
};

} // namespace velkin
