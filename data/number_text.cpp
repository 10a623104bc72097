/*
 * Turns full-width number characters into ASCII, then parses a decimal only after a strict pattern
 * accepts the plain, trimmed text.
 */
#include "data/number_text.h"

#include <QRegularExpression>

#include <cmath>

namespace velkin {

QString plainDigits(const QString& text)
{
    QString plain = text;
    for (QChar& c : plain) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            c = QChar(u'0' + (u - u'０'));
        else if (u == u'．' || u == u'。')
            c = QLatin1Char('.');
        else if (u == u'－')
            c = QLatin1Char('-');
        else if (u == u'＋')
            c = QLatin1Char('+');
    }
    return plain;
}

std::optional<double> parseDecimal(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString plain = plainDigits(text).trimmed();
    if (!decimal.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // A long run of digits passes the pattern but can still exceed the double range.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace velkin
