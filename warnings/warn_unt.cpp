/*
 * Lists the warning rules and routes every action on them. fill loads rows_ and showRows draws
 * them, followed by the "新建财务预警" row, whose key is empty. contextMenu and activateRule tell that
 * row apart by the empty key. Sorting reorders rows_ itself and redraws, because the view's own
 * sorting is off. The edit dialog and the five wizard pages are created on first use and reused
 * afterwards. A successful save or delete refills the list from the book.
 */
#include "warnings/warn_unt.h"

#include "data/app_context.h"
#include "data/prompter.h"
#include "ui/command_ids.h"
#include "ui/edit_helpers.h"
#include "ui/report_list.h"
#include "ui/shell_services.h"
#include "warnings/warn_edit_unt.h"
#include "warnings/warn_records.h"
#include "warnings/warn_wizard_unt.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velkin {

namespace {

const QString kNewRule = QStringLiteral("新建财务预警");
// Index of the column the list right-aligns, the amount column.
constexpr int kAmountColumn = 5;


} // namespace

Twarn_frm::Twarn_frm(ShellServices& shell, QWidget* parent) : QWidget(parent), shell_(shell)
{
    setObjectName(QStringLiteral("Twarn_frm"));
    setWindowTitle(QStringLiteral("家庭财务预警"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("dialog-warning")));

    ListView1 = new ReportList(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnTitles(warnListTitles());
    ListView1->setRightAligned({kAmountColumn});
    // "新建财务预警" stays last: the rules are sorted as data.
    ListView1->setSortsItself(false);
    // Nine widths for nine columns; the loop bound 9 must change together with this array and the
    // titles.
    const int widths[] = {220, 70, 120, 80, 90, 110, 70, 100, 110};
    for (int c = 0; c < 9; ++c)
        ListView1->setColumnWidth(c, widths[c]);

    connect(ListView1, &ReportList::titleClicked, this, &Twarn_frm::sortByColumn);
    connect(ListView1, &ReportList::recordActivated, this, &Twarn_frm::activateRule);
    // A fresh menu is built for each request and released with deleteLater after exec returns, so
    // menus do not pile up as children of this window.
    connect(ListView1, &ReportList::recordMenuRequested, this, [this](const QString& number, const QPoint& at) {
        QMenu* menu = contextMenu(number);
        menu->exec(at);
        menu->deleteLater();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
}

Twarn_frm::~Twarn_frm() = default;

void Twarn_frm::fill()
{
    const std::optional<QList<WarnListRow>> rows = warnListRows(shell_.context());
    // When the load fails, the list is emptied rather than left showing the old rules.
    rows_ = rows.value_or(QList<WarnListRow>());
    showRows();
}

void Twarn_frm::showRows()
{
    QList<ReportList::Record> records;
    for (const WarnListRow& row : std::as_const(rows_))
        records.append({row.cells(), row.number});
    ListView1->showRecords(records, QIcon::fromTheme(QStringLiteral("dialog-warning")), kNewRule,
                           QIcon::fromTheme(QStringLiteral("document-new")));
}

QString Twarn_frm::numberOf(const QTreeWidgetItem* row)
{
    return ReportList::keyOf(row);
}

void Twarn_frm::sortByColumn(int column)
{
    // The direction flips before sorting and is shared by all columns. It starts false, so the
    // first click sorts descending, the second ascending and the third descending again, even if
    // the user clicks a different column each time.
    descending_ = !descending_;
    sortWarnRows(rows_, column, descending_);
    showRows();
}

QMenu* Twarn_frm::contextMenu(const QString& number)
{
    auto* menu = new QMenu(this);
    // An empty number is the "新建财务预警" row, which gets the menu of the list itself.
    if (number.isEmpty()) {
        QAction* add = menu->addAction(kNewRule, this, &Twarn_frm::startWizard);
        menu->addAction(QStringLiteral("刷新"), this, &Twarn_frm::fill);
        setDefaultMenuAction(menu, add);
        return menu;
    }
    menu->addAction(QStringLiteral("运行"), this, &Twarn_frm::runEvaluation);
    // The number is captured by value, so the action keeps it after this call returns.
    menu->addAction(QStringLiteral("删除"), this, [this, number] { deleteRule(number); });
    // Rename is shown but disabled and has no handler.
    menu->addAction(QStringLiteral("重命名"))->setEnabled(false);
    QAction* properties = menu->addAction(QStringLiteral("属性"), this, [this, number] { openProperties(number); });
    setDefaultMenuAction(menu, properties);
    return menu;
}

void Twarn_frm::activateRule(const QString& number)
{
    if (number.isEmpty())
        startWizard();
    else
        openProperties(number);
}

Twarn_edit_frm* Twarn_frm::editDialog()
{
    if (!edit_)
        edit_ = new Twarn_edit_frm(shell_.context(), this);
    return edit_;
}

WarnWizardPage* Twarn_frm::wizardPage(int page)
{
    // Page 1 maps to pages_[0] and page 5 to pages_[4]. The reference lets a newly made page be
    // stored in its slot for reuse.
    WarnWizardPage*& made = pages_[page - 1];
    if (!made) {
        AppContext& ctx = shell_.context();
        switch (page) {
        case 1: made = new Twarn_1_frm(ctx, this); break;
        case 2: made = new Twarn_2_frm(shell_, this); break;
        case 3: made = new Twarn_3_frm(ctx, this); break;
        case 4: made = new Twarn_4_frm(ctx, this); break;
        // Page 5 is the summary page, Twarn_7_frm.
        default: made = new Twarn_7_frm(ctx, this); break;
        }
    }
    return made;
}

void Twarn_frm::startWizard()
{
    // Each run starts from the presets, not from what an earlier run left.
    warnWizardRule_ = WarnWizardRule();
    // The flow starts at page 1 and the loop ends when it reaches 0.
    WarnWizardFlow flow;
    while (flow.page() != 0) {
        const int page = flow.page();
        // Every page edits the same rule, and go may set a returned flag on it for the page being
        // returned to.
        const WarnWizardFlow::Step step = wizardPage(page)->run(warnWizardRule_);
        flow.go(step, warnWizardRule_);
        // Page 5 leaves with Next from finish only once the insert has succeeded, so the list is
        // refilled only after a real save.
        if (page == 5 && step == WarnWizardFlow::Step::Next)
            fill();
    }
}

void Twarn_frm::openProperties(const QString& number)
{
    // Nothing opens when there is no such rule or the read fails.
    const std::optional<WarnRule> rule = loadWarnRule(shell_.context(), number);
    if (!rule)
        return;
    // The single dialog is reused; setRule loads this rule into it each time.
    Twarn_edit_frm* dialog = editDialog();
    dialog->setRule(*rule);
    if (dialog->exec() == QDialog::Accepted)
        fill();
}

void Twarn_frm::runEvaluation()
{
    shell_.runCommand(action::warnResult);
}

void Twarn_frm::deleteRule(const QString& number)
{
    // The "新建财务预警" row has no rule to delete.
    if (number.isEmpty())
        return;
    if (!shell_.context().prompter().question(kSystemTitle, QStringLiteral("您确定要删除该任务吗？")))
        return;
    // Delete needs only the number, so the other fields stay empty.
    WarnRule rule;
    rule.number = number;
    if (setWarn(shell_.context(), WriteMode::Delete, rule))
        fill();
}

} // namespace velkin
