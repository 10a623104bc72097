#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

namespace velkin {

// One record of a CSV file and the file line it starts on.
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

// Reads the records of a statement's CSV bytes one at a time, so that a
// large file is never held as fields all at once. Fields are separated by
// commas; quoted fields may hold commas, quotes ("") and line breaks; CR LF,
// LF and CR end lines. Each line is decoded on its own: UTF-8 where it is
// valid, else GB18030 (the encoding of Chinese banks' and Alipay's exports),
// so one odd line does not turn a whole bill into noise. Blank lines are
// skipped.
class CsvReader {
public:
    explicit CsvReader(const QByteArray& bytes);

    // The next record; false at the end, or at a quote that never closes.
    bool next(CsvRecord& record);
    // The line where a quote opened that the file never closes; 0 when
    // every quote closed (known once next() gave false).
    int unclosedQuoteLine() const { return unclosedQuoteLine_; }

private:
    bool nextLine(QString& line);

    const QByteArray bytes_;
    qsizetype pos_ = 0;
    int lineNo_ = 0;
    int unclosedQuoteLine_ = 0;
    QStringDecoder utf8_{QStringConverter::Utf8};
    QStringDecoder gb18030_{"GB18030"};
};

// One field as the reader leaves it: trimmed of blanks and of the tabs,
// "=" and quotes that exports add so that spreadsheets keep long numbers as
// text.
QString cleanField(QStringView field);

} // namespace velkin
