/*
 * Checks SetItemHit, which writes a module code, an item code and the login account into
 * t_item_hit. recorded() reads the rows back in insertion order as "module|item|account". The
 * cases show that an item code also records each of its ancestors, nearest first, while a bare
 * root records nothing and other codes are recorded alone. They also show that blanks are
 * stripped, and that a database failure shows a prompt and leaves the table empty.
 */
#include "data/app_context.h"
#include "data/item_hit.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class ItemHitTest : public ::testing::Test {
protected:
    test::TestContext t;

    QStringList recorded()
    {
        QStringList rows;
        Statement s(t.db(), QStringLiteral("select module_cd, item_cd, account_cd from t_item_hit order by rowid"));
        while (s.step())
            rows << s.value(0).toString() + QLatin1Char('|') + s.value(1).toString() + QLatin1Char('|')
                        + s.value(2).toString();
        return rows;
    }
};

TEST_F(ItemHitTest, RecordsCodesAndTheAncestorsOfItemCodes)
{
    const struct {
        const char* code;
        QStringList rows;
    } cases[] = {
        {"ZC_0501", {"4|ZC_0501|ZH_001", "4|ZC_05|ZH_001"}},
        {"SR_010203", {"4|SR_010203|ZH_001", "4|SR_0102|ZH_001", "4|SR_01|ZH_001"}},
        {"ZC_05", {"4|ZC_05|ZH_001"}},
        {"ZC", {}}, // a root is never recorded
        {"CY1", {"4|CY1|ZH_001"}},
        {"payout_frm_n", {"4|payout_frm_n|ZH_001"}},
    };
    for (const auto& c : cases) {
        // The table is cleared before each case, so recorded() shows only the rows from that call.
        t.db().exec(QStringLiteral("delete from t_item_hit"));
        EXPECT_TRUE(SetItemHit(t.ctx(), QStringLiteral("4"), QString::fromLatin1(c.code)));
        EXPECT_EQ(recorded(), c.rows) << c.code;
    }
}

TEST_F(ItemHitTest, BlanksAreRemovedFromEveryValue)
{
    // The account comes from login state, and the blank placed in it is stripped as well, giving
    // ZH_001.
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_ 001");
    EXPECT_TRUE(SetItemHit(t.ctx(), QStringLiteral(" 1 "), QStringLiteral(" N 45 ")));
    EXPECT_EQ(recorded(), QStringList{QStringLiteral("1|N45|ZH_001")});
}

TEST_F(ItemHitTest, DatabaseFailureIsReportedAndWritesNothing)
{
    // The trigger aborts only the insert of the ancestor ZC_05, which comes after the row for
    // ZC_0501. The empty table afterwards shows that the earlier row is not kept either.
    t.db().exec(QStringLiteral("create trigger no_more before insert on t_item_hit "
                               "when new.item_cd = 'ZC_05' begin select raise(abort, 'full'); end"));
    EXPECT_FALSE(SetItemHit(t.ctx(), QStringLiteral("4"), QStringLiteral("ZC_0501")));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
    EXPECT_TRUE(recorded().isEmpty());
}

} // namespace
