/*
 * Tests three text helpers. subString splits at the first separator, keeping the left part for
 * mode "0" and the remainder for any other mode, and trims blanks and control characters.
 * gbkByteLength counts one byte per ASCII character and two per Chinese or full-width character.
 * removeBlanks deletes every blank wherever it appears, including the ideographic space.
 */
#include "data/text_utils.h"

#include <gtest/gtest.h>

#include <QString>

using namespace velkin;

namespace {

// One table row for subString. The fields are plain UTF-8 literals converted to QString at use, so
// the cases read as written.
struct SplitCase {
    const char* text;
    const char* separator;
    const char* mode;
    const char* expected;
};

} // namespace

TEST(TextSubString, SplitsAtFirstSeparatorByMode)
{
    // When the separator is absent, mode "0" returns the whole text and any other mode returns
    // empty. A separator at either edge leaves that side empty.
    const SplitCase cases[] = {
        {"a-->b-->c", "-->", "0", "a"},
        {"a-->b-->c", "-->", "1", "b-->c"},
        {"a-->b-->c", "-->", "2", "b-->c"},   // any mode but "0" takes the rest
        {"abc", "-->", "0", "abc"},
        {"abc", "-->", "1", ""},
        {"2008-07-01|2008-09-30", "|", "0", "2008-07-01"},
        {"2008-07-01|2008-09-30", "|", "1", "2008-09-30"},
        {"-->b", "-->", "0", ""},
        {"a-->", "-->", "1", ""},
        {"", "-->", "0", ""},
        {"", "-->", "1", ""},
        {"abc", "", "0", "abc"},             // an empty separator never occurs
        {"abc", "", "1", ""},
        {"工资-->奖金", "-->", "1", "奖金"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.separator << " / " << c.mode);
        EXPECT_EQ(subString(QString::fromUtf8(c.text), QString::fromUtf8(c.separator), QString::fromUtf8(c.mode))
                      .toStdString(),
                  c.expected);
    }
}

TEST(TextSubString, TrimsBlanksAndControlCharacters)
{
    EXPECT_EQ(subString(QStringLiteral("  a \t--> b\r\n"), QStringLiteral("-->"), QStringLiteral("0")).toStdString(), "a");
    EXPECT_EQ(subString(QStringLiteral("  a \t--> b\r\n"), QStringLiteral("-->"), QStringLiteral("1")).toStdString(), "b");
    // Control characters at the ends are trimmed like blanks, while the inner space stays.
    EXPECT_EQ(subString(QStringLiteral("\x01 x y \x1f"), QStringLiteral("|"), QStringLiteral("0")).toStdString(), "x y");
}

TEST(TextGbkLength, CountsOneByteForAsciiAndTwoForChinese)
{
    EXPECT_EQ(gbkByteLength(QString()), 0);
    EXPECT_EQ(gbkByteLength(QStringLiteral("abc 12")), 6);
    EXPECT_EQ(gbkByteLength(QStringLiteral("工资")), 4);
    EXPECT_EQ(gbkByteLength(QStringLiteral("A工资1")), 6);
    EXPECT_EQ(gbkByteLength(QStringLiteral("，。￥")), 6);   // full-width punctuation
    // Ten copies of one Chinese character: 10 × 2 = 20 bytes.
    EXPECT_EQ(gbkByteLength(QString(10, QChar(0x4E2D))), 20);
}

TEST(TextRemoveBlanks, RemovesEveryKindOfBlankAnywhere)
{
    EXPECT_EQ(removeBlanks(QStringLiteral(" 张 三\t")), QStringLiteral("张三"));
    EXPECT_EQ(removeBlanks(QStringLiteral("早\u3000餐")), QStringLiteral("早餐"));
    // All-blank input yields an empty string.
    EXPECT_EQ(removeBlanks(QStringLiteral("   ")), QString());
}
