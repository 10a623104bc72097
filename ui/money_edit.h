#pragma once

#include <QLineEdit>

namespace velkin {

class AmountKeyFilter;

// An amount box: a plain number while it is being typed in, money text
// ("￥1,234.50") otherwise. Whatever is typed, pasted or dropped goes
// through the amount key filter. Taking the focus (a click, Tab, the
// program) selects the number, so that what is typed replaces it. Enter
// confirms the window where it has a default button, else moves on to the
// next field.
class MoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    // Shows the amount as money text (or as a plain number while focused).
    void setAmount(double amount);
    // The amount's money text for what the box holds ("￥0.00" for nothing).
    static QString moneyText(const QString& text);
    // Whether an amount of 0 shows as an empty box while it is typed in.
    void setBlankZeroWhileTyping(bool on) { blankZero_ = on; }
    // Whether the box takes amounts below 0 (a leading "-", and the
    // keypad's sign key); off at first.
    void setSignAllowed(bool on);
    bool signAllowed() const;
    // The amount the box holds; 0 for nothing.
    double amount() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool blankZero_ = false;
    AmountKeyFilter* filter_;
    // The click that brought the focus selects the number, not a caret spot.
    bool selectOnClick_ = false;
};

} // namespace velkin
