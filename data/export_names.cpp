/*
 * Finds the folder and builds the file names that exports and chart pictures use. The folder comes
 * from the application state, then the settings, then a fixed subfolder of the data home. The
 * default name joins a base name to a freshly drawn "WJ" number.
 */
#include "data/export_names.h"

#include "data/app_context.h"
#include "data/sequence.h"
#include "platform/private_files.h"

namespace velkin {

QString exportFolder(AppContext& ctx)
{
    QString folder = ctx.state().excelFileDir;
    if (folder.isEmpty()) {
        const QString setting = ctx.settings().GetIniValue(QStringLiteral("exportDate"), QStringLiteral("excelFileDir"));
        // For an absent key the settings give kMissingValue, which counts as unset, so the fixed
        // subfolder is used.
        folder = setting == kMissingValue ? QString() : setting;
    }
    if (folder.isEmpty())
        folder = ctx.appDir() + QStringLiteral("exportDate/");
    makePrivateFolder(folder);
    return folder;
}

QString exportBaseName(const QString& prefix, const QDate& date)
{
    return prefix + date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString exportDefaultName(AppContext& ctx, const QString& baseName)
{
    return baseName + QLatin1Char('_') + CreateSequSEQ(ctx, QStringLiteral("WJ"));
}

QString bitmapFileName(const QString& chosen)
{
    const QString extension = QStringLiteral(".bmp");
    return chosen.endsWith(extension, Qt::CaseInsensitive) ? chosen : chosen + extension;
}

} // namespace velkin
