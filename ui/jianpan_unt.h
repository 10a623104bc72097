// The on-screen keypad of the amount boxes.
#pragma once

#include "ui/money_edit.h"

#include <QPointer>
#include <QWidget>

namespace velkin {

// The on-screen keypad of the amount boxes: digits and the point type at
// the caret, "退格" deletes before it, "清零" empties the box, "确定" moves
// on from the box (which shows the amount as money text) and closes the
// keypad; "+/-" turns the sign, shown only for a box that takes amounts
// below 0. It never takes the focus from the box, and hides itself as soon
// as the focus leaves the box or another window becomes active.
class Tjianpan_frm : public QWidget {
    Q_OBJECT
public:
    explicit Tjianpan_frm(QWidget* parent = nullptr);

    // Shows the keypad below `button` for the box.
    void popup(MoneyEdit* target, QWidget* button);
    MoneyEdit* target() const { return target_; }

private:
    void type(const QString& key);
    void backspace();
    void refocusTarget();
    void clearTarget();
    void turnSign();
    void confirm();
    void followActiveWindow();
    void followFocus(QWidget* old, QWidget* now);

    QPointer<MoneyEdit> target_;
    QWidget* signKey_;
};

} // namespace velkin
