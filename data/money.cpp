/*
 * Money helpers. MyRound rounds half away from zero through the value's 15-digit decimal text.
 * convertAMT writes an amount in capital Chinese words, four digits per group with 万 and 亿, then 角
 * and 分. formatMoney either adds the yuan sign and thousands commas or strips them.
 * moneyValidCheck and amountBoxText keep amount boxes to digits, one point and two decimals,
 * checking each key against the text typed before it.
 */
#include "data/money.h"

#include "data/number_text.h"
#include "data/text_utils.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace velkin {

namespace {

const QString kYuanSign = QStringLiteral("￥");
constexpr qsizetype kMaxIntegerDigits = 12;

// Decimal text with 15 significant digits, no exponent for the values in range.
QString generalText(double value)
{
    // Qt's 'g' switches to an exponent for very small or very large values. MyRound and convertAMT
    // check for or stay clear of that form.
    return QString::number(value, 'g', 15);
}

void replaceInOrder(QString& text, std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs)
{
    for (const auto& [from, to] : pairs)
        text.replace(QString::fromUtf16(from), QString::fromUtf16(to));
}

void dropTrailingZero(QString& text)
{
    if (text.endsWith(QStringLiteral("零")))
        text.chop(1);
}

// One group of up to four digits, given units first.
QString capitalGroup(const QString& reversedDigits)
{
    // Missing places give no digit at all, so a short group gets no leading units.
    const auto digitAt = [&](qsizetype i) {
        return i < reversedDigits.size() ? upperN(reversedDigits.mid(i, 1)) : QString();
    };
    const QString u0 = digitAt(0);
    QString group = u0 == QStringLiteral("零") ? QString() : u0;
    const QString units[] = {QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
    for (int place = 1; place <= 3; ++place) {
        const QString digit = digitAt(place);
        if (!digit.isEmpty())
            group = digit + units[place - 1] + group;
    }
    // The order matters: units after a zero are merged first, then runs of zeros collapse. For
    // 1003 this gives 壹仟零佰零拾叁, then 壹仟零叁; for 100 it gives 壹佰零, and the trailing zero goes.
    replaceInOrder(group, {{u"零拾", u"零"}, {u"零佰", u"零"}, {u"零仟", u"零"},
                           {u"零零零零", u"零"}, {u"零零零", u"零"}, {u"零零", u"零"}});
    dropTrailingZero(group);
    return group;
}

QString capitalInteger(const QString& integerDigits)
{
    QString reversed = integerDigits;
    std::reverse(reversed.begin(), reversed.end());

    const QString groupWords[] = {QString(), QStringLiteral("万"), QStringLiteral("亿")};
    QString result;
    // Groups of four digits from the right, at most three of them (12 digits), each followed by no
    // word, 万 or 亿.
    for (int g = 0; g < 3 && g * 4 < reversed.size(); ++g)
        result = capitalGroup(reversed.mid(g * 4, 4)) + groupWords[g] + result;

    // An empty middle group leaves 亿万, which is merged here. 100000000 comes out as 壹亿元.
    replaceInOrder(result, {{u"万仟", u"万"}, {u"亿万", u"亿"}, {u"亿仟", u"亿"},
                            {u"零零零", u"零"}, {u"零零", u"零"}, {u"个", u""},
                            {u"零万", u""}, {u"零亿", u""}});
    dropTrailingZero(result);
    return result + QStringLiteral("元");
}

QString capitalFraction(const QString& fractionDigits)
{
    const auto digitAt = [&](qsizetype i) {
        // Missing fraction digits read as 0. 0.5 gives 伍角, 0.05 gives 零伍分, and no fraction at all
        // gives 整.
        return i < fractionDigits.size() ? fractionDigits.mid(i, 1) : QStringLiteral("0");
    };
    QString jiao = upperN(digitAt(0)) + QStringLiteral("角");
    if (jiao == QStringLiteral("零角"))
        jiao = QStringLiteral("零");
    QString fen = upperN(digitAt(1)) + QStringLiteral("分");
    if (fen == QStringLiteral("零分"))
        fen.clear();
    const QString tail = jiao + fen;
    return tail == QStringLiteral("零") ? QStringLiteral("整") : tail;
}

QString groupThousands(const QString& integerPart)
{
    const bool negative = integerPart.startsWith(QLatin1Char('-'));
    QString digits = negative ? integerPart.mid(1) : integerPart;
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    // Commas go every three digits from the right: "1234567" becomes "1,234,567". An empty integer
    // part shows as 0.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString displayMoney(const QString& text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString integerPart = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    // An existing fraction is kept as it is, so "1234.5" shows as ￥1,234.5. Only a missing
    // fraction becomes ".00".
    return kYuanSign + groupThousands(integerPart)
        + QLatin1Char('.') + (fraction.isEmpty() ? QStringLiteral("00") : fraction);
}

QString plainMoney(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (QChar c : text) {
        // The yuan sign, commas and spaces are removed, reversing displayMoney.
        if (c != kYuanSign.at(0) && c != QLatin1Char(',') && !c.isSpace())
            plain.append(c);
    }
    // Only a whole zero fraction goes: "12.005" must not become "125".
    if (plain.endsWith(QLatin1String(".00")))
        plain.chop(3);
    return plain;
}

} // namespace

double MyRound(int n, double x)
{
    if (!std::isfinite(x))
        return x;
    // Rounding goes through the 15-digit text so that binary noise does not decide the result.
    // 1.005 × 100 is stored just under 100.5 but prints as "100.5"; its first decimal 5 lifts it
    // to 101, giving 1.01.
    const double scale = std::pow(10.0, n);
    const double scaled = scale * std::fabs(x);
    const QString text = generalText(scaled);

    double whole = 0;
    if (text.contains(QLatin1Char('e'))) {
        // Outside the printable range: tiny values round to 0, huge ones
        // have no fraction worth keeping.
        whole = scaled < 1 ? 0 : std::round(scaled);
    } else {
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        whole = dot < 0 ? text.toDouble() : text.left(dot).toDouble();
        const QChar firstDecimal = dot >= 0 && dot + 1 < text.size() ? text.at(dot + 1) : QLatin1Char('0');
        if (firstDecimal >= QLatin1Char('5'))
            whole += 1;
    }
    const double result = whole / scale;
    // Rounding works on the magnitude, so negatives mirror positives: -1.005 gives -1.01.
    return x < 0 ? -result : result;
}

QString upperN(const QString& digit)
{
    static const QString capitals[] = {
        QStringLiteral("零"), QStringLiteral("壹"), QStringLiteral("贰"), QStringLiteral("叁"),
        QStringLiteral("肆"), QStringLiteral("伍"), QStringLiteral("陆"), QStringLiteral("柒"),
        QStringLiteral("捌"), QStringLiteral("玖")};
    // Anything but one ASCII digit gives an empty string.
    if (digit.size() != 1 || digit.at(0) < QLatin1Char('0') || digit.at(0) > QLatin1Char('9'))
        return QString();
    return capitals[digit.at(0).unicode() - u'0'];
}

QString convertAMT(double x)
{
    // No capitals for what is no number ("元整" would read as zero).
    if (std::isnan(x))
        return {};
    // Rounding to two places first keeps every amount below the limit free of an exponent in the
    // text, since the smallest nonzero value left is 0.01.
    const double rounded = MyRound(2, x);
    const QString sign = rounded < 0 ? QStringLiteral("负") : QString();
    const double amount = std::fabs(rounded);
    const QString text = generalText(amount);
    const QString integerDigits = subString(text, QStringLiteral("."), QStringLiteral("0"));
    // The numeric test also catches values that print with an exponent.
    if (amount >= 1e12 || integerDigits.size() > kMaxIntegerDigits)
        return QStringLiteral("超出了最大数额，无法转换");
    const QString fractionDigits = subString(text, QStringLiteral("."), QStringLiteral("1"));
    return sign + capitalInteger(integerDigits) + capitalFraction(fractionDigits);
}

QString formatMoney(const QString& symbol, const QString& text)
{
    return symbol == kYuanSign ? displayMoney(text) : plainMoney(text);
}

bool moneyValidCheck(const QString& textBefore, QChar key)
{
    const QChar dot = QLatin1Char('.');
    // Backspace skips the limits. Any other key is refused once the text before it already has two
    // decimals or an integer part over the limit.
    if (key != QLatin1Char('\b')) {
        const qsizetype dotAt = textBefore.indexOf(dot);
        if (dotAt >= 0 && textBefore.size() - dotAt - 1 > 1)
            return false;
        if ((dotAt < 0 ? textBefore.size() : dotAt) > kMaxIntegerDigits)
            return false;
    }
    if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return true;
    // A point is accepted only after at least one character, and only once.
    if (key == dot)
        return !textBefore.isEmpty() && !textBefore.contains(dot);
    return false;
}

std::optional<QString> amountBoxText(const QString& text, bool signAllowed)
{
    // Each character is replayed through moneyValidCheck as if typed in order. A leading '-' is
    // taken off first only when signs are allowed; otherwise it fails the check and the whole text
    // is refused.
    QString plain = plainDigits(text);
    const bool negative = signAllowed && plain.startsWith(QLatin1Char('-'));
    if (negative)
        plain.remove(0, 1);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // Backspace passes the key check but is no character of an amount.
        if (plain.at(i) == QLatin1Char('\b') || !moneyValidCheck(plain.left(i), plain.at(i)))
            return std::nullopt;
    }
    // A zero typed in front of a digit adds nothing: "0" then "1" is "1".
    qsizetype zeros = 0;
    // A zero is dropped only when a digit follows it. "007.5" becomes "7.5", while "0.5" keeps its
    // zero.
    while (zeros + 1 < plain.size() && plain.at(zeros) == QLatin1Char('0') && plain.at(zeros + 1).isDigit())
        ++zeros;
    plain.remove(0, zeros);
    return negative ? QLatin1Char('-') + plain : plain;
}

} // namespace velkin
