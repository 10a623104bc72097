// The family member edit dialog.
#pragma once

#include "masterdata/member_dialog.h"

class QCheckBox;

namespace velkin {

// A member as the member window lists it.
struct MemberRow {
    QString code;
    QString name;
    QString sexCd;
    QString sexName;
    QString enableFlag; // "1" enabled
    QString enableName;
    QString remark;
    QString createDate; // "yyyy-MM-dd"
    QString birthday;   // "yyyy-MM-dd"
    QString relation;
};

// "家庭成员编辑": one member's boxes and its enabled state.
class Tfamily_edit_frm final : public MemberDialog {
    Q_OBJECT
public:
    explicit Tfamily_edit_frm(AppContext& ctx, QWidget* parent = nullptr);

    // The member to edit; shown on opening and by "重     置".
    void setMember(const MemberRow& row) { row_ = row; }

    bool save() override;
    void reset() override;

private:
    MemberRow row_;
    QString originalName_;
    QCheckBox* enable_chk;
};

} // namespace velkin
