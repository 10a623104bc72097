/*
 * Lists the finance items from the configured "itemDisplay" statement in code order. Toolbar
 * buttons are wired to add, edit, delete, refresh and import. The window registers as the item
 * selection target "item_frm", so its read-only item box opens the selection dialog, and the
 * chosen code becomes the subtree filter of the quick search. The add, edit and import dialogs are
 * created on first use and kept. Their saved and clash signals come back through showItem, which
 * reloads the list or only moves it to the affected code. Deletion checks the codes with
 * checkItemDelete before asking the user and deleting.
 */
#include "masterdata/item_unt.h"

#include "data/failure_report.h"
#include "ui/one_modal_at_a_time.h"
#include "ui/shell_services.h"
#include "data/app_context.h"
#include "data/item_descendants.h"
#include "data/module_sql.h"
#include "data/prompter.h"
#include "ui/query_grid.h"
#include "data/value_text.h"
#include "ui/edit_helpers.h"
#include "masterdata/item_add_unt.h"
#include "masterdata/item_edit_unt.h"
#include "masterdata/item_load_unt.h"
#include "masterdata/item_rules.h"
#include "masterdata/item_sel_target_link.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

namespace velkin {

namespace {

// The name under which this window links itself as a target, and the target that chooseItem's
// requests name. Both must agree for a choice to come back here.
const QString kTargetName = QStringLiteral("item_frm");
// Appended after any filter conditions, so every opened list is in code order.
const QString kOrder = QStringLiteral(" order by b.item_cd");
// quickSearch and currentRow compare against these combo texts. Changing one alters both the
// filter and the enabled flag handed to the edit dialog.
const QString kAll = QStringLiteral("全部");
const QString kDisabled = QStringLiteral("禁用");
const QString kEnabled = QStringLiteral("启用");

ListWindowConfig windowConfig()
{
    ListWindowConfig c;
    c.caption = QStringLiteral("财务科目");
    c.exportPrefix = QStringLiteral("科目数据导出_");
    c.todayColour = QColor(152, 25, 223);
    c.multiSelect = true;
    return c;
}

QList<GridColumn> itemColumns()
{
    // Field names must match the result columns, because currentRow, codesToDelete and locateCode
    // look fields up by these names.
    return {
        {QStringLiteral("item_cd"), QStringLiteral("科目编号"), 90},
        {QStringLiteral("item_name"), QStringLiteral("科目名称"), 110},
        {QStringLiteral("parent_item_cd"), QStringLiteral("父科目编号"), 90},
        {QStringLiteral("parent_item_name"), QStringLiteral("父科目名称"), 110},
        {QStringLiteral("item_type_cd"), QStringLiteral("科目类型编号"), 95},
        {QStringLiteral("item_type_name"), QStringLiteral("科目类型"), 70},
        {QStringLiteral("max_value"), QStringLiteral("科目录入最大值 "), 110},
        {QStringLiteral("sort_height"), QStringLiteral("排序权重"), 70},
        {QStringLiteral("is_auto"), QStringLiteral("自动录入"), 70},
        {QStringLiteral("enable_name"), QStringLiteral("是否禁用"), 70},
        {QStringLiteral("item_remark"), QStringLiteral("备注"), 220},
    };
}

} // namespace

Titem_frm::Titem_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), windowConfig(), parent), shell_(shell)
{
    setObjectName(QStringLiteral("Titem_frm"));
    model().setColumns(itemColumns());

    const RecordButtons record = addRecordButtons(QStringLiteral("修改"));
    // The entry hint window belongs to the ledger; until it is there the
    // button stays off.
    QToolButton* hint = addButton(QStringLiteral("save_btn"), QStringLiteral("提示"), QStringLiteral("科目提示"));
    hint->setEnabled(false);
    addSeparator();
    QToolButton* refresh = addButton(QStringLiteral("refresh_btn"), QStringLiteral("刷新"));
    addExportButton();
    QToolButton* import = addButton(QStringLiteral("load_btn"), QStringLiteral("导入"));
    addSeparator();
    addNavigationButtons();
    addSeparator();
    addExitButton();

    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    import->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    connect(record.add, &QToolButton::clicked, this, &Titem_frm::openAddDialog);
    connect(record.edit, &QToolButton::clicked, this, &Titem_frm::openEditDialog);
    connect(record.remove, &QToolButton::clicked, this, &Titem_frm::deleteCurrent);
    connect(refresh, &QToolButton::clicked, this, &Titem_frm::refreshItems);
    connect(import, &QToolButton::clicked, this, &Titem_frm::openImportDialog);
    // A double-click edits the row exactly as the edit button does.
    connect(grid(), &QueryGrid::rowDoubleClicked, this, &Titem_frm::openEditDialog);

    setCriteriaPanel(buildSearchBar());
    // Links this window as the ItemSelTarget under kTargetName, so a confirmed choice from
    // chooseItem reaches setSelectedItem.
    linkItemSelTarget(shell_, kTargetName, this, this);
}

