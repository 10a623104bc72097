#pragma once

#include "ui/modal_dialog.h"

class QCheckBox;

namespace velkin {

// "隐藏提示": explains the quick hide before the hot key hides the program.
class Thotkey_hit_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Thotkey_hit_frm(AppContext& ctx, QWidget* parent = nullptr);

private:
    void understood();

    QCheckBox* hint_chk;
};

} // namespace velkin
