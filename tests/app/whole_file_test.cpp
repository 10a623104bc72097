/*
 * Runs every file writer of the program twice: once under an 8-byte file size limit, where each
 * must report failure and leave the folder as it was, and once with room, where each must write a
 * file larger than that limit with the expected permission bits. Writers are listed as data, each
 * with the file it writes, whether it replaces an earlier file, a callable that performs the write
 * and its expected mode, so both tests loop over the same list.
 */
#include "app/help_manual.h"
#include "cli/cli_commands.h"
#include "data/installation.h"
#include "data/xlsx_writer.h"
#include "masterdata/item_import_file.h"
#include "platform/autostart.h"
#include "platform/desktop_shortcuts.h"
#include "platform/whole_file.h"
#include "support/file_mode.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace velkin;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty byte array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file the program writes, on a disk with room for a few bytes only:
// each writer says it failed and the file it would replace is as it was,
// with nothing left beside it. With room, each writes its whole file, a new
// one private.
class WholeFileTest : public ::testing::Test {
protected:
    test::TestContext t;
    QTemporaryDir config;

    // mode defaults to 0600; the launcher and autostart entries override it with 0700.
    struct Writer {
        const char* name;
        QString file;   // what it writes
        bool replaces;  // writes over an earlier file (else only when missing)
        std::function<bool()> write;
        int mode = 0600;
    };

    QList<Writer> writers()
    {
        const QString dir = t.appDir();
        // Must run before the list is built, because autostartFile() and setStartAtLogon then
        // resolve inside the temporary config folder.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        return {
            {"settings", t.settings().path(), true,
             [this] {
                 return t.settings().setIniValue(QStringLiteral("hideLock"), QStringLiteral("hideLock"),
                                                 QStringLiteral("1"));
             }},
            {"file helper", dir + "plain.txt", true,
             [dir] { return writeWholeFile(dir + "plain.txt", QByteArray(4096, 'x')); }},
            {"launcher", dir + "velkin.desktop", true,
             [dir] {
                 return CreateLink(QStringLiteral("/usr/bin/velkin"), {}, QStringLiteral("家庭财务管理"),
                                   dir + "velkin.desktop", dir + "velkin.png");
             },
             0700},
            {"autostart entry", autostartFile(), true,
             [] { return setStartAtLogon(true, QStringLiteral("/usr/bin/velkin"), QString()); }, 0700},
            {"help manual", dir + "help/vkhelp.html", true, [dir] { return !installHelpManual(dir).isEmpty(); }},
            {"item list", itemImportFilePath(dir), false, [dir] { return installItemImportFile(dir); }},
            {"spreadsheet export", dir + "list.xlsx", true,
             [dir] {
                 XlsxListWriter writer(dir + "list.xlsx", {QStringLiteral("日期"), QStringLiteral("金额")});
                 // Two hundred rows make the spreadsheet far larger than the 8-byte limit.
                 for (int i = 0; i < 200; ++i)
                     writer.writeRow({QStringLiteral("2026-12-%1").arg(i % 28 + 1), i * 1.5});
                 return writer.close();
             }},
            {"csv export", dir + "list.csv", true,
             [this, dir] {
                 // Output and error callbacks discard their text; only an exit code of
                 // cli_exit::ok counts as success.
                 return runCliCommand(
                            t.ctx(), {"export", "payout", "--out", dir + "list.csv"}, [](const QString&) {},
                            [](const QString&) {})
                        == cli_exit::ok;
             }},
        };
    }

    // Always creates the target folder; only writers that replace get an earlier file, so for the
    // others absence of the file can be checked afterwards.
    void putOld(const Writer& w)
    {
        QDir().mkpath(QFileInfo(w.file).absolutePath());
        if (!w.replaces)
            return;
        QFile old(w.file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly)) << w.name;
        old.write("an earlier file");
    }
};

TEST_F(WholeFileTest, AFullDiskLeavesEveryEarlierFileAsItWas)
{
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        putOld(w);
        // Hidden files are listed too, so a leftover temporary file beside the target would make
        // the listings differ.
        const QStringList before = QDir(QFileInfo(w.file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        bool written = true;
        {
            // The limit object lives only in this block, so the checks below run outside it.
            const test::FileSizeLimit full(8);
            written = w.write();
        }
        EXPECT_FALSE(written);
        if (w.replaces)
            EXPECT_EQ(contentOf(w.file), QByteArray("an earlier file"));
        else
            EXPECT_FALSE(QFile::exists(w.file));
        EXPECT_EQ(QDir(QFileInfo(w.file).absolutePath()).entryList(QDir::Files | QDir::Hidden), before);
    }
    // The settings writer also told the user.
    EXPECT_TRUE(t.prompter.lastText().startsWith(QStringLiteral("Unable to write to")));
}

TEST_F(WholeFileTest, WithRoomEveryFileIsWrittenWholeAndPrivate)
{
    // Under the umask this object sets, each file must still end up with exactly its writer's
    // mode.
    test::UsualUmask umask;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        QDir().mkpath(QFileInfo(w.file).absolutePath());
        // Removing the old file makes every writer create a new one, so the mode checked is the
        // one it gives a fresh file.
        QFile::remove(w.file);
        ASSERT_TRUE(w.write());
        EXPECT_GT(contentOf(w.file).size(), 8);
        EXPECT_EQ(test::fileMode(w.file), w.mode);
    }
    EXPECT_EQ(t.settings().GetIniValue(QStringLiteral("hideLock"), QStringLiteral("hideLock")), QStringLiteral("1"));
}

} // namespace
