/*
 * The family member list window. It sets up the grid columns, toolbar and a name search band, and
 * loads rows through the "familyDisplay" SQL. It opens the add and edit dialogs after passing
 * itself to them with setMemberWindow. A delete checks for ledger rows, asks for confirmation,
 * deletes by code and refreshes. Both dialogs are direct children of the main window, found or
 * made on demand, so what was typed stays between openings.
 */
#include "masterdata/family_unt.h"

#include "data/failure_report.h"
#include "ui/shell_services.h"
#include "data/app_context.h"
#include "data/module_sql.h"
#include "data/prompter.h"
#include "ui/query_grid.h"
#include "data/text_utils.h"
#include "data/value_text.h"
#include "masterdata/family_add_unt.h"
#include "masterdata/family_records.h"
#include "masterdata/family_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velkin {

namespace {

ListWindowConfig windowConfig()
{
    ListWindowConfig c;
    c.caption = QStringLiteral("家庭成员");
    c.exportPrefix = QStringLiteral("家庭成员数据导出_");
    return c;
}

// Each column gives the result field, the header text and the width; the grid shows them in this
// order.
QList<GridColumn> memberColumns()
{
    return {
        {QStringLiteral("member_cd"), QStringLiteral(" 成员编号"), 80},
        {QStringLiteral("member_name"), QStringLiteral(" 成员姓名"), 110},
        {QStringLiteral("create_date"), QStringLiteral("创建日期"), 95},
        {QStringLiteral("member_relation_cd"), QStringLiteral("成员关系"), 90},
        {QStringLiteral("birthday"), QStringLiteral("生日"), 95},
        {QStringLiteral("sex_name"), QStringLiteral("性别"), 60},
        {QStringLiteral("enable_name"), QStringLiteral("状态 "), 60},
        {QStringLiteral("remark"), QStringLiteral("备注"), 260},
    };
}

// The text as a LIKE pattern matching itself only.
QString likeLiteral(QString text)
{
    // The backslash is doubled first so the escapes added after it are not doubled again. For
    // example, "a_b%" becomes "a\_b\%".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return text;
}

// A dialog of the main window, made on first use.
template <class Dialog>
Dialog* programDialog(ShellServices& shell)
{
    QWidget* owner = shell.mainWindow();
    // Only direct children of the main window are searched. A new dialog is parented to the main
    // window, so the next call finds it instead of making another.
    auto* dialog = owner->findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly);
    return dialog ? dialog : new Dialog(shell.context(), owner);
}

} // namespace

Tfamily_frm::Tfamily_frm(ShellServices& shell, QWidget* parent)
    : ListWindow(shell.context(), windowConfig(), parent), shell_(shell)
{
    setObjectName(QStringLiteral("Tfamily_frm"));
    model().setColumns(memberColumns());

    const RecordButtons record = addRecordButtons(QStringLiteral("编辑"), QStringLiteral("修改"));
    addSeparator();
    addRefreshButton();
    addExportButton()->setObjectName(QStringLiteral("ToolButton1"));
    addSeparator();
    addNavigationButtons();
    addSeparator();
    addExitButton();

    connect(record.add, &QToolButton::clicked, this, &Tfamily_frm::openAddDialog);
    connect(record.edit, &QToolButton::clicked, this, &Tfamily_frm::openEditDialog);
    connect(record.remove, &QToolButton::clicked, this, &Tfamily_frm::deleteCurrent);
    // A double click on a row opens the same edit dialog as the edit button.
    connect(grid(), &QueryGrid::rowDoubleClicked, this, &Tfamily_frm::openEditDialog);

    setCriteriaPanel(buildSearchBand());
}

QWidget* Tfamily_frm::buildSearchBand()
{
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("search_pnl"));
    name_edt = new QLineEdit(band);
    name_edt->setObjectName(QStringLiteral("name_edt"));
    name_edt->setMaxLength(40);
    name_edt->setMinimumWidth(180);
    BitBtn1 = new QPushButton(QStringLiteral("检索"), band);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(BitBtn1, &QPushButton::clicked, this, &Tfamily_frm::search);
    connect(name_edt, &QLineEdit::returnPressed, this, &Tfamily_frm::search);

    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(new QLabel(QStringLiteral("成员姓名："), band));
    layout->addWidget(name_edt);
    layout->addWidget(BitBtn1);
    layout->addStretch(1);
    return band;
}

