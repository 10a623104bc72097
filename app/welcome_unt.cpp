/*
 * Builds the welcome dialog: a banner, two feature cards that each hold a button leading to a
 * wizard, a "don't show at startup" check box and a close button. A card's button is enabled only
 * when the shell reports both the feature's window action and its wizard action as available.
 * opening() loads the check box from the [welcome] isWelcome setting, and only the close button
 * writes it back. The two wizard buttons accept the dialog without touching the setting.
 */
#include "app/welcome_unt.h"

#include "app/dialog_parts.h"
#include "app/command_table.h"
#include "ui/shell_services.h"
#include "data/app_context.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// Lays out one card: a 40×40 theme icon on the left, and on the right the bold title, the
// word-wrapped text and the given button pushed to the right edge. The button is taken into the
// card through the layout. The text column gets stretch 1, so extra width goes to it and not to
// the icon. The title is wrapped in rich-text bold markup.
QFrame* featureCard(QWidget* parent, const QString& iconName, const QString& title,
                    const QString& text, QPushButton* button)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("featureCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* icon = new QLabel(card);
    icon->setPixmap(QIcon::fromTheme(iconName).pixmap(40, 40));
    icon->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(title), card);
    auto* body = new QLabel(text, card);
    body->setWordWrap(true);
    auto* textColumn = new QVBoxLayout;
    textColumn->setSpacing(6);
    textColumn->addWidget(heading);
    textColumn->addWidget(body);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(button);
    textColumn->addLayout(buttonRow);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addWidget(icon);
    layout->addLayout(textColumn, 1);
    return card;
}

} // namespace

Twelcome_frm::Twelcome_frm(ShellServices& shell, QWidget* parent)
    : ModalDialog(shell.context(), parent), shell_(shell)
{
    setObjectName(QStringLiteral("Twelcome_frm"));
    setPlacement(Placement::OnScreen);
    setWindowTitle(QStringLiteral("欢迎窗口"));

    QFrame* banner = dialogBanner(this, QStringLiteral("欢迎使用Velkin家庭财务管理系统"), QStringLiteral("花几分钟做好下面两项设置，让软件替您盯紧家里的每一笔钱。"));

    warn_btn = new QPushButton(QStringLiteral("我要设置财务预警"), this);
    warn_btn->setObjectName(QStringLiteral("warn_btn"));
    autoer_btn = new QPushButton(QStringLiteral("我要设置入账计划任务"), this);
    autoer_btn->setObjectName(QStringLiteral("autoer_btn"));
    // Both actions are required because the button opens the feature's window and then runs its
    // wizard.
    warn_btn->setEnabled(shell_.isAvailable(action::warn) && shell_.isAvailable(action::warnWizard));
    autoer_btn->setEnabled(shell_.isAvailable(action::autoer)
                           && shell_.isAvailable(action::autoerWizard));
    connect(warn_btn, &QPushButton::clicked, this, &Twelcome_frm::setUpWarnings);
    connect(autoer_btn, &QPushButton::clicked, this, &Twelcome_frm::setUpSchedules);

    QFrame* warnCard = featureCard(
        this, QStringLiteral("dialog-warning"), QStringLiteral("财务预警"),
        QStringLiteral("为各项支出设定每周、每月或每年的限额。录入账目时和每次启动时，"
                       "系统都会对照限额检查，花费接近或超出时及时提醒您。"),
        warn_btn);
    QFrame* autoerCard = featureCard(
        this, QStringLiteral("appointment-new"), QStringLiteral("入账计划任务"),
        QStringLiteral("把房租、工资、水电费等固定的收支登记为计划任务，到期时系统自动为您入账，"
                       "还可以定期自动备份数据库。"),
        autoer_btn);

    show_chk = new QCheckBox(QStringLiteral("启动时不显示该对话框"), this);
    show_chk->setObjectName(QStringLiteral("show_chk"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close_btn"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &Twelcome_frm::closeAndRemember);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(show_chk);
    bottom->addStretch();
    bottom->addWidget(close);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 14, 18, 14);
    body->setSpacing(12);
    body->addWidget(warnCard);
    body->addWidget(autoerCard);
    body->addLayout(bottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it. The
    // banner's minimum width (set below) becomes the dialog's width floor.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(0);
    layout->addWidget(banner);
    layout->addLayout(body);
    banner->setMinimumWidth(540);
}

void Twelcome_frm::opening()
{
    // The box means "don't show", so it is checked unless the stored value is exactly "1".
    show_chk->setChecked(ctx().settings().GetIniValue(QStringLiteral("welcome"),
                                                      QStringLiteral("isWelcome"))
                         != QLatin1String("1"));
}

void Twelcome_frm::setUpWarnings()
{
    // The wizard follows this window rather than opening over it.
    accept();
    // The warning window is opened only after the dialog is accepted. setUpSchedules does it the
    // other way round.
    shell_.openChild(action::warn, true);
    shell_.runCommand(action::warnWizard);
}

void Twelcome_frm::setUpSchedules()
{
    // Here the schedule window is opened while this dialog is still up, and accepted afterwards.
    // In both handlers the wizard command runs last.
    shell_.openChild(action::autoer, false);
    accept();
    shell_.runCommand(action::autoerWizard);
}

void Twelcome_frm::closeAndRemember()
{
    // Writes "0" when the box is checked and "1" otherwise. This is the inverse of the test in
    // opening(), so the box shows the same state next time.
    ctx().settings().setIniValue(QStringLiteral("welcome"), QStringLiteral("isWelcome"),
                                 show_chk->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    accept();
}

} // namespace velkin
