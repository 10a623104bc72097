/*
 * Runs the budget add and edit form: it lays out the controls, fills the keyed lists from the pick
 * tables, and saves by passing the form's input to checkBudget and then to saveWithRule.
 * saveWithRule may offer to create or align a warning rule before the write. resetForm refills the
 * lists first. It then either blanks the fields (Add) or copies row_ back in (Edit), so setRow has
 * to be in place before resetForm runs in Edit mode. The item comes from a separate selection
 * window that calls setSelectedItem back under target_. After a successful save the linked list
 * window, if it still exists, is reloaded and asked to show the saved code.
 */
#include "budget/budget_dialog.h"

#include "budget/finace_budget_unt.h"
#include "budget/record_lists.h"
#include "data/app_context.h"
#include "data/data_access.h"
#include "data/failure_report.h"
#include "data/prompter.h"
#include "masterdata/item_sel_target_link.h"
#include "ui/command_ids.h"
#include "ui/edit_helpers.h"
#include "ui/money_edit.h"
#include "ui/shell_services.h"
#include "ui/widget_helpers.h"
#include "warnings/warn_records.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

const QString kModule = QStringLiteral("100");
// Shown as the member box's placeholder and tooltip when the member list comes back empty.
const QString kNoMembers = QStringLiteral("没有任何数据,请先进行有效设置!");

} // namespace

// target_ is the name under which the item selection window answers. It differs between Add and
// Edit, so each mode is linked under its own name.
BudgetDialog::BudgetDialog(ShellServices& shell, Mode mode, QWidget* parent)
    : MoneyRecordDialog(shell, parent),
      mode_(mode),
      target_(mode == Mode::Add ? QStringLiteral("budget_add_frm") : QStringLiteral("budget_edit_frm"))
{
    const bool adding = mode == Mode::Add;
    setObjectName(adding ? QStringLiteral("Tbudget_add_frm") : QStringLiteral("Tbudget_edit_frm"));
    setWindowTitle(adding ? QStringLiteral("新增财务预算") : QStringLiteral("编辑财务预算"));
    // The controls must exist before the link is made, because setSelectedItem writes into
    // item_full_name_edt.
    buildControls();
    linkItemSelTarget(shell, target_, this, this);
}

void BudgetDialog::buildControls()
{
    // Read-only, so itemCd_ and the shown name change only through the chooser (setSelectedItem)
    // or resetForm. A click on the field opens the chooser just as the button does.
    item_full_name_edt = new QLineEdit(this);
    item_full_name_edt->setObjectName(QStringLiteral("item_full_name_edt"));
    item_full_name_edt->setReadOnly(true);
    item_full_name_edt->setMinimumWidth(240);
    onClick(item_full_name_edt, [this] { chooseItem(); });
    QPushButton* choose = dialogButton(this, "item_sel_btn", QStringLiteral("选择"));
    connect(choose, &QPushButton::clicked, this, &BudgetDialog::chooseItem);
    QPushButton* items = dialogButton(this, "item_set_btn", QStringLiteral("设置"));
    connect(items, &QPushButton::clicked, this, [this] { openSettings(action::item); });

    cyc_cmb = recordListBox(this, "cyc_cmb");
    // Creates amt_edt and keypad_btn, which the grid places in row 2, so this must run before the
    // layout code.
    makeAmountControls();

    user_cmb = recordListBox(this, "user_cmb");
    QPushButton* members = dialogButton(this, "member_set_btn", QStringLiteral("设置"));
    connect(members, &QPushButton::clicked, this, [this] { openSettings(action::family); });
    remark_mem = remarkBox(this, 200);

    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto* itemButtons = new QHBoxLayout;
    itemButtons->setSpacing(4);
    itemButtons->addWidget(choose);
    itemButtons->addWidget(items);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(label(QStringLiteral("预算科目：")), 0, 0);
    grid->addWidget(item_full_name_edt, 0, 1);
    grid->addLayout(itemButtons, 0, 2, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("预算周期：")), 1, 0);
    grid->addWidget(cyc_cmb, 1, 1);
    grid->addWidget(label(QStringLiteral("预算金额：")), 2, 0);
    grid->addWidget(amt_edt, 2, 1);
    grid->addWidget(keypad_btn, 2, 2, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("预算对象：")), 3, 0);
    grid->addWidget(user_cmb, 3, 1);
    grid->addWidget(members, 3, 2, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("感受：")), 4, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(remark_mem, 4, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buildButtons());

    // Sets the chain cycle, amount, member, remark; the read-only item field is not part of it.
    setTabOrder(cyc_cmb, amt_edt);
    setTabOrder(amt_edt, user_cmb);
    setTabOrder(user_cmb, remark_mem);
}

