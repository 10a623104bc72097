#include "app/message_box_prompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace velkin {

QWidget* MessageBoxPrompter::askingWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

int MessageBoxPrompter::minimumBoxWidth(const QString& title)
{
    constexpr int kTitleBarExtras = 180; // window icon and three buttons
    return QFontMetrics(QApplication::font()).horizontalAdvance(title) + kTitleBarExtras;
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
    // The window manager draws the title beside its icon and buttons: a box
    // only as wide as a short text would cut it ("系…").
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(minimumBoxWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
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
