/*
 * Streams a list into a one-sheet xlsx through libxlsxwriter in constant-memory mode, building it
 * in a private ".part" file beside the target. The constructor sets up the formats and writes the
 * heading row; each writeRow fills the next row, numbers as numbers and the rest as cleaned text,
 * while each cell raises its column's running width. close applies the widths and frozen heading,
 * closes the workbook and moves the part file onto the target; the destructor discards a workbook
 * never closed. The first failure clears ok, after which writes are skipped and close removes the
 * part file.
 */
#include "data/xlsx_writer.h"

#include "data/value_text.h"
#include "platform/private_files.h"
#include "platform/whole_file.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace velkin {

namespace {

bool isWide(char32_t c)
{
    // Code-point ranges counted as two columns wide; any character outside them counts one.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
           || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
           || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Excel's own limit on a cell's text.
constexpr qsizetype kMaxCellText = 32767;
// Beyond this a column would only push the others off screen.
constexpr int kMaxColumnWidth = 100;

// How wide an amount reads with two decimals, counted rather than printed:
// every money cell of an export is measured.
int moneyWidth(double amount)
{
    double whole = std::fabs(amount);
    int digits = 1;
    while (whole >= 10 && digits < 40) {
        whole /= 10;
        ++digits;
    }
    // The digit loop counts the whole part and stops at 40 for huge values. Example: -1234.5 has 4
    // digits, plus 1 for the sign and 3 for ".50", giving 8, the length of "-1234.50".
    return (amount < 0 ? 1 : 0) + digits + 3;
}

// The text without what XML 1.0 cannot hold (control characters other than
// tab, line feed and carriage return; U+FFFE, U+FFFF; a lone surrogate):
// one such character would make the whole workbook unreadable.
QString xmlText(const QString& text)
{
    const auto allowed = [&text](qsizetype i) {
        const char16_t c = text.at(i).unicode();
        // A surrogate passes only as half of a pair: a high half needs a low half right after it,
        // a low half a high half right before it.
        if (QChar::isHighSurrogate(c))
            return i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (QChar::isLowSurrogate(c))
            return i > 0 && text.at(i - 1).isHighSurrogate();
        return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
    };
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (allowed(i))
            continue;
        // Copied only when something must go: most cells are clean.
        out.reserve(text.size());
        for (qsizetype j = 0; j < text.size(); ++j)
            if (allowed(j))
                out.append(text.at(j));
        return out;
    }
    return text;
}

} // namespace

int textDisplayWidth(const QString& text)
{
    // Read in place: every cell of an export is measured.
    int width = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        width += isWide(c) ? 2 : 1;
    }
    return width;
}

// Library handles and running state, kept behind the class's pointer so the header needs no
// libxlsxwriter types.
struct XlsxListWriter::Workbook {
    QString path;
    QString partPath;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* headingFormat = nullptr;
    lxw_format* cellFormat = nullptr;
    lxw_format* moneyFormat = nullptr;
    QList<ColumnKind> kinds;
    QList<int> widths;
    // Row the next write goes to; the heading row takes row 0.
    lxw_row_t nextRow = 0;
    // Every write checks this first; a failed write clears it and nothing sets it again.
    bool ok = false;

    void write(int column, const QString& text, lxw_format* format)
    {
        if (!ok)
            return;
        // The text is cut to Excel's limit before cleaning, and the cleaned text is what widens
        // the column.
        const QString cell = xmlText(text.left(kMaxCellText));
        if (worksheet_write_string(sheet, nextRow, lxw_col_t(column), cell.toUtf8().constData(), format)
            != LXW_NO_ERROR) {
            ok = false;
            return;
        }
        widen(column, cell);
    }

    void writeNumber(int column, double number)
    {
        if (!ok)
            return;
        // Columns past the given kinds count as text and get the plain bordered format.
        const bool money = kinds.value(column, ColumnKind::Text) == ColumnKind::Money;
        if (worksheet_write_number(sheet, nextRow, lxw_col_t(column), number, money ? moneyFormat : cellFormat)
            != LXW_NO_ERROR) {
            ok = false;
            return;
        }
        if (money)
            widen(column, moneyWidth(number));
        else
            widen(column, textDisplayWidth(QString::number(number, 'g', 15)));
    }

