// The import history: every bill import, and undoing one.
#pragma once

#include "ui/list_window.h"

namespace velkin {

class ShellServices;

// "导入记录": every run of the bill import, and taking one back.
class Timport_batch_frm final : public ListWindow {
    Q_OBJECT
public:
    explicit Timport_batch_frm(ShellServices& shell, QWidget* parent = nullptr);

    void init();

    // "撤销本次导入": the current run's entries go to the bin, after asking.
    void undoCurrent();

protected:
    void refreshStatus() override;
};

} // namespace velkin
