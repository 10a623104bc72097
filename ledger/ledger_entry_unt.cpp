/*
 * Builds and runs the add and edit dialog of one book, with the book and the mode deciding its
 * captions, rules and buttons. Add mode has save-and-continue, two settings buttons, and a keypad
 * that opens once an item is chosen; Edit mode writes over the row passed to editRow. The form is
 * filled by resetForm or editRow. Saving first calls checked, which runs availCheck and keeps the
 * parsed amount in amount_; form() then gathers the fields for saveNewEntry or saveEditedEntry.
 * The item is picked in the item selection dialog, which returns it through setSelectedItem while
 * this dialog is shown.
 */
#include "ledger/ledger_entry_unt.h"

#include "masterdata/item_sel_target_link.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/pick_lists.h"
#include "data/prompter.h"
#include "data/text_utils.h"
#include "ui/command_ids.h"
#include "ui/jianpan_unt.h"
#include "ui/money_edit.h"
#include "ui/preset_amount_target.h"
#include "ui/shell_services.h"
#include "warnings/insert_warn_unt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Maximum remark length in characters, enforced by the textChanged handler: pasting 250 characters
// keeps the first 200.
constexpr int kRemarkLimit = 200;
// Used as the member list's placeholder and tooltip when the list has no entries.
const QString kNoMembers = QStringLiteral("没有任何数据,请先进行有效设置!");

// With autoDefault off, pressing Enter in a field does not press any of the dialog's save, reset
// or exit buttons.
QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// An empty list leaves index -1, so currentText() returns empty; otherwise the first entry is
// selected.
void fill(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

// A text missing from the list gives findText -1, which clears the selection instead of keeping
// the previous one.
void select(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text));
}

} // namespace

