/*
 * Reads an xlsx workbook back for assertions. It pipes the XML parts out of the zip with the unzip
 * command and parses them with QXmlStreamReader. readFirstSheet() fetches sheet1, the shared
 * strings and the styles part. readStyles() turns the styles part into one CellStyle per cellXfs
 * entry, and each cell picks its entry by its s index. SheetContents keeps text, style and a
 * number flag for each cell in parallel per-row lists, and also records frozen rows and column
 * widths.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace velkin::test {

// Reads back the first sheet of a workbook (through the unzip command):
// every cell's text and what its style says.
struct CellStyle {
    // Bold comes from the font the style points at; bordered from a thin left or top edge of its
    // border.
    bool bold = false;
    bool bordered = false;
    bool centred = false; // horizontally and vertically
    // Stays General only when the cell's s index has no cellXfs entry, such as when the styles
    // part is empty or missing.
    QString numberFormat = QStringLiteral("General");
};

struct SheetContents {
    QList<QStringList> rows;           // by row, cells by column
    QList<QList<CellStyle>> styles;    // same shape
    QList<QList<bool>> numbers;        // same shape: the cell holds a number, not text
    int frozenRows = 0;                // ySplit of a frozen pane
    QMap<int, double> columnWidths;    // 0-based column
    // False when the sheet part is missing or empty, and also when its XML has a parse error.
    bool readable = false;
};

// Standard output of unzip -p for one entry, after waiting up to a minute; empty when the file or
// entry is missing or unzip cannot run.
inline QByteArray zipEntry(const QString& file, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
    unzip.waitForFinished(60000);
    return unzip.readAllStandardOutput();
}

// Reads the letters of an A1 reference as base 26 with A = 1, stopping at the first digit. For
// "AB12" that is 1*26 + 2 = 28, returned 0-based as 27.
inline int columnOfReference(const QString& ref)
{
    int column = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

// Collects fonts, borders and number formats in document order so that fontId, borderId and
// numFmtId can index them. xf elements under cellStyleXfs are skipped because the section no
// longer reads cellXfs.
inline QList<CellStyle> readStyles(const QByteArray& xml)
{
    QList<bool> boldFonts;
    QList<bool> thinBorders;
    QList<CellStyle> xfs;
    // Built-in formats the writer may use instead of declaring its own.
    QHash<int, QString> formats{{0, QStringLiteral("General")}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}};
    QXmlStreamReader r(xml);
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QString name = r.name().toString();
        if (name == QLatin1String("fonts") || name == QLatin1String("borders") || name == QLatin1String("cellXfs")
            || name == QLatin1String("cellStyleXfs"))
            section = name;
        else if (name == QLatin1String("numFmt"))
            formats.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                           r.attributes().value(QLatin1String("formatCode")).toString());
        else if (name == QLatin1String("font") && section == QLatin1String("fonts"))
            boldFonts << false;
        else if (name == QLatin1String("b") && section == QLatin1String("fonts"))
            boldFonts.last() = true;
        else if (name == QLatin1String("border") && section == QLatin1String("borders"))
            thinBorders << false;
        else if ((name == QLatin1String("left") || name == QLatin1String("top")) && section == QLatin1String("borders")
                 && r.attributes().value(QLatin1String("style")) == QLatin1String("thin"))
            thinBorders.last() = true;
        else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs")) {
            CellStyle s;
            // value() gives false for an id past the end of the list, so an unknown font or border
            // reads as plain.
            s.bold = boldFonts.value(r.attributes().value(QLatin1String("fontId")).toInt());
            s.bordered = thinBorders.value(r.attributes().value(QLatin1String("borderId")).toInt());
            // A numFmtId that is neither built in nor declared yields an empty string, not
            // General.
            s.numberFormat = formats.value(r.attributes().value(QLatin1String("numFmtId")).toInt());
            xfs << s;
        } else if (name == QLatin1String("alignment") && section == QLatin1String("cellXfs") && !xfs.isEmpty()) {
            // Applies to the xf read just before this alignment element; centred needs both the
            // horizontal and the vertical centre.
            xfs.last().centred = r.attributes().value(QLatin1String("horizontal")) == QLatin1String("center")
                                 && r.attributes().value(QLatin1String("vertical")) == QLatin1String("center");
        }
    }
    return xfs;
}

inline SheetContents readFirstSheet(const QString& file)
{
    SheetContents sheet;
    const QByteArray xml = zipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (xml.isEmpty())
        return sheet;
    // One entry per si in order; the t runs inside one si append to the same entry, so rich text
    // reads as its plain concatenation.
    QStringList shared;
    {
        QXmlStreamReader r(zipEntry(file, QStringLiteral("xl/sharedStrings.xml")));
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("si"))
                shared << QString();
            else if (r.isStartElement() && r.name() == QLatin1String("t"))
                shared.last() += r.readElementText();
        }
    }
    const QList<CellStyle> xfs = readStyles(zipEntry(file, QStringLiteral("xl/styles.xml")));

    QXmlStreamReader r(xml);
    int column = -1;
    QString type;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto attrs = r.attributes();
        if (r.name() == QLatin1String("pane") && attrs.value(QLatin1String("state")) == QLatin1String("frozen")) {
            // ySplit is the count of rows above the frozen split.
            sheet.frozenRows = attrs.value(QLatin1String("ySplit")).toInt();
        } else if (r.name() == QLatin1String("col")) {
            // A col element covers 1-based columns min to max, and each gets the same width,
            // stored 0-based.
            for (int c = attrs.value(QLatin1String("min")).toInt(); c <= attrs.value(QLatin1String("max")).toInt(); ++c)
                sheet.columnWidths.insert(c - 1, attrs.value(QLatin1String("width")).toDouble());
        } else if (r.name() == QLatin1String("row")) {
            // Rows are padded up to their r number, so list indexes match sheet rows even when
            // empty rows are left out of the XML.
            const int row = attrs.value(QLatin1String("r")).toInt() - 1;
            while (sheet.rows.size() <= row) {
                sheet.rows << QStringList();
                sheet.styles << QList<CellStyle>();
                sheet.numbers << QList<bool>();
            }
        } else if (r.name() == QLatin1String("c")) {
            column = columnOfReference(attrs.value(QLatin1String("r")).toString());
            type = attrs.value(QLatin1String("t")).toString();
            QStringList& cells = sheet.rows.last();
            QList<CellStyle>& styles = sheet.styles.last();
            QList<bool>& numbers = sheet.numbers.last();
            // Cells are padded the same way; skipped cells stay empty strings with a default style
            // and no number flag.
            while (cells.size() <= column) {
                cells << QString();
                styles << CellStyle();
                numbers << false;
            }
            // A missing s attribute reads as 0, the first cellXfs entry.
            styles[column] = xfs.value(attrs.value(QLatin1String("s")).toInt());
            numbers[column] = false;
        } else if (r.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            sheet.rows.last()[column] += r.readElementText();
        } else if (r.name() == QLatin1String("v")) {
            const QString v = r.readElementText();
            // With t="s", v is an index into the shared strings; for other types v is kept as
            // written.
            sheet.rows.last()[column] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
            // Only a missing type or "n" counts as a number; shared strings, booleans and others
            // count as text.
            sheet.numbers.last()[column] = type.isEmpty() || type == QLatin1String("n");
        }
    }
    sheet.readable = !r.hasError();
    return sheet;
}

} // namespace velkin::test
