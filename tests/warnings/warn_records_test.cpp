/*
 * Tests storing rules in t_sys_warn with setWarn in insert, update and delete modes, reading them
 * back with loadWarnRule and warnRuleExists, and setting the warned flag. A failed write returns
 * false and prompts a database error. The tests read stored columns directly with SQL to see what
 * was written.
 */
#include "warnings/warn_records.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

class WarnRecordsTest : public ::testing::Test {
protected:
    // A monthly rule starting 13 December, with a blank inside its name and a remark, so the
    // stored name and the kept remark can be checked.
    WarnRule rule(const char* item, const char* member, double amount = 500)
    {
        WarnRule r;
        r.name = QStringLiteral("餐费 预警");
        r.itemCd = QLatin1String(item);
        r.memberCd = QLatin1String(member);
        r.cycleCd = QStringLiteral("ZQ_03");
        r.amount = amount;
        r.begin = QDate(2026, 12, 13);
        r.end = QDate(2999, 12, 31);
        r.remark = QStringLiteral("备注");
        return r;
    }
    // Reads one column of the rule with the given number; the column name is pasted into the SQL,
    // while the number is bound as a parameter.
    QVariant column(const char* name, const QString& number)
    {
        return t.db().scalar(QStringLiteral("select %1 from t_sys_warn where warn_no = :p1").arg(QLatin1String(name)),
                             {{"p1", number}});
    }

    test::TestContext t;
};

// A new rule is stored ready to be evaluated.
TEST_F(WarnRecordsTest, ANewRuleIsNumberedNamedWithoutBlanksAndEvaluated)
{
    // The first rule gets number YJ1 and loses its blank. It is stored as warning every time, not
    // yet warned, with status ZT_01, under the login account ZH_001.
    WarnRule r = rule("ZC_0101", "CY1");
    ASSERT_TRUE(setWarn(t.ctx(), WriteMode::Insert, r));
    EXPECT_EQ(r.number, QStringLiteral("YJ1"));
    EXPECT_EQ(column("warn_name", r.number).toString(), QStringLiteral("餐费预警"));
    EXPECT_EQ(column("warn_again_flag", r.number).toString(), QStringLiteral("1"));
    EXPECT_EQ(column("warned_flag", r.number).toInt(), 0);
    EXPECT_EQ(column("status", r.number).toString(), QStringLiteral("ZT_01"));
    EXPECT_EQ(column("account_cd", r.number).toString(), QStringLiteral("ZH_001"));
    EXPECT_EQ(column("end_date", r.number).toString(), QStringLiteral("2999-12-31"));
    // Existence is checked per pair of item and member.
    EXPECT_TRUE(warnRuleExists(t.ctx(), QStringLiteral("ZC_0101"), QStringLiteral("CY1")));
    EXPECT_FALSE(warnRuleExists(t.ctx(), QStringLiteral("ZC_0101"), QStringLiteral("CY2")));

    // The update changes the name, amount, warn mode and member; the remark and begin date are
    // left as they were and come back as stored.
    r.name = QStringLiteral("新 名");
    r.amount = 800;
    r.everyTime = false;
    r.memberCd = QStringLiteral("CY2");
    ASSERT_TRUE(setWarn(t.ctx(), WriteMode::Update, r));
    const std::optional<WarnRule> loaded = loadWarnRule(t.ctx(), r.number);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, QStringLiteral("新名"));
    EXPECT_EQ(loaded->amount, 800);
    EXPECT_FALSE(loaded->everyTime);
    EXPECT_EQ(loaded->memberCd, QStringLiteral("CY2"));
    EXPECT_EQ(loaded->remark, QStringLiteral("备注")); // kept by an update
    EXPECT_EQ(loaded->begin, QDate(2026, 12, 13));

    ASSERT_TRUE(setWarn(t.ctx(), WriteMode::Delete, r));
    EXPECT_FALSE(loadWarnRule(t.ctx(), r.number));
}

TEST_F(WarnRecordsTest, AFailedWriteSaysSoAndChangesNothing)
{
    // A trigger aborts every insert, so setWarn fails, prompts, and leaves the table empty.
    t.db().exec(QStringLiteral("create trigger no_rules before insert on t_sys_warn begin select raise(abort, 'no'); end"));
    WarnRule r = rule("ZC_0101", "CY1");
    EXPECT_FALSE(setWarn(t.ctx(), WriteMode::Insert, r));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(1) from t_sys_warn")).toInt(), 0);
}

TEST_F(WarnRecordsTest, TheWarnedFlagIsSetAndReset)
{
    WarnRule r = rule("ZC_0101", "CY1");
    ASSERT_TRUE(setWarn(t.ctx(), WriteMode::Insert, r));
    // The flag takes the given value, in both directions.
    setWarnedFlag(t.ctx(), r.number, 1);
    EXPECT_EQ(column("warned_flag", r.number).toInt(), 1);
    setWarnedFlag(t.ctx(), r.number, 0);
    EXPECT_EQ(column("warned_flag", r.number).toInt(), 0);
}

} // namespace
} // namespace velkin
