/*
 * Checks the helpers that expand an item code into itself plus every item linked below it through
 * parent codes. The test tree has codes that share prefixes without sharing ancestry. SetUp builds
 * two branches under ZC and books one payout on each item, each a different power of ten, so any
 * sum shows exactly which items were included. The tests cover the code list, a SQL condition
 * fragment, a pairs subquery that totals several subtrees in one query, and a loop in the parent
 * links.
 */
#include "data/item_descendants.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Codes that share prefixes without being related: ZC_1201 sits under
// ZC_12, though its code begins with ZC_120.
class ItemDescendantsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.item(QStringLiteral("ZC_12"), QStringLiteral("十二"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_1201"), QStringLiteral("十二之一"), QStringLiteral("ZC_12"));
        book.item(QStringLiteral("ZC_120101"), QStringLiteral("十二之一之一"), QStringLiteral("ZC_1201"));
        book.item(QStringLiteral("ZC_120"), QStringLiteral("一百二十"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_12001"), QStringLiteral("一百二十之一"), QStringLiteral("ZC_120"));
        const QDate day(2026, 3, 1);
        // The amounts 1, 10, 100, 1000 and 10000 give each item its own digit in a total. For
        // example, the ZC_12 subtree sums 1 + 10 + 100 = 111, and a wrong inclusion of ZC_120
        // would show up as a 1 in the thousands place.
        book.entry(QStringLiteral("payout"), QStringLiteral("P1"), day, QStringLiteral("ZC_12"), 1);
        book.entry(QStringLiteral("payout"), QStringLiteral("P2"), day, QStringLiteral("ZC_1201"), 10);
        book.entry(QStringLiteral("payout"), QStringLiteral("P3"), day, QStringLiteral("ZC_120101"), 100);
        book.entry(QStringLiteral("payout"), QStringLiteral("P4"), day, QStringLiteral("ZC_120"), 1000);
        book.entry(QStringLiteral("payout"), QStringLiteral("P5"), day, QStringLiteral("ZC_12001"), 10000);
    }

    // Sums the payouts whose payout_item_cd satisfies the fragment from
    // itemWithDescendantsCondition. The fragment refers to the parameter name p7, so itemCd is
    // bound under that same name.
    double total(const QString& itemCd)
    {
        return t.db()
            .scalar(QStringLiteral("select sum(payout_amt) from t_payout where ")
                        + itemWithDescendantsCondition(QStringLiteral("payout_item_cd"), QStringLiteral("p7")),
                    {{"p7", itemCd}})
            .toDouble();
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(ItemDescendantsTest, ListsTheItemAndWhatHangsBelowItNotWhatSharesItsPrefix)
{
    const struct {
        const char* item;
        QStringList codes;
    } cases[] = {
        {"ZC_12", {"ZC_12", "ZC_1201", "ZC_120101"}},
        {"ZC_120", {"ZC_120", "ZC_12001"}},
        {"ZC_1201", {"ZC_1201", "ZC_120101"}},
        {"ZC_12001", {"ZC_12001"}},
        {"ZC_99", {"ZC_99"}}, // unknown: only itself, which matches nothing
    };
    for (const auto& c : cases) {
        QStringList codes = itemWithDescendants(t.db(), QLatin1String(c.item));
        // The requested code must come first in the list. The order of the rest is not fixed, so
        // both lists are sorted before they are compared.
        EXPECT_EQ(codes.value(0), QLatin1String(c.item));
        codes.sort();
        QStringList expected = c.codes;
        expected.sort();
        EXPECT_EQ(codes, expected) << c.item;
    }
    // The root ZC reaches ZC_120101, three levels down, so the walk goes past direct children.
    EXPECT_TRUE(itemWithDescendants(t.db(), QStringLiteral("ZC")).contains(QStringLiteral("ZC_120101")));
}

TEST_F(ItemDescendantsTest, ConditionTotalsOnlyTheSubtree)
{
    EXPECT_DOUBLE_EQ(total(QStringLiteral("ZC_12")), 111);
    EXPECT_DOUBLE_EQ(total(QStringLiteral("ZC_120")), 11000);
    EXPECT_DOUBLE_EQ(total(QStringLiteral("ZC_1201")), 110);
    // ZC covers both branches, so all five payouts add up to 11111.
    EXPECT_DOUBLE_EQ(total(QStringLiteral("ZC")), 11111);
}

TEST_F(ItemDescendantsTest, PairsTotalSeveralSubtreesAtOnce)
{
    // itemSubtreePairsSelect turns a select of ancestor codes into (ancestor_cd, item_cd) rows
    // covering each ancestor's subtree. Joining on item_cd and grouping by ancestor_cd gives one
    // total per ancestor. Payouts on ZC_1201 therefore count under both ZC_12 and ZC_1201.
    Statement st(t.db(), QStringLiteral("select p.ancestor_cd, sum(payout_amt) from t_payout"
                                        " join (%1) p on p.item_cd = payout_item_cd"
                                        " group by p.ancestor_cd order by p.ancestor_cd")
                             .arg(itemSubtreePairsSelect(QStringLiteral(
                                 "select item_cd from t_sys_item where item_cd in ('ZC_12', 'ZC_120', 'ZC_1201')"))));
    st.bind({});
    QStringList totals;
    while (st.step())
        totals << st.value(0).toString() + QLatin1Char('=') + QString::number(st.value(1).toDouble());
    EXPECT_EQ(totals, (QStringList{"ZC_12=111", "ZC_120=11000", "ZC_1201=110"}));
}

TEST_F(ItemDescendantsTest, ALoopInTheParentLinksEnds)
{
    // Pointing ZC_12's parent at its own grandchild makes the cycle ZC_12 → ZC_1201 → ZC_120101 →
    // ZC_12. The expansion must still end and list each code once.
    t.db().exec(QStringLiteral("update t_sys_item set parent_item_cd = 'ZC_120101' where item_cd = 'ZC_12'"));
    QStringList codes = itemWithDescendants(t.db(), QStringLiteral("ZC_12"));
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"ZC_12", "ZC_1201", "ZC_120101"}));
}

} // namespace
