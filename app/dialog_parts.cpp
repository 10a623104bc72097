/*
 * Builds the pieces shared by the program's dialogs: a heading banner, a confirm/cancel button
 * row, and the whole body of a dialog that acts on one chosen file. fileActionBody puts the banner
 * from dialogBanner above a row with the path box and its chooser, then the action and cancel
 * buttons. It returns the three widgets the caller still has to wire. In both button helpers only
 * cancel is connected, to reject. The confirm or action button is handed back unconnected, so the
 * caller decides what accepting does.
 */
#include "app/dialog_parts.h"

#include "app/app_icon.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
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
    // The stretch factor of 1 gives any extra width to the title column, so the logo keeps its
    // pixmap size at the left.
    layout->addLayout(titles, 1);
    return banner;
}

// The returned row is not yet in any layout, so the caller must add it. `confirm` must point to
// writable storage because it is written without a check.
QWidget* confirmCancelButtons(QDialog* dialog, QPushButton** confirm)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("确认"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok_btn"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    // Only cancel is wired here; the caller connects the confirm button that is handed back
    // through `confirm`.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    *confirm = ok;
    return buttons;
}

FileActionParts fileActionBody(QDialog* dialog, const QString& title, const QString& text,
                               const QString& actionCaption, const char* actionName)
{
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("file_edt"));
    field->setReadOnly(true);
    field->setMinimumWidth(360);
    auto* choose = new QToolButton(dialog);
    choose->setObjectName(QStringLiteral("file_btn"));
    choose->setText(QStringLiteral("…"));
    auto* action = new QPushButton(actionCaption, dialog);
    // `actionName` is read as Latin-1, so it must be plain ASCII or Latin-1 text.
    action->setObjectName(QLatin1String(actionName));
    action->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    // With auto-default off, Enter still triggers the action button even while cancel has focus.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("备份到："), dialog));
    fileRow->addWidget(field, 1);
    fileRow->addWidget(choose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(action);
    buttons->addWidget(cancel);
    // This installs the dialog's own top-level layout, so the dialog must not already have one.
    auto* layout = new QVBoxLayout(dialog);
    // Zero side margins let the banner span the full width; the inner layout adds its own 16-pixel
    // margins.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(dialogBanner(dialog, title, text));
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 8, 16, 0);
    inner->setSpacing(14);
    inner->addLayout(fileRow);
    inner->addLayout(buttons);
    layout->addLayout(inner);
    // SetFixedSize pins the dialog to its size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return {field, choose, action};
}

} // namespace velkin
