/*
 * Qt tests drive the warning windows against a small book that is rebuilt before each test. The
 * book holds one monthly payout rule of 100, a payout of 114 in December, and incomes of 8000 in
 * November and 8800 in December. The results window is checked for its rows, texts, colour and
 * sorting, and for the query it opens for a row. The registry is checked for how the command
 * creates that window. The ledger entry dialog is checked to show the warning before saving a
 * payout and never for an income. FakeShell holds the child windows that the results window looks
 * up by action id.
 */
#include "data/app_context.h"
#include "ledger/ledger_entry_unt.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "ui/ledger_search_target.h"
#include "ui/money_edit.h"
#include "ui/report_list.h"
#include "ui/window_registry.h"
#include "warnings/insert_warn_unt.h"
#include "warnings/registrations.h"
#include "warnings/warn_records.h"
#include "warnings/warn_result_unt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velkin;
using velkin::test::child;
using velkin::test::whenModal;

namespace {

// The query window as the results window sees it.
struct SearchRecorder : QWidget, LedgerSearchTarget {
    // Records each request as begin|end|item|member with ISO dates. The every-account suffix is
    // added only when that flag is set, so a test compares one string per call.
    void showSearch(const QDate& b, const QDate& e, const QString& item, const QString& member,
                    bool everyAccount) override
    {
        asked << QStringLiteral("%1|%2|%3|%4%5")
                     .arg(b.toString(Qt::ISODate), e.toString(Qt::ISODate), item, member,
                          everyAccount ? QStringLiteral("|every account") : QString());
    }
    // Holds one entry per showSearch call, in call order. An empty list means the window was never
    // asked.
    QStringList asked;
};

} // namespace