void Tfamily_frm::init()
{
    // Sorting by member code gives the list in creation order of the codes.
    openList(getSqlStr(context(), QStringLiteral("familyDisplay")) + QStringLiteral(" order by a.member_cd"));
}

void Tfamily_frm::search()
{
    // An empty box is refused rather than listing everyone. A box of blanks passes this test, but
    // with blanks removed it becomes "%%" and matches every name.
    if (name_edt->text().isEmpty()) {
        context().prompter().information(kSystemTitle, QStringLiteral("姓名不能为空，请输入有效的姓名"));
        name_edt->setFocus();
        return;
    }
    const QString pattern = QStringLiteral("%") + likeLiteral(removeBlanks(name_edt->text())) + QStringLiteral("%");
    // The condition is appended starting with "and", after the familyDisplay SQL; the escape
    // clause names the backslash that likeLiteral writes.
    openList(getSqlStr(context(), QStringLiteral("familyDisplay"))
                 + QStringLiteral("  and a.member_name like :p1 escape '\\'"),
             {{"p1", pattern}});
}

void Tfamily_frm::deleteCurrent()
{
    Prompter& prompter = context().prompter();
    if (list().isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("没有要删除的记录！"));
        return;
    }
    FamilyRecord member;
    member.code = list().value(QStringLiteral("member_cd")).toString();
    QString refusal;
    // memberDeleteRefusal queries directly and can throw. Its failure is reported here, and
    // nothing is deleted.
    try {
        refusal = memberDeleteRefusal(context(), member.code);
    } catch (const DbError& e) {
        reportDbFailure(prompter, e);
        return;
    }
    if (!refusal.isEmpty()) {
        prompter.information(kSystemTitle, refusal);
        return;
    }
    if (!prompter.question(kSystemTitle, QStringLiteral("你确认要永久删除这条帐务记录吗？")))
        return;
    // setFamily reports its own database failure, so only a successful delete refreshes the list
    // and confirms.
    if (!setFamily(context(), WriteMode::Delete, member))
        return;
    refreshList();
    prompter.information(kSystemTitle, QStringLiteral("删除成功"));
}

Tfamily_add_frm* Tfamily_frm::addDialog()
{
    return programDialog<Tfamily_add_frm>(shell_);
}

Tfamily_edit_frm* Tfamily_frm::editDialog()
{
    return programDialog<Tfamily_edit_frm>(shell_);
}

void Tfamily_frm::openAddDialog()
{
    Tfamily_add_frm* dialog = addDialog();
    dialog->setMemberWindow(this);
    dialog->exec();
}

MemberRow Tfamily_frm::currentRow()
{
    // A recNo below zero means there is no current record, which gives the same empty row as an
    // empty list.
    if (list().isEmpty() || list().recNo() < 0)
        return {};
    // Each field is read by name from the current record and passed through valueText. The order
    // below follows the MemberRow fields.
    const auto text = [this](const char* field) { return valueText(list().value(QLatin1String(field))); };
    return MemberRow{text("member_cd"),   text("member_name"), text("sex_cd"), text("sex_name"),
                     text("enable_flag"), text("enable_name"), text("remark"), text("create_date"),
                     text("birthday"),    text("member_relation_cd")};
}

void Tfamily_frm::openEditDialog()
{
    const MemberRow row = currentRow();
    // An empty code means there is no current row, so no dialog opens.
    if (row.code.isEmpty())
        return;
    Tfamily_edit_frm* dialog = editDialog();
    // The row and the window are set before exec so the dialog shows this member and can work on
    // this list.
    dialog->setMember(row);
    dialog->setMemberWindow(this);
    dialog->exec();
}

} // namespace velkin
