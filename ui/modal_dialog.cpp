/*
 * Gives the program's dialogs a common way of opening. On each show the program asks for, the
 * subclass's opening() fills the form and the layout is settled. The dialog is then centred by the
 * free helpers below, on its parent's window or on the screen as placement_ says. Shows sent by
 * the window system pass through untouched.
 */
#include "ui/modal_dialog.h"

#include "data/app_context.h"

#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>

namespace velkin {

ModalDialog::ModalDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void ModalDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        opening();
        // What opening() filled in may change the size the dialog opens at.
        if (layout())
            layout()->activate();
        // Centring comes after the layout has settled, so frameGeometry already has the size the
        // dialog will open at.
        if (placement_ == Placement::OnScreen)
            centreOnScreen(this);
        else
            centreOnParent(this);
    }
    QDialog::showEvent(event);
}

void centreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void centreOnParent(QWidget* window)
{
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    // A hidden or minimised parent gives no useful position, so the dialog goes to the middle of
    // the screen instead.
    if (!parent || !parent->isVisible() || parent->isMinimized()) {
        centreOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(parent->frameGeometry().center());
    window->move(frame.topLeft());
}

void makePasswordBox(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace velkin
