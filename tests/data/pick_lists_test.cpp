/*
 * Tests the pick-list builders. SetDataToComboBox returns display names for a code family, ranked
 * within a module and account by recent hits and weight, or else the names an explicit statement
 * selects. constDataToCombobox builds a fixed list and a selection, and pickItems pairs each name
 * with its record key. The fixture seeds items under a fresh parent through BookFixture, records
 * hits dated by the test clock, and reads lists through TestContext's database, settings and
 * prompter.
 */
#include "data/pick_lists.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class PickListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Children of a fresh parent, so the seeded tree stays out of the way.
        book.item(QStringLiteral("ZC_90"), QStringLiteral("测试"), QStringLiteral("ZC"));
        // The fourth argument is the weight that enters the score, and a fifth of 0 disables the
        // item, so ZC_9004 is left out of the family lists below.
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("用过两次"), QStringLiteral("ZC_90"), 0);
        book.item(QStringLiteral("ZC_9002"), QStringLiteral("没用过重1"), QStringLiteral("ZC_90"), 1);
        book.item(QStringLiteral("ZC_9003"), QStringLiteral("用过一次"), QStringLiteral("ZC_90"), 0);
        book.item(QStringLiteral("ZC_9004"), QStringLiteral("停用"), QStringLiteral("ZC_90"), 1, 0);
    }
    // Lists the names under parent ZC_90 of family ZC for one module, module 4 unless another is
    // given; the empty statement argument makes SetDataToComboBox rank the family itself.
    QStringList items(const QString& module = QStringLiteral("4"))
    {
        return SetDataToComboBox(t.ctx(), QStringLiteral("ZC"), module, QStringLiteral("ZC_90"), QString());
    }
    // Dates come from the test clock, so a hit's age is fixed relative to the fixture's now rather
    // than to the wall clock.
    QDateTime daysAgo(int days) { return t.clock.now().addDays(-days); }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

// Score = hits × 0.5 + weight × 0.5.
TEST_F(PickListTest, ItemsRankByUsageAndWeight)
{
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9001"), daysAgo(1));
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9001"), daysAgo(2));
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9003"), daysAgo(3));
    // Scores: ZC_9001 has 2 hits and weight 0, so 2 × 0.5 = 1.0; ZC_9003 has 1 hit, giving 0.5;
    // ZC_9002 has no hits and weight 1, also 0.5. ZC_9001 therefore leads.
    const QStringList list = items();
    ASSERT_EQ(list.size(), 3); // the disabled item is not offered
    EXPECT_EQ(list.first(), QStringLiteral("用过两次"));
    // Used once with weight 0 ties with never used at weight 1.
    EXPECT_TRUE(list.mid(1).contains(QStringLiteral("用过一次")));
    EXPECT_TRUE(list.mid(1).contains(QStringLiteral("没用过重1")));
}

TEST_F(PickListTest, OnlyRecentHitsOfThisModuleAndAccountCount)
{
    // hitCyc 6: months 0..6 back count; the seventh does not.
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9003"), t.clock.now().addMonths(-7));
    // Both of these hits lie past the cycle, so they add nothing to ZC_9003.
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9003"), t.clock.now().addMonths(-7).addDays(-3));
    // Hits recorded in module 6 count only for lists read for module 6.
    book.hit(QStringLiteral("6"), QStringLiteral("ZC_9003"), daysAgo(1));
    book.hit(QStringLiteral("6"), QStringLiteral("ZC_9003"), daysAgo(1));
    // Hits under account ZH_002 are not counted for the account of t.ctx(). That leaves ZC_9003 at
    // 0 in module 4, with the weight-1 item first at 0.5.
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9003"), daysAgo(1), QStringLiteral("ZH_002"));
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9003"), daysAgo(1), QStringLiteral("ZH_002"));
    EXPECT_EQ(items().first(), QStringLiteral("没用过重1"));
    // For module 6, its own two hits give 2 × 0.5 = 1.0, which is ahead of the weight-1 item's
    // 0.5.
    EXPECT_EQ(items(QStringLiteral("6")).first(), QStringLiteral("用过一次"));

    // A hit six months back is still inside the cycle.
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9003"), t.clock.now().addMonths(-6));
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9003"), t.clock.now().addMonths(-6));
    // These two hits lift ZC_9003 to 1.0 in module 4.
    EXPECT_EQ(items().first(), QStringLiteral("用过一次"));
}

