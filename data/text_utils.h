#pragma once

#include <QString>

namespace velkin {

// Splits text at the first occurrence of separator. Mode "0" gives the part
// before it (the whole text when the separator is absent); any other mode
// gives the part after it (empty when absent). The result is trimmed of
// blanks and control characters at both ends. An empty separator counts
// as absent.
QString subString(const QString& text, const QString& separator, const QString& mode);

// The text with every blank (spaces, tabs, full-width spaces) removed, as
// names and codes are stored.
QString removeBlanks(const QString& text);

// Length of text in GBK bytes: 1 for ASCII, 2 for a Chinese character.
// Name and remark limits are counted this way.
int gbkByteLength(const QString& text);

} // namespace velkin
