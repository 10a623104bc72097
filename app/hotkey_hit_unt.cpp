/*
 * The quick-hide notice: a fixed-size dialog with an information icon, an explanation that ends
 * with comeBackHint, a do-not-show-again box and an OK button. understood() writes the box's state
 * to [HotKey] HotKeyHint and then accepts. Tmain_frm::onHideHotKey shows this dialog only while
 * that key is "1", and it hides the program after the dialog closes, however it was closed.
 */
#include "app/hotkey_hit_unt.h"

#include "app/hiding_rules.h"
#include "data/app_context.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

Thotkey_hit_frm::Thotkey_hit_frm(AppContext& ctx, bool inNotificationArea, QWidget* parent)
    : ModalDialog(ctx, parent)
{
    setObjectName(QStringLiteral("Thotkey_hit_frm"));
    setWindowTitle(QStringLiteral("隐藏提示"));

    auto* icon = new QLabel(this);
    // QIcon::fromTheme returns a null icon when the theme lacks it, and the label is then left
    // empty.
    icon->setPixmap(QIcon::fromTheme(QStringLiteral("dialog-information")).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QLabel(
        QStringLiteral("您按下了快速隐藏热键。<br><br>"
                       "快速隐藏只是把Velkin家庭财务管理系统从屏幕上隐藏起来，程序并没有退出，"
                       "您正在处理的数据也不会丢失。<br><br>")
            + QStringLiteral("需要时，") + comeBackHint(inNotificationArea),
        this);
    text->setObjectName(QStringLiteral("hint_lbl"));
    text->setWordWrap(true);
    text->setMinimumWidth(320);

    hint_chk = new QCheckBox(QStringLiteral("以后不再显示这个提示"), this);
    hint_chk->setObjectName(QStringLiteral("hint_chk"));
    auto* ok = new QPushButton(QStringLiteral("知道了"), this);
    ok->setObjectName(QStringLiteral("ok_btn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Thotkey_hit_frm::understood);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(icon);
    top->addWidget(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint_chk);
    bottom->addStretch();
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    // SetFixedSize sizes the dialog exactly to its layout's size hint, so the height follows the
    // wrapped text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(16);
    layout->addLayout(top);
    layout->addLayout(bottom);
}

void Thotkey_hit_frm::understood()
{
    // The setting records whether to show the notice: ticked writes "0" and unticked writes "1".
    // Closing through the title bar or Escape skips this step and keeps the old value.
    ctx().settings().setIniValue(QStringLiteral("HotKey"), QStringLiteral("HotKeyHint"),
                                 hint_chk->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    accept();
}

} // namespace velkin
