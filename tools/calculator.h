#pragma once

#include <QChar>
#include <QString>

namespace velkin {

// The operator among "+", "-", "*", "/" nearest the end of the expression;
// "" when there is none.
QString getLastOpr(const QString& expression);
// kind 1 is a digit key (or "."), kind 2 an operator key: 1 when a digit
// follows ")", 2 when the expression ends with "/0" (a point may follow),
// 3 when an operator has no expression before it, else 0.
int isValidReg(int kind, const QString& expression, const QString& key);
// The expression line after a key of the kind.
QString getCalcReg(int kind, const QString& expression, const QString& key);
// accumulator op operand for "+", "-", "*", "/"; "+/-" negates the
// accumulator; any other op leaves it.
double calcResult(const QString& op, double operand, double accumulator);

// The calculator display's key rule: backspace ('\b') always; otherwise
// nothing once two decimals or more than twelve integer digits are shown;
// digits; "." once, after something.
bool calcDisplayAccepts(const QString& display, QChar key);

// The four-function calculator: operators apply strictly from left to
// right, the display shows the running result after each operator key and
// the expression line what was keyed, with brackets where the order
// differs from the usual rules ("(2+3)*4").
class Calculator {
public:
    enum class Outcome {
        Done,
        Ignored, // the key does nothing
        Refused, // the display refused the key (beep)
        Message, // tell the user message()
    };

    // Keys "0".."9".
    Outcome pressDigit(const QString& digit);
    // "．"; at the start of an operand it stands for "0.".
    Outcome pressPoint();
    // "+", "-", "*", "/", "+/-" or "=". "+/-" completes the pending
    // operation and negates its result.
    Outcome pressOperator(const QString& key);
    // "清零".
    void clear();

    // Takes back the last character of the operand being typed.
    Outcome backspace();

    const QString& display() const { return display_; }
    const QString& expression() const { return expression_; }
    const QString& message() const { return message_; }

private:
    Outcome enterDigit(const QString& digit);
    Outcome tell(const QString& message);
    double displayValue() const;

    QString display_;
    QString expression_;
    QString message_;
    QString pending_;
    QString lastOperatorKey_;
    double result_ = 0;
    bool firstOperator_ = true;
    bool resultShown_ = false;
};

} // namespace velkin