QLayout* BudgetDialog::buildButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Add offers two saves: "存盘继续" resets the form for the next entry, "存盘退出" closes it. Edit has
    // a single save that closes.
    if (mode_ == Mode::Add) {
        QPushButton* again = dialogButton(this, "again_btn", QStringLiteral("存盘继续"));
        QPushButton* save = dialogButton(this, "save_btn", QStringLiteral("存盘退出"));
        connect(again, &QPushButton::clicked, this, [this] { this->save(true); });
        connect(save, &QPushButton::clicked, this, [this] { this->save(false); });
        row->addWidget(again);
        row->addWidget(save);
    } else {
        QPushButton* save = dialogButton(this, "save_btn", QStringLiteral("确定"));
        connect(save, &QPushButton::clicked, this, [this] { this->save(false); });
        row->addWidget(save);
    }
    // Reset and exit appear in both modes.
    QPushButton* reset = dialogButton(this, "reset_btn", QStringLiteral("重     置"));
    QPushButton* exit = dialogButton(this, "exit_btn", QStringLiteral("退     出"));
    connect(reset, &QPushButton::clicked, this, &BudgetDialog::resetForm);
    connect(exit, &QPushButton::clicked, this, &BudgetDialog::askExit);
    row->addWidget(reset);
    row->addWidget(exit);
    return row;
}

void BudgetDialog::fillLists()
{
    const bool editing = mode_ == Mode::Edit;
    const BudgetRecord& r = row_.record;
    // The cycle list is the same in both modes: budgetCycles keeps only the four period kinds.
    fillKeyedComboBox(cyc_cmb, budgetCycles(ctx()));
    // In Edit mode the member list goes through keepingEntry with the record's member code and its
    // shown name before filling.
    const QList<PickItem> members = editing ? keepingEntry(pickItems(ctx(), QStringLiteral("CY"), kModule), r.memberCd,
                                                      row_.memberName)
                                            : pickItems(ctx(), QStringLiteral("CY"), kModule);
    fillKeyedComboBox(user_cmb, members);
    // An empty list disables the box. save reads isEnabled and then stores an empty member code
    // and name.
    const bool none = members.isEmpty();
    user_cmb->setEnabled(!none);
    user_cmb->setPlaceholderText(none ? kNoMembers : QString());
    user_cmb->setToolTip(none ? kNoMembers : QString());
}

// The lists are refilled on every reset, so changes made through the "设置" buttons show up here.
void BudgetDialog::resetForm()
{
    hideKeypad();
    fillLists();
    if (mode_ == Mode::Add) {
        itemCd_.clear();
        item_full_name_edt->clear();
        // Default period for a new budget; the record header lists 'ZQ_03' as month.
        selectKey(cyc_cmb, QStringLiteral("ZQ_03"));
        amt_edt->setAmount(0);
        remark_mem->clear();
    } else {
        const BudgetRecord& r = row_.record;
        itemCd_ = r.itemCd;
        item_full_name_edt->setText(row_.itemFullName);
        selectKey(cyc_cmb, r.cycleCd);
        // With no stored member, the box keeps whatever entry fillKeyedComboBox left selected.
        if (!r.memberCd.isEmpty())
            selectKey(user_cmb, r.memberCd);
        amt_edt->setAmount(r.amount);
        remark_mem->setPlainText(r.remark);
    }
}

// Called back by the item selection window for this dialog's target.
void BudgetDialog::setSelectedItem(const QString& code, const QString& fullName)
{
    itemCd_ = code;
    item_full_name_edt->setText(fullName);
}

void BudgetDialog::chooseItem()
{
    // The answer does not come back here; it arrives later through setSelectedItem.
    setToItemSel(shell_, ItemSelRequest{target_, kModule, QString(), QStringLiteral("all")}, this);
}

