/*
 * A modal tree dialog for picking a finance item. opening resets the outcome to Cancelled and
 * rebuilds the tree from the request set by setRequest. Children load lazily: a node with children
 * gets a placeholder child, which openNode replaces with the real children when the node is
 * expanded or clicked. confirm accepts with outcome Chosen and the node's full name; editItems
 * also accepts, with outcome EditItems, so callers must read the outcome, not only the dialog
 * result.
 */
#include "masterdata/item_sel_unt.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "ui/edit_helpers.h"
#include "masterdata/item_tree.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Column-0 roles: the item's code, and a flag that marks a placeholder child.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kPlaceholderRole = Qt::UserRole + 1;

const QString kEmptyTree = QStringLiteral("系统没有任何科目,请单击\"编辑科目\"进行科目编辑!");

bool isPlaceholder(const QTreeWidgetItem* node)
{
    return node && node->data(0, kPlaceholderRole).toBool();
}

QTreeWidgetItem* newNode(const ItemTreeNode& item)
{
    auto* node = new QTreeWidgetItem(QStringList{item.name});
    node->setData(0, kCodeRole, item.code);
    return node;
}

} // namespace

Titem_sel_frm::Titem_sel_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Titem_sel_frm"));
    setPlacement(Placement::OnScreen);
    setWindowTitle(QStringLiteral("财务科目选择框"));

    item_tv = new QTreeWidget(this);
    item_tv->setObjectName(QStringLiteral("item_tv"));
    item_tv->setHeaderHidden(true);
    item_tv->setColumnCount(1);
    // Double-click does not expand because it confirms here instead.
    item_tv->setExpandsOnDoubleClick(false);
    item_tv->setContextMenuPolicy(Qt::CustomContextMenu);
    // Wide enough for the line an empty tree shows.
    item_tv->setMinimumSize(std::max(300, item_tv->fontMetrics().horizontalAdvance(kEmptyTree) + 40), 380);
    connect(item_tv, &QTreeWidget::itemExpanded, this, &Titem_sel_frm::openNode);
    connect(item_tv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { openNode(node); });
    connect(item_tv, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        if (node == item_tv->currentItem())
            confirm();
    });
    connect(item_tv, &QWidget::customContextMenuRequested, this, &Titem_sel_frm::showPickMenu);

    pick_menu = new QMenu(this);
    pick_menu->setObjectName(QStringLiteral("pick_menu"));
    QAction* pick = pick_menu->addAction(QStringLiteral("选取"));
    pick->setObjectName(QStringLiteral("pick_act"));
    connect(pick, &QAction::triggered, this, &Titem_sel_frm::confirm);

    ok_btn = dialogButton(this, "ok_btn", QStringLiteral("确认"));
    cancel_btn = dialogButton(this, "cancel_btn", QStringLiteral("放弃"));
    edit_btn = dialogButton(this, "edit_btn", QStringLiteral("编辑科目"));
    connect(ok_btn, &QPushButton::clicked, this, &Titem_sel_frm::confirm);
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(edit_btn, &QPushButton::clicked, this, &Titem_sel_frm::editItems);
    ok_btn->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(edit_btn);
    buttons->addStretch(1);
    buttons->addWidget(ok_btn);
    buttons->addWidget(cancel_btn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(item_tv, 1);
    layout->addLayout(buttons);
}

void Titem_sel_frm::setRequest(const ItemSelRequest& request)
{
    request_ = request;
}

void Titem_sel_frm::opening()
{
    outcome_ = Outcome::Cancelled;
    chosen_.clear();
    fillTree();
}

void Titem_sel_frm::fillTree()
{
    item_tv->clear();
    item_tv->setEnabled(true);
    // When there are no tops, the type's own children become the top-level nodes, with
    // request_.itemType as their parent code.
    const QList<ItemTreeNode> tops = itemTreeTops(request_.rootCaption, request_.itemType);
    if (tops.isEmpty()) {
        addChildren(nullptr, request_.itemType);
    } else {
        for (const ItemTreeNode& top : tops) {
            QTreeWidgetItem* node = newNode(top);
            item_tv->addTopLevelItem(node);
            addChildren(node, top.code);
            // The tops' children are already loaded, so the expansion signal reaches openNode,
            // which finds no placeholder and does nothing.
            node->setExpanded(true);
        }
    }
    // An empty tree shows one disabled line, and confirm refuses while the tree is disabled.
    if (item_tv->topLevelItemCount() == 0) {
        item_tv->addTopLevelItem(new QTreeWidgetItem(QStringList{kEmptyTree}));
        item_tv->setEnabled(false);
    }
}

// Loads the children of parentCd under node (at the top without one); one
// with children of its own gets an empty child that stands for them until it
// is opened, a leaf gets none and so no expand arrow.
void Titem_sel_frm::addChildren(QTreeWidgetItem* node, const QString& parentCd)
{
    QList<ItemTreeNode> children;
    try {
        // The type passed is the parent code's first two characters, e.g. "ZC" for "ZC_01".
        children = itemChildren(ctx(), request_.moduleCd, parentCd.left(2), parentCd);
    } catch (const DbError& e) {
        reportDbFailure(ctx().prompter(), e, kDbFailureAtLookUp);
        // On failure the node keeps no children; if it came from openNode, its placeholder is
        // already gone, so it is not loaded again.
        return;
    }
    for (const ItemTreeNode& child : children) {
        QTreeWidgetItem* childNode = newNode(child);
        if (child.hasChildren) {
            auto* placeholder = new QTreeWidgetItem(childNode);
            placeholder->setData(0, kPlaceholderRole, true);
        }
        if (node)
            node->addChild(childNode);
        else
            item_tv->addTopLevelItem(childNode);
    }
}

void Titem_sel_frm::openNode(QTreeWidgetItem* node)
{
    // Only a node whose first child is a placeholder loads, so expanding and clicking the same
    // node loads its children once.
    if (!node || !isPlaceholder(node->child(0)))
        return;
    // takeChild detaches the placeholder from the tree, so deleting it here frees it before the
    // real children are added.
    delete node->takeChild(0);
    addChildren(node, node->data(0, kCodeRole).toString());
}

QString Titem_sel_frm::fullNameOf(const QTreeWidgetItem* node) const
{
    QStringList path;
    // Collects names from the top down, e.g. top "Food" and child "Lunch" give ["Food", "Lunch"].
    for (; node; node = node->parent())
        path.prepend(node->text(0));
    return itemNodeFullName(path, request_.rootCaption, request_.itemType);
}

void Titem_sel_frm::showPickMenu(const QPoint& at)
{
    QTreeWidgetItem* node = item_tv->itemAt(at);
    // Right-clicking empty space or a placeholder shows no menu; otherwise the node is made
    // current so that the menu's pick confirms it.
    if (!node || isPlaceholder(node))
        return;
    item_tv->setCurrentItem(node);
    pick_menu->popup(item_tv->viewport()->mapToGlobal(at));
}

void Titem_sel_frm::confirm()
{
    QTreeWidgetItem* node = item_tv->currentItem();
    // A disabled tree holds only the empty-tree line, which must not be chosen.
    if (!item_tv->isEnabled() || !node || isPlaceholder(node))
        return;
    chosen_ = fullNameOf(node);
    outcome_ = Outcome::Chosen;
    accept();
}

void Titem_sel_frm::editItems()
{
    outcome_ = Outcome::EditItems;
    accept();
}

} // namespace velkin