TEST_F(PickListTest, HitCycleComesFromTheSettings)
{
    // The cycle is read from the hit section of the settings; at one month, hits two months old
    // fall outside it.
    t.settings().setIniValue(QStringLiteral("hit"), QStringLiteral("hitCyc"), QStringLiteral("1"));
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9003"), t.clock.now().addMonths(-2));
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_9003"), t.clock.now().addMonths(-2));
    // ZC_9003 keeps a score of 0, so the weight-1 item leads.
    EXPECT_EQ(items().first(), QStringLiteral("没用过重1"));
}

TEST_F(PickListTest, MembersByUsage)
{
    book.member(QStringLiteral("CY90"), QStringLiteral("甲"));
    book.member(QStringLiteral("CY91"), QStringLiteral("乙"));
    // The member added with a third argument of 0 is absent from the result, and the member with a
    // hit comes before the one without.
    book.member(QStringLiteral("CY92"), QStringLiteral("丙"), 0);
    book.hit(QStringLiteral("4"), QStringLiteral("CY91"), daysAgo(1));
    // With no parent and no statement, the whole CY family is listed.
    const QStringList list = SetDataToComboBox(t.ctx(), QStringLiteral("CY"), QStringLiteral("4"), QString(), QString());
    EXPECT_EQ(list, (QStringList{QStringLiteral("乙"), QStringLiteral("甲")}));
}

TEST_F(PickListTest, CodeFamiliesListTheirMembersNotTheRoot)
{
    auto list = [&](const char* family) {
        return SetDataToComboBox(t.ctx(), QString::fromLatin1(family), QStringLiteral("4"), QString(), QString());
    };
    // The condition is appended as raw text, so only the literal conditions written in this test
    // are passed to it.
    const auto count = [&](const char* where) {
        return t.db().scalar(QStringLiteral("select count(*) from t_sys_item where ") + QString::fromLatin1(where)).toInt();
    };
    // A family lists the items whose parent code is not '0', which leaves out the family's root
    // row; so the length matches a direct count.
    EXPECT_EQ(list("CWFS").size(), count("item_type_cd = 'CWFS' and parent_item_cd <> '0'"));
    EXPECT_FALSE(list("CWFS").isEmpty());
    // These are fixed lengths for families the fixture seeds.
    EXPECT_EQ(list("ZQ").size(), 5);
    EXPECT_EQ(list("CZ").size(), 4);
    EXPECT_EQ(list("ZWLX").size(), 4);
    EXPECT_EQ(list("XSFS").size(), 2);
    // A family with no rows gives an empty list and no message, as the check on the prompter
    // shows.
    EXPECT_TRUE(list("YH").isEmpty());
    EXPECT_TRUE(t.prompter.messages.isEmpty());
}

TEST_F(PickListTest, ExplicitStatementWinsOverTheFamily)
{
    // The statement's own filter and order are used as written: ZC_9004, though disabled and
    // unranked, comes first by item_cd descending.
    const QStringList list = SetDataToComboBox(
        t.ctx(), QStringLiteral("ZC"), QStringLiteral("4"), QString(),
        QStringLiteral("select item_name from t_sys_item where item_cd like 'ZC_900%' order by item_cd desc"));
    EXPECT_EQ(list.first(), QStringLiteral("停用"));
    // A statement that returns no rows gives an empty list.
    EXPECT_TRUE(SetDataToComboBox(t.ctx(), QStringLiteral("ZC"), QStringLiteral("4"), QString(),
                                  QStringLiteral("select 1 where 0"))
                    .isEmpty());
}