bool BudgetDialog::save(bool keepOpen)
{
    // The keypad is hidden first so the amount text read below is final.
    hideKeypad();
    BudgetInput input;
    // In Add mode ownCode is empty. In Edit mode it lets checkBudget skip this budget's own row
    // when it looks for duplicates.
    input.ownCode = mode_ == Mode::Edit ? row_.record.code : QString();
    input.itemCd = itemCd_;
    input.itemFullName = item_full_name_edt->text();
    input.cycleCd = currentKey(cyc_cmb);
    input.cycleName = cyc_cmb->currentText();
    input.amountText = amt_edt->text();
    input.memberCd = user_cmb->isEnabled() ? currentKey(user_cmb) : QString();
    input.memberName = user_cmb->isEnabled() ? user_cmb->currentText() : QString();
    const BudgetCheck check = checkBudget(ctx(), input);
    // Focus moves even when the check passes; a pass leaves focus at None. Item needs no focus
    // move because the item field is read-only and is filled only by the chooser.
    switch (check.focus) {
    case BudgetCheck::Focus::Cycle:
        cyc_cmb->setFocus(Qt::OtherFocusReason);
        break;
    case BudgetCheck::Focus::Amount:
        amt_edt->setFocus(Qt::OtherFocusReason);
        break;
    case BudgetCheck::Focus::Item:
    case BudgetCheck::Focus::None:
        break;
    }
    if (!check.ok) {
        // On a duplicate the list window is asked to show the budget that already exists. Other
        // refusals and reported database failures return without this.
        if (!check.clashCode.isEmpty() && window_)
            window_->showBudget(check.clashCode);
        return false;
    }

    // Starting from row_.record carries over in Edit mode the fields the form does not show, such
    // as warnFlag and enabledFlag.
    BudgetRecord budget = row_.record;
    budget.code = input.ownCode;
    budget.itemCd = input.itemCd;
    budget.cycleCd = input.cycleCd;
    budget.memberCd = input.memberCd;
    // check.amount is the value already rounded to two decimals, not the raw text.
    budget.amount = check.amount;
    budget.remark = remark_mem->toPlainText();
    // saveWithRule may ask the user questions. On insert it stores the new code back into budget,
    // so showBudget below gets that code.
    if (!saveWithRule(budget))
        return false;
    if (window_) {
        window_->reload();
        window_->showBudget(budget.code);
    }
    // Keeping the dialog open goes through resetForm, which in Add mode clears every field for the
    // next budget.
    if (keepOpen)
        resetForm();
    else
        accept();
    return true;
}

// The warning rule of the same item, period and member is offered first,
// for a new budget and an edited one alike: aligned to the budget when its
// threshold differs, made when there is none.
bool BudgetDialog::saveWithRule(BudgetRecord& budget)
{
    // If the lookup of an existing rule fails, the failure is reported and nothing is written.
    Prompter& prompter = ctx().prompter();
    std::optional<WarnRule> existing;
    try {
        existing = budgetWarnRule(ctx(), budget);
    } catch (const DbError& e) {
        reportDbFailure(prompter, e);
        return false;
    }
    std::optional<WarnRule> rule;
    // The offer compares whole cents. An existing threshold of 500.00 against a budget of 480
    // gives Align; 500 against 500 gives None and no question is asked.
    switch (warnOfferFor(existing, budget.amount)) {
    case WarnOffer::None:
        break;
    case WarnOffer::Align:
        if (prompter.question(kSystemTitle, QStringLiteral("您已经为该科目设置了预警，但是预警阀值与该预算值不相等，"
                                                           "是否要用预算值覆盖预警阀值？")))
            rule = warnRuleFromBudget(ctx(), budget, item_full_name_edt->text(), existing);
        break;
    case WarnOffer::Create:
        if (prompter.question(kSystemTitle, QStringLiteral("您需要为该预算设置预警吗？\n"
                                                           "如果设置了预警，则当实际财务数据达到预算值时，系统会给出预警提示")))
            rule = warnRuleFromBudget(ctx(), budget, item_full_name_edt->text(), std::nullopt);
        break;
    }
    // A null pointer means no rule is written. This happens when the user declined the question or
    // none was asked.
    WarnRule* chosen = rule ? &*rule : nullptr;
    // existing.has_value() is passed on so the budget's warn flag stays 1 when a rule exists, even
    // if the user declined to align it.
    if (!(mode_ == Mode::Add ? saveNewBudget(ctx(), budget, chosen, existing.has_value())
                             : saveEditedBudget(ctx(), budget, chosen, existing.has_value())))
        return false;
    // The note appears only when a rule was newly created, not when an existing one was aligned.
    if (rule && !existing)
        prompter.information(kSystemTitle, QStringLiteral("该科目的预警信息已经设置，如果需要修改，"
                                                          "可以通过菜单向导-财务预警向导进行编辑"));
    return true;
}

} // namespace velkin
