/*
 * Builds the greeting letter panel: a card of capped width with a thin accent strip, a title, the
 * rich-text letter and an optional project link, centred across the panel and set high by uneven
 * stretches. The letter's single placeholder takes a sentence about what closing the window does,
 * chosen by inNotificationArea and finished by comeBackHint. Clicks on the link go to openLink
 * with the caller's prompter.
 */
#include "app/greeting_panel.h"

#include "app/hiding_rules.h"
#include "app/web_links.h"
#include "ui/open_link.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velkin {

namespace {

// The letter template has one %1 placeholder, filled at construction with the closing sentence. It
// is rich text, so the list and bold tags render.
const char16_t kLetter[] =
    u"<p>欢迎使用Velkin家庭财务管理系统。它是一本属于您全家的电子账本，"
    u"帮您把每一笔收入和支出都记得清清楚楚：</p>"
    u"<ul style='margin-left:-16px'>"
    u"<li><b>财务管理</b>：记录日常支出、收入和银行存取，管理预算与债务；</li>"
    u"<li><b>财务查询</b>：按日期、科目、家庭成员和金额检索历史账目；</li>"
    u"<li><b>统计分析</b>：按时间、科目和对象分析收支，查看日、月收支平衡与存蓄情况；</li>"
    u"<li><b>财务预警</b>：为各项支出设定限额，花费超出时及时提醒；</li>"
    u"<li><b>自动记账</b>：把房租、工资等固定收支设为计划任务，到期自动入账；</li>"
    u"<li><b>生活百宝箱</b>与<b>家庭记事本</b>：常用小工具、家庭财务诊断和家庭日记。</li>"
    u"</ul>"
    u"<p>请从上方的菜单或工具栏开始。%1</p>"
    u"<p>祝您理财愉快，家庭幸福！</p>";

} // namespace

GreetingPanel::GreetingPanel(Prompter& prompter, const QString& projectPage, bool inNotificationArea,
                             QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setAttribute(Qt::WA_StyledBackground);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("greetingCard"));
    card->setMaximumWidth(760);
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto* accent = new QFrame(card);
    accent->setObjectName(QStringLiteral("greetingAccent"));
    accent->setFixedHeight(6);

    auto* title = new QLabel(QStringLiteral("亲爱的用户，您好！"), card);
    title->setObjectName(QStringLiteral("greetingTitle"));

    // With a notification area the text is the hide-to-notification-area sentence followed by the
    // double-click hint from comeBackHint; without one, both parts are the task bar versions.
    const QString closing = (inNotificationArea ? QStringLiteral("关闭窗口时程序会隐藏到通知区域，")
                                                : QStringLiteral("关闭窗口时程序会最小化到任务栏，"))
                            + comeBackHint(inNotificationArea);
    auto* letter = new QLabel(QString::fromUtf16(kLetter).arg(closing), card);
    letter->setObjectName(QStringLiteral("greetingText"));
    letter->setWordWrap(true);
    letter->setTextFormat(Qt::RichText);

    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">访问Velkin项目主页</a>").arg(projectPage), card);
    link->setObjectName(QStringLiteral("greetingLink"));
    // An empty projectPage hides the label, so no anchor with an empty href is shown.
    link->setVisible(!projectPage.isEmpty());
    // The lambda keeps a reference to prompter, so the Prompter must outlive this panel.
    connect(link, &QLabel::linkActivated, this,
            [&prompter](const QString& address) { openLink(prompter, QUrl(address)); });
    link->setAlignment(Qt::AlignRight);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    cardLayout->addWidget(accent);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(36, 24, 36, 24);
    body->setSpacing(12);
    body->addWidget(title);
    body->addWidget(letter);
    body->addWidget(link);
    cardLayout->addLayout(body);

    // Stretches of 1, 4 and 1 centre the card, and its 760-pixel maximum width stops it from
    // growing on wide windows.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(card, 4);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    // One part of stretch above and two below place the card in the upper third of the free
    // height.
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(2);
}

} // namespace velkin
