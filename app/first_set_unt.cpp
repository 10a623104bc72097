/*
 * A six-page first-run setup wizard on a stacked widget, driven by three buttons whose captions
 * and enabled states goTo resets on every step. step_ holds the current page, and forward, middle
 * and back each switch on it. forward saves the current page before moving on: the account through
 * saveSetupAccount, the start window into the ini setting, or the opening balance. If saving
 * fails, it stays on that page. Pages are not visited in enum order: forward goes from Skin to
 * Balance, then to Items, whose "完成" accepts the dialog.
 */
#include "app/first_set_unt.h"

#include "app/accounts.h"
#include "app/dialog_parts.h"
#include "budget/opening_balance.h"
#include "data/app_context.h"
#include "data/installation.h"
#include "data/money.h"
#include "data/number_text.h"
#include "data/prompter.h"
#include "ui/command_ids.h"
#include "ui/jianpan_unt.h"
#include "ui/money_edit.h"
#include "ui/shell_services.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// These values are stacked-widget indexes, so they must match the order of the addWidget calls in
// the constructor.
enum Step { Welcome = 0, User = 1, Start = 2, Skin = 3, Items = 4, Balance = 5 };

// The looks offered, in the order listed, with the number each stands for.
const QList<QPair<QString, int>>& skinChoices()
{
    // The number is used both as the radio button's object-name suffix and as its button-group id,
    // which is passed to applySkin.
    static const QList<QPair<QString, int>> choices = {
        {QStringLiteral("典雅风格"), 4}, {QStringLiteral("家园风格"), 5}, {QStringLiteral("苹果风格"), 1},
        {QStringLiteral("简约风格"), 0}, {QStringLiteral("优雅风格"), 3}, {QStringLiteral("和谐风格"), 6},
        {QStringLiteral("MSN风格"), 2},  {QStringLiteral("金属风格"), 7},
    };
    return choices;
}

QLabel* note(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The heading is bold at 1.2 times the default size. The trailing stretch keeps the parts packed
// at the top of the page.
QWidget* page(QWidget* parent, const QString& title, const QList<QWidget*>& parts)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    auto* heading = new QLabel(title, widget);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    heading->setFont(font);
    layout->addWidget(heading);
    for (QWidget* part : parts)
        layout->addWidget(part);
    layout->addStretch();
    return widget;
}

QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(20);
    makePasswordBox(edit);
    return edit;
}

} // namespace

Tfirst_set_frm::Tfirst_set_frm(ShellServices& shell, QWidget* parent)
    : ModalDialog(shell.context(), parent), shell_(shell)
{
    setObjectName(QStringLiteral("Tfirst_set_frm"));
    setWindowTitle(QStringLiteral("系统设置"));

    // The pages are added in Step order, so each index equals its enum value.
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addWidget(welcomePage());
    pages_->addWidget(userPage());
    pages_->addWidget(startPage());
    pages_->addWidget(skinPage());
    pages_->addWidget(itemPage());
    pages_->addWidget(balancePage());

    prior_btn = new QPushButton(QStringLiteral("上一步"), this);
    prior_btn->setObjectName(QStringLiteral("prior_btn"));
    middle_btn = new QPushButton(this);
    middle_btn->setObjectName(QStringLiteral("middle_btn"));
    next_btn = new QPushButton(this);
    next_btn->setObjectName(QStringLiteral("next_btn"));
    // Turning off auto-default on these two buttons keeps Enter going to next_btn whichever button
    // has focus.
    for (QPushButton* button : {prior_btn, middle_btn})
        button->setAutoDefault(false);
    next_btn->setDefault(true);
    connect(prior_btn, &QPushButton::clicked, this, &Tfirst_set_frm::back);
    connect(middle_btn, &QPushButton::clicked, this, &Tfirst_set_frm::middle);
    connect(next_btn, &QPushButton::clicked, this, &Tfirst_set_frm::forward);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(prior_btn);
    buttons->addWidget(middle_btn);
    buttons->addWidget(next_btn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(dialogBanner(this, QStringLiteral("系统设置"),
                                   QStringLiteral("开始记帐前，花一分钟完成这几项推荐设置。")));
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 6, 16, 0);
    inner->addWidget(pages_, 1);
    inner->addLayout(buttons);
    layout->addLayout(inner, 1);
    setFixedSize(520, 430);
    // middle_btn and next_btn get their captions only here, through goTo.
    goTo(Welcome);
}

QWidget* Tfirst_set_frm::welcomePage()
{
    return page(this, QStringLiteral("提示"),
                {note(this, QStringLiteral("欢迎使用Velkin家庭财务管理系统！\n\n"
                                           "建议您在开始记帐前完成以下设置：用户名称和密码、系统启动时的默认界面、"
                                           "界面皮肤、初始金额和财务科目。\n\n"
                                           "点击“继续”开始设置，点击“取消”退出向导。"
                                           "所有设置以后都可以在【设置】菜单中修改。"))});
}

