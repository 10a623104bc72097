// The about box: version, project contacts and where the failure log is.
#pragma once

#include "ui/modal_dialog.h"

namespace velkin {

// "关于Velkin": product, version and where to reach the project.
class Tabout_frm final : public ModalDialog {
    Q_OBJECT
public:
    explicit Tabout_frm(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace velkin
