/*
 * Checks the shared lookup helpers over the item, member and field tables: single values,
 * existence tests, full item paths joined by "-->", and name-to-code lookups in both directions.
 * The fixture adds a small item tree under the expense root, one name containing a quote, and a
 * member; tests then compare results and whether the prompter received an error message. Some
 * helpers report database errors through the prompter and others stay silent, and each test checks
 * which it expects.
 */
#include "data/data_access.h"
#include "data/query.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class DataAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The third argument is the parent code, so ZC_9001 and ZC_9002 sit below ZC_90, which
        // sits below the root ZC.
        book.item(QStringLiteral("ZC_90"), QStringLiteral("测试大类"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("测试小类"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("ZC_9002"), QStringLiteral("O'Brien 的店"), QStringLiteral("ZC_90"));
        book.member(QStringLiteral("CY90"), QStringLiteral("张三"));
    }
    AppContext& ctx() { return t.ctx(); }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(DataAccessTest, SingleValueDefaultNullAndFailure)
{
    EXPECT_EQ(getSingleValue(ctx(), QStringLiteral("select item_name from t_sys_item where item_cd = 'none'"),
                             QStringLiteral("默认")),
              QStringLiteral("默认"));
    // A row holding NULL gives empty text, not the default, which is kept for when no row comes
    // back.
    EXPECT_EQ(getSingleValue(ctx(), QStringLiteral("select null"), QStringLiteral("默认")), QString());
    EXPECT_EQ(getSingleValue(ctx(), QStringLiteral("select 12.5"), QString()), QStringLiteral("12.5"));
    EXPECT_TRUE(t.prompter.messages.isEmpty());

    // A failing statement gives empty text rather than the default and shows a numbered error
    // under the system title.
    EXPECT_EQ(getSingleValue(ctx(), QStringLiteral("select nope from nowhere"), QStringLiteral("默认")), QString());
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常3！请联系软件开发者"));
    EXPECT_EQ(t.prompter.messages.last().title, QStringLiteral("系统提示"));
}

TEST_F(DataAccessTest, IsExistsAndItsFailure)
{
    // Returns 1 or 0 rather than a bool; a broken statement also gives 0 but shows a message.
    EXPECT_EQ(IsExists(ctx(), QStringLiteral("select 1 from t_sys_item where item_cd = 'ZC_90'")), 1);
    EXPECT_EQ(IsExists(ctx(), QStringLiteral("select 1 from t_sys_item where item_cd = 'none'")), 0);
    EXPECT_EQ(IsExists(ctx(), QStringLiteral("select from")), 0);
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
}

TEST_F(DataAccessTest, FullItemNames)
{
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"SR", "收入"},
        {"ZC", "支出"},
        {"XX", "支出"},
        {"ZC_", ""},
        {"ZC_90", "测试大类"},
        {"ZC_9001", "测试大类-->测试小类"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getFullItem(ctx(), QString::fromUtf8(c.code)), QString::fromUtf8(c.name)) << c.code;
}

