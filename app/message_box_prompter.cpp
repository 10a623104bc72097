#include "app/message_box_prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace velkin {

QWidget* MessageBoxPrompter::parentWidget()
{
    return QApplication::activeWindow();
}

void MessageBoxPrompter::information(const QString& title, const QString& text)
{
    QMessageBox::information(parentWidget(), title, text);
}

void MessageBoxPrompter::warning(const QString& title, const QString& text)
{
    QMessageBox::warning(parentWidget(), title, text);
}

void MessageBoxPrompter::error(const QString& title, const QString& text)
{
    QMessageBox::critical(parentWidget(), title, text);
}

bool MessageBoxPrompter::question(const QString& title, const QString& text)
{
    return QMessageBox::question(parentWidget(), title, text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace velkin
