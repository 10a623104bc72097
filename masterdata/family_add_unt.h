// The new family member dialog.
#pragma once

#include "masterdata/member_dialog.h"

namespace velkin {

// "新增家庭成员". Reused for the program's life: name, relation and remark
// keep what was typed last.
class Tfamily_add_frm final : public MemberDialog {
    Q_OBJECT
public:
    explicit Tfamily_add_frm(AppContext& ctx, QWidget* parent = nullptr);

    bool save() override;
    void reset() override;
};

} // namespace velkin
