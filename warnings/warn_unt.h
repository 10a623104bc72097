// The warning rule list.
#pragma once

#include "warnings/warn_list.h"
#include "warnings/warn_wizard.h"

#include <QWidget>

class QMenu;
class QTreeWidgetItem;

namespace velkin {

class ReportList;

class ShellServices;
class Twarn_edit_frm;
class WarnWizardPage;

// "家庭财务预警": the warning rules of every ledger account, ending with the
// row "新建财务预警"; from here rules are run, deleted, edited and, through
// the setting wizard, created.
class Twarn_frm final : public QWidget {
    Q_OBJECT
public:
    explicit Twarn_frm(ShellServices& shell, QWidget* parent = nullptr);
    ~Twarn_frm() override;

    // Clears and refills the list.
    void fill();
    // Runs the setting wizard from its first page; the list is refilled
    // when it saved a rule.
    void startWizard();
    // Opens the properties dialog for the rule of that number.
    void openProperties(const QString& number);
    // Runs the warning evaluation into the results window.
    void runEvaluation();
    // Asks, then deletes the rule of that number and refills.
    void deleteRule(const QString& number);
    // Title click: sorts the rules by that column, the first click
    // descending, each further click reversing.
    void sortByColumn(int column);

    // The right-click menu for a row (nullptr or the "新建财务预警" row:
    // the menu of the list itself). The caller owns it.
    QMenu* contextMenu(const QString& number);
    // The rule number of a row; empty for the "新建财务预警" row.
    static QString numberOf(const QTreeWidgetItem* row);

    ReportList* ListView1;
    Twarn_edit_frm* editDialog();
    WarnWizardPage* wizardPage(int page);
    const WarnWizardRule& warnWizardRule() const { return warnWizardRule_; }

private:
    void showRows();
    // Double click: the properties of a rule, the wizard for the last row.
    void activateRule(const QString& number);

    ShellServices& shell_;
    QList<WarnListRow> rows_;
    bool descending_ = false;
    WarnWizardRule warnWizardRule_;
    Twarn_edit_frm* edit_ = nullptr;
    WarnWizardPage* pages_[5] = {};
};

} // namespace velkin
