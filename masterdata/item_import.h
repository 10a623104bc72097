#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace velkin {

class AppContext;

// One line of the item import file: type name|item name|parent name|remark.
struct ImportLine {
    QString typeName;
    QString itemName;
    QString parentName;
    QString remark; // the rest of the line, "|" included
    int lineNo = 0; // in the file, counting the heading and blank lines from 1
};

// The file's text (UTF-8, or GBK from older installs).
QString decodeImportFile(const QByteArray& bytes);

// The text cut into lines at CR LF, CR or LF alike, without their ends.
QStringList splitLines(const QString& text);

// The data lines of the file's text; the first line is a heading. Blank
// lines are skipped but keep their place in the numbering.
QList<ImportLine> parseImportText(const QString& text);

// Told how many of the lines are done; false asks to stop.
using ImportProgress = std::function<bool(qsizetype done, qsizetype total)>;

struct ImportResult {
    enum class Status { Done, Failed, Cancelled };
    Status status = Status::Done;
    int count = 0; // lines imported when done
};

// Inserts every line as a new item under the item of its parent name (or
// directly under its type's root) in one transaction: all or nothing.
// Names match without regard to Latin letter case, as they do everywhere.
// A line without a name, or a database failure, is reported and imports
// nothing; so does stopping through `progress`, silently.
ImportResult importItems(AppContext& ctx, const QList<ImportLine>& lines, const ImportProgress& progress = {});

} // namespace velkin
