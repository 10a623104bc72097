#pragma once

#include "data/column_kinds.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace velkin {

// Columns a text needs in a spreadsheet: one per character, two for a wide
// (Chinese, Japanese, Korean or full-width) character.
int textDisplayWidth(const QString& text);

// Writes a one-sheet .xlsx of a list, row after row, in constant memory:
// the heading row bold, bordered and centred, every data cell bordered,
// panes frozen below the heading and each column as wide as its longest
// text. The workbook is built beside the target and put in place only when
// complete, so a failure never leaves half a file or harms an older one.
class XlsxListWriter {
public:
    // `kinds` per column (text where missing): money cells get the number
    // format "0.00".
    XlsxListWriter(const QString& path, const QStringList& headings, const QList<ColumnKind>& kinds = {});
    ~XlsxListWriter();
    XlsxListWriter(const XlsxListWriter&) = delete;
    XlsxListWriter& operator=(const XlsxListWriter&) = delete;

    // False once anything has failed.
    bool ok() const;
    // A cell holding a number (double or integer) is written as a number a
    // spreadsheet can sum; anything else as its text.
    void writeRow(const QVariantList& cells);
    // Finishes the file. True when it is in place.
    bool close();

private:
    struct Workbook;
    std::unique_ptr<Workbook> book_;
};

} // namespace velkin
