#pragma once

#include <QString>

namespace velkin {

class AppContext;

// The outcome of checking a member dialog: empty message when it may be
// saved; otherwise the message, the box to focus and, for a duplicate
// name, the name of the member the list should move to.
struct MemberCheck {
    enum class Field { None, Name, Relation, Remark };
    QString message;
    Field focus = Field::None;
    QString clashName;
    bool ok() const { return message.isEmpty(); }
};

// Names (blanks removed) of at most 20 GBK bytes and unique without regard
// to Latin letter case; relations of at most 10; remarks under 256.
// `originalName` is the edited member's name (null when adding): keeping it
// skips the duplicate check; `ownCd` is the edited member, never its own
// duplicate.
MemberCheck checkMember(AppContext& ctx, const QString& name, const QString& relation,
                        const QString& remark, const QString& originalName = QString(),
                        const QString& ownCd = QString());

// Why a member may not be deleted (ledger rows name it), or empty.
QString memberDeleteRefusal(AppContext& ctx, const QString& code);

} // namespace velkin
