/*
 * Text helpers for stored names and codes: splitting at a separator with both ends trimmed,
 * stripping every blank, and measuring length in GBK bytes, with a per-character count when no GBK
 * codec is available.
 */
#include "data/text_utils.h"

#include <QStringEncoder>

namespace velkin {

namespace {

bool isBlankOrControl(QChar c)
{
    // Control characters go as well as whitespace, so a stray NUL or escape pasted at either end
    // of a value does not survive.
    return c.isSpace() || c.category() == QChar::Other_Control;
}

QString trimBlanksAndControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString subString(const QString& text, const QString& separator, const QString& mode)
{
    const bool wantBefore = mode == QLatin1String("0");
    // An empty separator would be found at position 0, so it is treated as not found instead.
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (at < 0)
        return wantBefore ? trimBlanksAndControls(text) : QString();
    return trimBlanksAndControls(wantBefore ? text.left(at) : text.mid(at + separator.size()));
}

QString removeBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

int gbkByteLength(const QString& text)
{
    QStringEncoder encoder("GBK");
    if (encoder.isValid())
        return static_cast<int>(QByteArray(encoder.encode(text)).size());

    // Without a GBK codec: every non-ASCII character of GBK takes two bytes.
    int bytes = 0;
    for (QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : (c.isLowSurrogate() ? 0 : 2);
    return bytes;
}

} // namespace velkin