TEST_F(DataAccessTest, FullItemNamesFollowTheParentLinks)
{
    // Three-digit serials: ZC_1201 is below ZC_12, ZC_12001 below ZC_120,
    // and ZC_100 is a first-level item although ZC_1 reads like a parent.
    book.item(QStringLiteral("ZC_12"), QStringLiteral("十二"), QStringLiteral("ZC"));
    // Parents are found through the stored parent code, so a code's prefix alone says nothing
    // about its level.
    book.item(QStringLiteral("ZC_1201"), QStringLiteral("十二之一"), QStringLiteral("ZC_12"));
    book.item(QStringLiteral("ZC_120"), QStringLiteral("一百二十"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_12001"), QStringLiteral("一百二十之一"), QStringLiteral("ZC_120"));
    book.item(QStringLiteral("ZC_100"), QStringLiteral("一百"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_1"), QStringLiteral("不相干"), QStringLiteral("ZC"));
    book.item(QStringLiteral("ZC_120101"), QStringLiteral("第三层"), QStringLiteral("ZC_1201"));
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"ZC_1201", "十二-->十二之一"},
        {"ZC_12001", "一百二十-->一百二十之一"},
        {"ZC_100", "一百"},
        {"ZC_120101", "十二-->十二之一-->第三层"},
        {"ZC_777", ""},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(getFullItem(ctx(), code), QString::fromUtf8(c.name)) << c.code;
        // Only codes that resolve are round-tripped: prefixing the root name to the full path must
        // find the same code.
        if (*c.name) {
            EXPECT_EQ(getItemCDByFullName(ctx(), QStringLiteral("支出-->") + getFullItem(ctx(), code)), code);
        }
    }
}

TEST_F(DataAccessTest, NameLookupsIgnoreLatinLetterCase)
{
    book.item(QStringLiteral("ZC_9003"), QStringLiteral("KTV"), QStringLiteral("ZC_90"));
    book.item(QStringLiteral("ZC_9004"), QStringLiteral("ktv"), QStringLiteral("ZC_90"));
    book.member(QStringLiteral("CY91"), QStringLiteral("Tom"));
    // Latin letters match regardless of case, so the lower-case path still finds the quoted name.
    EXPECT_EQ(getItemCDByFullName(ctx(), QStringLiteral("支出-->测试大类-->o'brien 的店")), QStringLiteral("ZC_9002"));
    // Where two names differ only in case, the exact one wins.
    EXPECT_EQ(getItemCDByFullName(ctx(), QStringLiteral("支出-->测试大类-->ktv")), QStringLiteral("ZC_9004"));
    EXPECT_EQ(getItemCDByFullName(ctx(), QStringLiteral("支出-->测试大类-->KTV")), QStringLiteral("ZC_9003"));
    // Member names fold case the same way as item paths.
    EXPECT_EQ(getCdByName(ctx(), QStringLiteral("CY"), QStringLiteral("TOM")), QStringLiteral("CY91"));
    EXPECT_EQ(getCdByName(ctx(), QStringLiteral("CY"), QStringLiteral("tom")), QStringLiteral("CY91"));
    // Only Latin letters fold: full-width ones stay distinct.
    EXPECT_EQ(getCdByName(ctx(), QStringLiteral("CY"), QStringLiteral("ＴＯＭ")), QString());
}

TEST_F(DataAccessTest, CodeFromAPathStartingAtTheRoot)
{
    EXPECT_EQ(getItemCDByFullName(ctx(), QStringLiteral("支出-->测试大类-->测试小类")), QStringLiteral("ZC_9001"));
    EXPECT_EQ(getItemCDByFullName(ctx(), QStringLiteral("支出-->测试大类")), QStringLiteral("ZC_90"));
    // Names are bound, so a quote is just a character.
    EXPECT_EQ(getItemCDByFullName(ctx(), QStringLiteral("支出-->测试大类-->O'Brien 的店")), QStringLiteral("ZC_9002"));
    // A path must start with the root name, and every step must exist below the one before it.
    EXPECT_EQ(getItemCDByFullName(ctx(), QStringLiteral("测试大类-->测试小类")), QString());
    EXPECT_EQ(getItemCDByFullName(ctx(), QStringLiteral("支出-->没有-->测试小类")), QString());
    EXPECT_TRUE(t.prompter.messages.isEmpty());
}

TEST_F(DataAccessTest, CodeAndNameLookupsByKind)
{
    // Picks any non-root payment way so the test does not depend on a particular code from the
    // standard data.
    const QString wayCode = getSingleValue(
        ctx(), QStringLiteral("select item_cd from t_sys_item where item_type_cd = 'CWFS' and parent_item_cd <> '0'"),
        QString());
    const QString wayName = getItemName(ctx(), wayCode);
    ASSERT_FALSE(wayName.isEmpty());

    // Kind codes are matched regardless of case.
    EXPECT_EQ(getCdByName(ctx(), QStringLiteral("cy"), QStringLiteral("张三")), QStringLiteral("CY90"));
    EXPECT_EQ(getNameByCd(ctx(), QStringLiteral("CY"), QStringLiteral("CY90")), QStringLiteral("张三"));
    EXPECT_EQ(getCdByName(ctx(), QStringLiteral("CWFS"), wayName), wayCode);
    EXPECT_EQ(getNameByCd(ctx(), QStringLiteral("cwfs"), wayCode), wayName);
    // A kind's code prefix need not equal its kind code: CYC finds the ZQ_ item.
    EXPECT_EQ(getCdByName(ctx(), QStringLiteral("CYC"), getItemName(ctx(), QStringLiteral("ZQ_03"))),
              QStringLiteral("ZQ_03"));
    EXPECT_EQ(getCdByName(ctx(), QStringLiteral("ZWLX"), getItemName(ctx(), QStringLiteral("ZWLX_02"))),
              QStringLiteral("ZWLX_02"));
    // Inner spaces count, and an unknown kind gives empty text.
    EXPECT_EQ(getCdByName(ctx(), QStringLiteral("CY"), QStringLiteral("张 三")), QString());
    EXPECT_EQ(getCdByName(ctx(), QStringLiteral("other"), QStringLiteral("张三")), QString());
    EXPECT_EQ(getNameByCd(ctx(), QStringLiteral("ZWLX"), QStringLiteral("ZWLX_02")), QString());
}

TEST_F(DataAccessTest, LastItemHasNoChildren)
{
    // An item with a child row is not a last item; one with none is.
    EXPECT_FALSE(isLastItem(ctx(), QStringLiteral("ZC_90")));
    EXPECT_TRUE(isLastItem(ctx(), QStringLiteral("ZC_9001")));
}

TEST_F(DataAccessTest, QueryHelpersReportOrStaySilent)
{
    Query q(t.db());
    // Three items match the pattern: ZC_90 and its two children.
    EXPECT_TRUE(exeQuery(ctx(), q, QStringLiteral("select item_cd from t_sys_item where item_cd like 'ZC_90%'")));
    EXPECT_EQ(q.recordCount(), 3);
    // queryRefresh fails silently, while exeQuery shows a message for the same failure.
    EXPECT_FALSE(queryRefresh(q, QStringLiteral("select broken from")));
    EXPECT_TRUE(t.prompter.messages.isEmpty());
    EXPECT_FALSE(exeQuery(ctx(), q, QStringLiteral("select broken from")));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));

    q.setSql(QStringLiteral("select 1"));
    // Without a statement argument queryRefresh runs the query's current SQL.
    EXPECT_TRUE(queryRefresh(q));
    EXPECT_EQ(q.recordCount(), 1);
}

TEST(UserNameTest, IsTheLoginNameOfThisProcess)
{
    const QString name = GUserName();
    EXPECT_FALSE(name.isEmpty());
    // The login name is expected to be non-empty and no longer than 20 characters.
    EXPECT_LE(name.size(), 20);
}

} // namespace
