/*
 * Builds the add and edit forms for one bank movement and saves them. The constructor lays out the
 * controls once. resetForm refills the keyed lists from the pick lists, then starts a blank entry
 * or loads the row from setRow, and showCard shows the card number and holder of the chosen
 * account. save checks the typed values through checkBankMovement, focuses the field the check
 * names, builds the record from the controls and writes it as new or as an update, then reloads
 * the list window that opened the dialog.
 */
#include "savings/bank_dialog.h"

#include "data/app_context.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "savings/bank_list_window.h"
#include "savings/bank_rules.h"
#include "ui/command_ids.h"
#include "ui/edit_helpers.h"
#include "ui/money_edit.h"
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

const QString kModule = QStringLiteral("13");
const QString kNoMembers = QStringLiteral("没有任何数据,请先进行有效设置!");

QComboBox* listBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(240);
    return box;
}

// Read-only and out of the focus chain: these boxes only show what the chosen account gives.
QLineEdit* shownBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The row's own entry stays choosable even when the list leaves it out
// (a member since disabled).
QList<PickItem> keeping(QList<PickItem> items, const QString& code, const QString& name)
{
    // Example: a row whose member code is missing from the list gets that member appended under
    // the name stored with the row, so selectKey can still find it. An empty code adds nothing,
    // and a code already listed is not doubled.
    if (!code.isEmpty() && std::none_of(items.cbegin(), items.cend(), [&](const PickItem& i) { return i.code == code; }))
        items.append({name, code});
    return items;
}

} // namespace