// The keypad is created once, owned by this dialog, and reused for every popup.
Tledger_entry_frm::Tledger_entry_frm(ShellServices& shell, const LedgerSide& side, Mode mode, QWidget* parent)
    : ModalDialog(shell.context(), parent), shell_(shell), side_(side), mode_(mode), keypad_(new Tjianpan_frm(this))
{
    setObjectName(targetName());
    setWindowTitle(mode == Mode::Add ? side.addCaption : side.editCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Add and Edit hand availCheck different rules, including their own message for an amount that
    // is not positive.
    rules_ = mode == Mode::Add
                 ? EntryRules{7, true, QStringLiteral("金额必须大于0，请输入一个正确的值")}
                 : EntryRules{15, false, side.editNotPositive};
    buildControls();
}

QString Tledger_entry_frm::targetName() const
{
    // The name, such as payout_add_frm, identifies this dialog to the item selection dialog, so
    // each pairing of book and mode is its own target.
    return side_.windowName(mode_ == Mode::Add ? "add_frm" : "edit_frm");
}

void Tledger_entry_frm::buildControls()
{
    const bool add = mode_ == Mode::Add;

    date_dtp = new QDateEdit(this);
    date_dtp->setObjectName(side_.column("dtp"));
    date_dtp->setCalendarPopup(true);
    date_dtp->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Filtering both the date box and its inner line edit lets eventFilter see a click wherever it
    // lands on the date.
    date_dtp->installEventFilter(this);
    if (auto* edit = date_dtp->findChild<QLineEdit*>())
        edit->installEventFilter(this);

    item_full_name_edt = new QLineEdit(this);
    item_full_name_edt->setObjectName(QStringLiteral("item_full_name_edt"));
    item_full_name_edt->setReadOnly(true);
    item_full_name_edt->setCursor(Qt::PointingHandCursor);
    // The name field is read-only; a left click on it opens the item selection through
    // eventFilter.
    item_full_name_edt->installEventFilter(this);
    item_btn = button(this, add ? QStringLiteral("选择") : QStringLiteral("修改"), "item_btn");
    connect(item_btn, &QPushButton::clicked, this, &Tledger_entry_frm::chooseItem);

    amt_edt = new MoneyEdit(this);
    amt_edt->setObjectName(QStringLiteral("amt_edt"));
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("键盘"));
    SpeedButton3->setToolTip(QStringLiteral("屏幕键盘"));
    // With NoFocus, clicking the keypad button leaves focus in the amount box.
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton3, &QToolButton::clicked, this, &Tledger_entry_frm::openKeypad);

    user_cmb = new QComboBox(this);
    user_cmb->setObjectName(QStringLiteral("user_cmb"));
    finance_way_cmb = new QComboBox(this);
    finance_way_cmb->setObjectName(QStringLiteral("finance_way_cmb"));

    remark_mem = new QPlainTextEdit(this);
    remark_mem->setObjectName(QStringLiteral("remark_mem"));
    remark_mem->setTabChangesFocus(true);
    remark_mem->setFixedHeight(72);
    // Truncating rewrites the text, which fires textChanged again; that second call sees exactly
    // 200 characters and returns, so the handler does not loop.
    connect(remark_mem, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = remark_mem->toPlainText();
        if (text.size() <= kRemarkLimit)
            return;
        remark_mem->setPlainText(text.left(kRemarkLimit));
        // The cursor is moved to the end so that typing continues where the text was cut.
        remark_mem->moveCursor(QTextCursor::End);
    });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->setColumnMinimumWidth(1, 260);
    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(label(side_.word + QStringLiteral("日期：")), 0, 0);
    grid->addWidget(date_dtp, 0, 1);
    grid->addWidget(label(QStringLiteral("财务科目：")), 1, 0);
    grid->addWidget(item_full_name_edt, 1, 1);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->setSpacing(4);
    itemButtons->addWidget(item_btn);
    // The settings buttons are created only in Add mode; in Edit mode SpeedButton4 and
    // SpeedButton1 stay null.
    if (add) {
        SpeedButton4 = button(this, QStringLiteral("设置"), "SpeedButton4");
        // openSettings closes this dialog before it runs the command.
        connect(SpeedButton4, &QPushButton::clicked, this, [this] { openSettings(action::item); });
        itemButtons->addWidget(SpeedButton4);
    }
    grid->addLayout(itemButtons, 1, 2);
    grid->addWidget(label(side_.word + QStringLiteral("金额：")), 2, 0);
    grid->addWidget(amt_edt, 2, 1);
    grid->addWidget(SpeedButton3, 2, 2, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("财务对象：")), 3, 0);
    grid->addWidget(user_cmb, 3, 1);
    if (add) {
        SpeedButton1 = button(this, QStringLiteral("设置"), "SpeedButton1");
        connect(SpeedButton1, &QPushButton::clicked, this, [this] { openSettings(action::family); });
        grid->addWidget(SpeedButton1, 3, 2, Qt::AlignLeft);
    }
    grid->addWidget(label(QStringLiteral("财务形式：")), 4, 0);
    grid->addWidget(finance_way_cmb, 4, 1);
    grid->addWidget(label(QStringLiteral("感受：")), 5, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(remark_mem, 5, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    // SetFixedSize locks the dialog to its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buildButtons());

    setTabOrder(date_dtp, item_full_name_edt);
    setTabOrder(item_full_name_edt, item_btn);
    setTabOrder(item_btn, amt_edt);
    setTabOrder(amt_edt, user_cmb);
    setTabOrder(user_cmb, finance_way_cmb);
    setTabOrder(finance_way_cmb, remark_mem);
}

QLayout* Tledger_entry_frm::buildButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    if (mode_ == Mode::Add) {
        QPushButton* again = button(this, QStringLiteral("存盘继续"), "again_btn");
        QPushButton* save = button(this, QStringLiteral("存盘退出"), "save_btn");
        QPushButton* reset = button(this, QStringLiteral("重     置"), "reset_btn");
        QPushButton* exit = button(this, QStringLiteral("退     出"), "exit_ctn");
        connect(again, &QPushButton::clicked, this, [this] { saveNew(true); });
        connect(save, &QPushButton::clicked, this, [this] { saveNew(false); });
        connect(reset, &QPushButton::clicked, this, &Tledger_entry_frm::resetForm);
        connect(exit, &QPushButton::clicked, this, &Tledger_entry_frm::askExit);
        for (QPushButton* b : {again, save, reset, exit})
            row->addWidget(b);
    } else {
        QPushButton* ok = button(this, QStringLiteral("确定"), "ok_btn");
        QPushButton* cancel = button(this, QStringLiteral("取消"), "cancel_btn");
        QPushButton* exit = button(this, QStringLiteral("退出"), "exit_btn");
        connect(ok, &QPushButton::clicked, this, &Tledger_entry_frm::saveEdit);
        // Cancel reloads the row last given to editRow, discarding every change made since.
        connect(cancel, &QPushButton::clicked, this, [this] { editRow(editedRow_); });
        connect(exit, &QPushButton::clicked, this, &Tledger_entry_frm::askExit);
        for (QPushButton* b : {ok, cancel, exit})
            row->addWidget(b);
    }
    return row;
}

