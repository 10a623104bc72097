#include "ui/amount_key_filter.h"

#include "data/money.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace velkin {

namespace {

// What the key check can let through: up to 13 integer digits and two decimals.
const QRegularExpression& amountPattern()
{
    static const QRegularExpression pattern(QStringLiteral("[0-9]{0,13}(\\.[0-9]{0,2})?"));
    return pattern;
}

// Keys that edit or move rather than type: they carry no printable text.
bool isEditingOrNavigationKey(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace)
        return false;
    const QString text = key->text();
    return text.isEmpty() || (text.size() == 1 && text.at(0).category() == QChar::Other_Control);
}

bool isShortcut(const QKeyEvent* key)
{
    return key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

AmountKeyFilter::AmountKeyFilter(QObject* parent) : QObject(parent) {}

AmountKeyFilter* AmountKeyFilter::install(QLineEdit* edit)
{
    auto* filter = new AmountKeyFilter(edit);
    edit->installEventFilter(filter);
    edit->setValidator(new QRegularExpressionValidator(amountPattern(), edit));
    return filter;
}

bool AmountKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!edit || isShortcut(key) || isEditingOrNavigationKey(key))
        return QObject::eventFilter(watched, event);

    const QChar typed = key->key() == Qt::Key_Backspace ? QLatin1Char('\b') : key->text().at(0);
    if (key->text().size() <= 1 && moneyValidCheck(edit->text(), typed))
        return QObject::eventFilter(watched, event);
    QApplication::beep();
    emit keyRefused();
    return true;
}

} // namespace velkin
