/*
 * Dialog for choosing the item an imported entry is booked to, shown as a tree of the given
 * options under a search box. Only leaf options can be selected; the OK button follows the
 * selection, and double-click or OK accept only when a leaf is chosen. Typing filters the tree by
 * each option's path text and makes the first visible leaf current. The caller may preselect with
 * setCurrentItem and reads the chosen code with chosenItem after acceptance.
 */
#include "import/import_item_picker.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

namespace velkin {

namespace {

// Each node keeps its option's code and path under these roles beside the shown name.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;

} // namespace

ImportItemPicker::ImportItemPicker(AppContext& ctx, const QList<ItemOption>& options, QWidget* parent)
    : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("ImportItemPicker"));
    setWindowTitle(QStringLiteral("选择记入科目"));
    search_edt = new QLineEdit(this);
    search_edt->setObjectName(QStringLiteral("search_edt"));
    search_edt->setPlaceholderText(QStringLiteral("输入科目名称查找"));
    search_edt->setClearButtonEnabled(true);
    item_tv = new QTreeWidget(this);
    item_tv->setObjectName(QStringLiteral("item_tv"));
    item_tv->setHeaderHidden(true);
    ok_btn = new QPushButton(QStringLiteral("确定"), this);
    ok_btn->setObjectName(QStringLiteral("ok_btn"));
    ok_btn->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    cancel->setAutoDefault(false);

    // Options come parents first: each hangs below its parent's node.
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const ItemOption& option : options) {
        // A parent not yet met gives null, so the option lands at the top level rather than being
        // lost.
        QTreeWidgetItem* parentNode = nodes.value(option.parentCd);
        auto* node = parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(item_tv);
        node->setText(0, option.name);
        node->setData(0, kCodeRole, option.code);
        node->setData(0, kPathRole, option.path);
        // Non-leaf nodes only group: they expand but can never be selected, so chosenItem yields
        // leaf codes only.
        if (!option.leaf)
            node->setFlags(node->flags() & ~Qt::ItemIsSelectable);
        // A repeated code replaces the map entry, so later children hang below the newest node
        // with that code.
        nodes.insert(option.code, node);
    }
    item_tv->expandAll();

    connect(search_edt, &QLineEdit::textChanged, this, &ImportItemPicker::filter);
    connect(item_tv, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        if (node->flags() & Qt::ItemIsSelectable)
            confirm();
    });
    connect(item_tv, &QTreeWidget::itemSelectionChanged, this,
            [this] { ok_btn->setEnabled(!chosenItem().isEmpty()); });
    connect(ok_btn, &QPushButton::clicked, this, &ImportItemPicker::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_btn);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_edt);
    layout->addWidget(item_tv, 1);
    layout->addLayout(buttons);
    // Disabled until a leaf is selected; setCurrentItem enables it through the selection signal.
    ok_btn->setEnabled(false);
    resize(340, 480);
}

void ImportItemPicker::setCurrentItem(const QString& code)
{
    for (QTreeWidgetItemIterator it(item_tv); *it; ++it) {
        // Only a selectable node is made current; an unknown or non-leaf code leaves the selection
        // unchanged.
        if ((*it)->data(0, kCodeRole).toString() == code && ((*it)->flags() & Qt::ItemIsSelectable)) {
            item_tv->setCurrentItem(*it);
            item_tv->scrollToItem(*it);
            return;
        }
    }
}

QString ImportItemPicker::chosenItem() const
{
    const QList<QTreeWidgetItem*> chosen = item_tv->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.constFirst()->data(0, kCodeRole).toString();
}

void ImportItemPicker::filter(const QString& text)
{
    const QString wanted = text.trimmed();
    // A parent stays when it or one of its children matches.
    const std::function<bool(QTreeWidgetItem*)> show = [&](QTreeWidgetItem* node) {
        // Matches the path text, not just the shown name, ignoring case; an empty search shows
        // every node.
        bool any = wanted.isEmpty() || node->data(0, kPathRole).toString().contains(wanted, Qt::CaseInsensitive);
        for (int i = 0; i < node->childCount(); ++i)
            any = show(node->child(i)) || any;
        node->setHidden(!any);
        return any;
    };
    QTreeWidgetItem* firstMatch = nullptr;
    for (int i = 0; i < item_tv->topLevelItemCount(); ++i)
        show(item_tv->topLevelItem(i));
    // Takes the first node in tree order that is both shown and selectable, that is the first
    // matching leaf.
    for (QTreeWidgetItemIterator it(item_tv, QTreeWidgetItemIterator::NotHidden | QTreeWidgetItemIterator::Selectable);
         *it && !firstMatch; ++it)
        firstMatch = *it;
    // Only while searching: clearing the box leaves the current item where it was.
    if (firstMatch && !wanted.isEmpty())
        item_tv->setCurrentItem(firstMatch);
}

void ImportItemPicker::confirm()
{
    // Guards both Enter on the default button and the OK click when nothing is chosen.
    if (!chosenItem().isEmpty())
        accept();
}

} // namespace velkin