void Tledger_entry_frm::fillLists()
{
    AppContext& c = ctx();
    // The member list depends on the mode, while the payment list below is filled the same way in
    // both modes.
    const QStringList members =
        mode_ == Mode::Add
            ? SetDataToComboBox(c, QStringLiteral("CY"), side_.entryModule, QString(), QString())
            // Every member, so that a row of a member since disabled keeps it.
            : SetDataToComboBox(c, QString(), QString(), QString(), everyMemberNameStatement());
    fill(user_cmb, members);
    const bool none = members.isEmpty();
    // An empty member list shows kNoMembers instead of an empty box.
    user_cmb->setPlaceholderText(none ? kNoMembers : QString());
    user_cmb->setToolTip(none ? kNoMembers : QString());
    // The list is disabled only in Add mode, when it is empty and the book asks for this; Edit
    // mode never disables it.
    user_cmb->setEnabled(!(none && mode_ == Mode::Add && side_.emptyMemberListDisabled));
    fill(finance_way_cmb, SetDataToComboBox(c, QStringLiteral("CWFS"), side_.entryModule, QString(), QString()));
}

void Tledger_entry_frm::resetForm()
{
    // Today's date comes from the context's clock, as do the date resets in eventFilter.
    date_dtp->setDate(ctx().clock().today());
    itemCd_.clear();
    item_full_name_edt->clear();
    amt_edt->setAmount(0);
    remark_mem->clear();
    // The lists are refilled on every reset, so each new entry starts from freshly read members
    // and payment forms.
    fillLists();
}

void Tledger_entry_frm::editRow(const EntryForm& row)
{
    // The row is kept so that Cancel can restore it and form() can reuse its number.
    editedRow_ = row;
    // The lists must be filled before the selections below, because those selections look the
    // row's names up in them.
    fillLists();
    date_dtp->setDate(row.date);
    itemCd_ = row.itemCd;
    // The displayed name is looked up again from the code, not taken from the row.
    item_full_name_edt->setText(getFullItem(ctx(), row.itemCd));
    amt_edt->setAmount(row.amount);
    // A name that is not in the list leaves the box with no selection.
    select(user_cmb, row.memberName);
    select(finance_way_cmb, row.wayName);
    remark_mem->setPlainText(row.remark);
}

EntryForm Tledger_entry_frm::form() const
{
    EntryForm f;
    // In Add mode the number is empty; in Edit mode it is the number of the row being overwritten.
    f.no = mode_ == Mode::Edit ? editedRow_.no : QString();
    f.date = date_dtp->date();
    f.itemCd = itemCd_;
    f.fullItemName = item_full_name_edt->text();
    // amount_ changes only on a passing checked(), so before any check the form carries 0.
    f.amount = amount_;
    f.memberName = user_cmb->currentText();
    f.wayName = finance_way_cmb->currentText();
    f.remark = remark_mem->toPlainText();
    return f;
}

void Tledger_entry_frm::setSelectedItem(const QString& code, const QString& fullName)
{
    itemCd_ = code;
    item_full_name_edt->setText(fullName);
    // In Add mode, choosing an item moves on to the amount: focus goes there, the keypad pops up
    // and the previous amount is cleared.
    if (mode_ == Mode::Add) {
        openKeypad();
        amt_edt->clear();
    }
}

void Tledger_entry_frm::closeForItemEditing()
{
    // When the item selection asks for this dialog to close, it closes as if cancelled.
    reject();
}

void Tledger_entry_frm::chooseItem()
{
    // The request carries this dialog's target name, the book's entry module and its item type.
    setToItemSel(shell_, ItemSelRequest{targetName(), side_.entryModule, QString(), side_.itemType}, this);
}

void Tledger_entry_frm::openKeypad()
{
    amt_edt->setFocus(Qt::OtherFocusReason);
    // The cursor is moved to the end without marking, so keypad input goes after the digits
    // already typed.
    amt_edt->end(false);
    keypad_->popup(amt_edt, SpeedButton3);
}

