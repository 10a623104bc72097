/*
 * Locates the item import file in the application directory and, when it is absent, copies the
 * list held in the Qt resources there.
 */
#include "masterdata/item_import_file.h"

#include "platform/whole_file.h"

#include <QFile>

namespace velkin {

QString itemImportFilePath(const QString& appDir)
{
    // appDir is joined without a separator, so it must already end with one.
    return appDir + QStringLiteral("科目明细.txt");
}

bool installItemImportFile(const QString& appDir)
{
    const QString path = itemImportFilePath(appDir);
    if (QFile::exists(path))
        return true;
    QFile shipped(QStringLiteral(":/masterdata/item_import_sample.txt"));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    return writeWholeFile(path, shipped.readAll());
}

} // namespace velkin
