/*
 * Drives the repeat-analysis dialog against a book holding three hand-entered payments of 1500 on
 * the 5th of September, October and November. Each test gets a fresh TestContext and FakeShell in
 * init, and cleanup resets the shell before the context it was built from. The first test checks
 * the row the analysis lists, that closing the dialog turns only ticked rows into JH_01 schedules,
 * and that an entry already covered by a schedule is not offered again. The second runs the
 * registered login command and checks that the dialog is offered only on the first of a month.
 */
#include "data/app_context.h"
#include "schedules/autoer_result_unt.h"
#include "schedules/registrations.h"
#include "schedules/schedule_records.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "ui/report_list.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace velkin;
using velkin::test::child;
using velkin::test::whenModal;

// A monthly rent paid by hand in September, October and November.
class AutoerResultTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;

    // Counts the JH_01 rows in t_sys_autoer, which is where the dialog writes the schedules made
    // from ticked rows.
    int schedules() const
    {
        return t->db().scalar(QStringLiteral("select count(1) from t_sys_autoer where autoer_type_cd = 'JH_01'")).toInt();
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::BookFixture book{t->db()};
        book.item(QStringLiteral("ZC_90"), QStringLiteral("房租"), QStringLiteral("ZC"));
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        // n numbers the entries ZC1, ZC2 and ZC3. With the clock at the 13th, the three dates fall
        // in the last three whole months.
        int n = 0;
        for (const QDate& day : {QDate(2026, 9, 5), QDate(2026, 10, 5), QDate(2026, 11, 5)})
            book.entry(QStringLiteral("payout"), QStringLiteral("ZC%1").arg(++n), day, QStringLiteral("ZC_90"), 1500);
        shell = std::make_unique<test::FakeShell>(t->ctx());
    }
    void cleanup()
    {
        shell.reset();
        t.reset();
    }

    void theAnalysisListsRepeatsAndTickedRowsBecomeSchedulesOnClosing()
    {
        Tautoer_result_frm dialog(*shell);
        // analyse() returns true here because one repeat is found, and false further down once the
        // entry is covered.
        QVERIFY(dialog.analyse());
        ReportList* list = dialog.list();
        QCOMPARE(list->topLevelItemCount(), 1);
        QTreeWidgetItem* row = list->topLevelItem(0);
        const QStringList shown{row->text(0), row->text(1), row->text(2), row->text(3), row->text(4),
                                row->text(5), row->text(6), row->text(7)};
        // The eight columns are item code, item name, payment way, member, cycle unit, period,
        // count and the amount with a currency sign.
        QCOMPARE(shown, (QStringList{"ZC_90", "房租", "现金", "爸爸", "月", "近三个月", "3", "￥1500"}));
        dialog.reject(); // nothing ticked: nothing made
        QCOMPARE(schedules(), 0);

        QVERIFY(dialog.analyse());
        dialog.list()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        // Closing by reject() still saves the ticked row, so the count goes from 0 to 1.
        dialog.reject();
        QCOMPARE(schedules(), 1);
        // A monthly finding is stored as ZQ_03, and its lately date is the day before today
        // (2026-12-13), so its first run is today.
        QCOMPARE(t->db().scalar(QStringLiteral("select cyc_unit || '|' || lately_date from t_sys_autoer where autoer_type_cd = 'JH_01'")).toString(),
                 QStringLiteral("ZQ_03|2026-12-12"));
        // Closing keeps the note from the analysis that ran before it.
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("note_lbl"))->text().contains(QStringLiteral("发现")));
        // A covered entry is not offered again, and the note says nothing was found.
        QVERIFY(!dialog.analyse());
        const QString note = dialog.findChild<QLabel*>(QStringLiteral("note_lbl"))->text();
        // The note must give the nothing-found text and not the partial-items text. QVERIFY2
        // prints the note if the check fails.
        QVERIFY2(note.contains(QStringLiteral("没有")) && !note.contains(QStringLiteral("部分科目")), qPrintable(note));
    }

    // On the first of a month the login run offers last month's repeats.
    void theFirstOfTheMonthOffersTheAnalysisAfterLogin()
    {
        WindowRegistry registry;
        registerScheduleCommands(registry);
        // Both the login command and the dialog's own command must be registered.
        const WindowRegistry::Entry* login = registry.find(action::startupSchedules);
        QVERIFY(login);
        QVERIFY(registry.find(action::autoerResult));

        bool offered = false;
        // whenModal runs the handler when the dialog is shown modally. Rejecting at once keeps the
        // run from blocking.
        whenModal<Tautoer_result_frm>([&](Tautoer_result_frm* d) {
            offered = true;
            d->reject();
        });
        login->run(*shell); // the 13th: not offered
        // The wait lets a queued dialog appear before offered is checked.
        QTest::qWait(30);
        QVERIFY(!offered);

        test::BookFixture book{t->db()};
        // A December payment means each of the three months before 2027-01-01 holds a payment, so
        // the repeat is still found.
        book.entry(QStringLiteral("payout"), QStringLiteral("ZC9"), QDate(2026, 12, 5), QStringLiteral("ZC_90"), 1500);
        // Moving the clock to the first of a month is what makes the login run offer the dialog.
        t->clock.set(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
        whenModal<Tautoer_result_frm>([&](Tautoer_result_frm* d) {
            // This time offered is true only if the single repeat is also listed.
            offered = d->list()->topLevelItemCount() == 1;
            d->reject();
        });
        login->run(*shell);
        QVERIFY(offered);
    }
};

QTEST_MAIN(AutoerResultTest)
#include "autoer_result_test.moc"
