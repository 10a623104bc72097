#pragma once

#include <QList>
#include <QString>

namespace velkin {

class AppContext;

// One line of the item import file: type name|item name|parent name|remark.
struct ImportLine {
    QString typeName;
    QString itemName;
    QString parentName;
    QString remark; // the rest of the line, "|" included
};

// The file's text (UTF-8, or GBK from older installs).
QString decodeImportFile(const QByteArray& bytes);

// The data lines of the file's text; the first line is a heading. Blank
// lines are skipped.
QList<ImportLine> parseImportText(const QString& text);

// Inserts every line as a new item under the item of its parent name (or
// directly under its type's root) in one transaction: all or nothing.
// Returns the number of lines imported, or -1 after a reported failure.
int importItems(AppContext& ctx, const QList<ImportLine>& lines);

} // namespace velkin
