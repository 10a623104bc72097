// The recycle bin: deleted records and undone imports, to restore or forget.
#pragma once

#include "data/recycle_bin.h"
#include "ui/list_window.h"

namespace velkin {

class ShellServices;

// "回收站": the deleted records and undone imports, to restore or forget.
class Trecycle_bin_frm final : public ListWindow {
    Q_OBJECT
public:
    explicit Trecycle_bin_frm(ShellServices& shell, QWidget* parent = nullptr);

    void init();

    // "还原": the chosen records, in one transaction.
    void restoreChosen();
    // "清空过期": records deleted more than the set days ago, after asking.
    void emptyExpired();
    // "全部清空", after asking.
    void emptyAll();

protected:
    void refreshStatus() override;

private:
    void empty(const BinSelection& selection, const QString& question);
};

} // namespace velkin
