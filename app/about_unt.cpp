/*
 * Builds the about dialog: a banner with the program version, a description, a contact group with
 * the project and feedback pages, a group with the failure log path, and a link and an OK button.
 * Each address row pairs selectable text with a button that copies the value to the clipboard. The
 * contact group and the link are hidden when no project page is set. The dialog has a fixed size
 * and is centred again on every show.
 */
#include "app/about_unt.h"

#include "app/dialog_parts.h"
#include "app/web_links.h"
#include "data/app_context.h"
#include "data/failure_log.h"
#include "platform/program_info.h"
#include "ui/open_link.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

namespace {

// The copy lambda captures value by copy, so the clipboard gets the text as it was when the row
// was built.
void addContactRow(QGridLayout* grid, int row, const QString& caption, const QString& value,
                   const char* buttonName)
{
    auto* label = new QLabel(caption);
    auto* text = new QLabel(value);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* copy = new QPushButton(QStringLiteral("复制"));
    copy->setObjectName(QLatin1String(buttonName));
    QObject::connect(copy, &QPushButton::clicked, copy,
                     [value] { QApplication::clipboard()->setText(value); });
    grid->addWidget(label, row, 0);
    grid->addWidget(text, row, 1);
    grid->addWidget(copy, row, 2);
}

} // namespace

Tabout_frm::Tabout_frm(AppContext& ctx, QWidget* parent) : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Tabout_frm"));
    setWindowTitle(QStringLiteral("关于Velkin"));

    QFrame* banner = dialogBanner(this, QStringLiteral("Velkin家庭财务管理系统"), QStringLiteral("版本 V") + programVersion(), 64, QStringLiteral("version_lbl"));

    auto* description = new QLabel(
        QStringLiteral("一款面向家庭的记账软件：收支记账、银行存蓄、预算与债务、"
                       "统计分析、财务预警和自动记账。数据保存在您自己的电脑上。"),
        this);
    description->setWordWrap(true);

    const QString project = webPage(ctx, WebPage::Project);
    auto* contact = new QGroupBox(QStringLiteral("联系方式"), this);
    // The whole group is hidden when the project page is empty, so the feedback row inside goes
    // with it even if it has an address.
    contact->setVisible(!project.isEmpty());
    auto* grid = new QGridLayout(contact);
    grid->setColumnStretch(1, 1);
    addContactRow(grid, 0, QStringLiteral("项目主页："), project, "copy1_btn");
    addContactRow(grid, 1, QStringLiteral("意见反馈："), webPage(ctx, WebPage::Feedback), "copy2_btn");
    auto* note = new QLabel(QStringLiteral("作者未公开个人联系方式，欢迎通过项目主页提出意见和建议。"), contact);
    note->setWordWrap(true);
    grid->addWidget(note, 2, 0, 1, 3);

    // Where the detail of a failure is kept, for the user to attach to a bug report.
    auto* problems = new QGroupBox(QStringLiteral("出错记录"), this);
    auto* problemGrid = new QGridLayout(problems);
    problemGrid->setColumnStretch(1, 1);
    // The path is shown with native separators so it can be pasted straight into the platform's
    // file manager.
    addContactRow(problemGrid, 0, QStringLiteral("记录文件："), QDir::toNativeSeparators(failureLogPathIn(ctx.appDir())),
                  "copy_log_btn");
    auto* problemNote = new QLabel(QStringLiteral("程序出错时，详细情况记在这个文件里（不含密码）。反馈问题时请附上它。"), problems);
    problemNote->setWordWrap(true);
    problemGrid->addWidget(problemNote, 1, 0, 1, 3);

    // With an empty project the href is empty, which is why the label is hidden below.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">访问Velkin项目主页</a>").arg(project), this);
    link->setObjectName(QStringLiteral("home_lbl"));
    link->setVisible(!project.isEmpty());
    // ctx is captured by reference, so the context must outlive the dialog.
    connect(link, &QLabel::linkActivated, this,
            [&ctx](const QString& address) { openLink(ctx.prompter(), QUrl(address)); });
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ok_btn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(link);
    bottom->addStretch();
    bottom->addWidget(ok);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 14);
    body->setSpacing(12);
    body->addWidget(description);
    body->addWidget(contact);
    body->addWidget(problems);
    body->addLayout(bottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize fixes the dialog at its layout's size hint so the user cannot resize it; the
    // banner's minimum width of 460 sets the lower bound of that width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(0);
    layout->addWidget(banner);
    layout->addLayout(body);
    banner->setMinimumWidth(460);
}

void Tabout_frm::showEvent(QShowEvent* event)
{
    ModalDialog::showEvent(event);
    // The dialog is centred after the base showEvent, on every show and not only the first.
    centreOnScreen(this);
}

} // namespace velkin
