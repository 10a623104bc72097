#include "masterdata/item_import.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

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
    EXPECT_EQ(lines[1].parentName, QString());
    EXPECT_EQ(lines[1].remark, QString());
}

TEST(ItemImportParse, ReadsGbkFiles)
{
    QStringEncoder gbk("GBK");
    const QByteArray bytes = gbk.encode(QStringLiteral("标题\n支出|早餐|食品|"));
    EXPECT_EQ(parseImportText(decodeImportFile(bytes)).value(0).itemName, QStringLiteral("早餐"));
}

class ItemImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_90"), QStringLiteral("导入父"), QStringLiteral("ZC"));
    }
    int rows(const char* where)
    {
        return t.db().scalar(QStringLiteral("select count(*) from t_sys_item where ") + QString::fromUtf8(where)).toInt();
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(ItemImportTest, LinesLandUnderTheirParentOrTheirRoot)
{
    const QList<ImportLine> lines{
        {QStringLiteral("支出"), QStringLiteral("导入子"), QStringLiteral("导入父"), QStringLiteral("r")},
        {QStringLiteral("支出"), QStringLiteral("无父项"), QStringLiteral("没有这个"), {}},
        {QStringLiteral("不知道"), QStringLiteral("无类型"), {}, {}},
    };
    EXPECT_EQ(importItems(t.ctx(), lines), 3);
    EXPECT_EQ(rows("item_name = '导入子' and parent_item_cd = 'ZC_90' and item_cd like 'ZC_90%' and item_type_cd = 'ZC'"), 1);
    EXPECT_EQ(rows("item_name = '无父项' and parent_item_cd = 'ZC' and item_cd like 'ZC\\_%' escape '\\'"), 1);
    EXPECT_EQ(rows("item_name = '无类型' and parent_item_cd = 'SR' and item_type_cd = 'SR'"), 1);
    // Importing again adds the same items once more.
    EXPECT_EQ(importItems(t.ctx(), lines), 3);
    EXPECT_EQ(rows("item_name = '导入子'"), 2);
}

TEST_F(ItemImportTest, ALineWithoutANameImportsNothing)
{
    const QList<ImportLine> lines{
        {QStringLiteral("支出"), QStringLiteral("好的"), {}, {}},
        {QStringLiteral("支出"), QStringLiteral("  "), {}, {}},
    };
    EXPECT_EQ(importItems(t.ctx(), lines), -1);
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("第3行没有科目名称，没有导入任何科目。"));
    EXPECT_EQ(rows("item_name = '好的'"), 0);
}

TEST_F(ItemImportTest, AFailureHalfwayLeavesNothingImported)
{
    // The third line's counter cannot be written.
    t.db().exec(QStringLiteral("create trigger no_sr before insert on t_sys_seq when new.seq_type = 'SR_'"
                               " begin select raise(abort, 'full'); end"));
    t.db().exec(QStringLiteral("delete from t_sys_seq where seq_type = 'SR_'"));
    const QList<ImportLine> lines{
        {QStringLiteral("支出"), QStringLiteral("第一"), {}, {}},
        {QStringLiteral("支出"), QStringLiteral("第二"), {}, {}},
        {QStringLiteral("收入"), QStringLiteral("第三"), {}, {}},
    };
    EXPECT_EQ(importItems(t.ctx(), lines), -1);
    EXPECT_FALSE(t.prompter.messages.isEmpty());
    EXPECT_EQ(rows("item_name in ('第一', '第二', '第三')"), 0);
}

} // namespace
