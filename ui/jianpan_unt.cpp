/*
 * A frameless tool window of number keys that types into one MoneyEdit without ever taking the
 * focus. popup attaches it to a target and places it under a button; each key gives the focus back
 * to the target and edits it as typing would, and confirm hides the pad and moves the focus to the
 * next Tab control. Two application-wide signals hide the pad when another window gains the focus,
 * or when the focus leaves the target for a widget outside the pad.
 */
#include "ui/jianpan_unt.h"

#include "ui/amount_key_filter.h"
#include "ui/money_edit.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

namespace velkin {

namespace {

// Keys grow with their captions (a skin's font may need more than the
// usual size) and fill their cells, so that columns line up.
QPushButton* key(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Keys take no focus, so clicking one leaves the focus with the target.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return button;
}

} // namespace

Tjianpan_frm::Tjianpan_frm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("jianpan_frm"));
    // Together with WindowDoesNotAcceptFocus, showing the pad does not activate it, so the owner
    // window keeps the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    const char* const digits[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3"};
    // Keypad order in a 3 × 3 block: i / 3 is the row and i % 3 the column, so "7" lands at (0,0)
    // and "3" at (2,2).
    for (int i = 0; i < 9; ++i) {
        const QString digit = QLatin1String(digits[i]);
        // The qPrintable pointer lives until the end of this statement, long enough for key to
        // copy it into the object name.
        QPushButton* b = key(this, digit, qPrintable(QStringLiteral("key_%1").arg(digit)));
        connect(b, &QPushButton::clicked, this, [this, digit] { type(digit); });
        grid->addWidget(b, i / 3, i % 3);
    }
    QPushButton* zero = key(this, QStringLiteral("0"), "key_0");
    connect(zero, &QPushButton::clicked, this, [this] { type(QStringLiteral("0")); });
    grid->addWidget(zero, 3, 0);
    QPushButton* point = key(this, QStringLiteral("."), "key_point");
    connect(point, &QPushButton::clicked, this, [this] { type(QStringLiteral(".")); });
    grid->addWidget(point, 3, 1);
    QPushButton* back = key(this, QStringLiteral("退格"), "back_btn");
    connect(back, &QPushButton::clicked, this, &Tjianpan_frm::backspace);
    grid->addWidget(back, 3, 2);
    QPushButton* clear = key(this, QStringLiteral("清零"), "clear_btn");
    connect(clear, &QPushButton::clicked, this, &Tjianpan_frm::clearTarget);
    grid->addWidget(clear, 0, 3);
    QPushButton* ok = key(this, QStringLiteral("确\n定"), "ok_btn");
    connect(ok, &QPushButton::clicked, this, &Tjianpan_frm::confirm);
    // OK spans rows 1 to 3 of column 3 under "清零"; the sign key below fills all four columns of
    // row 4.
    grid->addWidget(ok, 1, 3, 3, 1);
    QPushButton* sign = key(this, QStringLiteral("+/-"), "sign_btn");
    connect(sign, &QPushButton::clicked, this, &Tjianpan_frm::turnSign);
    grid->addWidget(sign, 4, 0, 1, 4);
    // Kept so popup can hide it for targets that allow no sign.
    signKey_ = sign;

    // The skins' wide button padding is meant for dialog buttons; keys keep
    // a narrow one and their own least size so that the pad stays small.
    setStyleSheet(QStringLiteral("#jianpan_frm { border: 1px solid palette(dark); }"
                                 "#jianpan_frm QPushButton { padding: 2px 4px; min-width: 36px; min-height: 26px; }"));
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Tjianpan_frm::followActiveWindow);
    connect(qApp, &QApplication::focusChanged, this, &Tjianpan_frm::followFocus);
}

void Tjianpan_frm::popup(MoneyEdit* target, QWidget* button)
{
    target_ = target;
    signKey_->setVisible(target->signAllowed());
    // Resized after the sign key is shown or hidden, so the pad shrinks when that row is gone.
    adjustSize();
    // Placed 2 pixels below the button's bottom-left corner, in screen coordinates.
    move(button->mapToGlobal(QPoint(0, button->height() + 2)));
    show();
    raise();
}

void Tjianpan_frm::type(const QString& key)
{
    if (!target_)
        return;
    refocusTarget();
    // Checked as a typed key would be.
    if (AmountKeyFilter::allowsTyping(*target_, key))
        target_->insert(key);
    else
        QApplication::beep();
}

void Tjianpan_frm::backspace()
{
    if (!target_)
        return;
    refocusTarget();
    target_->backspace();
}

void Tjianpan_frm::refocusTarget()
{
    // Keys type into the plain number, as when the box has the focus.
    if (target_->hasFocus())
        return;
    // When the target did not have the focus, the caret goes to the end without a selection, so
    // keys append to the number.
    target_->setFocus(Qt::OtherFocusReason);
    target_->end(false);
}

void Tjianpan_frm::clearTarget()
{
    if (target_)
        target_->clear();
}

void Tjianpan_frm::turnSign()
{
    if (!target_ || !target_->signAllowed())
        return;
    refocusTarget();
    const QString text = target_->text();
    const int caret = target_->cursorPosition();
    // "-12.5" with the caret at 3 becomes "12.5" with the caret at 2; "12" with the caret at 0
    // becomes "-12" with the caret at 1. The max keeps the caret at 0 when it stood before the
    // "-".
    if (text.startsWith(QLatin1Char('-'))) {
        target_->setText(text.mid(1));
        target_->setCursorPosition(std::max(0, caret - 1));
    } else {
        target_->setText(QLatin1Char('-') + text);
        target_->setCursorPosition(caret + 1);
    }
}

void Tjianpan_frm::confirm()
{
    // Hidden first, so the focus move below cannot leave the pad showing.
    hide();
    if (!target_)
        return;
    // The next control that takes Tab focus, as the Tab key would move.
    for (QWidget* next = target_->nextInFocusChain(); next && next != target_; next = next->nextInFocusChain()) {
        // Only controls in the target's window that take Tab focus and are enabled and visible
        // qualify; the loop stops when the chain comes back to the target.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible() && next->window() == target_->window()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // With no such control, the target just loses the focus.
    target_->clearFocus();
}

void Tjianpan_frm::followActiveWindow()
{
    if (!isVisible())
        return;
    QWindow* focus = QGuiApplication::focusWindow();
    const QWidget* owner = target_ ? target_->window() : nullptr;
    // Hides unless the focus window is the target's window or the pad itself, and also when there
    // is no target or no window has the focus.
    if (!owner || !focus || (focus != owner->windowHandle() && focus != windowHandle()))
        hide();
}

void Tjianpan_frm::followFocus(QWidget* old, QWidget* now)
{
    // Reacts only when the focus leaves the target; a null `now`, with the focus gone from every
    // widget, still hides the pad.
    if (!isVisible() || !target_ || old != target_ || now == target_)
        return;
    // The focus moving into the pad or one of its children keeps the pad open.
    if (now && (now == this || isAncestorOf(now)))
        return;
    hide();
}

} // namespace velkin