TEST_F(PickListTest, BrokenStatementIsReported)
{
    // Selecting from a table that does not exist returns an empty list and shows a database error
    // through the prompter instead of throwing.
    EXPECT_TRUE(SetDataToComboBox(t.ctx(), QString(), QString(), QString(), QStringLiteral("select x from y")).isEmpty());
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
}

// The three cases show the following. The first flag appends to the old items rather than
// replacing them. A second argument of -1 adds at the end, while 0 inserts each value at the
// front. The fifth argument is the last value index taken. selected is the index of the given
// text, or -1 when it is absent.
TEST(FixedListTest, FillsAppendsOrInsertsThenSelects)
{
    const QStringList values{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const QStringList old{QStringLiteral("x")};

    // Replacing: all three values, indices 0 to 2, with b at index 1.
    auto l = constDataToCombobox(false, -1, old, QStringLiteral("b"), 2, values);
    EXPECT_EQ(l.items, values);
    EXPECT_EQ(l.selected, 1);

    // Appending the values at indices 0 and 1 after x; x itself is selected at 0.
    l = constDataToCombobox(true, -1, old, QStringLiteral("x"), 1, values);
    EXPECT_EQ(l.items, (QStringList{"x", "a", "b"}));
    EXPECT_EQ(l.selected, 0);

    // Inserting a, b and c each at the front reverses them ahead of x; zz is absent, so the
    // selection is -1.
    l = constDataToCombobox(true, 0, old, QStringLiteral("zz"), 2, values);
    EXPECT_EQ(l.items, (QStringList{"c", "b", "a", "x"}));
    EXPECT_EQ(l.selected, -1);
}

} // namespace

namespace {

// Two accounts at one bank stay two entries, each with its own key, in the
// order of use, told apart by their card numbers' ends; members and
// operation types carry their keys the same way.
TEST(PickItemsTest, EntriesCarryTheKeysOfTheirRecords)
{
    test::TestContext t;
    test::BookFixture book{t.db()};
    t.db().exec(QStringLiteral("insert into t_sys_bank (bank_cd, bank_name, card_no) values"
                               " ('YHZH1', '建设银行', '6227001234'), ('YHZH2', '建设银行', '2'),"
                               " ('YHZH3', '工商银行', '6222005678')"));
    // YHZH2 has two hits, YHZH1 one and YHZH3 none, which gives the order below. Accounts at the
    // same bank get a card suffix: the last four digits of the longer number, and the whole of the
    // one-digit number. The account alone at its bank gets no suffix.
    book.hit(QStringLiteral("13"), QStringLiteral("YHZH2"), t.clock.now().addDays(-1));
    book.hit(QStringLiteral("13"), QStringLiteral("YHZH2"), t.clock.now().addDays(-1));
    book.hit(QStringLiteral("13"), QStringLiteral("YHZH1"), t.clock.now().addDays(-1));
    EXPECT_EQ(pickItems(t.ctx(), QStringLiteral("YH"), QStringLiteral("13")),
              (QList<PickItem>{{QStringLiteral("建设银行（尾号2）"), QStringLiteral("YHZH2")},
                               {QStringLiteral("建设银行（尾号1234）"), QStringLiteral("YHZH1")},
                               {QStringLiteral("工商银行"), QStringLiteral("YHZH3")}}));

    book.member(QStringLiteral("CY7"), QStringLiteral("奶奶"));
    EXPECT_EQ(pickItems(t.ctx(), QStringLiteral("CY"), QStringLiteral("13")),
              (QList<PickItem>{{QStringLiteral("奶奶"), QStringLiteral("CY7")}}));

    // These are the same four CZ operation types the family list counts, each paired with its item
    // code.
    const QList<PickItem> operations = pickItems(t.ctx(), QStringLiteral("CZ"), QStringLiteral("13"));
    EXPECT_TRUE(operations.contains(PickItem{QStringLiteral("存款"), QStringLiteral("CZ_01")}));
    EXPECT_EQ(operations.size(), 4);
}

} // namespace
