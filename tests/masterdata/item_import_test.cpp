/*
 * Tests turning pipe-separated import text into ImportLine values and then into rows of
 * t_sys_item. parseImportText drops the heading line and any blank lines, using splitLines for the
 * line breaks, and decodeImportFile turns GBK bytes into text first. importItems takes the parsed
 * lines and an optional progress callback, and returns an ImportResult with a status and a count.
 * The import is all or nothing: a bad line, a database error or a stop from the callback leaves
 * both the item rows and the ZC_ counter as they were. The ItemImportTest fixture adds a parent
 * ZC_90 named 导入父 and counts matching rows with rows().
 */
#include "masterdata/item_import.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// The heading line is dropped and fields are trimmed. Only the first three separators split a
// line, so "早上|七点" stays whole as the remark, and the blank line in between yields nothing.
TEST(ItemImportParse, SkipsTheHeadingAndKeepsTheRestOfTheLineAsRemark)
{
    const QList<ImportLine> lines = parseImportText(QStringLiteral(
        "类型|名称|父科目|备注\r\n"
        "支出 | 早餐 | 食品 | 早上|七点\r\n"
        "\r\n"
        "收入|奖金\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].typeName, QStringLiteral("支出"));
    EXPECT_EQ(lines[0].itemName, QStringLiteral("早餐"));
    EXPECT_EQ(lines[0].parentName, QStringLiteral("食品"));
    EXPECT_EQ(lines[0].remark, QStringLiteral("早上|七点"));
    EXPECT_EQ(lines[1].itemName, QStringLiteral("奖金"));
    // A line with only a type and a name gets an empty parent and an empty remark.
    EXPECT_EQ(lines[1].parentName, QString());
    EXPECT_EQ(lines[1].remark, QString());
}

// lineNo counts every physical line, including the heading and skipped ones: 标题=1, 支出|早餐=2,
// blank=3, "  "=4, 收入|奖金|=5, for each of the three line-end styles.
TEST(ItemImportParse, AnyLineEndSplitsAndLinesKeepTheirNumbersInTheFile)
{
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const QString e = QLatin1String(end);
        const QList<ImportLine> lines = parseImportText(QStringLiteral("标题") + e + QStringLiteral("支出|早餐") + e + e
                                                        + QStringLiteral("  ") + e + QStringLiteral("收入|奖金|") + e);
        ASSERT_EQ(lines.size(), 2) << end;
        EXPECT_EQ(lines[0].itemName, QStringLiteral("早餐"));
        EXPECT_EQ(lines[0].lineNo, 2);
        EXPECT_EQ(lines[1].itemName, QStringLiteral("奖金"));
        EXPECT_EQ(lines[1].lineNo, 5);
    }
    // A lone "\r" counts as a break, but "\r\n" counts as one: "a\r\rb\n\r\nc" gives a, "", b, "",
    // c.
    EXPECT_EQ(splitLines(QStringLiteral("a\r\rb\n\r\nc")), (QStringList{"a", "", "b", "", "c"}));
    // A trailing break does not add an empty last line.
    EXPECT_EQ(splitLines(QStringLiteral("a\n")), QStringList{"a"});
    // Empty input gives no lines rather than one empty line.
    EXPECT_TRUE(splitLines(QString()).isEmpty());
}

TEST(ItemImportParse, ReadsGbkFiles)
{
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(QStringLiteral("标题\n支出|早餐|食品|"));
    // value(0) yields a default ImportLine if nothing parsed, so the check fails instead of
    // reading out of range.
    EXPECT_EQ(parseImportText(decodeImportFile(bytes)).value(0).itemName, QStringLiteral("早餐"));
}

class ItemImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_90"), QStringLiteral("导入父"), QStringLiteral("ZC"));
    }
    // The condition is pasted into the SQL as raw text.
    int rows(const char* where)
    {
        return t.db().scalar(QStringLiteral("select count(*) from t_sys_item where ") + QString::fromUtf8(where)).toInt();
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

// Builds an ImportLine with an empty remark. The fields go in this order: type, name, parent,
// remark, line number.
ImportLine line(const char* type, const char* name, const char* parent = "", int lineNo = 0)
{
    return {QString::fromUtf8(type), QString::fromUtf8(name), QString::fromUtf8(parent), QString(), lineNo};
}

// The three lines cover a known parent, an unknown parent and an unknown type. A known parent
// takes the child under it; an unknown parent falls back to the root of the line's type; an
// unknown type falls back to the income root SR.
TEST_F(ItemImportTest, LinesLandUnderTheirParentOrTheirRoot)
{
    QList<ImportLine> lines{
        line("支出", "导入子", "导入父"),
        line("支出", "无父项", "没有这个"),
        line("不知道", "无类型"),
    };
    lines[0].remark = QStringLiteral("r");
    EXPECT_EQ(importItems(t.ctx(), lines).count, 3);
    EXPECT_EQ(rows("item_name = '导入子' and parent_item_cd = 'ZC_90' and item_cd like 'ZC_90%' and item_type_cd = 'ZC'"
                   " and item_remark = 'r'"),
              1);
    // The backslash escape makes "_" literal, because LIKE would otherwise treat it as a wildcard.
    EXPECT_EQ(rows("item_name = '无父项' and parent_item_cd = 'ZC' and item_cd like 'ZC\\_%' escape '\\'"), 1);
    EXPECT_EQ(rows("item_name = '无类型' and parent_item_cd = 'SR' and item_type_cd = 'SR'"), 1);
    // Importing again adds the same items once more.
    const ImportResult again = importItems(t.ctx(), lines);
    EXPECT_EQ(again.status, ImportResult::Status::Done);
    EXPECT_EQ(again.count, 3);
    EXPECT_EQ(rows("item_name = '导入子'"), 2);
}

TEST_F(ItemImportTest, ParentsMatchByNameIgnoringLetterCaseIncludingLinesJustImported)
{
    book.item(QStringLiteral("ZC_91"), QStringLiteral("Car"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_92"), QStringLiteral("car"), QStringLiteral("ZC"));
    const QList<ImportLine> lines{
        line("支出", "油费", "CAR"),  // only the case differs: the smaller code
        line("支出", "停车", "car"),  // the exact spelling wins
        line("支出", "Pets"),
        line("支出", "猫粮", "pets"), // a parent from an earlier line of the file
        line("收入", "错类", "car"),  // parents are of the line's type
    };
    ASSERT_EQ(importItems(t.ctx(), lines).count, 5);
    const auto parentOf = [&](const char* name) {
        return t.db()
            .scalar(QStringLiteral("select parent_item_cd from t_sys_item where item_name = :p1"),
                    {{"p1", QString::fromUtf8(name)}})
            .toString();
    };
    EXPECT_EQ(parentOf("油费"), QStringLiteral("ZC_91"));
    EXPECT_EQ(parentOf("停车"), QStringLiteral("ZC_92"));
    const QString pets = t.db().scalar(QStringLiteral("select item_cd from t_sys_item where item_name = 'Pets'")).toString();
    EXPECT_EQ(parentOf("猫粮"), pets);
    // 错类 is an income line, and the expenditure items named Car/car are not searched, so it lands
    // on the SR root.
    EXPECT_EQ(parentOf("错类"), QStringLiteral("SR"));
}

TEST_F(ItemImportTest, ALineWithoutANameImportsNothingAndIsNamedByItsLineInTheFile)
{
    // Line 4 of the file: a blank line sits between the heading and it.
    const QList<ImportLine> lines = parseImportText(QStringLiteral("标题\r\n支出|好的\r\n\r\n支出|  |\r\n"));
    ASSERT_EQ(lines.size(), 2);
    // The whole import fails, so the valid line 好的 before the nameless one is not written either.
    EXPECT_EQ(importItems(t.ctx(), lines).status, ImportResult::Status::Failed);
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("第4行没有科目名称，没有导入任何科目。"));
    EXPECT_EQ(rows("item_name = '好的'"), 0);
}

TEST_F(ItemImportTest, AFailureHalfwayLeavesNothingImported)
{
    // The third line's counter cannot be written.
    t.db().exec(QStringLiteral("create trigger no_sr before insert on t_sys_seq when new.seq_type = 'SR_'"
                               " begin select raise(abort, 'full'); end"));
    // Removing the SR_ counter row forces an insert into t_sys_seq, which the trigger aborts. That
    // happens on the third line, the first income line, after two expenditure lines were already
    // written.
    t.db().exec(QStringLiteral("delete from t_sys_seq where seq_type = 'SR_'"));
    const QList<ImportLine> lines{line("支出", "第一"), line("支出", "第二"), line("收入", "第三")};
    EXPECT_EQ(importItems(t.ctx(), lines).status, ImportResult::Status::Failed);
    EXPECT_FALSE(t.prompter.messages.isEmpty());
    EXPECT_EQ(rows("item_name in ('第一', '第二', '第三')"), 0);
}

TEST_F(ItemImportTest, ProgressIsToldAndStoppingLeavesNothingImported)
{
    QList<ImportLine> lines;
    for (int i = 0; i < 1000; ++i)
        lines << ImportLine{QStringLiteral("支出"), QStringLiteral("批量%1").arg(i), {}, {}, i + 2};
    const int before = rows("1 = 1");
    // The ZC_ counter is read before the import so the test can show that a cancel rolls it back
    // too.
    const QString counter = t.db().scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'ZC_'")).toString();

    qsizetype lastDone = -1;
    const ImportResult stopped = importItems(t.ctx(), lines, [&](qsizetype done, qsizetype total) {
        EXPECT_EQ(total, 1000);
        EXPECT_GT(done, lastDone);
        lastDone = done;
        // Returning false stops the import. Here it stops at done = 500, the first call where done
        // < 500 is false, and each call must report a larger done than the last.
        return done < 500;
    });
    EXPECT_EQ(stopped.status, ImportResult::Status::Cancelled);
    EXPECT_EQ(lastDone, 500);
    EXPECT_EQ(rows("1 = 1"), before);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'ZC_'")).toString(), counter);
    EXPECT_TRUE(t.prompter.messages.isEmpty());

    lastDone = -1;
    const ImportResult done = importItems(t.ctx(), lines, [&](qsizetype d, qsizetype) {
        lastDone = d;
        return true;
    });
    EXPECT_EQ(done.count, 1000);
    // The callback also sees the final call, where done equals total.
    EXPECT_EQ(lastDone, 1000);
    EXPECT_EQ(rows("1 = 1"), before + 1000);
}

} // namespace