QWidget* Titem_frm::buildSearchBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("search_pnl"));
    item_full_name_edt = new QLineEdit(bar);
    item_full_name_edt->setObjectName(QStringLiteral("item_full_name_edt"));
    // The box is read-only. Its text therefore only changes through the selection dialog, which
    // keeps it in step with selectedCd_.
    item_full_name_edt->setReadOnly(true);
    item_full_name_edt->setMinimumWidth(240);
    onClick(item_full_name_edt, [this] { chooseItem(); });

    enable_cmb = new QComboBox(bar);
    enable_cmb->setObjectName(QStringLiteral("enable_cmb"));
    enable_cmb->addItems({kDisabled, kEnabled, kAll});
    // Starts on the entry that adds no enabled-state condition.
    enable_cmb->setCurrentText(kAll);

    search_btn = new QPushButton(QStringLiteral("快速检索"), bar);
    search_btn->setObjectName(QStringLiteral("search_btn"));
    batch_load_btn = new QPushButton(QStringLiteral("批量导入"), bar);
    batch_load_btn->setObjectName(QStringLiteral("batch_load_btn"));
    connect(search_btn, &QPushButton::clicked, this, &Titem_frm::quickSearch);
    connect(batch_load_btn, &QPushButton::clicked, this, &Titem_frm::openImportDialog);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(new QLabel(QStringLiteral("科目："), bar));
    layout->addWidget(item_full_name_edt);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("是否禁用："), bar));
    layout->addWidget(enable_cmb);
    layout->addSpacing(12);
    layout->addWidget(search_btn);
    layout->addWidget(batch_load_btn);
    layout->addStretch(1);
    return bar;
}

void Titem_frm::init()
{
    openItemList();
    // The add dialog goes through whenNoModalWindow instead of being opened straight away, and it
    // comes after the list is open.
    whenNoModalWindow(this, [this] { openAddDialog(); });
}

void Titem_frm::openItemList()
{
    // Resets only the combo. selectedCd_ is kept, so the next quick search still limits to the
    // chosen subtree.
    enable_cmb->setCurrentText(kAll);
    openList(getSqlStr(context(), QStringLiteral("itemDisplay")) + kOrder);
}

void Titem_frm::chooseItem()
{
    // Type "all" with no caption makes both roots the top nodes, so the full name shown in the box
    // begins with a root name.
    setToItemSel(shell_, {kTargetName, QString(), QString(), QStringLiteral("all")}, this);
}

void Titem_frm::setSelectedItem(const QString& code, const QString& fullName)
{
    // Kept for quickSearch; the text box only displays the name.
    selectedCd_ = code;
    item_full_name_edt->setText(fullName);
    item_full_name_edt->setToolTip(fullName);
}

void Titem_frm::quickSearch()
{
    QString sql = getSqlStr(context(), QStringLiteral("itemDisplay"));
    SqlParams params;
    // With no item chosen there is no subtree condition, and only the enabled filter can apply.
    if (!selectedCd_.isEmpty()) {
        // The chosen item and everything below it.
        sql += QStringLiteral("  and ") + itemWithDescendantsCondition(QStringLiteral("b.item_cd"), QStringLiteral("p1"));
        params.insert(QStringLiteral("p1"), selectedCd_);
    }
    // "全部" adds nothing. Example: a chosen code with "启用" gives itemDisplay + " and <subtree
    // condition>" + " and b.enable_flag = 1" + kOrder.
    if (enable_cmb->currentText() == kDisabled)
        sql += QStringLiteral("   and b.enable_flag = 0");
    else if (enable_cmb->currentText() == kEnabled)
        sql += QStringLiteral("   and b.enable_flag = 1");
    openList(sql + kOrder, params);
}

void Titem_frm::refreshItems()
{
    refreshList();
    // refreshList runs outside the try. Only the locate step's DbError is caught and reported
    // here.
    try {
        list().locate(QStringLiteral("item_cd"), QStringLiteral("ZC_02"));
    } catch (const DbError& e) {
        reportDbFailure(context().prompter(), e);
    }
}

bool Titem_frm::locateCode(const QString& code)
{
    const int column = list().fieldIndex(QStringLiteral("item_cd"));
    // A missing item_cd column or an empty code returns false without scanning any rows.
    if (column < 0 || code.isEmpty())
        return false;
    int found = -1;
    try {
        // Returning true keeps scanning and false stops it, so the first row with the code wins.
        list().forEachRow([&](int row, const QVariantList& values) {
            if (values.at(column).toString() != code)
                return true;
            found = row;
            return false;
        });
    } catch (const DbError& e) {
        reportDbFailure(context().prompter(), e);
        return false;
    }
    // When the code is not found, the current row is left as it was.
    if (found < 0)
        return false;
    list().setRecNo(found);
    return true;
}

void Titem_frm::showItem(const QString& code, bool reload)
{
    if (reload)
        refreshList();
    // The result is ignored. An absent code simply leaves the list where refreshList or the
    // earlier position put it.
    locateCode(code);
}

