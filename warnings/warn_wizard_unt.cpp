/*
 * Builds the widgets of the five wizard pages that collect a warning rule. run points rule_ at the
 * shared WarnWizardRule while WizardPage::runPage drives the page. Before that, showRule fills the
 * page's controls, with presets unless the rule's returned flag for that page is set. takeRule
 * copies the controls into the rule once the page's check passes. fieldWidget names the control
 * that refuse hands to WizardPage::refuse for a refused field. The last page shows a summary and
 * inserts the rule when "完成" is clicked.
 */
#include "warnings/warn_wizard_unt.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/money.h"
#include "data/pick_lists.h"
#include "masterdata/item_sel_target_link.h"
#include "ui/edit_helpers.h"
#include "ui/shell_services.h"
#include "ui/widget_helpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// The expiry date page 4 presets when the user has not come back to it.
const QDate kNoExpiry(2999, 12, 31);

// Labels wrap their words so long explanations fit the page width.
QLabel* textLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}



} // namespace

WarnWizardPage::WarnWizardPage(AppContext& ctx, const char* objectName, Kind kind, const QString& heading,
                               QWidget* parent)
    : WizardPage(ctx, objectName, QStringLiteral("财务预警设置向导"), kind, heading, parent)
{
}

WarnWizardFlow::Step WarnWizardPage::run(WarnWizardRule& rule)
{
    // rule_ is valid only while runPage runs; finish relies on this and does nothing when it is
    // null.
    rule_ = &rule;
    showRule(rule);
    const WarnWizardFlow::Step step = runPage();
    rule_ = nullptr;
    return step;
}

void WarnWizardPage::refuse(const WarnCheck& check)
{
    WizardPage::refuse(check.message, fieldWidget(check.field));
}

Twarn_1_frm::Twarn_1_frm(AppContext& ctx, QWidget* parent)
    : WarnWizardPage(ctx, "Twarn_1_frm", Kind::First, QStringLiteral("向导会帮助您完成财务预警的设置"), parent)
{
    body()->addWidget(textLabel(
        QStringLiteral("财务预警会在您选定的科目上，统计某位家庭成员在本周或本月内记下的金额。"
                       "当金额超过您设定的阀值时，系统会及时提醒您，帮助您控制开支。\n\n"
                       "接下来您将依次设置：预警的科目、对象和阀值，预警的名称和周期，"
                       "预警的生效时间和方式。\n\n单击\"下一步\"继续。"),
        this));
    body()->addStretch(1);
}

Twarn_2_frm::Twarn_2_frm(ShellServices& shell, QWidget* parent)
    : WarnWizardPage(shell.context(), "Twarn_2_frm", Kind::Middle, QStringLiteral("请您选择要进行预警的科目："),
                     parent),
      shell_(shell)
{
    item_edt = new QLineEdit(this);
    item_edt->setObjectName(QStringLiteral("item_edt"));
    item_edt->setReadOnly(true);
    item_edt->setCursor(Qt::PointingHandCursor);
    item_edt->setPlaceholderText(QStringLiteral("单击选择科目"));
    // A click opens the item selector. Its choice comes back through setSelectedItem under the
    // "warn_2_frm" key, which must match the key given to linkItemSelTarget below.
    onClick(item_edt, [this] { chooseItem(); });
    obj_cmb = new QComboBox(this);
    obj_cmb->setObjectName(QStringLiteral("obj_cmb"));
    amt_edt = new QLineEdit(this);
    amt_edt->setObjectName(QStringLiteral("amt_edt"));
    amt_edt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    remark_mem = remarkBox(this, 200);

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("预警科目："), item_edt);
    form->addRow(QStringLiteral("预警对象："), obj_cmb);
    form->addRow(QStringLiteral("预警阀值："), amt_edt);
    form->addRow(QStringLiteral("预警备注："), remark_mem);
    body()->addLayout(form);
    body()->addStretch(1);

    linkItemSelTarget(shell, QStringLiteral("warn_2_frm"), this, this);
}

void Twarn_2_frm::setSelectedItem(const QString& code, const QString& fullName)
{
    itemCd_ = code;
    item_edt->setText(fullName);
}

