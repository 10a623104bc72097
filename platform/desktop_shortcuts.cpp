/*
 * Writes freedesktop launchers for the program and works out where they go. CreateLink builds the
 * entry text, quoting each Exec word with execWord and escaping each value with entryValue, then
 * writes the file owner-only and executable. desktopFolders collects the desktop folders that
 * exist, and createShortcuts writes one launcher per destination and returns the files it wrote.
 */
#include "platform/desktop_shortcuts.h"

#include "platform/program_info.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace velkin {

namespace {

// Used both as the launcher's Name and as the file name of desktop launchers.
const QString kLinkName = QStringLiteral("Velkin家庭财务软件");

// Quotes one word of an Exec line as the desktop entry format asks.
QString execWord(const QString& word)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty word is quoted so that it still counts as an argument.
    bool needsQuotes = word.isEmpty();
    for (const QChar c : word)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString escaped = word;
    // A percent sign starts a field code in Exec, so each one is doubled whether or not the word
    // is quoted.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!needsQuotes)
        return escaped;
    // Inside quotes these four characters take a backslash; a path such as /opt/My App/velkin has
    // a space, so it is wrapped in double quotes.
    for (const char c : {'\\', '"', '`', '$'})
        escaped.replace(QLatin1Char(c), QStringLiteral("\\") + QLatin1Char(c));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Values of a desktop entry are one line; backslashes are escapes.
QString entryValue(QString value)
{
    // Backslashes are doubled before newlines become \n; in the other order the backslash of each
    // \n would be doubled too.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return value;
}

QString xdgDesktopFolder()
{
    QProcess query;
    query.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    // Empty when the tool cannot start, runs longer than two seconds or fails.
    if (!query.waitForFinished(2000) || query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

} // namespace

bool CreateLink(const QString& target, const QStringList& arguments, const QString& description,
                const QString& linkFile, const QString& iconPath)
{
    const QFileInfo link(linkFile);
    if (link.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) != 0
        || !link.dir().exists())
        return false;

    QStringList exec = {execWord(target)};
    for (const QString& argument : arguments)
        exec << execWord(argument);
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + entryValue(kLinkName) + QLatin1Char('\n');
    if (!description.isEmpty())
        text += QStringLiteral("Comment=") + entryValue(description) + QLatin1Char('\n');
    // The joined Exec line is escaped again as a value, so each backslash that execWord added ends
    // up as two in the file.
    text += QStringLiteral("Exec=") + entryValue(exec.join(QLatin1Char(' '))) + QLatin1Char('\n');
    text += QStringLiteral("Path=") + entryValue(QFileInfo(target).absolutePath()) + QLatin1Char('\n');
    if (!iconPath.isEmpty())
        text += QStringLiteral("Icon=") + entryValue(iconPath) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\nCategories=Office;Finance;\n");

    // Desktops start only launchers that are marked executable; nobody
    // else needs to read one.
    return writeWholeFile(linkFile, text.toUtf8(), kPrivateFilePermissions | QFile::ExeOwner,
                          WholeFile::ModeOf::Always);
}

QStringList desktopFolders()
{
    const QString home = QDir::homePath();
    QStringList candidates = {xdgDesktopFolder(), QDir(home).filePath(QStringLiteral("Desktop")),
                              QDir(home).filePath(QStringLiteral("桌面"))};
    QStringList folders;
    for (const QString& candidate : candidates) {
        if (candidate.isEmpty())
            continue;
        const QFileInfo info(candidate);
        // Canonical paths let a link and its target, or one folder named twice, count only once.
        const QString path = info.canonicalFilePath();
        // xdg-user-dir answers the home folder when no desktop is set up.
        if (!info.isDir() || path == QFileInfo(home).canonicalFilePath() || folders.contains(path))
            continue;
        folders << path;
    }
    return folders;
}

QString applicationsFolder()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(dataHome).filePath(QStringLiteral("applications"));
}

QStringList createShortcuts(ShortcutPlace place, const QString& target, const QString& iconPath)
{
    QStringList files;
    // QuickLaunch and ProgramMenu both take the else branch and write the same file.
    if (place == ShortcutPlace::Desktop) {
        for (const QString& folder : desktopFolders())
            files << QDir(folder).filePath(kLinkName + QStringLiteral(".desktop"));
    } else {
        // Made first because CreateLink writes nothing into a folder that does not exist.
        QDir().mkpath(applicationsFolder());
        // Under the installed entry's name it takes that entry's place in
        // this user's menu instead of showing the program twice.
        files << QDir(applicationsFolder()).filePath(desktopId() + QStringLiteral(".desktop"));
    }
    QStringList written;
    // A launcher that fails is left out of the result and does not stop the others.
    for (const QString& file : files) {
        if (CreateLink(target, {}, QString(), file, iconPath))
            written << file;
    }
    return written;
}

} // namespace velkin
