/*
 * Checks how launcher files are written. CreateLink writes one .desktop file from a program path,
 * its arguments, a caption, a target file and an icon. createShortcuts picks the target folders
 * for a ShortcutPlace and returns the files it wrote. The fixture points HOME at a temporary
 * folder and unsets XDG_DATA_HOME, so every folder derived from them lands inside that temporary
 * home, and it restores both after each test.
 */
#include "platform/desktop_shortcuts.h"
#include "platform/program_info.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace velkin;

namespace {

// Gives an empty string when the file cannot be opened, so a missing launcher fails the content
// checks rather than the read.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A home folder of its own, so nothing lands on the real desktop.
class ShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates an application only when none exists. argc and argv are static because
        // QCoreApplication keeps using them for its whole life.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "velkin_core_tests";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QCoreApplication>(argc, argv);
        }
        // Saved before overriding, so TearDown can put the caller's environment back.
        savedHome_ = qgetenv("HOME");
        savedData_ = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", home_.path().toUtf8());
        qunsetenv("XDG_DATA_HOME");
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome_);
        // An empty saved value is treated as unset, so a variable that was set to an empty string
        // comes back unset.
        if (savedData_.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData_);
    }
    QString home(const QString& sub) const { return QDir(home_.path()).filePath(sub); }

    std::unique_ptr<QCoreApplication> app_;
    QTemporaryDir home_;
    QByteArray savedHome_;
    QByteArray savedData_;
};

TEST_F(ShortcutsTest, LauncherNamesTheProgramItsFolderAndIcon)
{
    const QString link = home(QStringLiteral("a.desktop"));
    ASSERT_TRUE(CreateLink(QStringLiteral("/opt/my apps/velkin"), {QStringLiteral("--x=\"1\"")},
                           QStringLiteral("家庭记账"), link, QStringLiteral("/data/velkin.png")));
    const QString text = readAll(link);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The Name line stays fixed whatever caption is passed; the caption goes to Comment instead.
    EXPECT_TRUE(text.contains(QStringLiteral("\nName=Velkin家庭财务软件\n")));
    // Parts holding a space or a quote are quoted. The quote inside the argument is escaped with a
    // backslash and that backslash is doubled again, as desktop entry Exec lines require, so the
    // file holds \\" there.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/my apps/velkin\" \"--x=\\\\\"1\\\\\"\"\n")))
        << text.toStdString();
    // Path is the program's folder: the program path up to its last slash.
    EXPECT_TRUE(text.contains(QStringLiteral("\nPath=/opt/my apps\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=/data/velkin.png\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nComment=家庭记账\n")));
    // The launcher gets the owner's execute bit.
    EXPECT_TRUE(QFile::permissions(link) & QFile::ExeOwner);

    // Written again, it replaces the old one.
    ASSERT_TRUE(CreateLink(QStringLiteral("/usr/bin/velkin"), {}, QString(), link, QString()));
    // With no arguments and no space in the path, the program is written unquoted.
    EXPECT_TRUE(readAll(link).contains(QStringLiteral("\nExec=/usr/bin/velkin\n")));
}

TEST_F(ShortcutsTest, RefusesOtherNamesAndMissingFolders)
{
    // A target that does not end in .desktop is refused, and no file is left behind.
    EXPECT_FALSE(CreateLink(QStringLiteral("/usr/bin/velkin"), {}, QString(), home(QStringLiteral("a.lnk")), QString()));
    EXPECT_FALSE(QFile::exists(home(QStringLiteral("a.lnk"))));
    // A missing parent folder is not created; the call fails instead.
    EXPECT_FALSE(CreateLink(QStringLiteral("/usr/bin/velkin"), {}, QString(),
                            home(QStringLiteral("no/such/a.desktop")), QString()));
}

TEST_F(ShortcutsTest, DesktopShortcutGoesToEachDesktopFolderThatExists)
{
    // With no desktop folder in the home, nothing is written and the list is empty.
    EXPECT_TRUE(createShortcuts(ShortcutPlace::Desktop, QStringLiteral("/usr/bin/velkin"), QString()).isEmpty());

    QDir(home_.path()).mkpath(QStringLiteral("桌面"));
    EXPECT_EQ(createShortcuts(ShortcutPlace::Desktop, QStringLiteral("/usr/bin/velkin"), QString()),
              QStringList{home(QStringLiteral("桌面/Velkin家庭财务软件.desktop"))});

    QDir(home_.path()).mkpath(QStringLiteral("Desktop"));
    // Once both desktop folders exist, a launcher goes into each of them.
    const QStringList both = createShortcuts(ShortcutPlace::Desktop, QStringLiteral("/usr/bin/velkin"), QString());
    EXPECT_EQ(both.size(), 2);
    EXPECT_TRUE(both.contains(home(QStringLiteral("Desktop/Velkin家庭财务软件.desktop"))));
}

TEST_F(ShortcutsTest, MenuAndQuickLaunchShareTheApplicationsLauncher)
{
    // With XDG_DATA_HOME unset, the applications folder falls under HOME/.local/share, and the
    // file is named by desktopId().
    const QString expected = home(QStringLiteral(".local/share/applications/%1.desktop").arg(desktopId()));
    EXPECT_EQ(createShortcuts(ShortcutPlace::ProgramMenu, QStringLiteral("/usr/bin/velkin"), QString()),
              QStringList{expected});
    // Quick launch writes the same file as the program menu rather than a second one.
    EXPECT_EQ(createShortcuts(ShortcutPlace::QuickLaunch, QStringLiteral("/usr/bin/velkin"), QString()),
              QStringList{expected});
    EXPECT_TRUE(readAll(expected).contains(QStringLiteral("Categories=Office;Finance;")));
}

} // namespace
