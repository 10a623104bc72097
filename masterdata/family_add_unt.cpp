/*
 * The add variant of the member dialog. reset puts both dates at today and the sex list at "男".
 * save validates the typed values as a new member, inserts them as enabled, and on success reopens
 * the list and closes.
 */
#include "masterdata/family_add_unt.h"

#include "data/app_context.h"
#include "data/text_utils.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace velkin {

Tfamily_add_frm::Tfamily_add_frm(AppContext& ctx, QWidget* parent)
    : MemberDialog(ctx, QStringLiteral("新增家庭成员"), QStringLiteral("确  定"), parent)
{
    setObjectName(QStringLiteral("Tfamily_add_frm"));
}

void Tfamily_add_frm::reset()
{
    const QDate today = ctx().clock().today();
    birthday_dtp->setDate(today);
    create_dtp->setDate(today);
    fillSexList(QStringLiteral("男"));
}

bool Tfamily_add_frm::save()
{
    bool saved = false;
    if (validate(QString(), QString())) {
        FamilyRecord member = typedMember();
        member.enableFlag = 1;
        // setFamily stores the newly drawn code into member. The list is reopened and the dialog
        // accepted only after a successful insert.
        saved = setFamily(ctx(), WriteMode::Insert, member);
        if (saved) {
            reopenList();
            accept();
        }
    }
    // The list shows the member of that name, new or already there.
    locateName(removeBlanks(name_edt->text()));
    return saved;
}

} // namespace velkin
