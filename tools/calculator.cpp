/*
 * Runs a four-function calculator as a key-driven state machine. Each key is screened by
 * isValidReg, the typed operand is limited by calcDisplayAccepts, getCalcReg rebuilds the
 * expression line, and calcResult folds the pending operator into result_. Operators apply
 * strictly left to right: each operator key uses the operator found last in the expression line,
 * before the key is added, on result_ and the displayed operand. For 2 + 3 * 4 =, "*" shows 5 with
 * "(2+3)*" and "=" shows 20. resultShown_ and lastOperatorKey_ decide whether the next digit
 * starts a new operand or a whole new calculation.
 */
#include "tools/calculator.h"

#include "data/number_text.h"

namespace velkin {

namespace {

bool isOperatorChar(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/');
}

QString resultText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    // Up to 15 significant digits, in exponent form for very large or small magnitudes.
    return QString::number(value, 'g', 15);
}

} // namespace

QString getLastOpr(const QString& expression)
{
    // Scans from the end, so "(2+3)*4" gives "*".
    for (qsizetype i = expression.size() - 1; i >= 0; --i) {
        if (isOperatorChar(expression[i]))
            return QString(expression[i]);
    }
    return {};
}

int isValidReg(int kind, const QString& expression, const QString& key)
{
    if (kind == 1 && expression.endsWith(QLatin1Char(')')))
        return 1;
    // A point after "/0" makes a divisor such as 0.5, not a zero one.
    if (expression.endsWith(QLatin1String("/0")) && !(kind == 1 && key == QLatin1String(".")))
        return 2;
    // Only operator keys need a preceding expression; a digit may start an empty one.
    if (kind == 2 && expression.isEmpty())
        return 3;
    return 0;
}

QString getCalcReg(int kind, const QString& expression, const QString& key)
{
    if (kind == 1)
        return expression.endsWith(QLatin1Char(')')) ? expression : expression + key;

    const bool endsWithOperator = !expression.isEmpty() && isOperatorChar(expression.back());
    if (key == QLatin1String("="))
        return expression;
    // The whole line is negated after dropping any trailing operator: "2*" becomes "-(2)".
    if (key == QLatin1String("+/-")) {
        const QString operand = endsWithOperator ? expression.chopped(1) : expression;
        return QStringLiteral("-(") + operand + QLatin1Char(')');
    }
    // Two operators in a row: the later replaces the earlier, so "2+" then "*" gives "2*".
    if (endsWithOperator)
        return expression.chopped(1) + key;
    if (key == QLatin1String("+") || key == QLatin1String("-"))
        return expression + key;
    // Brackets show that the lower-precedence part was computed first: "2+3" then "*" gives
    // "(2+3)*", while "2*3" then "/" is simply appended.
    const QString last = getLastOpr(expression);
    if (last == QLatin1String("+") || last == QLatin1String("-"))
        return QLatin1Char('(') + expression + QLatin1Char(')') + key;
    return expression + key;
}

double calcResult(const QString& op, double operand, double accumulator)
{
    if (op == QLatin1String("+"))
        return accumulator + operand;
    if (op == QLatin1String("-"))
        return accumulator - operand;
    if (op == QLatin1String("*"))
        return accumulator * operand;
    if (op == QLatin1String("/"))
        return accumulator / operand;
    if (op == QLatin1String("+/-"))
        return accumulator * -1;
    return accumulator;
}

bool calcDisplayAccepts(const QString& display, QChar key)
{
    if (key == QLatin1Char('\b'))
        return true;
    const qsizetype point = display.indexOf(QLatin1Char('.'));
    const qsizetype integerDigits = point < 0 ? display.size() : point;
    // At most two decimals and thirteen integer digits: "3.14" refuses every key but backspace,
    // and a twelve-digit integer still takes one more digit.
    if ((point >= 0 && display.size() - point - 1 >= 2) || integerDigits > 12)
        return false;
    // isDigit also accepts digits of other scripts, so only ASCII ones pass.
    if (key.isDigit() && key.unicode() < 128)
        return true;
    // A point needs a digit before it; pressPoint supplies the "0".
    return key == QLatin1Char('.') && point < 0 && !display.isEmpty();
}

Calculator::Outcome Calculator::tell(const QString& message)
{
    message_ = message;
    return Outcome::Message;
}

double Calculator::displayValue() const
{
    // An empty or unparsable display counts as 0.
    return parseDecimal(display_).value_or(0);
}

