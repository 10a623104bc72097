/*
 * The edit variant of the member dialog, fed a MemberRow through setMember. reset copies that row
 * into the boxes and into an extra check box for the disabled state. save checks the typed values
 * against the member's original name and code, updates the row by code, reopens the list on the
 * saved name and closes.
 */
#include "masterdata/family_edit_unt.h"

#include "data/app_context.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace velkin {

namespace {

// Only the first ten characters are parsed, so a stored date followed by a time still reads as
// that date. An empty or unparsable text gives the fallback.
QDate dateOr(const QString& text, const QDate& fallback)
{
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date : fallback;
}

} // namespace

Tfamily_edit_frm::Tfamily_edit_frm(AppContext& ctx, QWidget* parent)
    : MemberDialog(ctx, QStringLiteral("家庭成员编辑"), QStringLiteral("确定"), parent)
{
    setObjectName(QStringLiteral("Tfamily_edit_frm"));
    enable_chk = new QCheckBox(QStringLiteral("禁用该成员"), this);
    enable_chk->setObjectName(QStringLiteral("enable_chk"));
    form_->addRow(QString(), enable_chk);
}

void Tfamily_edit_frm::reset()
{
    const QDate today = ctx().clock().today();
    birthday_dtp->setDate(dateOr(row_.birthday, today));
    create_dtp->setDate(dateOr(row_.createDate, today));
    name_edt->setText(row_.name);
    relation_edt->setText(row_.relation);
    remark_mem->setPlainText(row_.remark);
    // Never null: a null original name would mean adding.
    originalName_ = row_.name.isNull() ? QStringLiteral("") : row_.name;
    fillSexList(row_.sexName);
    // The box means disabled, so it is ticked for any flag other than "1", an empty flag included.
    enable_chk->setChecked(row_.enableFlag != QLatin1String("1"));
}

bool Tfamily_edit_frm::save()
{
    // Passing the original name and the code lets the check skip an unchanged name and never count
    // this member as its own duplicate.
    if (!validate(originalName_, row_.code))
        return false;
    FamilyRecord member = typedMember();
    member.code = row_.code;
    // Ticked means disabled: the member is stored as 0, otherwise as 1.
    member.enableFlag = enable_chk->isChecked() ? 0 : 1;
    if (!setFamily(ctx(), WriteMode::Update, member))
        return false;
    reopenList();
    locateName(member.name);
    accept();
    return true;
}

} // namespace velkin
