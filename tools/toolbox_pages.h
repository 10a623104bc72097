#pragma once

#include "tools/calculator.h"

#include <QWidget>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velkin {

class AppContext;
class MoneyEdit;
class Tjianpan_frm;

// An amount box of the toolbox with the button that opens the number pad
// on it.
struct AmountField {
    MoneyEdit* edit;
    QToolButton* padButton;
};
AmountField amountField(QWidget* parent, const char* name, Tjianpan_frm* keypad);

// "人民币大小写转换": an amount in capital numerals.
class CapitalsPage final : public QWidget {
    Q_OBJECT
public:
    CapitalsPage(Tjianpan_frm* keypad, QWidget* parent = nullptr);

private:
    void convert();
    MoneyEdit* lower_amt_edt;
    QLineEdit* upper_amt_edt;
};

// "数字计算器".
class CalculatorPage final : public QWidget {
    Q_OBJECT
public:
    CalculatorPage(AppContext& ctx, QWidget* parent = nullptr);

    // A key by the name its button sends ("0".."9", ".", "+", "-", "*",
    // "/", "+/-", "=", "C" for 清零) or "BS" for Backspace.
    void pressKey(const QString& key);
    // The key a keyboard key stands for: digits, point and operators as
    // typed, Enter "=", Backspace "BS", Esc "C"; "" for any other.
    static QString calculatorKey(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(Calculator::Outcome outcome);
    AppContext& ctx_;
    Calculator calc_;
    QLineEdit* RzEdit1;
    QLineEdit* reg_edt;
};

// "健康计算器": the body-mass index.
class HealthPage final : public QWidget {
    Q_OBJECT
public:
    HealthPage(AppContext& ctx, QWidget* parent = nullptr);

    void calculate();

private:
    AppContext& ctx_;
    QComboBox* sex_cmb;
    QLineEdit* height_edt;
    QLineEdit* weight_edt;
    QLineEdit* heath_edt;
    QLabel* remark_lbl;
};

// "个税计算器".
class TaxPage final : public QWidget {
    Q_OBJECT
public:
    TaxPage(AppContext& ctx, Tjianpan_frm* keypad, QWidget* parent = nullptr);

    void calculate();

private:
    void kindChosen(int position);
    AppContext& ctx_;
    QComboBox* tax_type_cmb;
    MoneyEdit* income_amt_edt;
    MoneyEdit* taxbegin_amt_edt;
    QList<QWidget*> thresholdWidgets_;
    QLineEdit* tax_edt;
    QLineEdit* result_amt_edt;
    // Which rule the tax of the chosen kind follows.
    QLabel* rule_lbl;
};

} // namespace velkin
