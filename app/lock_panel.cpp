/*
 * Builds the lock panel: a centred note and an unlock button. The button's click is re-emitted as
 * unlockRequested, which the main window connects to its password dialog.
 */
#include "app/lock_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

LockPanel::LockPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lock_pnl"));
    auto* note = new QLabel(QStringLiteral("程序已加锁，请输入当前帐号的密码以恢复显示。"), this);
    note->setAlignment(Qt::AlignCenter);
    auto* unlock = new QPushButton(QStringLiteral("解锁"), this);
    unlock->setObjectName(QStringLiteral("unlock_btn"));
    connect(unlock, &QPushButton::clicked, this, &LockPanel::unlockRequested);

    auto* layout = new QVBoxLayout(this);
    // Equal stretches above and below centre the note and the button vertically.
    layout->addStretch();
    layout->addWidget(note);
    layout->addWidget(unlock, 0, Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace velkin