void Tledger_entry_frm::openSettings(const QString& actionId)
{
    // The dialog is rejected before the command runs, so it has already closed when the settings
    // window opens.
    reject();
    shell_.runCommand(actionId);
}

bool Tledger_entry_frm::checked()
{
    // availCheck receives the date, the item code and the amount as typed text, and returns
    // whether they pass, which field to focus, and the parsed amount.
    const EntryCheck check = availCheck(ctx(), rules_, EntryInput{date_dtp->date(), itemCd_, amt_edt->text()});
    if (check.focus == EntryCheck::Focus::Date)
        date_dtp->setFocus(Qt::OtherFocusReason);
    else if (check.focus == EntryCheck::Focus::Amount)
        amt_edt->setFocus(Qt::OtherFocusReason);
    // Only a passing check updates amount_, which form() and openSavings both read.
    if (check.ok)
        amount_ = check.amount;
    return check.ok;
}

void Tledger_entry_frm::saveNew(bool keepOpen)
{
    // The keypad is hidden before any message box can appear.
    keypad_->hide();
    if (!checked())
        return;
    // An expenditure that passes its limit is pointed out; it is saved all the same.
    if (side_.itemType == QLatin1String("ZC"))
        checkInsertWarn(ctx(), this, itemCd_, memberCodeOf(ctx(), user_cmb->currentText()), amount_);
    // After a failed write the dialog stays open with its fields unchanged.
    if (!saveNewEntry(ctx(), side_, form()))
        return;
    emit entrySaved();
    // This runs only after a successful write. If the entry was paid from savings and the user
    // agrees, the dialog closes and the movement window opens; otherwise it resets for the next
    // entry or closes.
    if (paidFromSavings()
        && ctx().prompter().question(kSystemTitle,
                                     QStringLiteral("您需要为该存储%1录入存蓄帐务数据吗?").arg(side_.word))) {
        // accept() runs before openSavings, so this dialog is already closed when the movement
        // window appears.
        accept();
        openSavings();
        return;
    }
    if (keepOpen)
        resetForm();
    else
        accept();
}

bool Tledger_entry_frm::paidFromSavings()
{
    // Blanks are removed from the displayed name before lookup, and an empty name never counts as
    // savings.
    const QString way = removeBlanks(finance_way_cmb->currentText());
    return !way.isEmpty() && getCdByName(ctx(), QStringLiteral("CWFS"), way) == QLatin1String("CWFS_02");
}

void Tledger_entry_frm::openSavings()
{
    // The movement window, new or brought forward, offers one movement of
    // the amount once it is on screen.
    if (auto* movements = dynamic_cast<PresetAmountTarget*>(shell_.openChild(action::bank, true)))
        movements->offerNewRecord(amount_);
}

void Tledger_entry_frm::saveEdit()
{
    keypad_->hide();
    // Nothing is written unless the check passes and the user confirms.
    if (!checked() || !ctx().prompter().question(kSystemTitle, QStringLiteral("您确认要保存这次的修改吗?")))
        return;
    if (!saveEditedEntry(ctx(), side_, form()))
        return;
    emit entrySaved();
    accept();
}

void Tledger_entry_frm::askExit()
{
    if (ctx().prompter().question(kSystemTitle, QStringLiteral("您确认要关闭当前窗口吗？")))
        reject();
}

void Tledger_entry_frm::showEvent(QShowEvent* event)
{
    // While shown, the selection dialog hands its item to this dialog.
    linkItemSelTarget(shell_, targetName(), this, this);
    ModalDialog::showEvent(event);
    centreOnScreen(this);
}

void Tledger_entry_frm::hideEvent(QHideEvent* event)
{
    // However the dialog is closed, the keypad is hidden with it.
    keypad_->hide();
    ModalDialog::hideEvent(event);
}

bool Tledger_entry_frm::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release on the item name opens the selection and is consumed.
    if (watched == item_full_name_edt && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        chooseItem();
        return true;
    }
    // A click (a double click when editing) on the date puts it back to today.
    const QEvent::Type reset = mode_ == Mode::Add ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick;
    // Children of the date box, such as its line edit, count as well: in Add mode, a press on the
    // date text sets today. The event is still passed on.
    if (event->type() == reset && (watched == date_dtp || watched->parent() == date_dtp))
        date_dtp->setDate(ctx().clock().today());
    return ModalDialog::eventFilter(watched, event);
}

} // namespace velkin
