/*
 * Finds this user's XDG autostart entry, and writes it through CreateLink or removes it.
 */
#include "platform/autostart.h"

#include "platform/desktop_shortcuts.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velkin {

QString autostartFile()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The base directory spec ignores relative paths.
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/autostart/velkin.desktop");
}

bool setStartAtLogon(bool on, const QString& target, const QString& iconPath)
{
    const QString file = autostartFile();
    // Switching off succeeds when no entry is left, whether there never was one or it is removed
    // now.
    if (!on)
        return !QFile::exists(file) || QFile::remove(file);
    return makePrivateFolder(QFileInfo(file).absolutePath()) && CreateLink(target, {}, QString(), file, iconPath);
}

} // namespace velkin