QWidget* Tfirst_set_frm::userPage()
{
    Name_edt = new QLineEdit(QStringLiteral("Velkin"), this);
    Name_edt->setObjectName(QStringLiteral("Name_edt"));
    Name_edt->setMaxLength(40);
    pwd_chk = new QCheckBox(QStringLiteral("修改密码"), this);
    pwd_chk->setObjectName(QStringLiteral("pwd_chk"));
    oldpwd_edt = passwordEdit(this, "oldpwd_edt");
    // The old-password box starts filled with the initial password, so a user who keeps it only
    // needs to type the new one twice.
    oldpwd_edt->setText(initialPassword(ctx()));
    newpwd_edt = passwordEdit(this, "newpwd_edt");
    agin_edt = passwordEdit(this, "agin_edt");
    auto toggle = [this](bool on) {
        for (QLineEdit* edit : {oldpwd_edt, newpwd_edt, agin_edt})
            edit->setEnabled(on);
        if (on)
            newpwd_edt->setFocus();
    };
    connect(pwd_chk, &QCheckBox::toggled, this, toggle);
    // Calling toggle once with false makes the three password boxes start disabled, matching the
    // unchecked box.
    toggle(false);

    auto* form = new QWidget(this);
    auto* fields = new QFormLayout(form);
    fields->addRow(QStringLiteral("用户名称："), Name_edt);
    fields->addRow(note(this, QStringLiteral("建议使用您自己的名字作为用户名称。")));
    fields->addRow(note(this, QStringLiteral("系统的初始密码为%1，建议您现在修改。").arg(initialPassword(ctx()))));
    fields->addRow(pwd_chk);
    fields->addRow(QStringLiteral("初始密码："), oldpwd_edt);
    fields->addRow(QStringLiteral("新密码："), newpwd_edt);
    fields->addRow(QStringLiteral("密码确认："), agin_edt);
    return page(this, QStringLiteral("用户"), {form});
}

QWidget* Tfirst_set_frm::startPage()
{
    frm_cmb = new QComboBox(this);
    frm_cmb->setObjectName(QStringLiteral("frm_cmb"));
    // goTo selects the saved value with findText, so the stored setting has to match one of these
    // captions exactly.
    frm_cmb->addItems({QStringLiteral("财务预警结果界面"), QStringLiteral("财务支出入账界面"),
                       QStringLiteral("财务收入入账界面"), QStringLiteral("银行存储入账界面"),
                       QStringLiteral("系统主界面")});
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("系统启动时默认界面："), row));
    layout->addWidget(frm_cmb, 1);
    return page(this, QStringLiteral("界面"),
                {row, note(this, QStringLiteral("登录后首先打开的窗口。"))});
}

QWidget* Tfirst_set_frm::skinPage()
{
    auto* box = new QGroupBox(QStringLiteral("系统皮肤列表"), this);
    box->setObjectName(QStringLiteral("skin_grp"));
    auto* grid = new QGridLayout(box);
    skins_ = new QButtonGroup(this);
    const auto& choices = skinChoices();
    // The grid has two columns: row i/2, column i%2. For example, the fifth choice (i=4) lands in
    // row 2, column 0.
    for (int i = 0; i < choices.size(); ++i) {
        auto* option = new QRadioButton(choices.at(i).first, box);
        option->setObjectName(QStringLiteral("skin_%1").arg(choices.at(i).second));
        skins_->addButton(option, choices.at(i).second);
        grid->addWidget(option, i / 2, i % 2);
    }
    // This checks the first choice (id 4) without applying it, because idClicked fires only on
    // user clicks.
    skins_->buttons().constFirst()->setChecked(true);
    // A look applies as soon as it is clicked.
    connect(skins_, &QButtonGroup::idClicked, this, [this](int number) { shell_.applySkin(number); });
    return page(this, QStringLiteral("皮肤"), {box});
}

QWidget* Tfirst_set_frm::itemPage()
{
    return page(this, QStringLiteral("科目"),
                {note(this, QStringLiteral("财务科目用来给您的每一笔支出和收入分类，例如“餐饮”、“交通”、“工资”。"
                                           "系统已经预置了常用的科目，您也可以按自己家庭的习惯增加、修改。\n\n"
                                           "点击“设置科目”打开财务科目编辑窗口，点击“完成”结束设置。"))});
}

QWidget* Tfirst_set_frm::balancePage()
{
    amt_edt = new MoneyEdit(this);
    amt_edt->setObjectName(QStringLiteral("amt_edt"));
    amt_edt->setSignAllowed(true);
    amt_edt->setBlankZeroWhileTyping(true);
    amt_edt->setText(MoneyEdit::moneyText(QString()));
    auto* keys = new QToolButton(this);
    keys->setObjectName(QStringLiteral("jianpan_btn"));
    keys->setText(QStringLiteral("键盘"));
    // The keypad is created once on first use, parented to the dialog, and reused afterwards. The
    // amount box gets focus before the popup opens.
    connect(keys, &QToolButton::clicked, this, [this, keys] {
        if (!keypad_)
            keypad_ = new Tjianpan_frm(this);
        amt_edt->setFocus();
        keypad_->popup(amt_edt, keys);
    });
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("初始金额："), row));
    layout->addWidget(amt_edt, 1);
    layout->addWidget(keys);
    return page(this, QStringLiteral("初始金额"),
                {row, note(this, QStringLiteral("温馨提示：初始金额是您开始使用本软件记帐时家庭已有的资金，"
                                                 "只需设置一次。以后可以在“财务初始金额设置”中修改。"))});
}

