/*
 * Locates the install's share folder relative to the executable's folder, and files inside it, and
 * checks whether a share folder is one that desktops search. Each lookup gives an empty string
 * when the folder or file is absent.
 */
#include "platform/installed_files.h"

#include "platform/sibling_process.h"
#include "program_config.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velkin {

QString installedShareFolder(const QString& executable)
{
    const QFileInfo share(QFileInfo(executable).dir().filePath(QStringLiteral(VELKIN_SHARE_FROM_BIN)));
    // Canonical, so paths built on it name the real folder with no links in between.
    return share.isDir() ? share.canonicalFilePath() : QString();
}

QString installedFile(const QString& executable, const QString& relative)
{
    const QString share = installedShareFolder(executable);
    if (share.isEmpty())
        return {};
    const QFileInfo file(QDir(share).filePath(relative));
    return file.isFile() ? file.filePath() : QString();
}

QString installedFile(const QString& relative)
{
    return installedFile(runningExecutable(), relative);
}

bool isDesktopDataFolder(const QString& shareFolder)
{
    const QString wanted = QFileInfo(shareFolder).canonicalFilePath();
    // A folder that does not exist has no canonical path, so it never matches.
    if (wanted.isEmpty())
        return false;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (QFileInfo(folder).canonicalFilePath() == wanted)
            return true;
    }
    return false;
}

} // namespace velkin