// A monthly rule of 100 on 早餐 for 爸爸, passed; wages above last month's.
class WarnWindowsTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init and dropped in cleanup, so every test starts from the same database.
    std::unique_ptr<test::TestContext> t;
    // Built on t's context, so it must not outlive t.
    std::unique_ptr<test::FakeShell> shell;

    // Reads one column of every top-level row in display order, so a sort shows up as a reordered
    // list.
    static QStringList texts(ReportList* list, int column)
    {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            out << list->topLevelItem(r)->text(column);
        return out;
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        // The items form a tree: ZC_9001 sits under ZC_90, which sits under ZC, and SR_90 sits
        // under SR. Every entry below is posted to CY1, so the rule's member matches.
        test::BookFixture book{t->db()};
        book.item(QStringLiteral("ZC_90"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
        book.item(QStringLiteral("SR_90"), QStringLiteral("工资"), QStringLiteral("SR"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        WarnRule r;
        r.name = QStringLiteral("早餐预警");
        r.itemCd = QStringLiteral("ZC_9001");
        r.memberCd = QStringLiteral("CY1");
        r.cycleCd = QStringLiteral("ZQ_03");
        r.amount = 100;
        r.begin = QDate(2026, 1, 1);
        r.end = QDate(2999, 12, 31);
        // The rule runs from the start of 2026 to an end far ahead, so the December entries fall
        // inside it.
        QVERIFY(setWarn(t->ctx(), WriteMode::Insert, r));
        // 114 against the limit of 100 is the 14% over that the results row and its tooltip
        // report.
        book.entry(QStringLiteral("payout"), "ZC1", QDate(2026, 12, 2), "ZC_9001", 114, "ZH_001", {}, "CY1");
        book.entry(QStringLiteral("income"), "SR1", QDate(2026, 11, 5), "SR_90", 8000, "ZH_001", {}, "CY1");
        // 8800 this month against 8000 last month is 10% up, which becomes the system row on
        // SR_90.
        book.entry(QStringLiteral("income"), "SR2", QDate(2026, 12, 5), "SR_90", 8800, "ZH_001", {}, "CY1");
        // New entries are numbered after these.
        t->db().exec(QStringLiteral("insert or replace into t_sys_seq (seq_type, curr_value) values ('ZC', 10), ('SR', 10)"));
        shell = std::make_unique<test::FakeShell>(t->ctx());
    }
    void cleanup()
    {
        // Released in the reverse order of construction, because shell was made from t's context.
        shell.reset();
        t.reset();
    }

    void theResultsListEveryWarningOnceAndLeadToTheirRows()
    {
        Twarn_result_frm w(*shell);
        // Evaluating twice must rebuild the list rather than append to it, and the two-row lists
        // below confirm that.
        w.evaluate();
        w.evaluate(); // never accumulates
        ReportList* list = w.list();
        QCOMPARE(texts(list, 0), (QStringList{"早餐预警", "系统预警_工资"}));
        // The income row's threshold is last month's 8000, not a configured amount.
        QCOMPARE(texts(list, 3), (QStringList{"￥100.00", "￥8000.00"}));
        QCOMPARE(texts(list, 4), (QStringList{"14%", "10%"}));
        QCOMPARE(texts(list, 5), (QStringList{"用户自定义预警", "系统自动预警"}));
        QCOMPARE(list->topLevelItem(0)->background(0).color(), QColor(135, 206, 250));
        QCOMPARE(list->topLevelItem(0)->toolTip(0),
                 QStringLiteral("财务科目早餐的预警阀值为100元，本月该科目已经产生了114元费用，超出了预警阀值的14%"));

        // The income row leads to the income query, on its item, month and member.
        SearchRecorder payoutQuery;
        SearchRecorder incomeQuery;
        // Registering the recorders under the query action ids lets showDetail reach them through
        // the shell.
        shell->children.insert(action::payoutQuery, &payoutQuery);
        shell->children.insert(action::incomeQuery, &incomeQuery);
        list->setCurrentItem(list->topLevelItem(1));
        w.showDetail();
        // The search is bounded by the first and last days of the income's month. It has no
        // every-account suffix, so that flag was false.
        QCOMPARE(incomeQuery.asked, (QStringList{"2026-12-01|2026-12-31|SR_90|CY1"}));
        list->setCurrentItem(list->topLevelItem(0));
        w.showDetail();
        QCOMPARE(payoutQuery.asked, (QStringList{"2026-12-01|2026-12-31|ZC_9001|CY1"}));

        // Title clicks sort, descending first.
        list->sortByTitle(4);
        // The first click on a column sorts descending, which here matches the existing order.
        QCOMPARE(texts(list, 4), (QStringList{"14%", "10%"}));
        list->sortByTitle(4);
        QCOMPARE(texts(list, 4), (QStringList{"10%", "14%"}));
        // After the flip a different entry sits in row 0, yet row 0 still carries this colour.
        QCOMPARE(list->topLevelItem(0)->background(0).color(), QColor(135, 206, 250));
    }

    void theResultsCommandOpensTheWindow()
    {
        WindowRegistry registry;
        registerWarnResultWindows(registry);
        const WindowRegistry::Entry* entry = registry.find(action::warnResult);
        QVERIFY(entry && entry->kind == WindowRegistry::Kind::Child);
        std::unique_ptr<QWidget> window(entry->child.create(*shell));
        // afterOpen runs after create, in that order. results() already holds both warnings even
        // though evaluate is never called in this test.
        entry->child.afterOpen(window.get());
        QCOMPARE(window->windowTitle(), QStringLiteral("家庭财务预警结果"));
        QCOMPARE(static_cast<Twarn_result_frm*>(window.get())->results().size(), 2);
    }

    // The entry is saved whatever the warning says; silencing is kept.
    void anExpenditurePastItsLimitIsPointedOutBeforeItIsSaved()
    {
        Tledger_entry_frm dialog(*shell, LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        dialog.resetForm();
        dialog.show();
        dialog.setSelectedItem(QStringLiteral("ZC_9001"), QStringLiteral("餐饮-->早餐"));
        child<MoneyEdit>(&dialog, "amt_edt")->setText(QStringLiteral("6"));
        child<QComboBox>(&dialog, "user_cmb")->setCurrentText(QStringLiteral("爸爸"));
        QStringList shown;
        // whenModal must be armed before the click that opens the warning. The handler reads the
        // three lines, ticks remind_chk and confirms.
        whenModal<Tinsert_warn_frm>([&](Tinsert_warn_frm* w) {
            for (const char* box : {"consum_amt_edt", "warn_amt_edt", "rate_edt"})
                shown << child<QLineEdit>(w, box)->text();
            child<QCheckBox>(w, "remind_chk")->setChecked(true);
            child<QPushButton>(w, "ok_btn")->click();
        });
        child<QPushButton>(&dialog, "again_btn")->click();
        // 6 on top of the 114 already booked gives 120, which is 20% over 100.
        QCOMPARE(shown, (QStringList{"您该科目已产生￥120.00", "，预警阀值为￥100.00", "已经超出了预警阀值的20%"}));
        // Two payouts: the fixture's one plus this entry.
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_payout")).toInt(), 2);
        // The tick is stored as the month 202612 against the warned item.
        QCOMPARE(t->db().scalar(QStringLiteral("select warn_month from t_sys_insert_warn where item_cd = 'ZC_9001'")).toString(),
                 QStringLiteral("202612"));

        // Silenced: the next entry goes straight in.
        dialog.setSelectedItem(QStringLiteral("ZC_9001"), QStringLiteral("餐饮-->早餐"));
        child<MoneyEdit>(&dialog, "amt_edt")->setText(QStringLiteral("50"));
        child<QComboBox>(&dialog, "user_cmb")->setCurrentText(QStringLiteral("爸爸"));
        // No whenModal handler is armed for this save, and a count of 3 shows the 50 was saved.
        child<QPushButton>(&dialog, "again_btn")->click();
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_payout")).toInt(), 3);
    }

    void incomeEntriesAreNeverChecked()
    {
        Tledger_entry_frm dialog(*shell, LedgerSide::income(), Tledger_entry_frm::Mode::Add);
        dialog.resetForm();
        dialog.show();
        dialog.setSelectedItem(QStringLiteral("SR_90"), QStringLiteral("工资"));
        child<MoneyEdit>(&dialog, "amt_edt")->setText(QStringLiteral("99999"));
        bool warned = false;
        // The handler only records and rejects, so a warning that wrongly appears cannot stall the
        // test.
        whenModal<Tinsert_warn_frm>([&](Tinsert_warn_frm* w) {
            warned = true;
            w->reject();
        });
        child<QPushButton>(&dialog, "again_btn")->click();
        // Lets queued events run, so a warning opened late would still set warned before the
        // check.
        QTest::qWait(50);
        QVERIFY(!warned);
        // Three incomes: the fixture's two plus this 99999.
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_income")).toInt(), 3);
    }
};

QTEST_MAIN(WarnWindowsTest)
#include "warn_windows_test.moc"
