/*
 * Runs the debt entry and edit form: a name, a type, a date, an amount, a member and a remark,
 * checked by checkDebt and written by setdebt. For a repayment type, the save first opens the debt
 * selection window so the user can name the debts it settles. A selection with no choice gives an
 * empty list and the save still goes ahead. resetForm refills the lists and either blanks the
 * fields (Add) or copies row_ back (Edit). After an edit save row_ takes the saved record, so a
 * later reset shows it.
 */
#include "budget/debt_dialog.h"

#include "budget/debt_rela_sel_unt.h"
#include "budget/debt_unt.h"
#include "budget/record_lists.h"
#include "data/app_context.h"
#include "data/item_hit.h"
#include "data/prompter.h"
#include "ui/command_ids.h"
#include "ui/edit_helpers.h"
#include "ui/money_edit.h"
#include "ui/program_dialog.h"
#include "ui/shell_services.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Module key for debt pick lists and use counts; it differs from the budget one.
const QString kModule = QStringLiteral("101");
const QString kNoMembers = QStringLiteral("没有任何数据,请先进行有效设置!");

} // namespace

DebtDialog::DebtDialog(ShellServices& shell, Mode mode, QWidget* parent)
    : MoneyRecordDialog(shell, parent), mode_(mode)
{
    const bool adding = mode == Mode::Add;
    setObjectName(adding ? QStringLiteral("Tdebt_add_frm") : QStringLiteral("Tdebt_edit_frm"));
    setWindowTitle(adding ? QStringLiteral("债务录入") : QStringLiteral("债务编辑"));
    buildControls();
}

void DebtDialog::buildControls()
{
    debt_name_edt = new QLineEdit(this);
    debt_name_edt->setObjectName(QStringLiteral("debt_name_edt"));
    debt_name_edt->setMaxLength(40);
    debt_type_cmb = recordListBox(this, "debt_type_cmb");
    // Choosing the type leads on to the amount.
    connect(debt_type_cmb, &QComboBox::activated, this, [this] { openKeypad(); });
    payout_dtp = dateBox(this, "payout_dtp");
    // The filter is installed on both the date box and its inner line edit, so a press on either
    // reaches eventFilter.
    payout_dtp->installEventFilter(this);
    if (auto* edit = payout_dtp->findChild<QLineEdit*>())
        edit->installEventFilter(this);
    // Creates amt_edt and keypad_btn, which the grid places in row 3.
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
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(label(QStringLiteral("债务名称：")), 0, 0);
    grid->addWidget(debt_name_edt, 0, 1);
    grid->addWidget(label(QStringLiteral("债务类型：")), 1, 0);
    grid->addWidget(debt_type_cmb, 1, 1);
    grid->addWidget(label(QStringLiteral("债务时间：")), 2, 0);
    grid->addWidget(payout_dtp, 2, 1);
    grid->addWidget(label(QStringLiteral("支出金额：")), 3, 0);
    grid->addWidget(amt_edt, 3, 1);
    grid->addWidget(keypad_btn, 3, 2, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("债务对象：")), 4, 0);
    grid->addWidget(user_cmb, 4, 1);
    grid->addWidget(members, 4, 2, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("感受：")), 5, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(remark_mem, 5, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buildButtons());
}

QLayout* DebtDialog::buildButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Add gets a reset button; Edit gets "取    消" wired to the same resetForm, which there
    // restores the values from row_.
    if (mode_ == Mode::Add) {
        QPushButton* again = dialogButton(this, "again_btn", QStringLiteral("存盘继续"));
        QPushButton* save = dialogButton(this, "save_btn", QStringLiteral("存盘退出"));
        QPushButton* reset = dialogButton(this, "reset_btn", QStringLiteral("重     置"));
        connect(again, &QPushButton::clicked, this, [this] { this->save(true); });
        connect(save, &QPushButton::clicked, this, [this] { this->save(false); });
        connect(reset, &QPushButton::clicked, this, &DebtDialog::resetForm);
        row->addWidget(again);
        row->addWidget(save);
        row->addWidget(reset);
    } else {
        QPushButton* save = dialogButton(this, "save_btn", QStringLiteral("保    存"));
        QPushButton* cancel = dialogButton(this, "cancel_btn", QStringLiteral("取    消"));
        connect(save, &QPushButton::clicked, this, [this] { this->save(false); });
        connect(cancel, &QPushButton::clicked, this, &DebtDialog::resetForm);
        row->addWidget(save);
        row->addWidget(cancel);
    }
    QPushButton* exit = dialogButton(this, "exit_btn", QStringLiteral("退     出"));
    connect(exit, &QPushButton::clicked, this, &DebtDialog::askExit);
    row->addWidget(exit);
    return row;
}