void Tfirst_set_frm::goTo(int step)
{
    step_ = step;
    pages_->setCurrentIndex(step);
    // Back is off on Welcome. The middle button is off on Balance, so the balance step cannot be
    // skipped.
    prior_btn->setEnabled(step != Welcome);
    middle_btn->setEnabled(step != Balance);
    middle_btn->setText(step == Welcome ? QStringLiteral("取消")
                        : step == Items ? QStringLiteral("设置科目")
                                        : QStringLiteral("跳过"));
    next_btn->setText(step == Welcome ? QStringLiteral("继续")
                      : step == Items ? QStringLiteral("完成")
                                      : QStringLiteral("下一步"));
    // The start-window combo is reloaded from the settings every time this page is entered. If the
    // saved text is missing, findText returns -1 and leaves no item selected.
    if (step == Start) {
        const QString saved = ctx().settings().GetIniValue(QStringLiteral("frmWhenStart"), QStringLiteral("frmWhenStart"));
        frm_cmb->setCurrentIndex(frm_cmb->findText(saved));
    }
}

void Tfirst_set_frm::forward()
{
    switch (step_) {
    case Welcome:
        goTo(User);
        break;
    case User:
        if (saveUser())
            goTo(Start);
        break;
    case Start:
        // An empty string is stored when no item is selected.
        ctx().settings().setIniValue(QStringLiteral("frmWhenStart"), QStringLiteral("frmWhenStart"),
                                     frm_cmb->currentIndex() < 0 ? QString() : frm_cmb->currentText());
        goTo(Skin);
        break;
    case Skin:
        goTo(Balance);
        break;
    // The wizard moves on to Items only if the balance was saved; otherwise it stays put.
    case Balance:
        if (saveBalance())
            goTo(Items);
        break;
    case Items:
        accept();
        break;
    }
}

// Skipping advances to step_+1 without saving anything. From Skin (3) that gives Items (4), which
// bypasses Balance, whereas forward goes from Skin to Balance.
void Tfirst_set_frm::middle()
{
    switch (step_) {
    case Welcome:
        if (ctx().prompter().question(kSystemTitle, QStringLiteral("您确认要退出该设置向导吗？")))
            reject();
        break;
    case Items:
        // The wizard is accepted before the item command runs.
        accept();
        shell_.runCommand(action::item);
        break;
    case Balance:
        break;
    default:
        goTo(step_ + 1);
        break;
    }
}

// Back from Balance returns to Skin, mirroring forward. From Items, step_-1 gives Skin (3).
void Tfirst_set_frm::back()
{
    if (step_ == Balance)
        goTo(Skin);
    else if (step_ > Welcome)
        goTo(step_ - 1);
}

bool Tfirst_set_frm::saveUser()
{
    AccountEdit edit;
    edit.accountName = Name_edt->text();
    edit.changePassword = pwd_chk->isChecked();
    edit.oldPassword = oldpwd_edt->text();
    edit.newPassword = newpwd_edt->text();
    edit.confirmation = agin_edt->text();
    const AccountEditResult result = saveSetupAccount(ctx(), edit);
    if (result == AccountEditResult::Saved)
        return true;
    const QString message = accountEditMessage(result);
    // A database failure is shown as an error; any other rejected edit is shown as information.
    if (result == AccountEditResult::DatabaseFailed)
        ctx().prompter().error(kSystemTitle, message);
    else
        ctx().prompter().information(kSystemTitle, message);
    // Focus goes to the field tied to the failure. Any other unsaved result falls back to the
    // new-password box, and a database failure moves focus nowhere.
    QLineEdit* focus = result == AccountEditResult::EmptyName          ? Name_edt
                       : result == AccountEditResult::WrongOldPassword ? oldpwd_edt
                       : result == AccountEditResult::DatabaseFailed   ? nullptr
                                                                       : newpwd_edt;
    if (focus)
        focus->setFocus();
    return false;
}

bool Tfirst_set_frm::saveBalance()
{
    // The typed text is passed through formatMoney before parsing. An empty optional means the
    // text is not a number.
    const std::optional<double> amount = parseDecimal(formatMoney(QString(), amt_edt->text()));
    if (!amount) {
        ctx().prompter().information(kSystemTitle, QStringLiteral("您输入的金额不是有效的数值，请重新输入！"));
        amt_edt->setFocus();
        return false;
    }
    // The boolean from saveOpeningBalance alone decides whether forward advances; no message is
    // shown here when it returns false.
    return saveOpeningBalance(ctx(), *amount);
}

} // namespace velkin
