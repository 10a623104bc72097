#pragma once

#include "data/ledger_side.h"
#include "ui/list_window.h"

#include <QList>

class QAction;
class QMenu;

namespace velkin {

class ShellServices;
class Tledger_entry_frm;

// What the ledger and query windows of one book share on top of the list
// framework: editing the current row through the edit dialog, deleting the
// current or selected rows, and the view menu.
class LedgerListWindow : public ListWindow {
    Q_OBJECT
public:
    ShellServices& shell() const { return shell_; }
    const LedgerSide& side() const { return side_; }

    // "修改" and a double click: the edit dialog on the current row.
    void editCurrent();
    // "删除": the selected rows, or the current one, after a question.
    void deleteSelected();
    // The list reopened with its current statement, and the status line.
    virtual void reload();

    // Made on first use and kept.
    Tledger_entry_frm* editDialog();

protected:
    LedgerListWindow(ShellServices& shell, const LedgerSide& side, ListWindowConfig config, QWidget* parent);

    QToolButton* addEditButton(const QString& caption);
    QToolButton* addDeleteButton();
    // "浏览" with its menu: `leading` entries, then "删除", "表格查看",
    // "文本查看". The menu is also the grid's context menu.
    QToolButton* addViewButton(const QString& caption, const QList<QAction*>& leading = {});

private:
    ShellServices& shell_;
    const LedgerSide& side_;
    Tledger_entry_frm* editDialog_ = nullptr;
};

} // namespace velkin
