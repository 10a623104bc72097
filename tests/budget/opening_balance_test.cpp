/*
 * Tests openingBalance and saveOpeningBalance directly on the test database. The first save
 * creates the disabled SR_CS income item and a single income entry. Later saves rewrite that same
 * entry for either sign. Each login account keeps its own balance, and a database failure is
 * reported and leaves no rows. The fixture holds a fresh TestContext per test.
 */
#include "budget/opening_balance.h"

#include "data/app_context.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

class OpeningBalanceTest : public ::testing::Test {
protected:
    int count(const QString& sql) { return t.db().scalar(sql).toInt(); }
    QVariant value(const QString& sql) { return t.db().scalar(sql); }

    test::TestContext t;
};

TEST_F(OpeningBalanceTest, FirstSaveCreatesTheDisabledItemAndOneEntry)
{
    // With no entry saved, the balance reads 0.
    EXPECT_EQ(openingBalance(t.ctx()), 0.0);
    ASSERT_TRUE(saveOpeningBalance(t.ctx(), 5000));
    // Joins the item's fields with '|' to compare them in one string: name, parent SR, type SR and
    // enable flag 0.
    EXPECT_EQ(value(QStringLiteral("select item_name || '|' || parent_item_cd || '|' || item_type_cd || '|'"
                                   " || enable_flag from t_sys_item where item_cd = 'SR_CS'"))
                  .toString(),
              QStringLiteral("初始金额|SR|SR|0"));
    EXPECT_EQ(value(QStringLiteral("select income_date || '|' || income_amt || '|' || income_account_cd"
                                   " from t_income where income_item_cd = 'SR_CS'"))
                  .toString(),
              QStringLiteral("2008-11-01|5000.0|ZH_001"));
    EXPECT_EQ(openingBalance(t.ctx()), 5000.0);
}

TEST_F(OpeningBalanceTest, LaterSavesUpdateTheSameEntryAnySign)
{
    ASSERT_TRUE(saveOpeningBalance(t.ctx(), 5000));
    const QString number = value(QStringLiteral("select income_no from t_income")).toString();
    ASSERT_TRUE(saveOpeningBalance(t.ctx(), -200));
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_income")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_sys_item where item_cd = 'SR_CS'")), 1);
    // The same income number is kept, so the save updated the row in place.
    EXPECT_EQ(value(QStringLiteral("select income_no from t_income")).toString(), number);
    EXPECT_EQ(openingBalance(t.ctx()), -200.0);
}

TEST_F(OpeningBalanceTest, EachLedgerAccountHasItsOwn)
{
    ASSERT_TRUE(saveOpeningBalance(t.ctx(), 5000));
    // Another login account sees 0. Its two saves update one entry of its own, giving two SR_CS
    // entries in all.
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_002");
    EXPECT_EQ(openingBalance(t.ctx()), 0.0);
    ASSERT_TRUE(saveOpeningBalance(t.ctx(), 700));
    ASSERT_TRUE(saveOpeningBalance(t.ctx(), 800));
    EXPECT_EQ(openingBalance(t.ctx()), 800.0);
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_001");
    EXPECT_EQ(openingBalance(t.ctx()), 5000.0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_income where income_item_cd = 'SR_CS'")), 2);
}

TEST_F(OpeningBalanceTest, AFailedSaveReportsAndWritesNothing)
{
    // Forces every insert into t_income to abort.
    t.db().exec(QStringLiteral("create trigger refuse before insert on t_income"
                               " begin select raise(abort, 'refused'); end"));
    EXPECT_FALSE(saveOpeningBalance(t.ctx(), 5000));
    // The failure is reported through the prompter.
    EXPECT_FALSE(t.prompter.texts().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_sys_item where item_cd = 'SR_CS'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from t_income")), 0);
}

} // namespace
} // namespace velkin
