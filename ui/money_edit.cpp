#include "ui/money_edit.h"

#include "data/entry_checks.h"
#include "data/money.h"
#include "ui/amount_key_filter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace velkin {

namespace {

const QString kYuan = QStringLiteral("￥");

// A sign alone is no amount yet: nothing.
QString plainOf(const QString& text)
{
    const QString plain = formatMoney(QString(), text);
    return plain == QLatin1String("-") ? QString() : plain;
}

QString plainText(const QString& text)
{
    const QString plain = plainOf(text);
    return plain.isEmpty() ? QStringLiteral("0") : plain;
}

} // namespace

MoneyEdit::MoneyEdit(QWidget* parent) : QLineEdit(parent), filter_(AmountKeyFilter::install(this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(moneyText(QStringLiteral("0")));
}

void MoneyEdit::setSignAllowed(bool on)
{
    filter_->setSignAllowed(on);
}

bool MoneyEdit::signAllowed() const
{
    return filter_->signAllowed();
}

QString MoneyEdit::moneyText(const QString& text)
{
    const QString plain = plainOf(text);
    if (const std::optional<double> amount = parseAmount(plain))
        return formatMoney(kYuan, QString::number(MyRound(2, *amount), 'f', 2));
    return formatMoney(kYuan, plain);
}

void MoneyEdit::setAmount(double amount)
{
    const QString money = moneyText(QString::number(amount, 'f', 2));
    setText(hasFocus() ? plainText(money) : money);
}

double MoneyEdit::amount() const
{
    return parseAmount(formatMoney(QString(), text())).value_or(0);
}

void MoneyEdit::focusInEvent(QFocusEvent* event)
{
    // A box emptied for typing (an item was just chosen) stays empty: a "0"
    // put in now would stand in front of what is typed next.
    if (!text().isEmpty())
        setText(blankZero_ && amount() == 0 ? QString() : plainText(text()));
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break; // back from another window: the caret stays where it was
    case Qt::MouseFocusReason:
        selectOnClick_ = true;
        [[fallthrough]];
    default:
        selectAll();
    }
}

void MoneyEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QLineEdit::keyPressEvent(event);
    if (!enter || event->modifiers() & ~Qt::KeypadModifier)
        return;
    const QList<QPushButton*> buttons = window()->findChildren<QPushButton*>();
    const bool confirms = std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* button) {
        return button->isDefault() && button->isVisible() && button->isEnabled();
    });
    if (confirms)
        return; // left to the window's default button
    focusNextChild();
    event->accept();
}

void MoneyEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (selectOnClick_)
        selectAll();
}

void MoneyEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A drag over part of the number keeps what it marked.
    if (selectOnClick_ && !hasSelectedText())
        selectAll();
    selectOnClick_ = false;
}

void MoneyEdit::focusOutEvent(QFocusEvent* event)
{
    selectOnClick_ = false;
    QLineEdit::focusOutEvent(event);
    setText(moneyText(text()));
}

void MoneyEdit::dropEvent(QDropEvent* event)
{
    // Dropped digits go into the plain number, never into the money text.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    QLineEdit::dropEvent(event);
}

} // namespace velkin