void DebtDialog::fillLists()
{
    const bool editing = mode_ == Mode::Edit;
    const DebtRecord& r = row_.record;
    const QList<PickItem> types = pickItems(ctx(), QStringLiteral("ZWLX"), kModule);
    // In Edit mode both the type list and the member list pass through keepingEntry with the
    // record's code and shown name.
    fillKeyedComboBox(debt_type_cmb, editing ? keepingEntry(types, r.typeCd, row_.typeName) : types);
    const QList<PickItem> members = pickItems(ctx(), QStringLiteral("CY"), kModule);
    const QList<PickItem> shown = editing ? keepingEntry(members, r.memberCd, row_.memberName) : members;
    fillKeyedComboBox(user_cmb, shown);
    // An empty member list disables the box. save then stores an empty member code.
    const bool none = shown.isEmpty();
    user_cmb->setEnabled(!none);
    user_cmb->setPlaceholderText(none ? kNoMembers : QString());
    user_cmb->setToolTip(none ? kNoMembers : QString());
}

void DebtDialog::resetForm()
{
    hideKeypad();
    fillLists();
    if (mode_ == Mode::Add) {
        payout_dtp->setDate(ctx().clock().today());
        amt_edt->setAmount(0);
        debt_name_edt->clear();
        remark_mem->clear();
    } else {
        const DebtRecord& r = row_.record;
        // An invalid stored date falls back to today.
        payout_dtp->setDate(r.date.isValid() ? r.date : ctx().clock().today());
        amt_edt->setAmount(r.amount);
        debt_name_edt->setText(r.name);
        remark_mem->setPlainText(r.remark);
        selectKey(debt_type_cmb, r.typeCd);
        if (!r.memberCd.isEmpty())
            selectKey(user_cmb, r.memberCd);
    }
}

Tdebt_rela_sel_frm* DebtDialog::selectionDialog()
{
    // Opens the selection window through programDialog under its form name, with this factory to
    // build it.
    return programDialog<Tdebt_rela_sel_frm>(shell_, QStringLiteral("Tdebt_rela_sel_frm"), [this](QWidget* owner) {
        return new Tdebt_rela_sel_frm(ctx(), owner);
    });
}

bool DebtDialog::save(bool keepOpen)
{
    // The keypad is hidden first so the amount text is final before the check.
    hideKeypad();
    const DebtInput input{debt_name_edt->text(), currentKey(debt_type_cmb), payout_dtp->date(), amt_edt->text()};
    const DebtCheck check = checkDebt(ctx(), input);
    switch (check.focus) {
    case DebtCheck::Focus::Name:
        debt_name_edt->setFocus(Qt::OtherFocusReason);
        break;
    case DebtCheck::Focus::Type:
        debt_type_cmb->setFocus(Qt::OtherFocusReason);
        break;
    case DebtCheck::Focus::Date:
        payout_dtp->setFocus(Qt::OtherFocusReason);
        break;
    case DebtCheck::Focus::Amount:
        amt_edt->setFocus(Qt::OtherFocusReason);
        break;
    case DebtCheck::Focus::None:
        break;
    }
    // A refusal keeps every field as entered.
    if (!check.ok)
        return false;

    DebtRecord debt;
    debt.number = mode_ == Mode::Edit ? row_.record.number : QString();
    debt.typeCd = input.typeCd;
    debt.name = input.name;
    debt.date = input.date;
    debt.amount = check.amount;
    // The member is read only when the box is enabled; otherwise the debt gets an empty member
    // code.
    debt.memberCd = user_cmb->isEnabled() ? currentKey(user_cmb) : QString();
    debt.remark = remark_mem->toPlainText();

    // A repayment names the debts it settles before it is written.
    QStringList settles;
    if (isRepayment(debt.typeCd)) {
        Tdebt_rela_sel_frm* selection = selectionDialog();
        selection->setRequest(debt.typeCd, debt.number);
        selection->exec();
        // A selection with no choice leaves settles empty.
        settles = selection->choice().value_or(QStringList());
    }
    if (!setdebt(ctx(), mode_ == Mode::Add ? WriteMode::Insert : WriteMode::Update, debt, settles))
        return false;
    // A use that cannot be recorded is reported; the debt stays saved.
    for (const QString& code : {debt.memberCd, debt.typeCd})
        if (!code.isEmpty())
            SetItemHit(ctx(), kModule, code);
    if (mode_ == Mode::Edit)
        row_.record = debt;
    if (window_) {
        window_->reload();
        window_->showDebt(debt.number);
    }
    if (keepOpen)
        resetForm();
    else
        accept();
    return true;
}

bool DebtDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the date of a new debt puts it back to today.
    if (mode_ == Mode::Add && event->type() == QEvent::MouseButtonPress
        && (watched == payout_dtp || watched->parent() == payout_dtp))
        payout_dtp->setDate(ctx().clock().today());
    // The filter always passes on to ModalDialog::eventFilter and returns its answer, so the date
    // reset does not swallow the press.
    return ModalDialog::eventFilter(watched, event);
}

} // namespace velkin
