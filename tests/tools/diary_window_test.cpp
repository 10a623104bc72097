/*
 * Qt Test cases for the diary window Tdiary_frm. init() rebuilds a fresh installed TestContext and
 * a FakeShell for each test, and cleanup() tears them down. The helpers find controls by object
 * name, type into the memo one character at a time and list the tree's texts in display order.
 * Questions go to the fake prompter, whose queued answers and recorded texts the tests set and
 * read. The calendar dialog is answered from inside its modal loop by whenModal(). Entries are
 * seeded through setDiary() and checked through readDiary().
 */
#include "data/app_context.h"
#include "data/prompter.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "tools/calendar_unt.h"
#include "tools/calendar_view.h"
#include "tools/diary_records.h"
#include "tools/diary_unt.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace velkin;
using velkin::test::whenModal;

class DiaryWindowTest : public QObject {
    Q_OBJECT

private:
    // Held by unique_ptr so each test gets new objects and cleanup() can set the order in which
    // they are destroyed.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Tdiary_frm> w;

    // Named lookups end the run with qFatal if the window lacks the control.
    QTreeWidget* tree() const { return test::child<QTreeWidget>(w.get(), "TreeView1"); }
    QPlainTextEdit* memo() const { return test::child<QPlainTextEdit>(w.get(), "Memo1"); }
    void trigger(const char* action) { test::childAction(w.get(), action)->trigger(); }
    int rows() { return t->db().scalar(QStringLiteral("select count(*) from t_diary")).toInt(); }
    // QVERIFY inside this helper returns only from the helper, so a failed seed is reported but
    // the calling test goes on.
    void write(const QDate& date, const QString& text) { QVERIFY(setDiary(t->ctx(), WriteMode::Insert, date, text)); }
    // Types text as an input method would hand it over, a character at a time.
    void type(const QString& text)
    {
        // Each character is sent as a key event with text and Qt::Key_unknown, so the window's key
        // handling sees typed input rather than a paste.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, memo(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QStringList treeTexts() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            if (!(*it)->text(0).isEmpty()) // not the stand-in child of a node never expanded
                texts << (*it)->text(0);
        }
        return texts;
    }
    // Picks a date in the calendar dialog the next modal show opens.
    void pickInCalendar(const QDate& date)
    {
        // Queued before the call that opens the dialog. The poll then sets the date and presses OK
        // while the modal loop runs.
        whenModal<Tcalendar_frm>([date](Tcalendar_frm* d) {
            d->calendar()->setDate(date);
            test::child<QPushButton>(d, "ok_btn")->click();
        });
    }

