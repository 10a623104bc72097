/*
 * Forms the base of the member dialogs. It builds the boxes for one member and wires save and
 * reset to pure virtuals that subclasses supply. It also fills the sex list, checks input through
 * checkMember and reads the boxes back as a FamilyRecord. opening() calls reset() on every show.
 * The member window is held by QPointer, so refreshing and locating do nothing once that window is
 * gone.
 */
#include "masterdata/member_dialog.h"

#include "data/app_context.h"
#include "data/list_navigation.h"
#include "ui/list_window.h"
#include "data/module_sql.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "data/text_utils.h"
#include "ui/widget_helpers.h"
#include "ui/edit_helpers.h"
#include "masterdata/family_rules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Gives dates the yyyy-MM-dd format and a calendar popup; create_dtp turns the popup back off.
QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    return edit;
}

// maxLength caps what can be typed; the name and relation boxes use 40.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

MemberDialog::MemberDialog(AppContext& ctx, const QString& caption, const QString& saveCaption, QWidget* parent)
    : ModalDialog(ctx, parent)
{
    setWindowTitle(caption);

    // The creation date is display only. It is read-only, with no buttons or popup and no focus,
    // so Tab skips it.
    create_dtp = dateEdit(this, "create_dtp");
    create_dtp->setReadOnly(true);
    create_dtp->setCalendarPopup(false);
    create_dtp->setButtonSymbols(QAbstractSpinBox::NoButtons);
    create_dtp->setFocusPolicy(Qt::NoFocus);
    name_edt = lineEdit(this, "name_edt", 40);
    sex_cmb = new QComboBox(this);
    sex_cmb->setObjectName(QStringLiteral("sex_cmb"));
    birthday_dtp = dateEdit(this, "birthday_dtp");
    relation_edt = lineEdit(this, "relation_edt", 40);
    remark_mem = remarkBox(this);
    name_edt->setMinimumWidth(240);

    form_ = new QFormLayout;
    form_->addRow(QStringLiteral("创建日期："), create_dtp);
    form_->addRow(QStringLiteral("成员姓名："), name_edt);
    form_->addRow(QStringLiteral("成员性别："), sex_cmb);
    form_->addRow(QStringLiteral("成员生日："), birthday_dtp);
    form_->addRow(QStringLiteral("成员关系："), relation_edt);
    form_->addRow(QStringLiteral("备注："), remark_mem);

    save_btn = dialogButton(this, "save_btn", saveCaption);
    reset_btn = dialogButton(this, "reset_btn", QStringLiteral("重     置"));
    exit_ctn = dialogButton(this, "exit_ctn", QStringLiteral("退     出"));
    // The lambdas make the virtual calls at click time, so the subclass's save and reset run. The
    // result of save is discarded here.
    connect(save_btn, &QPushButton::clicked, this, [this] { save(); });
    connect(reset_btn, &QPushButton::clicked, this, [this] { reset(); });
    // Exit asks first instead of closing at once.
    connect(exit_ctn, &QPushButton::clicked, this, &MemberDialog::askToClose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {save_btn, reset_btn, exit_ctn})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form_);
    layout->addLayout(buttons);
}

void MemberDialog::setMemberWindow(ListWindow* window)
{
    window_ = window;
}

void MemberDialog::opening()
{
    // Reset runs before the focus moves, so each opening starts from the subclass's reset values
    // with the cursor in the name box.
    reset();
    name_edt->setFocus();
}

void MemberDialog::fillSexList(const QString& selected)
{
    const QStringList names = SetDataToComboBox(ctx(), QString(), QString(), QString(),
                                                getSqlStr(ctx(), QStringLiteral("sexList")));
    applyFixedList(sex_cmb, constDataToCombobox(true, -1, names, selected, 0, {QString()}));
}

bool MemberDialog::validate(const QString& originalName, const QString& ownCd)
{
    const MemberCheck check = checkMember(ctx(), name_edt->text(), relation_edt->text(),
                                          remark_mem->toPlainText(), originalName, ownCd);
    // On success nothing is shown and focus stays where it is.
    if (check.ok())
        return true;
    ctx().prompter().information(kSystemTitle, check.message);
    // Field::None shows the message without moving the focus.
    switch (check.focus) {
    case MemberCheck::Field::Name:
        name_edt->setFocus();
        break;
    case MemberCheck::Field::Relation:
        relation_edt->setFocus();
        break;
    case MemberCheck::Field::Remark:
        remark_mem->setFocus();
        break;
    case MemberCheck::Field::None:
        break;
    }
    // A clash name moves the member list to the member who already has that name.
    if (!check.clashName.isEmpty())
        locateName(check.clashName);
    return false;
}

FamilyRecord MemberDialog::typedMember()
{
    FamilyRecord member;
    // Name and relation pass through removeBlanks before they are written. The remark is kept
    // exactly as typed.
    member.name = removeBlanks(name_edt->text());
    // The sex is stored as the code looked up from the shown name, not as the name itself.
    member.sexCd = sexCodeOf(ctx(), sex_cmb->currentText());
    member.relation = removeBlanks(relation_edt->text());
    member.birthday = birthday_dtp->date();
    member.remark = remark_mem->toPlainText();
    return member;
}

void MemberDialog::reopenList()
{
    // window_ is null when it was never set or the window has been destroyed, and then nothing is
    // refreshed.
    if (window_)
        window_->refreshList();
}

void MemberDialog::locateName(const QString& name)
{
    if (window_)
        queryLocate(ctx(), window_->list(), QStringLiteral("member_name"), name);
}

void MemberDialog::askToClose()
{
    // Only a yes answer rejects the dialog; a no leaves it open with its input intact.
    if (ctx().prompter().question(kSystemTitle, QStringLiteral("您确认要关闭当前窗口吗？")))
        reject();
}

} // namespace velkin
