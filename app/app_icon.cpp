/*
 * Provides the program's icon from images the build bundles as resources, and chooses a launcher's
 * Icon= value: a theme name, an installed file path, or a PNG copied out of those resources.
 */
#include "app/app_icon.h"

#include "platform/installed_files.h"
#include "platform/program_info.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace velkin {

namespace {

// The build puts each size as :/icons/hicolor/<n>x<n>/apps/<id>.png.
const QString kIconResources = QStringLiteral(":/icons/hicolor");

QString largestIconResource()
{
    return QStringLiteral("%1/256x256/apps/%2.png").arg(kIconResources, desktopId());
}

// Returns false when the 256-pixel resource cannot be opened; otherwise it returns whatever
// writing its bytes to path returns.
bool saveIconCopy(const QString& path)
{
    QFile icon(largestIconResource());
    if (!icon.open(QIODevice::ReadOnly))
        return false;
    return writeWholeFile(path, icon.readAll());
}

} // namespace

QIcon appIcon()
{
    // Built once, on the first call: every size folder under the resource root adds its
    // apps/<id>.png, so the icon offers each size the build bundled.
    static const QIcon icon = [] {
        QIcon built;
        QDirIterator sizes(kIconResources, QDir::Dirs | QDir::NoDotAndDotDot);
        while (sizes.hasNext())
            built.addFile(QDir(sizes.next()).filePath(QStringLiteral("apps/") + desktopId() + QStringLiteral(".png")));
        return built;
    }();
    return icon;
}

QString launcherIcon(const QString& executable, const QString& appDir)
{
    const QString installed =
        installedFile(executable, QStringLiteral("icons/hicolor/scalable/apps/%1.svg").arg(desktopId()));
    if (!installed.isEmpty())
        return isDesktopDataFolder(installedShareFolder(executable)) ? desktopId() : installed;
    const QString saved = QDir(appDir).filePath(QStringLiteral("velkin.png"));
    // The && skips the copy when the folder cannot be made, and either failure gives an empty
    // string.
    return makePrivateFolder(appDir) && saveIconCopy(saved) ? saved : QString();
}

} // namespace velkin
