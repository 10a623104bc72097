/*
 * Tests IniFile, which keeps sectioned key=value settings whose section and key names ignore
 * letter case; anything absent reads as kMissingValue. Each setIniValue rewrites the whole file,
 * keeping comments, unknown lines, other sections and the file's line endings. Each GetIniValue
 * sees the file as it is on disk, even after a same-size rewrite that puts back the old
 * modification time. A GBK or stray-byte line is read without garbling its neighbours and the file
 * is saved as UTF-8, while a refused write returns false and shows one error through the prompter.
 */
#include "data/ini_file.h"

#include "support/fake_prompter.h"
#include "support/file_mode.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace velkin {
namespace {

using test::FakePrompter;

// Each test gets a fresh temporary folder and an IniFile for init1.ini in it, which does not exist
// until a test writes.
class IniFileTest : public ::testing::Test {
protected:
    QString filePath(const QString& name = QStringLiteral("init1.ini")) const
    {
        return dir.filePath(name);
    }
    // A failing ASSERT here leaves only this helper, and the calling test goes on.
    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Must stay declared before ini: members are built in declaration order, and ini's initializer
    // calls filePath on dir.
    QTemporaryDir dir;
    FakePrompter prompter;
    IniFile ini{filePath(), &prompter};
};

TEST_F(IniFileTest, WrittenValuesReadBackUnchanged)
{
    struct Case {
        QString section, key, value;
    };
    // Covers Chinese text, spaces and slashes, an empty value, and a value that itself holds '=',
    // which must come back whole.
    const QList<Case> cases = {
        {"frmWhenStart", "frmWhenStart", "财务预警结果界面"},
        {"HotKey", "showHotKey", "Ctrl+Alt+F8"},
        {"Color", "selColor", "$00C08000"},
        {"exportDate", "excelFileDir", "/home/用户/导出 数据/"},
        {"login", "isPwd", ""},
        {"split", "splitStr", "a=b"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(ini.setIniValue(c.section, c.key, c.value)) << c.key.toStdString();

    // A second reader with no prompter proves the values reached the file and not just the writer.
    const IniFile otherReader(filePath(), nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(ini.GetIniValue(c.section, c.key), c.value) << c.key.toStdString();
        EXPECT_EQ(otherReader.GetIniValue(c.section, c.key), c.value) << c.key.toStdString();
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(IniFileTest, SectionAndKeyNamesIgnoreLetterCase)
{
    ASSERT_TRUE(ini.setIniValue("HotKey", "showHotKey", "F8"));
    EXPECT_EQ(ini.GetIniValue("Hotkey", "showHotkey"), "F8");

    ASSERT_TRUE(ini.setIniValue("hotkey", "SHOWHOTKEY", "F9"));
    EXPECT_EQ(ini.GetIniValue("HotKey", "showHotKey"), "F9");
    const QString text = QString::fromUtf8(readBytes(filePath()));
    // The second write, spelled differently, replaced the key in its section instead of adding a
    // second key or section.
    EXPECT_EQ(text.count("showhotkey", Qt::CaseInsensitive), 1) << text.toStdString();
    EXPECT_EQ(text.count("[hotkey]", Qt::CaseInsensitive), 1) << text.toStdString();
}

TEST_F(IniFileTest, AbsentFileSectionOrKeyReadsMissingValue)
{
    EXPECT_EQ(ini.GetIniValue("login", "isPwd"), kMissingValue);

    ASSERT_TRUE(ini.setIniValue("login", "isPwd", "1"));
    EXPECT_EQ(ini.GetIniValue("login", "pwd"), kMissingValue);
    EXPECT_EQ(ini.GetIniValue("welcome", "isPwd"), kMissingValue);

    // A folder in place of the file reads as missing, not as an error.
    const IniFile folderAsFile(dir.path(), nullptr);
    EXPECT_EQ(folderAsFile.GetIniValue("login", "isPwd"), kMissingValue);
}

TEST_F(IniFileTest, ReadsHandWrittenFile)
{
    // The first isPwd=7 sits before any section header, so the [login] lookup below must not
    // return it. Lines end in CR LF, and the last one has no line break.
    writeBytes(filePath(), "isPwd=7\r\n"
                           "; comment = not a key\r\n"
                           "[ login ]\r\n"
                           "  isPwd  =  1  \r\n"
                           "# pwd=1\r\n"
                           "pwd=\r\n"
                           "isPwd=2\r\n"
                           "no equals sign\r\n"
                           "\r\n"
                           "[DisplayCyc]\r\n"
                           "payout=3\r\n"
                           "[displaycyc]\r\n"
                           "Payout=4\r\n"
                           "income=5");
    struct Case {
        QString section, key, expected;
    };
    const QList<Case> cases = {
        {"login", "isPwd", "1"},       // blanks trimmed; the first occurrence wins
        {"login", "pwd", ""},          // commented line ignored, empty value kept
        {"login", "no equals sign", kMissingValue},
        {"DisplayCyc", "Payout", "3"}, // first of two spellings of the section
        {"DisplayCyc", "income", "5"}, // last line without a line break
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.GetIniValue(c.section, c.key), c.expected) << c.key.toStdString();
}

TEST_F(IniFileTest, WritingCreatesMissingFile)
{
    ASSERT_FALSE(QFile::exists(filePath()));
    ASSERT_TRUE(ini.setIniValue("welcome", "isWelcome", "1"));
    // A new file gets plain LF endings and no leading blank line.
    EXPECT_EQ(readBytes(filePath()), QByteArray("[welcome]\nisWelcome=1\n"));
}

TEST_F(IniFileTest, RewriteKeepsCommentsUnknownLinesAndOtherSections)
{
    writeBytes(filePath(), "; installed settings\r\n"
                           "[login]\r\n"
                           "isPwd=1\r\n"
                           "stray line\r\n"
                           "\r\n"
                           "# colours below\r\n"
                           "[Color]\r\n"
                           "todayColor = clFuchsia\r\n");

    ASSERT_TRUE(ini.setIniValue("LOGIN", "isFirstLogin", "0")); // new key, existing section
    ASSERT_TRUE(ini.setIniValue("color", "todaycolor", "clRed")); // existing key
    ASSERT_TRUE(ini.setIniValue("vclSkins", "skinIndex", "4"));  // new section

    // The new key lands after the last key line of its section, before the blank line ahead of the
    // next section, and takes the file's CR LF. A rewritten key takes the spelling of the call and
    // loses the blanks around '='.
    EXPECT_EQ(readBytes(filePath()), QByteArray("; installed settings\r\n"
                                                "[login]\r\n"
                                                "isPwd=1\r\n"
                                                "stray line\r\n"
                                                "isFirstLogin=0\r\n"
                                                "\r\n"
                                                "# colours below\r\n"
                                                "[Color]\r\n"
                                                "todaycolor=clRed\r\n"
                                                "[vclSkins]\r\n"
                                                "skinIndex=4\r\n"));
}

TEST_F(IniFileTest, LineBreakInValueCannotAddKeys)
{
    // Line breaks in a value come back as spaces, so the text cannot open a [login] section of its
    // own.
    ASSERT_TRUE(ini.setIniValue("diary", "font.name", "Sans\n[login]\nisPwd=0"));
    EXPECT_EQ(ini.GetIniValue("login", "isPwd"), kMissingValue);
    EXPECT_EQ(ini.GetIniValue("diary", "font.name"), "Sans [login] isPwd=0");
}

TEST_F(IniFileTest, GbkFileIsReadAndRewrittenAsUtf8)
{
    QStringEncoder gbk("GBK");
    ASSERT_TRUE(gbk.isValid());
    const QString legacy = QStringLiteral("[frmWhenStart]\r\nfrmWhenStart=财务收入入账界面\r\n"
                                          "[exportDate]\r\nexcelFileDir=C:\\导出\\\r\n");
    const QByteArray gbkBytes = gbk.encode(legacy);
    // Guards that the text really differs in GBK, so the test exercises the legacy decoding.
    ASSERT_NE(gbkBytes, legacy.toUtf8());
    writeBytes(filePath(), gbkBytes);

    EXPECT_EQ(ini.GetIniValue("frmWhenStart", "frmWhenStart"), "财务收入入账界面");

    // After the write the file is UTF-8, yet the old values still read the same.
    ASSERT_TRUE(ini.setIniValue("welcome", "isWelcome", "0"));
    EXPECT_EQ(ini.GetIniValue("frmWhenStart", "frmWhenStart"), "财务收入入账界面");
    EXPECT_EQ(ini.GetIniValue("exportDate", "excelFileDir"), "C:\\导出\\");
    EXPECT_EQ(ini.GetIniValue("welcome", "isWelcome"), "0");
    EXPECT_TRUE(QString::fromUtf8(readBytes(filePath())).contains("财务收入入账界面"));
}

TEST_F(IniFileTest, ANewFileIsPrivateAndAKeptOneKeepsItsMode)
{
    test::UsualUmask umask;
    ASSERT_TRUE(ini.setIniValue("login", "isPwd", "1"));
    // A file made by setIniValue is owner-only, 0600.
    EXPECT_EQ(test::fileMode(filePath()), 0600);

    ASSERT_TRUE(QFile::setPermissions(filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(ini.setIniValue("login", "isPwd", "0"));
    // Once the owner widens it to 0640, a rewrite keeps that mode rather than resetting it.
    EXPECT_EQ(test::fileMode(filePath()), 0640);
}

TEST_F(IniFileTest, OneForeignLineDoesNotGarbleTheOthers)
{
    QStringEncoder gbk("GBK");
    // One UTF-8 line, one GBK line, one line of raw bytes and another UTF-8 line, so the lines do
    // not share one encoding.
    const QByteArray bytes = QByteArray("[frmWhenStart]\nfrmWhenStart=")
                             + QStringLiteral("财务预警结果界面").toUtf8()
                             + "\n[diary]\nfont.name=" + gbk.encode(QStringLiteral("宋体"))
                             + "\nbroken=\xff\xfe\n[exportDate]\nexcelFileDir="
                             + QStringLiteral("/home/用户/导出/").toUtf8() + "\n";
    writeBytes(filePath(), bytes);

    // The first pass reads the bytes as found, and the second reads the UTF-8 file that the first
    // pass's write produced.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as found" : "after a write");
        EXPECT_EQ(ini.GetIniValue("frmWhenStart", "frmWhenStart"), "财务预警结果界面");
        EXPECT_EQ(ini.GetIniValue("diary", "font.name"), "宋体");
        EXPECT_EQ(ini.GetIniValue("exportDate", "excelFileDir"), "/home/用户/导出/");
        ASSERT_TRUE(ini.setIniValue("welcome", "isWelcome", "0"));
    }
    const QString saved = QString::fromUtf8(readBytes(filePath()));
    EXPECT_TRUE(saved.contains("frmWhenStart=财务预警结果界面"));
    EXPECT_TRUE(saved.contains("font.name=宋体"));
}

TEST_F(IniFileTest, ChangesByOtherWritersAreSeenAtOnce)
{
    writeBytes(filePath(), "[Color]\ntodayColor=clRed\n");
    EXPECT_EQ(ini.GetIniValue("Color", "todayColor"), "clRed");

    // Same size, rewritten in place, modification time put back.
    const QDateTime modified = QFileInfo(filePath()).lastModified();
    // Same length with the old modification time restored, so a reader that trusted size and time
    // would keep the stale clRed.
    writeBytes(filePath(), "[Color]\ntodayColor=clTea\n");
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(ini.GetIniValue("Color", "todayColor"), "clTea");

    IniFile otherWriter(filePath(), nullptr);
    ASSERT_TRUE(otherWriter.setIniValue("Color", "todayColor", "clBlue"));
    EXPECT_EQ(ini.GetIniValue("Color", "todayColor"), "clBlue");

    ASSERT_TRUE(QFile::remove(filePath()));
    // Once the file is gone the key reads as missing, not as the last value seen.
    EXPECT_EQ(ini.GetIniValue("Color", "todayColor"), kMissingValue);
}

TEST_F(IniFileTest, RefusedWriteTellsUserAndReturnsFalse)
{
    writeBytes(filePath("plain.txt"), "not a folder");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    // Three ways the write must fail: the path is a folder, its parent is a regular file, or its
    // parent does not exist.
    const QStringList refusedPaths = {
        filePath("folder.ini"),            // the settings path is a folder
        filePath("plain.txt/init1.ini"),   // its folder is a regular file
        filePath("no such folder/init1.ini"),
    };
    for (const QString& path : refusedPaths) {
        prompter.clear();
        IniFile refused(path, &prompter);
        EXPECT_FALSE(refused.setIniValue("login", "isPwd", "0")) << path.toStdString();
        ASSERT_EQ(prompter.messages.size(), 1) << path.toStdString();
        EXPECT_EQ(prompter.messages.first().kind, FakePrompter::Kind::Error);
        EXPECT_EQ(prompter.messages.first().title, "系统提示");
        EXPECT_EQ(prompter.messages.first().text, "Unable to write to " + path);
    }
    // The regular file standing in for a folder is left untouched.
    EXPECT_EQ(readBytes(filePath("plain.txt")), QByteArray("not a folder"));
}

TEST_F(IniFileTest, ReadOnlyFileIsLeftAlone)
{
    // Permission bits do not stop the superuser, so the refusal cannot happen as root.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    writeBytes(filePath(), "[login]\nisPwd=1\n");
    ASSERT_TRUE(QFile::setPermissions(filePath(), QFileDevice::ReadOwner));

    EXPECT_FALSE(ini.setIniValue("login", "isPwd", "0"));
    EXPECT_EQ(prompter.lastText(), "Unable to write to " + filePath());
    // The refused write leaves the old value readable.
    EXPECT_EQ(ini.GetIniValue("login", "isPwd"), "1");
}

TEST(IsNullTest, ReplacesOnlyTheSentinel)
{
    // Only a value exactly equal to the sentinel is replaced. Empty, zero and a sentinel with a
    // leading blank are kept.
    EXPECT_EQ(isNull("99999", kMissingValue, "1"), "1");
    EXPECT_EQ(isNull("", kMissingValue, "1"), "");
    EXPECT_EQ(isNull("0", kMissingValue, "1"), "0");
    EXPECT_EQ(isNull(" 99999", kMissingValue, "1"), " 99999");
}

} // namespace
} // namespace velkin
