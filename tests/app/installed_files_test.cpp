/*
 * Tests the helpers that find an installed program's data. Each test builds a throwaway prefix
 * holding a bin folder, sets the XDG data variables to known values, and creates empty files under
 * share/ to mimic an install. installedShareFolder and installedFile should give canonical paths
 * only once share/ exists, and only for regular files. isDesktopDataFolder is checked against both
 * XDG variables. launcherIcon should return a themed name, the icon file itself, or the path of a
 * PNG it writes into an app data folder.
 */
#include "app/app_icon.h"
#include "platform/installed_files.h"
#include "platform/program_info.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

using namespace velkin;

namespace {

// A prefix laid out as `cmake --install` leaves it: bin/velkin and the
// files under share/ that a test asks for.
class InstalledFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before any helper builds a path under a prefix that does
        // not exist.
        ASSERT_TRUE(prefix_.isValid());
        ASSERT_TRUE(QDir(prefix_.path()).mkpath(QStringLiteral("bin")));
        // Qt's qgetenv gives a null array for an unset variable, so restore can unset it again
        // instead of leaving it set but empty.
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        savedDataDirs_ = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", prefix_.filePath(QStringLiteral("home-data")).toUtf8());
        // A fixed search path that never contains the temporary prefix, so each test starts with
        // share/ outside the desktop data folders.
        qputenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    }
    void TearDown() override
    {
        restore("XDG_DATA_HOME", savedDataHome_);
        restore("XDG_DATA_DIRS", savedDataDirs_);
    }
    static void restore(const char* name, const QByteArray& value)
    {
        // The null check separates "was unset" from "was set to an empty value"; only the first is
        // removed.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QString path(const QString& relative) const { return prefix_.filePath(relative); }
    QString executable() const { return path(QStringLiteral("bin/velkin")); }
    void install(const QString& relative) const
    {
        // Parent folders come first, because QFile does not create them. Opening for writing then
        // leaves an empty file. A failed ASSERT here returns only from this helper, not from the
        // test.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Built from desktopId(), so the installed icon's name follows whatever id launcherIcon looks
    // for.
    QString svgIcon() const { return QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(desktopId()); }

    QTemporaryDir prefix_;
    QByteArray savedDataHome_;
    QByteArray savedDataDirs_;
};

TEST_F(InstalledFilesTest, FilesAreFoundUnderTheShareFolderBesideBin)
{
    EXPECT_EQ(installedShareFolder(executable()), QString()); // not installed: no share/ yet
    EXPECT_EQ(installedFile(executable(), QStringLiteral("velkin/help/vkhelp.html")), QString());

    install(QStringLiteral("share/velkin/help/vkhelp.html"));
    // A folder at a share/ path, to check that installedFile answers empty for anything that is
    // not a regular file.
    ASSERT_TRUE(QDir(path(QStringLiteral("share"))).mkpath(QStringLiteral("velkin/folder")));
    // The expected paths go through canonicalFilePath, because the helpers return canonical paths
    // and the temporary folder may sit behind symlinks.
    const QString share = QFileInfo(path(QStringLiteral("share"))).canonicalFilePath();
    EXPECT_EQ(installedShareFolder(executable()), share);
    EXPECT_EQ(installedFile(executable(), QStringLiteral("velkin/help/vkhelp.html")),
              share + QStringLiteral("/velkin/help/vkhelp.html"));
    EXPECT_EQ(installedFile(executable(), QStringLiteral("velkin/help/missing.html")), QString());
    EXPECT_EQ(installedFile(executable(), QStringLiteral("velkin/folder")), QString()); // not a file
}

TEST_F(InstalledFilesTest, DesktopDataFoldersComeFromTheXdgVariables)
{
    install(QStringLiteral("share/x"));
    const QString share = path(QStringLiteral("share"));
    EXPECT_FALSE(isDesktopDataFolder(share));
    EXPECT_FALSE(isDesktopDataFolder(QString()));

    // The entry ends with a slash, yet it still has to match the same folder without one.
    qputenv("XDG_DATA_DIRS", (QStringLiteral("/usr/share:") + share + QStringLiteral("/")).toUtf8());
    EXPECT_TRUE(isDesktopDataFolder(share));
    qputenv("XDG_DATA_DIRS", "/usr/share");
    // The prefix is now only in XDG_DATA_HOME, which must count as well.
    qputenv("XDG_DATA_HOME", share.toUtf8());
    EXPECT_TRUE(isDesktopDataFolder(share));
}

TEST_F(InstalledFilesTest, LauncherIconIsTheThemedNameWhereDesktopsLook)
{
    QTemporaryDir appDir;
    install(svgIcon());
    // Outside the search path: the file itself.
    EXPECT_EQ(launcherIcon(executable(), appDir.path()), QFileInfo(path(svgIcon())).canonicalFilePath());

    // With share/ on XDG_DATA_DIRS, desktops can find the icon by name. The result is then the
    // bare desktop id, and no PNG copy is written.
    qputenv("XDG_DATA_DIRS", (path(QStringLiteral("share")) + QStringLiteral(":/usr/share")).toUtf8());
    EXPECT_EQ(launcherIcon(executable(), appDir.path()), desktopId());
    EXPECT_FALSE(QFile::exists(appDir.filePath(QStringLiteral("velkin.png"))));
}

TEST_F(InstalledFilesTest, LauncherIconOfAProgramNotInstalledIsSavedInTheDataFolder)
{
    QTemporaryDir appDir;
    const QString saved = appDir.filePath(QStringLiteral("velkin.png"));
    // No icon is installed, so launcherIcon renders one into the given data folder and returns
    // that file's path.
    EXPECT_EQ(launcherIcon(executable(), appDir.path()), saved);
    QImageReader png(saved);
    EXPECT_EQ(png.format(), QByteArray("png"));
    EXPECT_EQ(png.size(), QSize(256, 256));

    // A folder under /proc cannot be created, so no icon can be saved and the result is empty.
    EXPECT_EQ(launcherIcon(executable(), QStringLiteral("/proc/velkin-no-such")), QString());
}

} // namespace