    void widen(int column, const QString& shown) { widen(column, textDisplayWidth(shown)); }
    void widen(int column, int width)
    {
        // Cells beyond the headings are written but size no column, since widths holds one entry
        // per heading.
        if (column < widths.size())
            widths[column] = std::max(widths[column], width);
    }
};

XlsxListWriter::XlsxListWriter(const QString& path, const QStringList& headings, const QList<ColumnKind>& kinds)
    : book_(std::make_unique<Workbook>())
{
    Workbook& b = *book_;
    b.path = path;
    b.kinds = kinds;
    b.partPath = path + QStringLiteral(".part");
    lxw_workbook_options options{};
    // In constant-memory mode the library flushes each row once a later row is started, which is
    // why rows only ever move forward through nextRow.
    options.constant_memory = LXW_TRUE;
    // Exports hold money records: the file is made private before the
    // library writes into it.
    QFile::remove(b.partPath);
    // Any leftover part file goes first, so the private file is made fresh.
    createPrivateFile(b.partPath);
    b.workbook = workbook_new_opt(QFile::encodeName(b.partPath).constData(), &options);
    // Without a workbook ok stays false, so the heading writes and every writeRow do nothing and
    // close gives false.
    if (!b.workbook)
        return;
    b.sheet = workbook_add_worksheet(b.workbook, nullptr);
    b.headingFormat = workbook_add_format(b.workbook);
    format_set_bold(b.headingFormat);
    format_set_border(b.headingFormat, LXW_BORDER_THIN);
    format_set_align(b.headingFormat, LXW_ALIGN_CENTER);
    format_set_align(b.headingFormat, LXW_ALIGN_VERTICAL_CENTER);
    b.cellFormat = workbook_add_format(b.workbook);
    format_set_border(b.cellFormat, LXW_BORDER_THIN);
    b.moneyFormat = workbook_add_format(b.workbook);
    format_set_border(b.moneyFormat, LXW_BORDER_THIN);
    format_set_num_format(b.moneyFormat, "0.00");
    // ok turns true only when the sheet and all three formats exist; otherwise even the heading
    // row is skipped.
    b.ok = b.sheet && b.headingFormat && b.cellFormat && b.moneyFormat;
    // One width per heading, starting at 0 and raised first by the heading's own text.
    b.widths.fill(0, headings.size());
    for (int c = 0; c < headings.size(); ++c)
        b.write(c, headings.at(c), b.headingFormat);
    ++b.nextRow;
}

XlsxListWriter::~XlsxListWriter()
{
    if (book_->workbook) {
        // Clearing ok first makes close discard the part file: a writer dropped without close
        // never touches the target.
        book_->ok = false;
        close();
    }
}

bool XlsxListWriter::ok() const
{
    return book_->ok;
}

void XlsxListWriter::writeRow(const QVariantList& cells)
{
    Workbook& b = *book_;
    for (int c = 0; c < cells.size(); ++c) {
        const QVariant& cell = cells.at(c);
        if (isNumeric(cell))
            b.writeNumber(c, cell.toDouble());
        else
            b.write(c, valueText(cell), b.cellFormat);
    }
    ++b.nextRow;
}

bool XlsxListWriter::close()
{
    Workbook& b = *book_;
    if (!b.workbook)
        return false;
    if (b.ok) {
        for (int c = 0; c < b.widths.size(); ++c)
            worksheet_set_column(b.sheet, lxw_col_t(c), lxw_col_t(c),
                                 std::min(b.widths.at(c) + 2, kMaxColumnWidth), nullptr);
        // Freezes the rows above row 1, keeping the heading row in view while scrolling.
        worksheet_freeze_panes(b.sheet, 1, 0);
    }
    const bool written = workbook_close(b.workbook) == LXW_NO_ERROR;
    // Cleared so that a second close, or the destructor, finds nothing left to do.
    b.workbook = nullptr;
    // The replace is attempted only after every write and the library's own close have succeeded.
    const bool placed = b.ok && written && replaceWithWritten(b.partPath, b.path);
    if (!placed)
        QFile::remove(b.partPath);
    b.ok = placed;
    return placed;
}

} // namespace velkin
