/*
 * Turns column values into the text a grid, listing or export shows, takes a value's date part,
 * and tells numbers from other values for alignment.
 */
#include "data/value_text.h"

#include <QDate>
#include <QDateTime>

namespace velkin {

QString valueText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits in 'g' form drop trailing zeros: 12.50 reads "12.5" and 30.0
        // reads "30".
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value.toString();
    }
}

QString dateKey(const QVariant& value)
{
    // A date-time's text is cut to its first ten characters, the yyyy-MM-dd part, and kept only if
    // they parse as a real date.
    const QString text = valueText(value).left(10);
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid() ? text : QString();
}

bool isNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace velkin