private slots:
    void init()
    {
        // The clock stands at 2026-12-13, a Sunday.
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        w = std::make_unique<Tdiary_frm>(*shell);
        w->show();
    }
    void cleanup()
    {
        // The window was built from the shell and the shell from the context, so they are released
        // in the reverse order.
        w.reset();
        shell.reset();
        t.reset();
    }

    void anEmptyDiaryOffersTodayAndSavingBuildsTheTree()
    {
        // init() fills the tree from the stored entries; with none, the current date is today by
        // the fixed clock.
        w->init();
        QCOMPARE(w->windowTitle(), QStringLiteral("家庭日记本"));
        QCOMPARE(tree()->topLevelItemCount(), 0);
        QCOMPARE(w->currentDate(), QDate(2026, 12, 13));
        // Today has no entry yet, so the action asks before creating one.
        trigger("today_act");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("今天的日记还没有创建，现在马上创建吗？"));
        type(QStringLiteral("晴"));
        QVERIFY(w->isModified());
        QVERIFY(w->save());
        // Saving the new entry builds its year, month and day nodes and selects the day.
        QCOMPARE(treeTexts(), (QStringList{QStringLiteral("2026年"), QStringLiteral("12月"),
                                            QStringLiteral("13日 - 星期天")}));
        QCOMPARE(tree()->currentItem()->text(0), QStringLiteral("13日 - 星期天"));
        // The second save updates the same row: still one row, with the text appended.
        type(QStringLiteral("，有风"));
        QVERIFY(w->save());
        QCOMPARE(rows(), 1);
        QCOMPARE(readDiary(t->ctx(), QDate(2026, 12, 13)).content, QStringLiteral("晴，有风"));
    }

    void daysSortByNumberAndSelectingOneLoadsIt()
    {
        write(QDate(2008, 5, 7), QStringLiteral("五月七日"));
        write(QDate(2008, 12, 1), QStringLiteral("十二月"));
        write(QDate(2008, 9, 30), QStringLiteral("九月"));
        w->init();
        // Locating 2008-12-01 and then 2008-05-07 expands both months, so December's day is listed
        // after May's. Month nodes sort 5, 9, 12 by number, and September shows no day because it
        // was never expanded.
        QVERIFY(w->locateDate(QDate(2008, 12, 1)));
        QVERIFY(w->locateDate(QDate(2008, 5, 7)));
        QCOMPARE(treeTexts(), (QStringList{QStringLiteral("2008年"), QStringLiteral("5月"), QStringLiteral("7日 - 星期三"),
                                            QStringLiteral("9月"), QStringLiteral("12月"), QStringLiteral("1日 - 星期一")}));
        // Locating a date also loads its text into the memo.
        QCOMPARE(memo()->toPlainText(), QStringLiteral("五月七日"));
        QCOMPARE(w->currentDate(), QDate(2008, 5, 7));
        QVERIFY(w->entryExists());
    }

    void anotherAccountsDiaryIsNeverShownOrOverwritten()
    {
        write(QDate(2026, 12, 13), QStringLiteral("甲的日记"));
        // The account is switched before init(), so the tree and memo see only ZH_002's entries.
        t->ctx().state().loginAccountCd = QStringLiteral("ZH_002");
        w->init();
        QCOMPARE(tree()->topLevelItemCount(), 0);
        QCOMPARE(memo()->toPlainText(), QString());
        QVERIFY(!w->entryExists());
        type(QStringLiteral("乙的日记"));
        QVERIFY(w->save());
        // Two rows: each account keeps its own entry for the same day.
        QCOMPARE(rows(), 2);
        t->ctx().state().loginAccountCd = QStringLiteral("ZH_001");
        QCOMPARE(readDiary(t->ctx(), QDate(2026, 12, 13)).content, QStringLiteral("甲的日记"));
    }

    void leavingUnsavedTextAlwaysAsks()
    {
        write(QDate(2008, 5, 7), QStringLiteral("旧的"));
        write(QDate(2008, 5, 8), QStringLiteral("另一篇"));
        w->init();
        QVERIFY(w->locateDate(QDate(2008, 5, 7)));

        // Another date: No throws the change away.
        type(QStringLiteral("改动"));
        // saveAnswers supplies the answer to the next save question; Discard leaves the stored
        // text as it was.
        t->prompter.saveAnswers = {Prompter::SaveChoice::Discard};
        t->prompter.clear();
        QVERIFY(w->locateDate(QDate(2008, 5, 8)));
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("你已经对当前日记作了改动,是否需要保存所作的修改?")});
        QCOMPARE(readDiary(t->ctx(), QDate(2008, 5, 7)).content, QStringLiteral("旧的"));

        // "新建" with an inserted time: Yes saves it before the new date.
        memo()->moveCursor(QTextCursor::End);
        // insertTime(0) appends the date part of the fixed clock, 2026-12-13, at the cursor, as
        // the saved text below shows.
        w->insertTime(0);
        QVERIFY(w->isModified());
        pickInCalendar(QDate(2008, 6, 1));
        t->prompter.clear();
        // newEntry asks about the unsaved change first and then runs the calendar modally, which
        // is why pickInCalendar was queued beforehand.
        w->newEntry();
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("你已经对当前日记作了改动,是否需要保存所作的修改?")});
        QCOMPARE(readDiary(t->ctx(), QDate(2008, 5, 8)).content, QStringLiteral("另一篇2026-12-13"));
        QCOMPARE(w->currentDate(), QDate(2008, 6, 1));
        QCOMPARE(memo()->toPlainText(), QString());

        // Closing asks as well.
        type(QStringLiteral("六月"));
        t->prompter.clear();
        // close() returns true once the change is saved; the closing question is worded
        // differently from the one asked when changing dates.
        QVERIFY(w->close());
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("当前日记已经修改，是否要保存？")});
        QCOMPARE(readDiary(t->ctx(), QDate(2008, 6, 1)).content, QStringLiteral("六月"));
    }

    void choosingADateThatHasAnEntryLoadsIt()
    {
        write(QDate(2008, 5, 7), QStringLiteral("已有"));
        w->init();
        pickInCalendar(QDate(2008, 5, 7));
        w->newEntry();
        // A chosen date that already has an entry is reported and loaded instead of created again,
        // and its node is selected.
        QCOMPARE(t->prompter.lastText(), QStringLiteral("该日记已经存在"));
        QCOMPARE(memo()->toPlainText(), QStringLiteral("已有"));
        QCOMPARE(tree()->currentItem()->text(0), QStringLiteral("7日 - 星期三"));
        // The dialog keeps the day and never shows festivals.
        QCOMPARE(w->calendarDialog()->selectedDate(), QDate(2008, 5, 7));
        QVERIFY(!w->calendarDialog()->calendar()->showFestivals());
    }

    void deletingRemovesTheEntryShownAndItsNodeOnly()
    {
        write(QDate(2008, 5, 7), QStringLiteral("七日"));
        write(QDate(2008, 5, 9), QStringLiteral("九日"));
        w->init();
        QVERIFY(w->locateDate(QDate(2008, 5, 7)));
        // answers holds the yes for the delete confirmation.
        t->prompter.answers = {true};
        trigger("delete_act");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("你确定要删除这篇日记吗？"));
        QVERIFY(!readDiary(t->ctx(), QDate(2008, 5, 7)).exists);
        QVERIFY(readDiary(t->ctx(), QDate(2008, 5, 9)).exists);
        // Only the 7th's node goes; the month still holding the 9th remains.
        QCOMPARE(treeTexts(), (QStringList{QStringLiteral("2008年"), QStringLiteral("5月"), QStringLiteral("9日 - 星期五")}));
        // After deleting, no date is current; the steps below rely on that.
        QVERIFY(!w->currentDate().isValid());
        QCOMPARE(memo()->toPlainText(), QString());

        // Without a date, typing is refused.
        t->prompter.clear();
        // A key press with no date shows a message, is dropped, and leaves the memo read-only and
        // unmodified.
        QTest::keyClick(memo(), Qt::Key_A);
        QCOMPARE(t->prompter.lastText(), QStringLiteral("你当前没有选择任何日期，请先选择一个日期"));
        QCOMPARE(memo()->toPlainText(), QString());
        QVERIFY(!w->isModified());
        QVERIFY(memo()->isReadOnly());
        t->prompter.clear();
        test::childAction(w.get(), "paste_act")->trigger();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("你当前没有选择任何日期，请先选择一个日期"));
        // Inserting a time with no date adds nothing.
        w->insertTime(2);
        QCOMPARE(memo()->toPlainText(), QString());

        // Choosing a date makes it writable again.
        QVERIFY(w->locateDate(QDate(2008, 5, 9)));
        QVERIFY(!memo()->isReadOnly());
    }

    // Cancel (also Esc or the close box of the question) keeps the text
    // and the date it belongs to.
    void cancellingTheSaveQuestionKeepsTheTextAndStays()
    {
        write(QDate(2008, 5, 7), QStringLiteral("旧的"));
        write(QDate(2008, 5, 8), QStringLiteral("另一篇"));
        w->init();
        QVERIFY(w->locateDate(QDate(2008, 5, 7)));
        memo()->moveCursor(QTextCursor::End);
        type(QStringLiteral("改动"));

        t->prompter.saveAnswers = {Prompter::SaveChoice::Cancel};
        t->prompter.clear();
        // showDate asks before moving. On Cancel it stays on the 7th with the change unsaved and
        // the tree selection unchanged.
        w->showDate(QDate(2008, 5, 8));
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("你已经对当前日记作了改动,是否需要保存所作的修改?")});
        QCOMPARE(w->currentDate(), QDate(2008, 5, 7));
        QCOMPARE(memo()->toPlainText(), QStringLiteral("旧的改动"));
        QVERIFY(w->isModified());
        QCOMPARE(tree()->currentItem()->text(0), QStringLiteral("7日 - 星期三"));
        QCOMPARE(readDiary(t->ctx(), QDate(2008, 5, 7)).content, QStringLiteral("旧的"));

        t->prompter.saveAnswers = {Prompter::SaveChoice::Cancel};
        t->prompter.clear();
        // Cancel on close keeps the window open, so close() returns false.
        QVERIFY(!w->close());
        QCOMPARE(t->prompter.texts(), QStringList{QStringLiteral("当前日记已经修改，是否要保存？")});
        QVERIFY(w->isVisible());
        QCOMPARE(memo()->toPlainText(), QStringLiteral("旧的改动"));
    }

    // When the session ends (logout, a termination signal) nobody may be
    // there to answer: the text is saved without a question.
    void endingTheSessionSavesWithoutAsking()
    {
        write(QDate(2008, 5, 7), QStringLiteral("旧的"));
        w->init();
        QVERIFY(w->locateDate(QDate(2008, 5, 7)));
        memo()->moveCursor(QTextCursor::End);
        type(QStringLiteral("改动"));
        t->prompter.clear();
        // The flag is set only around this close(), so later questions are asked again; the
        // prompter records none here.
        t->ctx().state().savingWithoutAsking = true;
        QVERIFY(w->close());
        t->ctx().state().savingWithoutAsking = false;
        QCOMPARE(t->prompter.texts(), QStringList());
        QCOMPARE(readDiary(t->ctx(), QDate(2008, 5, 7)).content, QStringLiteral("旧的改动"));
    }

    void theEditorFollowsTheDiarySettings()
    {
        w->init();
        // With font.size missing from the settings, the memo falls back to 9 points.
        QCOMPARE(memo()->font().pointSize(), 9); // font.size missing
        t->settings().setIniValue(QStringLiteral("diary"), QStringLiteral("font.size"), QStringLiteral("14"));
        t->settings().setIniValue(QStringLiteral("diary"), QStringLiteral("font.Style.Bold"), QStringLiteral("true"));
        t->settings().setIniValue(QStringLiteral("diary"), QStringLiteral("font.color"), QStringLiteral("clBlue"));
        // A second window, built after the settings change, is used to see the new values.
        Tdiary_frm again(*shell);
        again.init();
        auto* memo2 = test::child<QPlainTextEdit>(&again, "Memo1");
        QCOMPARE(memo2->font().pointSize(), 14);
        QVERIFY(memo2->font().bold());
        QCOMPARE(memo2->palette().color(QPalette::Text), QColor(Qt::blue));
        // Italic flips from its current setting and writes the result back; the first trigger
        // writes false and the second turns italic on.
        test::childAction(&again, "italic_act")->trigger();
        QCOMPARE(t->settings().GetIniValue(QStringLiteral("diary"), QStringLiteral("font.Style.Italic")),
                 QStringLiteral("false")); // missing is not "false": it flips to "false"
        test::childAction(&again, "italic_act")->trigger();
        QVERIFY(memo2->font().italic());
        // The fonts offered can write Chinese.
        auto* fonts = test::child<QComboBox>(&again, "cmb_fontName");
        // The font box lists exactly the families the font database reports for Simplified
        // Chinese.
        QCOMPARE(fonts->count(), QFontDatabase::families(QFontDatabase::SimplifiedChinese).size());
    }
};

QTEST_MAIN(DiaryWindowTest)
#include "diary_window_test.moc"
