/*
 * Checks that installHelpManual copies the manual bundled as the resource :/manual/vkhelp.html to
 * help/vkhelp.html under a data folder. Later calls overwrite a copy that has changed, and the
 * function returns an empty path when the folder cannot be written.
 */
#include "app/help_manual.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace velkin;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HelpManual, IsCopiedIntoTheDataFolderAndRefreshed)
{
    QTemporaryDir dir;
    const QString path = installHelpManual(dir.path() + QLatin1Char('/'));
    ASSERT_EQ(path, dir.filePath(QStringLiteral("help/vkhelp.html")));
    const QByteArray shipped = contentOf(QStringLiteral(":/manual/vkhelp.html"));
    EXPECT_TRUE(shipped.contains("使用手册"));
    EXPECT_EQ(contentOf(path), shipped);

    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("an older manual");
    }
    // Called without the trailing slash, it gives the same path.
    EXPECT_EQ(installHelpManual(dir.path()), path);
    EXPECT_EQ(contentOf(path), shipped);
}

TEST(HelpManual, UnwritableFolderGivesNoPath)
{
    EXPECT_EQ(installHelpManual(QStringLiteral("/proc/velkin-no-such/")), QString());
}

} // namespace
