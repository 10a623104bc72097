/*
 * Tests CreateSequSEQ, which hands out a prefix followed by a counter kept in one t_sys_seq row
 * per prefix. A counter starts at 1, including one seeded at zero. It never repeats a number, and
 * on a database failure it gives an empty string and a prompt.
 */
#include "data/sequence.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Counts the t_sys_seq rows for one seq_type. The tests expect exactly one, so repeated calls must
// update the counter row rather than add rows.
int counterRows(test::TestContext& t, const QString& type)
{
    return t.db().scalar(QStringLiteral("select count(*) from t_sys_seq where seq_type = :p1"), {{"p1", type}}).toInt();
}

TEST(CreateSequSEQTest, NewCounterStartsAtOneAndCountsOn)
{
    test::TestContext t;
    EXPECT_EQ(CreateSequSEQ(t.ctx(), QStringLiteral("ZC")), QStringLiteral("ZC1"));
    EXPECT_EQ(CreateSequSEQ(t.ctx(), QStringLiteral("ZC")), QStringLiteral("ZC2"));
    EXPECT_EQ(CreateSequSEQ(t.ctx(), QStringLiteral("SR")), QStringLiteral("SR1"));
    EXPECT_EQ(CreateSequSEQ(t.ctx(), QStringLiteral("ZC")), QStringLiteral("ZC3"));
    EXPECT_EQ(counterRows(t, QStringLiteral("ZC")), 1);
}

TEST(CreateSequSEQTest, CounterStillAtZeroIsNotDoubled)
{
    test::TestContext t;
    // Seeds an existing counter at zero. The first number handed out must still be 1, and no
    // second row may appear.
    t.db().exec(QStringLiteral("insert into t_sys_seq (seq_type, curr_value) values ('WJ', 0)"));
    EXPECT_EQ(CreateSequSEQ(t.ctx(), QStringLiteral("WJ")), QStringLiteral("WJ1"));
    EXPECT_EQ(CreateSequSEQ(t.ctx(), QStringLiteral("WJ")), QStringLiteral("WJ2"));
    EXPECT_EQ(counterRows(t, QStringLiteral("WJ")), 1);
}

TEST(CreateSequSEQTest, NumbersAreNeverHandedOutTwice)
{
    test::TestContext t;
    QSet<QString> seen;
    for (int i = 0; i < 150; ++i)
        seen.insert(CreateSequSEQ(t.ctx(), QStringLiteral("ZC_01")));
    EXPECT_EQ(seen.size(), 150);
    // Because the prefix ends in digits, the 100th number reads as the prefix followed by 100. The
    // set size of 150 proves that no value came out twice.
    EXPECT_TRUE(seen.contains(QStringLiteral("ZC_01100")));
}

TEST(CreateSequSEQTest, DatabaseFailureIsReportedAndGivesNothing)
{
    test::TestContext t;
    t.db().exec(QStringLiteral("drop table t_sys_seq"));
    // With the table dropped, the call returns an empty string and reports through the prompter
    // instead of throwing.
    EXPECT_EQ(CreateSequSEQ(t.ctx(), QStringLiteral("ZC")), QString());
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常2！请联系软件开发者"));
}

} // namespace