Calculator::Outcome Calculator::enterDigit(const QString& digit)
{
    // A digit after "=" starts a fresh calculation.
    if (lastOperatorKey_ == QLatin1String("="))
        clear();
    switch (isValidReg(1, expression_, digit)) {
    case 1:
        return tell(QStringLiteral("括号后面只能能操作符，不能跟数字！"));
    case 2:
        return Outcome::Ignored;
    default:
        break;
    }
    // This runs after the isValidReg check, so a rejected digit leaves the shown result in place.
    if (resultShown_) {
        display_.clear();
        resultShown_ = false;
    }
    // The expression line follows only what the display took.
    if (!calcDisplayAccepts(display_, digit.front()))
        return Outcome::Refused;
    display_ += digit;
    expression_ = getCalcReg(1, expression_, digit);
    return Outcome::Done;
}

Calculator::Outcome Calculator::pressDigit(const QString& digit)
{
    return enterDigit(digit);
}

Calculator::Outcome Calculator::pressPoint()
{
    const bool newOperand = resultShown_ || display_.isEmpty() || lastOperatorKey_ == QLatin1String("=");
    if (!newOperand && display_.contains(QLatin1Char('.')))
        return Outcome::Ignored;
    // ".5" is 0.5.
    if (newOperand) {
        // This call also performs the clear after "=", which resets lastOperatorKey_, so the
        // following "." is appended rather than clearing again; any refusal or message is passed
        // straight back.
        const Outcome zero = enterDigit(QStringLiteral("0"));
        if (zero != Outcome::Done)
            return zero;
    }
    return enterDigit(QStringLiteral("."));
}

Calculator::Outcome Calculator::backspace()
{
    // Only the operand being typed can lose a character; the expression
    // line ends with the same characters.
    if (resultShown_ || display_.isEmpty() || lastOperatorKey_ == QLatin1String("="))
        return Outcome::Ignored;
    display_.chop(1);
    expression_.chop(1);
    return Outcome::Done;
}

Calculator::Outcome Calculator::pressOperator(const QString& key)
{
    // Ignored, but lastOperatorKey_ already holds "=", so the next digit starts a new calculation.
    const bool repeatedEquals = resultShown_ && key == QLatin1String("=");
    lastOperatorKey_ = key;
    if (repeatedEquals)
        return Outcome::Ignored;

    // The operation still awaiting its right operand.
    pending_ = getLastOpr(expression_);
    switch (isValidReg(2, expression_, key)) {
    case 2:
        return tell(QStringLiteral("不能除零"));
    case 3:
        return tell(QStringLiteral("计算表达式为空,请输入正确的表达式!"));
    default:
        break;
    }
    // "9/0.0" and the like divide by zero as surely as "9/0".
    if (!firstOperator_ && !resultShown_ && pending_ == QLatin1String("/") && displayValue() == 0)
        return tell(QStringLiteral("不能除零"));

    double accumulator = 0;
    double operand = 0;
    // The first operator only takes the display as the starting value: pending "+" with operand 0
    // leaves it unchanged.
    if (firstOperator_) {
        accumulator = displayValue();
        result_ = accumulator;
        pending_ = QStringLiteral("+");
        firstOperator_ = false;
    } else {
        accumulator = result_;
        // An operator right after another brings no new operand, so the identity (0 for + and -, 1
        // for * and /) keeps result_ while the expression line swaps the operator.
        if (resultShown_)
            operand = (pending_ == QLatin1String("*") || pending_ == QLatin1String("/")) ? 1 : 0;
        else
            operand = displayValue();
    }
    if (!expression_.isEmpty()) {
        expression_ = getCalcReg(2, expression_, key);
        result_ = calcResult(pending_, operand, accumulator);
        // "+/-" negates all that was keyed, the pending operation
        // included, as the expression line "-(2*3)" reads.
        if (key == QLatin1String("+/-"))
            result_ = calcResult(key, 0, result_);
        display_ = resultText(result_);
        resultShown_ = true;
    }
    return Outcome::Done;
}

void Calculator::clear()
{
    display_.clear();
    expression_.clear();
    message_.clear();
    pending_.clear();
    lastOperatorKey_.clear();
    result_ = 0;
    // Back to the state before any key, so the next operator again takes the display as its start.
    firstOperator_ = true;
    resultShown_ = false;
}

} // namespace velkin
