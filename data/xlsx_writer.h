#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace velkin {

// Columns a text needs in a spreadsheet: one per character, two for a wide
// (Chinese, Japanese, Korean or full-width) character.
int textDisplayWidth(const QString& text);

// Writes a one-sheet .xlsx of text cells, row after row, in constant
// memory: the heading row bold, bordered and centred, every data cell
// bordered, panes frozen below the heading and each column as wide as its
// longest text. The workbook is built beside the target and put in place
// only when complete, so a failure never leaves half a file or harms an
// older one.
class XlsxTextWriter {
public:
    XlsxTextWriter(const QString& path, const QStringList& headings);
    ~XlsxTextWriter();
    XlsxTextWriter(const XlsxTextWriter&) = delete;
    XlsxTextWriter& operator=(const XlsxTextWriter&) = delete;

    // False once anything has failed.
    bool ok() const;
    void writeRow(const QStringList& cells);
    // Finishes the file. True when it is in place.
    bool close();

private:
    struct Workbook;
    std::unique_ptr<Workbook> book_;
};

} // namespace velkin