BankMovementDialog::BankMovementDialog(ShellServices& shell, Mode mode, QWidget* parent)
    : MoneyRecordDialog(shell, parent), mode_(mode)
{
    const bool adding = mode == Mode::Add;
    setObjectName(adding ? QStringLiteral("Tbank_add_frm") : QStringLiteral("Tbank_edit_frm"));
    setWindowTitle(adding ? QStringLiteral("新增银行存储帐务") : QStringLiteral("编辑银行存储帐务"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buildControls();
}

void BankMovementDialog::buildControls()
{
    operate_dtp = new QDateEdit(this);
    operate_dtp->setObjectName(QStringLiteral("operate_dtp"));
    operate_dtp->setCalendarPopup(true);
    operate_dtp->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Both the date edit and its inner line edit report to eventFilter, which accepts a press on
    // either.
    operate_dtp->installEventFilter(this);
    if (auto* edit = operate_dtp->findChild<QLineEdit*>())
        edit->installEventFilter(this);

    bank_cmb = listBox(this, "bank_cmb");
    // Each change of account refills the card number and holder boxes.
    connect(bank_cmb, &QComboBox::currentIndexChanged, this, &BankMovementDialog::showCard);
    card_no_edt = shownBox(this, "card_no_edt");
    member_edt = shownBox(this, "member_edt");
    operate_type_cmb = listBox(this, "operate_type_cmb");

    // Provides amt_edt and keypad_btn, placed in row 5 below.
    makeAmountControls();

    obj_cmb = listBox(this, "obj_cmb");
    remark_mem = remarkBox(this);

    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(label(QStringLiteral("操作发生时间：")), 0, 0);
    grid->addWidget(operate_dtp, 0, 1);
    grid->addWidget(label(QStringLiteral("银行名称：")), 1, 0);
    grid->addWidget(bank_cmb, 1, 1);
    grid->addWidget(label(QStringLiteral("卡号码：")), 2, 0);
    grid->addWidget(card_no_edt, 2, 1);
    grid->addWidget(label(QStringLiteral("持卡人：")), 3, 0);
    grid->addWidget(member_edt, 3, 1);
    grid->addWidget(label(QStringLiteral("操作类型：")), 4, 0);
    grid->addWidget(operate_type_cmb, 4, 1);
    grid->addWidget(label(QStringLiteral("操作金额：")), 5, 0);
    grid->addWidget(amt_edt, 5, 1);
    grid->addWidget(keypad_btn, 5, 2, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("财务对象：")), 6, 0);
    grid->addWidget(obj_cmb, 6, 1);
    grid->addWidget(label(QStringLiteral("感受：")), 7, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(remark_mem, 7, 1, 1, 2);
    // Both dialogs leave for the account list and the family window.
    QPushButton* banks = dialogButton(this, "bank_set_btn", QStringLiteral("设置"));
    QPushButton* members = dialogButton(this, "member_set_btn", QStringLiteral("设置"));
    connect(banks, &QPushButton::clicked, this, [this] { openSettings(action::bankResource); });
    connect(members, &QPushButton::clicked, this, [this] { openSettings(action::family); });
    grid->addWidget(banks, 1, 2, Qt::AlignLeft);
    grid->addWidget(members, 6, 2, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buildButtons());

    // The card and holder boxes take no focus and are left out of the tab order.
    setTabOrder(operate_dtp, bank_cmb);
    setTabOrder(bank_cmb, operate_type_cmb);
    setTabOrder(operate_type_cmb, amt_edt);
    setTabOrder(amt_edt, obj_cmb);
    setTabOrder(obj_cmb, remark_mem);
}

QLayout* BankMovementDialog::buildButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Add offers saving and staying open for another entry as well as saving and closing; Edit
    // only saves and closes.
    if (mode_ == Mode::Add) {
        QPushButton* again = dialogButton(this, "again_btn", QStringLiteral("存盘继续"));
        QPushButton* save = dialogButton(this, "save_btn", QStringLiteral("存盘退出"));
        connect(again, &QPushButton::clicked, this, [this] { this->save(true); });
        connect(save, &QPushButton::clicked, this, [this] { this->save(false); });
        row->addWidget(again);
        row->addWidget(save);
    } else {
        QPushButton* save = dialogButton(this, "save_btn", QStringLiteral("保存"));
        connect(save, &QPushButton::clicked, this, [this] { this->save(false); });
        row->addWidget(save);
    }
    QPushButton* reset = dialogButton(this, "reset_btn", QStringLiteral("重     置"));
    QPushButton* exit = dialogButton(this, "exit_btn", QStringLiteral("退     出"));
    connect(reset, &QPushButton::clicked, this, &BankMovementDialog::resetForm);
    connect(exit, &QPushButton::clicked, this, &BankMovementDialog::askExit);
    row->addWidget(reset);
    row->addWidget(exit);
    return row;
}

void BankMovementDialog::fillLists()
{
    AppContext& c = ctx();
    const bool editing = mode_ == Mode::Edit;
    const BankMovementRecord& r = row_.record;
    // In Edit mode each list keeps the row's own entry; in Add mode only the entries the pick list
    // gives appear.
    fillKeyedComboBox(bank_cmb, editing ? keeping(pickItems(c, QStringLiteral("YH"), kModule), r.bankCd, row_.bankName)
                                        : pickItems(c, QStringLiteral("YH"), kModule));
    fillKeyedComboBox(operate_type_cmb, editing ? keeping(pickItems(c, QStringLiteral("CZ"), kModule),
                                                          r.operateTypeCd, row_.operateTypeName)
                                                : pickItems(c, QStringLiteral("CZ"), kModule));
    const QList<PickItem> members = editing ? keeping(pickItems(c, QStringLiteral("CY"), kModule), r.memberCd,
                                                      row_.memberName)
                                            : pickItems(c, QStringLiteral("CY"), kModule);
    fillKeyedComboBox(obj_cmb, members);
    // With no members the list is disabled and shows kNoMembers, and typedMovement then records no
    // member.
    const bool none = members.isEmpty();
    obj_cmb->setEnabled(!none);
    obj_cmb->setPlaceholderText(none ? kNoMembers : QString());
    obj_cmb->setToolTip(none ? kNoMembers : QString());
}

void BankMovementDialog::resetForm()
{
    hideKeypad();
    fillLists();
    // Add: today's date and the first amount if one was set. That amount is used once and then
    // dropped, so later resets fall back to the preset.
    if (mode_ == Mode::Add) {
        operate_dtp->setDate(ctx().clock().today());
        amt_edt->setAmount(firstAmount_.value_or(presetAmount_));
        firstAmount_.reset();
        remark_mem->clear();
    } else {
        const BankMovementRecord& r = row_.record;
        // An invalid stored date falls back to today.
        operate_dtp->setDate(r.operateDate.isValid() ? r.operateDate : ctx().clock().today());
        selectKey(bank_cmb, r.bankCd);
        selectKey(operate_type_cmb, r.operateTypeCd);
        // An empty member code leaves the member list at whatever fillLists selected.
        if (!r.memberCd.isEmpty())
            selectKey(obj_cmb, r.memberCd);
        amt_edt->setAmount(r.amount);
        remark_mem->setPlainText(r.remark);
    }
    // Last, so the card boxes match the account now selected.
    showCard();
}

void BankMovementDialog::showCard()
{
    const BankCard card = bankCard(ctx(), currentKey(bank_cmb));
    card_no_edt->setText(card.cardNo);
    member_edt->setText(card.holderName);
}

BankMovementRecord BankMovementDialog::typedMovement(double amount) const
{
    BankMovementRecord m;
    // Only an edit carries the existing number; a new movement leaves it empty.
    m.number = mode_ == Mode::Edit ? row_.record.number : QString();
    m.bankCd = currentKey(bank_cmb);
    m.operateDate = operate_dtp->date();
    m.operateTypeCd = currentKey(operate_type_cmb);
    m.amount = amount;
    m.memberCd = obj_cmb->isEnabled() ? currentKey(obj_cmb) : QString();
    m.remark = remark_mem->toPlainText();
    return m;
}

bool BankMovementDialog::save(bool keepOpen)
{
    hideKeypad();
    const bool adding = mode_ == Mode::Add;
    // The amount goes to the check as typed text; the record takes the amount the check parsed.
    BankMovementInput input{operate_dtp->date(), currentKey(bank_cmb), currentKey(operate_type_cmb),
                            amt_edt->text(), adding};
    const EntryCheck check = checkBankMovement(ctx(), input);
    // The check names the field to fix. For a choice it tells whether the account or the operation
    // list is at fault.
    switch (check.focus) {
    case EntryCheck::Focus::Date:
        operate_dtp->setFocus(Qt::OtherFocusReason);
        break;
    case EntryCheck::Focus::Amount:
        amt_edt->setFocus(Qt::OtherFocusReason);
        break;
    case EntryCheck::Focus::Choice:
        (check.choice == BankChoice ? bank_cmb : operate_type_cmb)->setFocus(Qt::OtherFocusReason);
        break;
    case EntryCheck::Focus::None:
        break;
    }
    if (!check.ok)
        return false;
    BankMovementRecord movement = typedMovement(check.amount);
    // A refused or failed write returns before the list reloads or the form changes, so the typed
    // values stay.
    if (!(adding ? saveNewMovement(ctx(), movement) : setBank(ctx(), WriteMode::Update, movement)))
        return false;
    // window_ is a QPointer, so a list window closed meanwhile is skipped.
    if (window_)
        window_->reload();
    // Staying open resets the form: in Add mode that sets today's date and clears the remark for
    // the next entry.
    if (keepOpen)
        resetForm();
    else
        accept();
    return true;
}

bool BankMovementDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the date puts it back to today.
    if (mode_ == Mode::Add && event->type() == QEvent::MouseButtonPress
        && (watched == operate_dtp || watched->parent() == operate_dtp))
        operate_dtp->setDate(ctx().clock().today());
    // The press still goes on to the base filter, so the date edit keeps handling it as usual.
    return ModalDialog::eventFilter(watched, event);
}

} // namespace velkin
