/*
 * The dialog that lists entries found to repeat on a cycle and turns the ticked ones into
 * schedules. analyse runs the analysis behind a progress bar, keeps the findings in findings_ and
 * lists one unticked row per finding, in the same order. done is reached however the dialog
 * closes: it walks the rows by index against findings_, schedules the ticked ones and empties
 * both.
 */
#include "schedules/autoer_result_unt.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "ui/command_ids.h"
#include "ui/edit_helpers.h"
#include "ui/report_list.h"
#include "ui/shell_services.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Shown before any analysis and whenever findings exist; kNothingFound replaces it after an
// analysis that found nothing.
const QString kNote = QStringLiteral(
    "        尊敬的用户，您好！经过系统智能分析，发现在您的财务数据中，部分科目的财务具有一定的周期性规律。"
    "您可以勾选下面的科目，将他们设置为自动记账，这样，系统会在周期内自动帮助您记账，您就不用周期性的手工录入啦！");
const QString kNothingFound = QStringLiteral(
    "        经过系统智能分析，没有在您近期的财务数据中发现具有周期性规律的科目。"
    "您可以单击“自定义自动记账”，自己设置需要定期自动录入的财务。");

} // namespace

Tautoer_result_frm::Tautoer_result_frm(ShellServices& shell, QWidget* parent)
    : ModalDialog(shell.context(), parent), shell_(shell)
{
    setObjectName(QStringLiteral("Tautoer_result_frm"));
    setWindowTitle(QStringLiteral("自动记账分析结果"));
    note_ = new QLabel(kNote, this);
    note_->setObjectName(QStringLiteral("note_lbl"));
    note_->setWordWrap(true);

    auto* group = new QGroupBox(QStringLiteral("周期性财务分析结果"), this);
    ListView1 = new ReportList(group);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // The first, untitled column holds the item code and each row's check box.
    ListView1->setColumnTitles({QString(), QStringLiteral("财务科目"), QStringLiteral("财务形式"), QStringLiteral("财务对象"),
                                QStringLiteral("分析周期"), QStringLiteral("财务时间"), QStringLiteral("录入次数"),
                                QStringLiteral("财务金额")});
    // Columns 6 and 7 are the count and the amount.
    ListView1->setRightAligned({6, 7});
    const int widths[] = {110, 110, 90, 80, 70, 110, 70, 90};
    for (int c = 0; c < 8; ++c)
        ListView1->header()->resizeSection(c, widths[c]);
    ListView1->setMinimumSize(760, 260);
    progress_ = new QProgressBar(group);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->hide();
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(ListView1);
    inGroup->addWidget(progress_);

    QPushButton* analyse = dialogButton(this, "analyse_btn", QStringLiteral("分析"));
    QPushButton* custom = dialogButton(this, "custom_btn", QStringLiteral("自定义自动记账"));
    QPushButton* exit = dialogButton(this, "exit_btn", QStringLiteral("退出"));
    connect(analyse, &QPushButton::clicked, this, [this] { this->analyse(); });
    connect(custom, &QPushButton::clicked, this, [this] {
        shell_.runCommand(action::autoer);
        // Rejecting still passes through done, so rows ticked before switching to the custom
        // schedule list are scheduled too.
        reject();
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(analyse);
    buttons->addWidget(custom);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addWidget(note_);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
}

bool Tautoer_result_frm::analyse()
{
    ListView1->clear();
    progress_->setValue(0);
    progress_->show();
    findings_ = autoerAnalyFinaceMain(ctx(), [this](int done, int of) {
        // A maximum of at least 1 keeps the bar away from a zero range when the total is 0.
        progress_->setMaximum(std::max(1, of));
        progress_->setValue(done);
        // Repaints the bar during the run while keeping clicks and keys from reaching the dialog.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    progress_->hide();
    note_->setText(findings_.isEmpty() ? kNothingFound : kNote);
    for (const RepeatFinding& f : std::as_const(findings_)) {
        // Amounts use up to 15 significant digits with no padding, so 12.5 shows as "￥12.5" and
        // 100 as "￥100".
        QTreeWidgetItem* row = ListView1->addRow(
            {f.entry.itemCd, f.entry.itemName, getNameByCd(ctx(), QStringLiteral("CWFS"), f.entry.wayCd),
             getNameByCd(ctx(), QStringLiteral("CY"), f.entry.memberCd), f.unit, f.period, QString::number(f.count),
             QStringLiteral("￥") + QString::number(f.entry.amount, 'g', 15)});
        row->setCheckState(0, Qt::Unchecked);
    }
    ListView1->paintRows();
    return !findings_.isEmpty();
}

void Tautoer_result_frm::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    centreOnScreen(this);
}

void Tautoer_result_frm::done(int result)
{
    // However the dialog closes, ticked rows become schedules.
    for (int r = 0; r < ListView1->topLevelItemCount() && r < findings_.size(); ++r)
        if (ListView1->topLevelItem(r)->checkState(0) == Qt::Checked)
            scheduleFinding(ctx(), findings_.at(r));
    // Both are emptied so a later opening cannot schedule old findings again.
    ListView1->clear();
    findings_.clear();
    ModalDialog::done(result);
}

} // namespace velkin
