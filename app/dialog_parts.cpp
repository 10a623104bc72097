#include "app/dialog_parts.h"

#include "app/app_icon.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkin {

QFrame* dialogBanner(QWidget* parent, const QString& title, const QString& text, int iconSize,
                     const QString& textObjectName)
{
    auto* banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("dialogBanner"));
    auto* logo = new QLabel(banner);
    logo->setPixmap(appIcon().pixmap(iconSize, iconSize));
    auto* titleLabel = new QLabel(title, banner);
    titleLabel->setObjectName(QStringLiteral("bannerTitle"));
    auto* textLabel = new QLabel(text, banner);
    textLabel->setObjectName(textObjectName);
    auto* titles = new QVBoxLayout;
    titles->addWidget(titleLabel);
    titles->addWidget(textLabel);
    auto* layout = new QHBoxLayout(banner);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(12);
    layout->addWidget(logo);
    layout->addLayout(titles, 1);
    return banner;
}

QWidget* confirmCancelButtons(QDialog* dialog, QPushButton** confirm)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("确认"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok_btn"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    *confirm = ok;
    return buttons;
}

} // namespace velkin
