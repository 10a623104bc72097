/*
 * Drives the recycle bin window through Qt Test against a test context that holds a database, a
 * settable clock, a prompter that records messages and scripted answers, and a settings store.
 * `init` builds a fresh context, a fake shell over it and the window for each test, and `cleanup`
 * destroys them in reverse order. Each test first deletes records through the ordinary write paths
 * so they land in the trash tables, then calls `w->init()` so the window reloads, and then acts on
 * the window and checks its list, the prompter and the database.
 */
#include "data/recycle_bin.h"
#include "ledger/ledger_records.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/test_context.h"
#include "tools/diary_records.h"
#include "tools/recycle_bin_unt.h"
#include "ui/query_grid.h"

#include <QTest>

using namespace velkin;

class RecycleBinWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Trecycle_bin_frm> w;

    // The entry is inserted and then deleted so it reaches the trash. The result is the entry's
    // `no`, or an empty string if either write fails.
    QString deletedEntry(double amount)
    {
        LedgerEntry e;
        e.date = QDate(2026, 12, 1);
        e.itemCd = QStringLiteral("ZC_FOOD");
        e.amount = amount;
        e.remark = QStringLiteral("午饭");
        if (!setPayout(t->ctx(), WriteMode::Insert, e) || !setPayout(t->ctx(), WriteMode::Delete, e))
            return {};
        return e.no;
    }
    // The column is looked up by field name, so the checks do not depend on the grid's column
    // order.
    QVariant shown(int row, const char* field, int role = Qt::DisplayRole) const
    {
        const int column = w->model().columnOfField(QLatin1String(field));
        return w->model().data(w->model().index(row, column), role);
    }
    int count(const char* table)
    {
        return t->db().scalar(QStringLiteral("select count(1) from %1").arg(QLatin1String(table))).toInt();
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::BookFixture{t->db()}.item(QStringLiteral("ZC_FOOD"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        shell = std::make_unique<test::FakeShell>(t->ctx());
        w = std::make_unique<Trecycle_bin_frm>(*shell);
        w->resize(1100, 500);
        w->show();
    }
    void cleanup()
    {
        // The window is reset before the shell and the shell before the context, because each was
        // built from the next.
        w.reset();
        shell.reset();
        t.reset();
    }

    void theListShowsWhatWasDeletedNewestFirst()
    {
        deletedEntry(12.5);
        // Moving the clock a minute ahead makes the diary deletion the newest, so it must be
        // listed in row 0.
        t->clock.set(t->clock.now().addSecs(60));
        QVERIFY(setDiary(t->ctx(), WriteMode::Insert, QDate(2026, 12, 2), QStringLiteral("下雪了")));
        QVERIFY(setDiary(t->ctx(), WriteMode::Delete, QDate(2026, 12, 2), QString()));
        w->init();
        QCOMPARE(w->list().recordCount(), 2);
        QCOMPARE(shown(0, "book").toString(), QStringLiteral("日记"));
        QCOMPARE(shown(0, "remark").toString(), QStringLiteral("下雪了"));
        QCOMPARE(shown(1, "item").toString(), QStringLiteral("餐饮"));
        QCOMPARE(shown(1, "amt").toString(), QStringLiteral("12.50"));
        QVERIFY(shown(1, "amt", Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        QCOMPARE(shown(1, "how").toString(), QStringLiteral("删除"));
        // `QTRY_COMPARE` keeps polling for a while, which covers a status bar that is updated
        // after `init` returns.
        QTRY_COMPARE(w->statusText(0), QStringLiteral("回收站中共有2条记录"));
    }

    void theChosenRecordsAreRestored()
    {
        deletedEntry(1);
        deletedEntry(2);
        deletedEntry(3);
        w->init();
        // Rows 0 and 2 are selected out of three. Afterwards one record stays in the bin and
        // `t_payout` holds amounts 1 and 3 again.
        w->grid()->selectRow(0);
        w->grid()->selectionModel()->select(w->model().index(2, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w->restoreChosen();
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("还原成功")});
        QCOMPARE(w->list().recordCount(), 1);
        QCOMPARE(t->db().scalar(QStringLiteral("select group_concat(payout_amt) from"
                                               " (select payout_amt from t_payout order by 1)")).toString(),
                 QStringLiteral("1.0,3.0"));
    }

    // Emptying asks first; "清空过期" keeps what was deleted within the
    // set days.
    void emptyingAsksAndKeepsTheRecentRecords()
    {
        t->settings().setIniValue(QStringLiteral("trash"), QStringLiteral("keepDays"), QStringLiteral("10"));
        const QDateTime start = t->clock.now();
        deletedEntry(1);
        // With `keepDays` at 10, the first deletion is now 20 days old and expired, while the
        // second is new.
        t->clock.set(start.addDays(20));
        deletedEntry(2);
        w->init();
        // The scripted "no" leaves both records in `t_trash`. The second call goes ahead and
        // removes only the older one.
        t->prompter.answers = {false};
        w->emptyExpired();
        QCOMPARE(t->prompter.texts(),
                 QStringList{QStringLiteral("你确认要彻底删除10天以前删除的记录吗？删除后不能还原。")});
        QCOMPARE(count("t_trash"), 2);
        t->prompter.clear();
        w->emptyExpired();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("已彻底删除1条记录"));
        QCOMPARE(w->list().recordCount(), 1);
        QCOMPARE(shown(0, "amt").toString(), QStringLiteral("2.00"));
        // Emptying everything clears both the trash index and the trashed payout rows.
        w->emptyAll();
        QCOMPARE(count("t_trash") + count("t_trash_payout"), 0);
        QCOMPARE(w->list().recordCount(), 0);
        t->prompter.clear();
        // With nothing left in the list, restoring shows a message instead of doing anything.
        w->restoreChosen();
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("没有要还原的记录！")});
    }
};

QTEST_MAIN(RecycleBinWindowTest)
#include "recycle_bin_window_test.moc"
