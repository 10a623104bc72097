/*
 * Tests how the entry form goes into the ledger tables and comes back out. saveNewEntry turns
 * member and payment-way names into codes, writes a row under the context's account and records
 * one use per code in t_item_hit. saveEditedEntry rewrites an existing row and records no use.
 * currentRowForm reads a listed row back into an EntryForm. SetUp seeds two members, so member
 * names resolve to CY1 and CY2.
 */
#include "data/query.h"
#include "ledger/entry_form.h"
#include "ledger/ledger_statements.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// The day the test clock treats as today. Forms are dated one day earlier.
const QDate kToday(2026, 12, 13);

class EntryFormTest : public ::testing::Test {
protected:
    // The fixture is local to SetUp, but the members it writes stay in the context's database for
    // the test.
    void SetUp() override
    {
        test::BookFixture book{t.db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
    }
    // A form with spaces inside the member name. Saved, it still resolves to CY2, so the spaces
    // are dropped before the name is looked up. The remark keeps its inner space.
    EntryForm form() const
    {
        EntryForm f;
        f.date = kToday.addDays(-1);
        f.itemCd = QStringLiteral("ZC_0101");
        f.amount = 12.5;
        f.memberName = QStringLiteral(" 妈 妈 ");
        f.wayName = QStringLiteral("银行卡");
        f.remark = QStringLiteral("午 饭");
        return f;
    }
    // Reads the eight columns of one payout row in a fixed order. It returns an empty list when no
    // row has that number.
    QVariantList row(const QString& no)
    {
        Statement st(t.db(), QStringLiteral("select payout_date, payout_item_cd, payout_amt, payout_obj_cd,"
                                            " finance_way_cd, payout_remark, isauto, payout_account_cd"
                                            " from t_payout where payout_no = :p1"));
        st.bind({{"p1", no}});
        QVariantList out;
        if (st.step())
            for (int c = 0; c < 8; ++c)
                out << st.value(c);
        return out;
    }
    // Lists each recorded use as module:item, sorted, so expected lists can be written in order.
    QStringList hits()
    {
        QStringList out;
        Statement st(t.db(), QStringLiteral("select module_cd || ':' || item_cd from t_item_hit order by 1"));
        while (st.step())
            out << st.value(0).toString();
        return out;
    }

    test::TestContext t;
};

TEST_F(EntryFormTest, ANewEntryIsWrittenByNameWithItsUses)
{
    int manual = 0;
    // The hook counts the notices saveNewEntry sends for a manual entry. Exactly one is expected.
    t.ctx().setManualEntryHook([&] { ++manual; });
    ASSERT_TRUE(saveNewEntry(t.ctx(), LedgerSide::payout(), form()));
    // The number comes out as ZC1, automatic is 0, and the account is ZH_001 from the context. The
    // way name on the form resolves to CWFS_02.
    EXPECT_EQ(row("ZC1"), (QVariantList{"2026-12-12", "ZC_0101", 12.5, "CY2", "CWFS_02", "午 饭", "0", "ZH_001"}));
    // A payout save records four uses under module 4: the payment way, the member, the parent item
    // ZC_01 and the item.
    EXPECT_EQ(hits(), (QStringList{"4:CWFS_02", "4:CY2", "4:ZC_01", "4:ZC_0101"}));
    EXPECT_EQ(manual, 1);

    // The same form saved on the income side with an income item.
    ASSERT_TRUE(saveNewEntry(t.ctx(), LedgerSide::income(), [&] {
        EntryForm f = form();
        f.itemCd = QStringLiteral("SR_0101");
        return f;
    }()));
    // Income uses go under module 3.
    EXPECT_TRUE(hits().contains(QStringLiteral("3:SR_0101")));
}

TEST_F(EntryFormTest, UnknownNamesLeaveTheCodesEmpty)
{
    EntryForm f = form();
    // An unknown member name and an empty way name both leave their codes empty rather than
    // failing the save.
    f.memberName = QStringLiteral("没有这个人");
    f.wayName.clear();
    ASSERT_TRUE(saveNewEntry(t.ctx(), LedgerSide::payout(), f));
    const QVariantList written = row("ZC1");
    EXPECT_EQ(written.at(3).toString(), QString());
    EXPECT_EQ(written.at(4).toString(), QString());
    // Only the two item uses are recorded when the member and way codes are empty.
    EXPECT_EQ(hits(), (QStringList{"4:ZC_01", "4:ZC_0101"}));
}

TEST_F(EntryFormTest, AFailedWriteLeavesNoTrace)
{
    // Every insert into t_payout is aborted.
    t.db().exec(QStringLiteral("create trigger no_rows before insert on t_payout begin select raise(abort, 'no'); end"));
    EXPECT_FALSE(saveNewEntry(t.ctx(), LedgerSide::payout(), form()));
    // The failed write produces exactly one prompt, the data-entry error message.
    EXPECT_EQ(t.prompter.texts(), QStringList{"数据录入异常，请重启后重新录入或者联系软件开发者！"});
    // No uses are recorded when the row write fails.
    EXPECT_TRUE(hits().isEmpty());
}

TEST_F(EntryFormTest, AnEditWritesOverTheRowWithoutUses)
{
    // ZC7 starts out dated today, with item ZC_0102, amount 3 and account ZH_002. Every one of
    // these is changed by the edit.
    test::BookFixture{t.db()}.entry(QStringLiteral("payout"), "ZC7", kToday, "ZC_0102", 3, "ZH_002");
    EntryForm f = form();
    f.no = QStringLiteral("ZC7");
    ASSERT_TRUE(saveEditedEntry(t.ctx(), LedgerSide::payout(), f));
    // The row moves to the editing account.
    EXPECT_EQ(row("ZC7"), (QVariantList{"2026-12-12", "ZC_0101", 12.5, "CY2", "CWFS_02", "午 饭", "0", "ZH_001"}));
    // Saving an edit records no use.
    EXPECT_TRUE(hits().isEmpty());
}

TEST_F(EntryFormTest, TheCurrentRowOfAListReadsBackAsAForm)
{
    ASSERT_TRUE(saveNewEntry(t.ctx(), LedgerSide::payout(), form()));
    LedgerCriteria c;
    c.begin = kToday.addDays(-1);
    c.end = kToday;
    // Builds the payout list query for the range yesterday to today, with the argument "1".
    const SqlStatement s = connectSqlStr(t.ctx(), LedgerSide::payout(), QStringLiteral("1"), c);
    Query list(t.db());
    list.setSql(s.sql);
    list.setParams(s.params);
    list.open();
    // Reads the first row of the opened list.
    const EntryForm read = currentRowForm(list, LedgerSide::payout());
    EXPECT_EQ(read.no, QStringLiteral("ZC1"));
    EXPECT_EQ(read.date, kToday.addDays(-1));
    EXPECT_EQ(read.itemCd, QStringLiteral("ZC_0101"));
    // The full item name is the parent item's name, then -->, then the item's name.
    EXPECT_EQ(read.fullItemName, QStringLiteral("食品酒水-->早午晚餐"));
    EXPECT_EQ(read.amount, 12.5);
    // The member comes back as the stored name, without the spaces typed on the form.
    EXPECT_EQ(read.memberName, QStringLiteral("妈妈"));
    EXPECT_EQ(read.wayName, QStringLiteral("银行卡"));
    EXPECT_EQ(read.remark, QStringLiteral("午 饭"));

    Query empty(t.db());
    empty.setSql(QStringLiteral("select * from t_payout where 0"));
    empty.open();
    // With an empty result, the form comes back with no entry number.
    EXPECT_TRUE(currentRowForm(empty, LedgerSide::payout()).no.isEmpty());
}

} // namespace
