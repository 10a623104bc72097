#include "app/message_box_prompter.h"

#include <QApplication>

namespace velkin {

QWidget* MessageBoxPrompter::askingWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::StandardButton MessageBoxPrompter::show(QMessageBox::Icon icon, const QString& title,
                                                     const QString& text, QMessageBox::StandardButtons buttons)
{
    QWidget* owner = askingWindow();
    QMessageBox box(icon, title, text, buttons, owner);
    // Esc and the close box mean Cancel where there is one.
    if (buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    // A window kept on top would otherwise cover its own message.
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return QMessageBox::StandardButton(box.exec());
}

void MessageBoxPrompter::information(const QString& title, const QString& text)
{
    show(QMessageBox::Information, title, text, QMessageBox::Ok);
}

void MessageBoxPrompter::warning(const QString& title, const QString& text)
{
    show(QMessageBox::Warning, title, text, QMessageBox::Ok);
}

void MessageBoxPrompter::error(const QString& title, const QString& text)
{
    show(QMessageBox::Critical, title, text, QMessageBox::Ok);
}

bool MessageBoxPrompter::question(const QString& title, const QString& text)
{
    return show(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Prompter::SaveChoice MessageBoxPrompter::askToSave(const QString& title, const QString& text)
{
    switch (show(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return SaveChoice::Save;
    case QMessageBox::No:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

} // namespace velkin
