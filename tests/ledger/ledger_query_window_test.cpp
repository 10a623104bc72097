/*
 * Drives the ledger query window through its child widgets against a small seeded book. Each test
 * gets a new context, fake shell and book from init, opens the window for one side, sets criteria
 * in widgets found by object name and clicks buttons. It then reads back the listed entry numbers,
 * the status text, the prompter's messages and the t_item_hit rows. cleanup destroys the window
 * first, then the shell, then the context, so the window never outlives the shell and database it
 * was built on.
 */
#include "data/app_context.h"
#include "ledger/ledger_entry_unt.h"
#include "ledger/ledger_qry_unt.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "ui/money_edit.h"
#include "ui/query_grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velkin;
using velkin::test::whenModal;

namespace {

// The default-period assertions compare the date edits with this day, so it must equal the day the
// test context's clock reports; every seeded entry is dated relative to it.
const QDate kToday(2026, 12, 13);

} // namespace

class LedgerQueryWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Tledger_qry_frm> w;

    // Looks the child up by object name anywhere under the window. qFatal stops the run on a
    // missing name instead of handing back null, so a renamed widget fails at once.
    template <class T>
    T* in(const char* name) const
    {
        T* found = w->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    // A real mouse click, so the button's clicked signal runs as it would for a user.
    void click(const char* name) const { QTest::mouseClick(in<QAbstractButton>(name), Qt::LeftButton); }
    // The window is shown and made active before init, so focus checks such as hasFocus in
    // refusedCriteriaKeepTheList can hold.
    void open(const LedgerSide& side)
    {
        w = std::make_unique<Tledger_qry_frm>(*shell, side);
        w->resize(1100, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->init();
    }
    // Column 0 of each loaded record in list order, so comparing lists checks order as well as
    // membership.
    QStringList listed() const
    {
        QStringList out;
        for (int row = 0; row < w->list().recordCount(); ++row)
            out << w->list().valueAt(row, 0).toString();
        return out;
    }
    // Sets the text directly, without key events, so no edit-time handlers take part.
    void setText(const char* box, const QString& text) const { in<QLineEdit>(box)->setText(text); }

private slots:
    // Book: ZC1 today 30, ZC2 and ZC3 yesterday 80 and 8, ZC4 today on ZH_002, ZC5 in September
    // and ZC6 in March, all others on ZH_001. ZC2 alone has member CY2 and way CWFS_02, and ZC3
    // alone is under ZC_02.
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        const QString out = QStringLiteral("payout");
        book.entry(out, "ZC1", kToday, "ZC_0101", 30, "ZH_001", {}, "CY1");
        book.entry(out, "ZC2", kToday.addDays(-1), "ZC_0102", 80, "ZH_001", {}, "CY2", "CWFS_02");
        book.entry(out, "ZC3", kToday.addDays(-1), "ZC_0201", 8, "ZH_001", QDateTime(kToday.addDays(-1), QTime(9, 0)), "CY1");
        book.entry(out, "ZC4", kToday, "ZC_0101", 7, "ZH_002");
        book.entry(out, "ZC5", QDate(2026, 9, 1), "ZC_0101", 15, "ZH_001");
        book.entry(out, "ZC6", QDate(2026, 3, 1), "ZC_0101", 15, "ZH_001");
        // A quote and a percent sign in the remark let the keyword tests show they are matched
        // literally.
        t->db().exec(QStringLiteral("update t_payout set payout_remark = '妈妈''s100%' where payout_no = 'ZC2'"));
    }

    void cleanup()
    {
        w.reset();
        shell.reset();
        t.reset();
    }

    // ZC4 is on another account and ZC6 is older than six months. That leaves 30+80+8+15 = 133,
    // even though the date edits already show only yesterday to today.
    void opensOnTheUsersRowsOfTheDisplayMonthsWithDefaultCriteria()
    {
        open(LedgerSide::payout());
        QCOMPARE(w->windowTitle(), QStringLiteral("财务支出查询"));
        // Six months by money date, the user's own rows.
        QCOMPARE(listed(), (QStringList{"ZC1", "ZC2", "ZC3", "ZC5"}));
        QCOMPARE(w->statusText(0), QStringLiteral("查询共返回：4条记录,总金额为：133.00"));
        QVERIFY(!w->findChild<QLabel*>(QStringLiteral("status_panel1"))->isVisible());
        QCOMPARE(in<QDateEdit>("begin_dtp")->date(), kToday.addDays(-1));
        QCOMPARE(in<QDateEdit>("end_dtp")->date(), kToday);
        QCOMPARE(in<QLineEdit>("begin_amt_edt")->text(), QStringLiteral("0"));
        QCOMPARE(in<QLineEdit>("end_amt_edt")->text(), QStringLiteral("0"));
        QCOMPARE(in<QLineEdit>("item_full_name_edt")->text(), QStringLiteral("支出"));
        QCOMPARE(w->itemCd(), QStringLiteral("ZC"));
        QCOMPARE(in<QComboBox>("obj_cmb")->currentText(), QStringLiteral("全部"));
        QCOMPARE(in<QComboBox>("finance_way_cmb")->currentText(), QStringLiteral("全部"));
        QVERIFY(shell->itemSelTargets().find(QStringLiteral("payout_qry_frm")));
        // Opening the window records no pick hits.
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_item_hit")).toInt(), 0);
    }

    void aDefaultSearchListsYesterdayAndToday()
    {
        open(LedgerSide::payout());
        click("go_btn");
        // The date edits now bound the search, so ZC5 drops out and 133-15 leaves 118.
        QCOMPARE(listed(), (QStringList{"ZC1", "ZC2", "ZC3"}));
        QCOMPARE(w->statusText(0), QStringLiteral("查询共返回：3条记录,总金额为：118.00"));
        QVERIFY(t->prompter.messages.isEmpty());
    }

    void aLargeSearchShowsItsCountOrAnEstimateUntilItIsCounted()
    {
        // Adds 1500 rows of 1 on today's date, giving 1503 rows and a total of 118+1500 = 1618.
        t->db().exec(QStringLiteral(
                         "insert into t_payout (payout_no, payout_date, payout_account_cd, payout_item_cd, payout_amt,"
                         " payout_obj_cd, create_date) with recursive k(i) as (select 1 union all select i + 1 from k"
                         " where i < 1500) select 'ZB' || i, :p1, 'ZH_001', 'ZC_0101', 1, 'CY1', :p1 || ' 08:00:00' from k"),
                     {{"p1", kToday}});
        open(LedgerSide::payout());
        // A count the index gives at once is shown with the first rows.
        click("go_btn");
        QCOMPARE(w->statusText(0), QStringLiteral("查询共返回：1503条记录,总金额为：1618.00"));
        QCOMPARE(w->list().recordCount(), 1503);

        // A count that takes longer follows the first rows.
        Query::Windowing later = w->list().windowing();
        // With no time allowed for the quick count, the first rows come back with an estimate and
        // an ellipsis for the total, and fewer rows are loaded.
        later.quickCountMs = 0;
        w->list().setWindowing(later);
        click("go_btn");
        QVERIFY(w->statusText(0).startsWith(QStringLiteral("查询共返回：约")));
        QVERIFY(w->statusText(0).endsWith(QStringLiteral("条记录,总金额为：…")));
        QVERIFY(w->list().recordCount() < 1503);
        // QTRY_COMPARE polls until the background count replaces the estimate.
        QTRY_COMPARE(w->statusText(0), QStringLiteral("查询共返回：1503条记录,总金额为：1618.00"));
        QCOMPARE(w->list().recordCount(), 1503);
        // Every row once, through the sought windows.
        const QStringList rows = listed();
        // 1503 distinct numbers means no row was loaded twice across the windows.
        QCOMPARE(QSet<QString>(rows.cbegin(), rows.cend()).size(), 1503);
        QVERIFY(t->prompter.messages.isEmpty());
    }

    void refusedCriteriaKeepTheList()
    {
        open(LedgerSide::payout());
        setText("begin_amt_edt", QStringLiteral("50"));
        setText("end_amt_edt", QStringLiteral("49.99"));
        click("go_btn");
        // The reversed amounts are refused with one message, focus goes to the minimum and the
        // list keeps the 4 opening rows.
        QCOMPARE(t->prompter.texts(), QStringList{"起始金额不能大于结束金额，请指定正确的金额段！"});
        QVERIFY(in<QLineEdit>("begin_amt_edt")->hasFocus());
        QCOMPARE(w->list().recordCount(), 4);

        t->prompter.clear();
        setText("begin_amt_edt", QStringLiteral("0"));
        setText("end_amt_edt", QStringLiteral("50"));
        click("go_btn");
        QVERIFY(t->prompter.messages.isEmpty());
        // Between 0 and 50 only ZC1 (30) and ZC3 (8) qualify; ZC2 at 80 is above the limit.
        QCOMPARE(listed(), (QStringList{"ZC1", "ZC3"}));
    }

    // A maximum of 0, or below one fen, sets no upper limit.
    void aMaximumOfZeroMeansNoLimit()
    {
        open(LedgerSide::payout());
        // Both boxes are set again on each pass, so the second maximum is tested on its own; both
        // passes keep only ZC2, the one row of at least 50.
        for (const char* maximum : {"0", "0.001"}) {
            setText("begin_amt_edt", QStringLiteral("50"));
            setText("end_amt_edt", QLatin1String(maximum));
            click("go_btn");
            QVERIFY2(t->prompter.messages.isEmpty(), maximum);
            QCOMPARE(listed(), QStringList{"ZC2"});
        }
    }

    // Figures of the analyses and warnings name a member by key; two
    // members may share a name. A rule on a budget counts every account.
    void aDrillDownListsTheRowsOfTheMemberItNames()
    {
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY3"), QStringLiteral("爸爸"), 0); // another 爸爸, no longer picked
        book.entry(QStringLiteral("payout"), "ZC7", kToday, "ZC_0101", 9, "ZH_001", {}, "CY3");
        book.entry(QStringLiteral("payout"), "ZC8", kToday, "ZC_0101", 6, "ZH_002", {}, "CY3");
        open(LedgerSide::payout());
        // CY3 shares the name of CY1, yet only its own ZH_001 row ZC7 is listed, so the member
        // filter goes by key.
        w->showSearch(kToday.addDays(-1), kToday, QStringLiteral("ZC_01"), QStringLiteral("CY3"));
        QCOMPARE(listed(), QStringList{"ZC7"});
        QCOMPARE(in<QComboBox>("obj_cmb")->currentText(), QStringLiteral("爸爸"));
        QCOMPARE(in<QLineEdit>("item_full_name_edt")->text(), QStringLiteral("食品酒水"));
        // With the last argument true, ZC8 on ZH_002 is counted too: 9+6 = 15.
        w->showSearch(kToday.addDays(-1), kToday, QStringLiteral("ZC_01"), QStringLiteral("CY3"), true);
        QCOMPARE(listed(), (QStringList{"ZC8", "ZC7"}));
        QCOMPARE(w->statusText(0), QStringLiteral("查询共返回：2条记录,总金额为：15.00"));
        // ZC3 also belongs to CY1 but lies under ZC_02, so only ZC1 matches ZC_01.
        w->showSearch(kToday.addDays(-1), kToday, QStringLiteral("ZC_01"), QStringLiteral("CY1"));
        QCOMPARE(listed(), QStringList{"ZC1"});
        // "查询" itself is the user's own rows, with the member still by key.
        click("go_btn");
        // The combo shows a name that CY1 and CY3 share, yet only ZC1 is listed again, so the
        // search still holds CY1's key.
        QCOMPARE(listed(), QStringList{"ZC1"});
    }

    void anItemFindsItsDescendantsAndClearingFindsEveryItem()
    {
        open(LedgerSide::payout());
        // ZC_01 with 妈妈 (CY2) and 10 to 1000 leaves only ZC2 at 80.
        w->setSelectedItem(QStringLiteral("ZC_01"), QStringLiteral("食品酒水"));
        in<QComboBox>("obj_cmb")->setCurrentText(QStringLiteral("妈妈"));
        setText("begin_amt_edt", QStringLiteral("10"));
        setText("end_amt_edt", QStringLiteral("1000"));
        click("go_btn");
        QCOMPARE(listed(), QStringList{"ZC2"});
        // Item, member and form of payment are recorded under "6", once per statement.
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_item_hit where module_cd = '6'")).toInt(), 4);

        click("clear_btn");
        QCOMPARE(in<QLineEdit>("item_full_name_edt")->text(), QString());
        QCOMPARE(in<QLineEdit>("begin_amt_edt")->text(), QStringLiteral("0"));
        QCOMPARE(in<QLineEdit>("end_amt_edt")->text(), QStringLiteral("0"));
        QCOMPARE(in<QComboBox>("obj_cmb")->currentText(), QStringLiteral("全部"));
        click("go_btn");
        // With the item cleared, every item of yesterday and today is listed.
        QCOMPARE(listed(), (QStringList{"ZC1", "ZC2", "ZC3"}));

        // "重置" brings back the last search's criteria.
        setText("begin_amt_edt", QStringLiteral("10"));
        setText("end_amt_edt", QStringLiteral("1000"));
        click("go_btn");
        // The amount limits remove ZC3 at 8.
        QCOMPARE(listed(), (QStringList{"ZC1", "ZC2"}));
        setText("begin_amt_edt", QStringLiteral("99"));
        in<QLineEdit>("remark_edt")->setText(QStringLiteral("某"));
        // The edits made after the last search, to the amount and the remark, are both undone.
        click("reset_btn");
        QCOMPARE(in<QLineEdit>("begin_amt_edt")->text(), QStringLiteral("10"));
        QCOMPARE(in<QLineEdit>("remark_edt")->text(), QString());
    }

    void theKeywordIsFoundLiterallyAndOtherAccountsNever()
    {
        open(LedgerSide::payout());
        // Blanks are taken out of the keyword.
        in<QLineEdit>("remark_edt")->setText(QStringLiteral(" 's 100% "));
        click("go_btn");
        QCOMPARE(listed(), QStringList{"ZC2"});

        in<QLineEdit>("remark_edt")->clear();
        in<QDateEdit>("begin_dtp")->setDate(QDate(2020, 1, 1));
        // From 2020 the own-account rows are ZC1, ZC2, ZC3, ZC5 and ZC6, five in all; ZC4 of
        // ZH_002 is never among them.
        click("go_btn");
        QVERIFY(!listed().contains(QStringLiteral("ZC4")));
        QCOMPARE(listed().size(), 5);
    }

    void editAndDeleteReloadTheSearch()
    {
        open(LedgerSide::payout());
        click("go_btn");
        // Row 1 of the default search is ZC2, since ZC1 of today comes first.
        w->list().setRecNo(1); // ZC2
        t->prompter.answers = {true};
        // The handler is registered before the click that opens the modal editor; it sets 100 and
        // confirms.
        whenModal<Tledger_entry_frm>([&](Tledger_entry_frm* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("payout_edit_frm"));
            dialog->findChild<MoneyEdit*>(QStringLiteral("amt_edt"))->setText(QStringLiteral("100"));
            dialog->findChild<QPushButton*>(QStringLiteral("ok_btn"))->click();
        });
        click("edit_btn");
        // The reloaded totals show the edit: 30+100+8 = 138.
        QCOMPARE(w->statusText(0), QStringLiteral("查询共返回：3条记录,总金额为：138.00"));

        t->prompter.clear();
        QItemSelectionModel* selection = w->grid()->selectionModel();
        selection->clearSelection();
        // Rows 0 and 2 are ZC1 and ZC3, leaving ZC2 with its edited 100.
        for (int row : {0, 2})
            selection->select(w->model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        click("delete_btn");
        QCOMPARE(t->prompter.texts(), (QStringList{"你确认要永久删除这条帐务记录吗？", "删除成功"}));
        QCOMPARE(listed(), QStringList{"ZC2"});
        QCOMPARE(w->statusText(0), QStringLiteral("查询共返回：1条记录,总金额为：100.00"));
    }

    void theIncomeWindowSearchesIncome()
    {
        test::BookFixture book{t->db()};
        book.entry(QStringLiteral("income"), "SR1", kToday, "SR_0101", 5000, "ZH_001", {}, "CY2");
        book.entry(QStringLiteral("income"), "SR2", kToday, "SR_0201", 20, "ZH_001", {}, "CY1");
        open(LedgerSide::income());
        QCOMPARE(w->windowTitle(), QStringLiteral("财务收入查询"));
        QCOMPARE(in<QLineEdit>("item_full_name_edt")->text(), QStringLiteral("收入"));
        // 妈妈 is CY2, so only SR1 matches, and 5000 is its own total.
        in<QComboBox>("obj_cmb")->setCurrentText(QStringLiteral("妈妈"));
        click("go_btn");
        QCOMPARE(listed(), QStringList{"SR1"});
        QCOMPARE(w->statusText(0), QStringLiteral("查询共返回：1条记录,总金额为：5000.00"));
        // The member once per search; the root item not at all.
        QCOMPARE(t->db().scalar(QStringLiteral("select group_concat(item_cd) from t_item_hit where module_cd = '5'")).toString(),
                 QStringLiteral("CY2"));
        // Refusing the confirmation shows no success message after it.
        t->prompter.answers = {false};
        click("delete_btn");
        QCOMPARE(t->prompter.texts(), QStringList{"你确认要永久删除选择的帐务记录吗？"});
    }
};

// Gives the test its main function; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(LedgerQueryWindowTest)
#include "ledger_query_window_test.moc"
