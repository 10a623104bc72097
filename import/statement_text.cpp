/*
 * Turns a statement's CSV bytes into records of cleaned fields, one per call to CsvReader::next.
 * next pulls physical lines from nextLine, which decodes each line on its own and advances pos_
 * and lineNo_. It carries the quote state from line to line, so a quoted field can span several
 * lines, and each finished field passes through cleanField.
 */
#include "import/statement_text.h"

namespace velkin {

QString cleanField(QStringView field)
{
    field = field.trimmed();
    // ="12345" and '12345 keep a number as text in a spreadsheet.
    if (field.startsWith(u"=\"") && field.endsWith(u'"') && field.size() >= 3)
        field = field.mid(2, field.size() - 3);
    if (field.startsWith(u'\''))
        field = field.mid(1);
    // A copy of its own size: the reader's buffer is larger and reused.
    return field.trimmed().toString();
}

CsvReader::CsvReader(const QByteArray& bytes) : bytes_(bytes)
{
    if (bytes_.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
}

bool CsvReader::nextLine(QString& line)
{
    const qsizetype n = bytes_.size();
    if (pos_ >= n)
        return false;
    const char* data = bytes_.constData();
    qsizetype end = pos_;
    while (end < n && data[end] != '\n' && data[end] != '\r')
        ++end;
    const QByteArrayView text(data + pos_, end - pos_);
    utf8_.resetState();
    line = utf8_.decode(text);
    if (utf8_.hasError() && gb18030_.isValid()) {
        gb18030_.resetState();
        line = gb18030_.decode(text);
    }
    pos_ = end;
    // At most one CR and then one LF are taken: CR LF ends one line, while LF CR ends two, the
    // second empty and skipped by next().
    if (pos_ < n && data[pos_] == '\r')
        ++pos_;
    if (pos_ < n && data[pos_] == '\n' && (pos_ == end || data[pos_ - 1] == '\r'))
        ++pos_;
    ++lineNo_;
    return true;
}

bool CsvReader::next(CsvRecord& record)
{
    record.fields.clear();
    QString field;
    bool blank = true;   // the field holds nothing but blanks so far
    bool quoted = false;
    bool content = false;
    int quoteLine = 0;
    QString line;
    while (nextLine(line)) {
        // A line that starts inside an open quote leaves record.line alone, so a record spanning
        // lines reports its first line.
        if (!quoted)
            record.line = lineNo_;
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = line.at(i);
            if (quoted) {
                if (c != QLatin1Char('"')) {
                    field += c;
                } else if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == QLatin1Char('"') && blank) {
                field.resize(0);
                blank = false;
                quoted = true;
                content = true;
                quoteLine = lineNo_;
            } else if (c == QLatin1Char(',')) {
                record.fields << cleanField(field);
                field.resize(0);
                blank = true;
                content = true;
            } else {
                field += c;
                blank = blank && c.isSpace();
            }
        }
        if (quoted) {
            field += QLatin1Char('\n');
            continue;
        }
        record.fields << cleanField(field);
        // A comma or quote keeps a record even when every field is empty; a line of blanks alone
        // is skipped.
        if (content || !record.fields.constFirst().isEmpty())
            return true;
        record.fields.clear();
        field.resize(0);
        blank = true;
    }
    // The half-read record's fields are dropped; only the line where its quote opened is kept for
    // the caller.
    if (quoted)
        unclosedQuoteLine_ = quoteLine;
    record.fields.clear();
    return false;
}

} // namespace velkin
