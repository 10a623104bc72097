#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velkin {

// A statement file's bytes as text: UTF-8 (with or without a byte order
// mark) when they are valid UTF-8, else GBK, the encoding of Chinese
// banks' and Alipay's exports.
QString decodeStatement(const QByteArray& bytes);

// The rows of CSV text: fields separated by commas, quoted fields may hold
// commas, quotes ("") and line breaks; CR LF, LF and CR end rows. Each
// field is trimmed of blanks and of the tabs and leading "=" and quotes
// that exports add so that spreadsheets keep long numbers as text.
QList<QStringList> parseCsv(const QString& text);

// One field as parseCsv leaves it.
QString cleanField(QString field);

} // namespace velkin
