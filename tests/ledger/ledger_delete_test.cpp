/*
 * Tests deleteLedgerRows, which deletes a chosen set of entry numbers from one ledger side. The
 * rows are deleted together or not at all. Five payout rows, ZC1 to ZC5, are seeded before each
 * test.
 */
#include "ledger/ledger_delete.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class LedgerDeleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::BookFixture book{t.db()};
        for (int i = 1; i <= 5; ++i)
            book.entry(QStringLiteral("payout"), QStringLiteral("ZC%1").arg(i), QDate(2026, 12, 13), "ZC_0101", i);
    }
    QStringList remaining()
    {
        QStringList out;
        Statement st(t.db(), QStringLiteral("select payout_no from t_payout order by payout_no"));
        while (st.step())
            out << st.value(0).toString();
        return out;
    }

    test::TestContext t;
};

TEST_F(LedgerDeleteTest, DeletesEverySelectedRow)
{
    // Deletes three of the five rows and returns true.
    EXPECT_TRUE(deleteLedgerRows(t.ctx(), LedgerSide::payout(), {"ZC1", "ZC3", "ZC4"}));
    EXPECT_EQ(remaining(), (QStringList{"ZC2", "ZC5"}));
    // A successful delete shows no prompt.
    EXPECT_TRUE(t.prompter.messages.isEmpty());
}

TEST_F(LedgerDeleteTest, AFailureDeletesNone)
{
    // The trigger aborts the delete of ZC4 only. ZC1 and ZC3 may already be gone by then.
    t.db().exec(QStringLiteral("create trigger keep_zc4 before delete on t_payout when old.payout_no = 'ZC4'"
                               " begin select raise(abort, 'kept'); end"));
    EXPECT_FALSE(deleteLedgerRows(t.ctx(), LedgerSide::payout(), {"ZC1", "ZC3", "ZC4", "ZC5"}));
    // All five rows remain, so the earlier deletes were rolled back with the failed one.
    EXPECT_EQ(remaining(), (QStringList{"ZC1", "ZC2", "ZC3", "ZC4", "ZC5"}));
    EXPECT_EQ(t.prompter.texts(), QStringList{"数据录入异常，请重启后重新录入或者联系软件开发者！"});
}

} // namespace
