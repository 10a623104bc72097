/*
 * Finds the HTML manual. An installed copy wins; otherwise the copy built into the resources is
 * written to appDir/help, unless an identical file is already there.
 */
#include "app/help_manual.h"

#include "platform/installed_files.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>

namespace velkin {

QString installHelpManual(const QString& appDir)
{
    const QString installedManual = installedFile(QStringLiteral("velkin/help/vkhelp.html"));
    if (!installedManual.isEmpty())
        return installedManual;

    QFile shipped(QStringLiteral(":/manual/vkhelp.html"));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = shipped.readAll();

    const QString folder = QDir(appDir).filePath(QStringLiteral("help"));
    const QString path = QDir(folder).filePath(QStringLiteral("vkhelp.html"));
    QFile installed(path);
    // Comparing the whole contents skips the write when the copy matches and rewrites it when it
    // differs; a missing file simply fails to open and falls through to the write.
    if (installed.open(QIODevice::ReadOnly) && installed.readAll() == content)
        return path;
    // The read handle is closed before the same path is written.
    installed.close();

    // Either failure returns "" rather than the path of a missing or outdated copy.
    if (!makePrivateFolder(folder) || !writeWholeFile(path, content))
        return {};
    return path;
}

} // namespace velkin
