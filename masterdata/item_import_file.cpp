#include "masterdata/item_import_file.h"

#include <QFile>
#include <QSaveFile>

namespace velkin {

QString itemImportFilePath(const QString& appDir)
{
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
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(shipped.readAll()) >= 0 && file.commit();
}

} // namespace velkin