// Several selected rows go together; otherwise the current row goes (a
// plain click selects the row it makes current).
QStringList Titem_frm::codesToDelete()
{
    Query& items = list();
    const int column = items.fieldIndex(QStringLiteral("item_cd"));
    const QList<int> rows = grid()->selectedRows();
    QStringList codes;
    // With zero or one selected row the current record is used, so deletion still works when
    // nothing is marked.
    if (rows.size() > 1) {
        for (int row : rows)
            codes << items.valueAt(row, column).toString();
    } else {
        codes << items.value(column).toString();
    }
    return codes;
}

void Titem_frm::deleteCurrent()
{
    Prompter& prompter = context().prompter();
    // An empty list is reported before any codes are gathered.
    if (list().isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("没有要删除的记录！"));
        return;
    }
    const QStringList codes = codesToDelete();
    ItemDeleteCheck check;
    try {
        // A database error here aborts before the user is asked anything.
        check = checkItemDelete(context(), codes);
    } catch (const DbError& e) {
        reportDbFailure(prompter, e);
        return;
    }
    // A non-empty message means the deletion is refused. When the check names a firstChild, the
    // list moves to that row.
    if (!check.message.isEmpty()) {
        prompter.information(kSystemTitle, check.message);
        if (!check.firstChild.isEmpty())
            locateCode(check.firstChild);
        return;
    }
    if (!prompter.question(kSystemTitle, QStringLiteral("你确认要永久删除这条帐务记录吗？")))
        return;
    // When deleteItems fails, the list is not reopened and no success message appears.
    if (!deleteItems(context(), codes))
        return;
    refreshList();
    prompter.information(kSystemTitle, QStringLiteral("删除成功"));
}

Titem_add_frm* Titem_frm::addDialog()
{
    // Creating the dialog once, with this window as parent, means its signals are connected only
    // once however often it opens.
    if (!add_) {
        add_ = new Titem_add_frm(shell_, this);
        // After a save the list is reopened, so the new or changed row is present before it is
        // located. A clash only moves to the existing row.
        connect(add_, &Titem_add_frm::saved, this, [this](const QString& code) { showItem(code, true); });
        connect(add_, &Titem_add_frm::clashFound, this, [this](const QString& code) { showItem(code, false); });
        connect(add_, &Titem_add_frm::importRequested, this, &Titem_frm::openImportDialog);
    }
    return add_;
}

Titem_edit_frm* Titem_frm::editDialog()
{
    if (!edit_) {
        edit_ = new Titem_edit_frm(context(), this);
        connect(edit_, &Titem_edit_frm::saved, this, [this](const QString& code) { showItem(code, true); });
        connect(edit_, &Titem_edit_frm::clashFound, this, [this](const QString& code) { showItem(code, false); });
    }
    return edit_;
}

Titem_load_frm* Titem_frm::loadDialog()
{
    if (!load_) {
        load_ = new Titem_load_frm(context(), this);
        // An import changes many rows, so the whole list is reopened.
        connect(load_, &Titem_load_frm::imported, this, [this] { refreshList(); });
    }
    return load_;
}

void Titem_frm::openAddDialog()
{
    addDialog()->exec();
}

ItemRow Titem_frm::currentRow()
{
    Query& items = list();
    // A negative record number means no current row. The empty ItemRow then makes openEditDialog
    // do nothing.
    if (items.isEmpty() || items.recNo() < 0)
        return {};
    const auto text = [&](const char* field) { return valueText(items.value(QLatin1String(field))); };
    ItemRow row;
    row.code = text("item_cd");
    row.name = text("item_name");
    row.parentCd = text("parent_item_cd");
    row.parentName = text("parent_item_name");
    row.typeCd = text("item_type_cd");
    row.typeName = text("item_type_name");
    row.maxValue = text("max_value");
    row.weight = text("sort_height");
    row.remark = text("item_remark");
    // The flag is rebuilt from the display text. Anything other than "启用", including an empty
    // value, becomes 0.
    row.enableFlag = text("enable_name") == kEnabled ? 1 : 0;
    return row;
}

void Titem_frm::openEditDialog()
{
    const ItemRow row = currentRow();
    if (row.code.isEmpty())
        return;
    // The row is loaded before exec(), because the same dialog instance is reused for every edit.
    editDialog()->load(row);
    editDialog()->exec();
}

void Titem_frm::openImportDialog()
{
    loadDialog()->exec();
}

bool Titem_frm::eventFilter(QObject* watched, QEvent* event)
{
    // Turning the wheel back also drops a selection of several rows.
    if (watched == grid()->viewport() && event->type() == QEvent::Wheel && isActiveList()
        && static_cast<QWheelEvent*>(event)->angleDelta().y() > 0)
        grid()->clearSelection();
    // The event is not consumed, so the base class still handles it and the wheel still scrolls.
    return ListWindow::eventFilter(watched, event);
}

} // namespace velkin