void Twarn_2_frm::chooseItem()
{
    setToItemSel(shell_, ItemSelRequest{QStringLiteral("warn_2_frm"), QString(), QString(), QStringLiteral("all")},
                 this);
}

void Twarn_2_frm::showRule(const WarnWizardRule& rule)
{
    // The member list is reloaded on every showing, before a stored member is selected in it.
    fillKeyedComboBox(obj_cmb, pickItems(ctx(), QStringLiteral("CY"), QStringLiteral("100")));
    // A fresh page clears the item and presets the threshold to "0", which checkWarnTarget refuses
    // until the user enters a positive amount.
    if (!rule.targetReturned) {
        itemCd_.clear();
        item_edt->clear();
        amt_edt->setText(QStringLiteral("0"));
        remark_mem->clear();
        return;
    }
    // The item code and text are not restored here. The page object is reused, so they keep what
    // this page last held.
    selectKey(obj_cmb, rule.memberCd);
    amt_edt->setText(QString::number(MyRound(2, rule.amount), 'f', 2));
    remark_mem->setPlainText(rule.remark);
}

bool Twarn_2_frm::takeRule(WarnWizardRule& rule)
{
    // The item and member names are written before the check, so the rule holds them even when the
    // page is refused.
    rule.itemCd = itemCd_;
    rule.itemName = getItemName(ctx(), itemCd_);
    rule.memberName = obj_cmb->currentText();
    double amount = 0;
    const WarnCheck check = checkWarnTarget(ctx(), itemCd_, currentKey(obj_cmb), amt_edt->text(), &amount);
    if (!check.ok()) {
        refuse(check);
        return false;
    }
    // The member code, threshold and remark are written only after the check passes.
    rule.memberCd = currentKey(obj_cmb);
    rule.amount = amount;
    rule.remark = remark_mem->toPlainText();
    return true;
}

QWidget* Twarn_2_frm::fieldWidget(WarnCheck::Field field)
{
    switch (field) {
    case WarnCheck::Field::Item:
        return item_edt;
    case WarnCheck::Field::Member:
        return obj_cmb;
    case WarnCheck::Field::Amount:
        return amt_edt;
    default:
        return nullptr;
    }
}

Twarn_3_frm::Twarn_3_frm(AppContext& ctx, QWidget* parent)
    : WarnWizardPage(ctx, "Twarn_3_frm", Kind::Middle, QStringLiteral("请输入预警的名称，名称可以与科目名称相同。"),
                     parent)
{
    name_edt = new QLineEdit(this);
    name_edt->setObjectName(QStringLiteral("name_edt"));
    name_edt->setMaxLength(200);
    day_rb = optionButton(this, "day_rb", QStringLiteral("以天为周期"));
    // The day option is disabled, so this page never produces ZQ_01 even though takeRule can map
    // it.
    day_rb->setEnabled(false);
    week_rb = optionButton(this, "week_rb", QStringLiteral("以周为周期"));
    month_rb = optionButton(this, "month_rb", QStringLiteral("以月为周期"));
    month_rb->setChecked(true);

    auto* cycles = new QHBoxLayout;
    cycles->setSpacing(24);
    cycles->addWidget(day_rb);
    cycles->addWidget(week_rb);
    cycles->addWidget(month_rb);
    cycles->addStretch(1);

    body()->addWidget(name_edt);
    body()->addSpacing(8);
    body()->addWidget(textLabel(QStringLiteral("请设定该科目预警的周期："), this));
    body()->addLayout(cycles);
    body()->addStretch(1);
}

void Twarn_3_frm::showRule(const WarnWizardRule& rule)
{
    if (!rule.nameReturned) {
        // The preset name is built from the item name chosen on page 2.
        name_edt->setText(defaultWarnName(rule.itemName, ctx().clock().today()));
        month_rb->setChecked(true);
        return;
    }
    name_edt->setText(rule.name);
    (rule.cycleCd == QLatin1String("ZQ_02") ? week_rb : month_rb)->setChecked(true);
}

bool Twarn_3_frm::takeRule(WarnWizardRule& rule)
{
    if (const WarnCheck check = checkWarnName(name_edt->text()); !check.ok()) {
        refuse(check);
        return false;
    }
    // Day gives ZQ_01, week ZQ_02, and anything else, including month, ZQ_03.
    rule.cycleCd = day_rb->isChecked()    ? QStringLiteral("ZQ_01")
                   : week_rb->isChecked() ? QStringLiteral("ZQ_02")
                                          : QStringLiteral("ZQ_03");
    // The name is stored as typed; its blanks are removed when the rule is written.
    rule.name = name_edt->text();
    return true;
}

