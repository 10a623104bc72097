/*
 * Builds and runs the add and edit dialogs of one bank account: the constructor lays out the boxes
 * once, opening fills them each time the dialog is shown, and confirm turns them into a
 * BankAccountRecord, checks the card number, writes it with setBankRes and moves the account list
 * to the result. Edit mode needs setAccount before opening so that showAccount can load the
 * record. The account list set by setAccountWindow is held in a QPointer and skipped once it is
 * gone.
 */
#include "savings/bank_res_dialog.h"

#include "data/app_context.h"
#include "data/list_navigation.h"
#include "data/prompter.h"
#include "savings/bank_rules.h"
#include "ui/edit_helpers.h"
#include "ui/list_window.h"
#include "ui/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// The combo box gets only its object name here; it stays empty until showAccount fills it.
QComboBox* listBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

BankAccountDialog::BankAccountDialog(AppContext& ctx, Mode mode, QWidget* parent)
    : ModalDialog(ctx, parent), mode_(mode)
{
    const bool adding = mode == Mode::Add;
    setObjectName(adding ? QStringLiteral("Tbank_res_add_frm") : QStringLiteral("Tbank_res_edt_frm"));
    setWindowTitle(adding ? QStringLiteral("银行资料录入") : QStringLiteral("银行资料编辑"));

    bank_name_edt = new QLineEdit(this);
    bank_name_edt->setObjectName(QStringLiteral("bank_name_edt"));
    // Entry is capped at 30 characters for the bank name and 20 for the card number.
    bank_name_edt->setMaxLength(30);
    bank_name_edt->setMinimumWidth(240);
    card_no_edt = new QLineEdit(this);
    card_no_edt->setObjectName(QStringLiteral("card_no_edt"));
    card_no_edt->setMaxLength(20);
    card_type_cmb = listBox(this, "card_type_cmb");
    card_atrribute_cmb = listBox(this, "card_atrribute_cmb");
    member_cmb = listBox(this, "member_cmb");
    valid_dtp = new QDateEdit(this);
    valid_dtp->setObjectName(QStringLiteral("valid_dtp"));
    valid_dtp->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    valid_dtp->setCalendarPopup(true);
    remark_mem = remarkBox(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("开户银行："), bank_name_edt);
    form->addRow(QStringLiteral("帐户号码："), card_no_edt);
    form->addRow(QStringLiteral("帐户类型："), card_type_cmb);
    form->addRow(QStringLiteral("存储方式："), card_atrribute_cmb);
    form->addRow(QStringLiteral("开户人："), member_cmb);
    form->addRow(QStringLiteral("卡户日期："), valid_dtp);
    form->addRow(QStringLiteral("备注："), remark_mem);
    // The disable box exists only in Edit mode; in Add mode enable_chk stays nullptr, which
    // showAccount and typedAccount rely on.
    if (!adding) {
        enable_chk = new QCheckBox(QStringLiteral("禁用该帐户"), this);
        enable_chk->setObjectName(QStringLiteral("enable_chk"));
        form->addRow(QString(), enable_chk);
    }

    ok_btn = dialogButton(this, "ok_btn", QStringLiteral("确认"));
    cancel_btn = dialogButton(this, "cancel_btn", QStringLiteral("取消"));
    connect(ok_btn, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_btn);
    buttons->addWidget(cancel_btn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// The lists are refilled on each opening before the record is shown; focus goes to the bank name
// when adding and to the card number when editing.
void BankAccountDialog::opening()
{
    showAccount();
    (mode_ == Mode::Add ? bank_name_edt : card_no_edt)->setFocus();
}

void BankAccountDialog::showAccount()
{
    const bool adding = mode_ == Mode::Add;
    fillKeyedComboBox(card_type_cmb, accountItemsOfType(ctx(), QStringLiteral("KZ")));
    fillKeyedComboBox(card_atrribute_cmb, accountItemsOfType(ctx(), QStringLiteral("HD")));
    // Adding passes no holder to keep, so the holder list is the enabled members; editing also
    // keeps the account's holder even if that member is disabled.
    fillKeyedComboBox(member_cmb, accountHolders(ctx(), adding ? QString() : account_.holderCd));
    // Add clears the text boxes and returns before enable_chk, which does not exist in that mode,
    // is touched; the combo boxes keep whatever fillKeyedComboBox left selected.
    if (adding) {
        bank_name_edt->clear();
        card_no_edt->clear();
        remark_mem->clear();
        valid_dtp->setDate(ctx().clock().today());
        return;
    }
    bank_name_edt->setText(account_.bankName);
    card_no_edt->setText(account_.cardNo);
    remark_mem->setPlainText(account_.remark);
    // An invalid stored opening date, such as one that failed to parse from the list, is shown as
    // today.
    valid_dtp->setDate(account_.openingDate.isValid() ? account_.openingDate : ctx().clock().today());
    selectKey(card_type_cmb, account_.cardTypeCd);
    selectKey(card_atrribute_cmb, account_.depositKindCd);
    selectKey(member_cmb, account_.holderCd);
    // Checked means disabled: any flag other than 1 ticks the box.
    enable_chk->setChecked(account_.enableFlag != 1);
}

BankAccountRecord BankAccountDialog::typedAccount() const
{
    BankAccountRecord account;
    // An added account has no code yet; setBankRes draws one on insert.
    account.code = mode_ == Mode::Edit ? account_.code : QString();
    account.cardNo = card_no_edt->text().trimmed();
    account.bankName = bank_name_edt->text().trimmed();
    account.cardTypeCd = currentKey(card_type_cmb);
    account.depositKindCd = currentKey(card_atrribute_cmb);
    account.holderCd = currentKey(member_cmb);
    account.openingDate = valid_dtp->date();
    account.remark = remark_mem->toPlainText();
    // Without the box (Add) the account is enabled; a ticked box gives 0.
    account.enableFlag = enable_chk && enable_chk->isChecked() ? 0 : 1;
    return account;
}

bool BankAccountDialog::confirm()
{
    BankAccountRecord account = typedAccount();
    // The card number must be filled in and not used by another account; on refusal the message is
    // shown, focus goes to the card number, and the list moves to the clashing account when one
    // was found.
    const BankAccountCheck check = checkBankAccount(ctx(), account.code, account.cardNo);
    if (!check.ok()) {
        ctx().prompter().information(kSystemTitle, check.message);
        card_no_edt->setFocus();
        locateAccount(check.clashCode);
        return false;
    }
    // A failed write has already been reported by setBankRes, so the dialog simply stays open with
    // what was typed.
    if (!setBankRes(ctx(), mode_ == Mode::Add ? WriteMode::Insert : WriteMode::Update, account))
        return false;
    if (window_)
        window_->refreshList();
    // account.code now holds the drawn code after an insert, so the refreshed list lands on the
    // new row.
    locateAccount(account.code);
    accept();
    return true;
}

void BankAccountDialog::locateAccount(const QString& code)
{
    // Navigation is updated only when the row with that bank_cd was found.
    if (window_ && locateKey(window_->list(), QStringLiteral("bank_cd"), code))
        window_->updateNavigation();
}

} // namespace velkin
