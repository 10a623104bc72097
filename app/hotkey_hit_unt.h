// The quick-hide notice shown before the hot key hides the program.
#pragma once

#include "ui/modal_dialog.h"

class QCheckBox;

namespace velkin {

// "隐藏提示": explains the quick hide before the hot key hides the program.
class Thotkey_hit_frm final : public ModalDialog {
    Q_OBJECT
public:
    // `inNotificationArea`: the program hides to the notification area (else
    // it is minimised).
    Thotkey_hit_frm(AppContext& ctx, bool inNotificationArea, QWidget* parent = nullptr);

private:
    void understood();

    QCheckBox* hint_chk;
};

} // namespace velkin