QWidget* Twarn_3_frm::fieldWidget(WarnCheck::Field field)
{
    return field == WarnCheck::Field::Name ? name_edt : nullptr;
}

Twarn_4_frm::Twarn_4_frm(AppContext& ctx, QWidget* parent)
    : WarnWizardPage(ctx, "Twarn_4_frm", Kind::Middle, QStringLiteral("请根据您的实际情况设置预警时间和方式："),
                     parent)
{
    begin_dtp = wizardDateBox(this, "begin_dtp");
    end_dtp = wizardDateBox(this, "end_dtp");
    auto* dates = new QFormLayout;
    dates->setVerticalSpacing(10);
    dates->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    dates->addRow(QStringLiteral("预警生效时间："), begin_dtp);
    dates->addRow(QStringLiteral("预警失效时间："), end_dtp);

    auto* ways = new QGroupBox(QStringLiteral("预警方式"), this);
    ways->setObjectName(QStringLiteral("way_grp"));
    every_rb = optionButton(ways, "every_rb", kWarnEveryTime);
    once_rb = optionButton(ways, "once_rb", kWarnOnce);
    every_rb->setChecked(true);
    auto* wayLayout = new QVBoxLayout(ways);
    wayLayout->setSpacing(8);
    wayLayout->addWidget(every_rb);
    wayLayout->addWidget(once_rb);

    body()->addLayout(dates);
    body()->addSpacing(6);
    body()->addWidget(ways);
    body()->addStretch(1);
}

void Twarn_4_frm::showRule(const WarnWizardRule& rule)
{
    if (!rule.timeReturned) {
        // Fresh presets: the rule starts today, runs until kNoExpiry and warns every time.
        begin_dtp->setDate(ctx().clock().today());
        end_dtp->setDate(kNoExpiry);
        every_rb->setChecked(true);
        return;
    }
    begin_dtp->setDate(rule.begin);
    end_dtp->setDate(rule.end);
    (rule.everyTime ? every_rb : once_rb)->setChecked(true);
}

bool Twarn_4_frm::takeRule(WarnWizardRule& rule)
{
    // An end date before the start date refuses the page and points at end_dtp.
    if (const WarnCheck check = checkWarnDates(begin_dtp->date(), end_dtp->date()); !check.ok()) {
        refuse(check);
        return false;
    }
    rule.begin = begin_dtp->date();
    rule.end = end_dtp->date();
    rule.everyTime = every_rb->isChecked();
    return true;
}

QWidget* Twarn_4_frm::fieldWidget(WarnCheck::Field field)
{
    return field == WarnCheck::Field::End ? end_dtp : nullptr;
}

Twarn_7_frm::Twarn_7_frm(AppContext& ctx, QWidget* parent)
    : WarnWizardPage(ctx, "Twarn_7_frm", Kind::Last, QStringLiteral("您已成功的计划了下列任务："), parent)
{
    summary_mem = new QPlainTextEdit(this);
    summary_mem->setObjectName(QStringLiteral("summary_mem"));
    summary_mem->setReadOnly(true);
    body()->addWidget(summary_mem, 1);
    body()->addWidget(textLabel(QStringLiteral("单击\"完成\"，将此任务添加到软件中。"), this));
    // finish_btn comes from WizardPage; this page saves only through finish.
    connect(finish_btn, &QPushButton::clicked, this, &Twarn_7_frm::finish);
}

void Twarn_7_frm::showRule(const WarnWizardRule& rule)
{
    summary_mem->setPlainText(warnSummary(rule).join(QLatin1Char('\n')));
}

void Twarn_7_frm::finish()
{
    // A click outside run has no rule to save.
    if (!rule_)
        return;
    WarnRule rule = warnRuleOf(*rule_);
    // On failure, setWarn has already reported the error, so the page stays open for another try.
    if (setWarn(ctx(), WriteMode::Insert, rule))
        leave(WarnWizardFlow::Step::Next);
}

} // namespace velkin
