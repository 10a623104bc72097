/*
 * Drives the toolbox window the way a user would: it registers the tool commands, switches pages,
 * clicks buttons, types into named boxes and reads back displays, prompts and settings. Each test
 * gets a new test context, a fake shell built on that context, and a shown window built on the
 * shell, so every test starts from a new settings file and an empty prompter. Pages are looked up
 * by the entry caption used as the page's object name, and widgets inside them by object name, so
 * renaming either breaks these lookups. Messages shown to the user are checked by reading the test
 * context's prompter.
 */
#include "data/app_context.h"
#include "data/ini_file.h"
#include "data/money.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/test_context.h"
#include "tools/calendar_page.h"
#include "tools/calendar_view.h"
#include "tools/lunar_calendar.h"
#include "tools/registrations.h"
#include "tools/tools_unt.h"
#include "ui/command_ids.h"
#include "ui/jianpan_unt.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace velkin;

class ToolsWindowTest : public QObject {
    Q_OBJECT

private:
    // Owns the test context; it is created first and destroyed last because the shell and the
    // window are built on it.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    // The window under test; it is reset before the shell in cleanup because it was constructed
    // from the shell.
    std::unique_ptr<Ttools_frm> w;

    // Finds a page by the entry caption it is named after. A missing page stops the whole run with
    // qFatal rather than failing one check, since no later lookup on that page could work.
    QWidget* page(const char* entry) const
    {
        QWidget* found = w->findChild<QWidget*>(QString::fromUtf8(entry));
        if (!found)
            qFatal("no page %s", entry);
        return found;
    }
    // Finds a widget of type T by object name inside one page only, so different pages may reuse a
    // name such as amount1_edt or diagnose_btn.
    template <class T>
    T* on(const char* entry, const char* name) const
    {
        return test::child<T>(page(entry), name);
    }
    // Reads one key from the [calendar] section of the context's settings; once that section is
    // removed, it returns kMissingValue.
    QString calendarSetting(const char* key) const
    {
        return t->settings().GetIniValue(QStringLiteral("calendar"), QLatin1String(key));
    }
    // Clicks calculator buttons in the given order by object name; the names pass through
    // toLatin1, so they must be plain ASCII.
    void press(const QStringList& keys)
    {
        for (const QString& key : keys)
            on<QPushButton>("数学计算器", key.toLatin1().constData())->click();
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        w = std::make_unique<Ttools_frm>(*shell);
        w->show();
    }
    // Tears down in the reverse order of creation, so the window goes before the shell and context
    // it refers to.
    void cleanup()
    {
        w.reset();
        shell.reset();
        t.reset();
    }

    // Every tool command must be registered as a child window. toolsGroup2 shares the tools window
    // key, so both commands open the same window, and their afterOpen hooks only choose which page
    // that window shows.
    void theCommandsOpenTheOneToolboxWindow()
    {
        WindowRegistry registry;
        registerToolWindows(registry);
        for (const QString& id : {action::diary, action::tools, action::toolsGroup1, action::toolsGroup2})
            QVERIFY(registry.find(id) && registry.find(id)->kind == WindowRegistry::Kind::Child);
        QCOMPARE(registry.find(action::toolsGroup2)->child.windowKey, action::tools);
        // afterOpen is applied to the window already built by init and must bring the instructions
        // page forward; the toolsGroup1 hook brings the calendar page back.
        registry.find(action::toolsGroup2)->child.afterOpen(w.get());
        QCOMPARE(w->currentPageCaption(), QStringLiteral("说明"));
        registry.find(action::toolsGroup1)->child.afterOpen(w.get());
        QCOMPARE(w->currentPageCaption(), QStringLiteral("万年历"));
    }

    void thePageBarShowsOnePageAtATime()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("生活百宝箱"));
        auto* tabs = test::child<QTabWidget>(w.get(), "PageControl1");
        QCOMPARE(w->currentPageCaption(), QStringLiteral("万年历"));
        // An entry name and its page caption can differ: the seventh diagnosis entry opens a page
        // whose caption is the longer title, so selectEntry maps by entry rather than by caption.
        w->selectEntry(QStringLiteral("诊断七：流动比率"));
        QCOMPARE(w->currentPageCaption(), QStringLiteral("诊断指标之七：流动比率"));
        w->selectEntry(QStringLiteral("诊断六：偿付比例"));
        QCOMPARE(w->currentPageCaption(), QStringLiteral("诊断六：偿付比例"));
        // Switching pages hides the other tabs instead of removing them: all 13 tabs remain, but
        // only the current one is visible.
        int visible = 0;
        for (int i = 0; i < tabs->count(); ++i)
            visible += tabs->isTabVisible(i) ? 1 : 0;
        QCOMPARE(visible, 1);
        QCOMPARE(tabs->count(), 13);
    }

    void calendarChoicesComeFromAndGoToTheSettings()
    {
        // The installed settings show festivals and lunar dates.
        QVERIFY(w->calendarPage()->calendar()->showFestivals());
        QVERIFY(w->calendarPage()->calendar()->showLunar());
        QVERIFY(!w->calendarPage()->calendar()->chineseEra());

        // Without a [calendar] section every box is ticked and written back.
        QFile file(t->appDir() + QStringLiteral("init1.ini"));
        // Rewrites the settings file with every line of the [calendar] section dropped, header
        // included. A line starting with '[' opens or closes the section, compared after trimming
        // and case-insensitively, so a header written as [Calendar] is dropped too.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList kept;
        bool inCalendar = false;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('[')))
                inCalendar = line.trimmed().compare(QStringLiteral("[calendar]"), Qt::CaseInsensitive) == 0;
            if (!inCalendar)
                kept << line;
        }
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kept.join(QLatin1Char('\n')).toUtf8());
        file.close();
        // Confirms the settings no longer hold the ftv key before a new window reads them.
        QCOMPARE(calendarSetting("ftv"), kMissingValue);

        // A window built on the stripped file falls back to '1' for ftv, lunar and gz, and writes
        // all three to the settings at once. With those values, festivals and lunar days are
        // hidden and the Chinese era is on.
        Ttools_frm fresh(*shell);
        fresh.show();
        auto* calendar = fresh.calendarPage()->calendar();
        QVERIFY(!calendar->showFestivals());
        QVERIFY(!calendar->showLunar());
        QVERIFY(calendar->chineseEra());
        QCOMPARE(calendarSetting("ftv"), QStringLiteral("1"));
        QCOMPARE(calendarSetting("lunar"), QStringLiteral("1"));
        QCOMPARE(calendarSetting("gz"), QStringLiteral("1"));

        // Clicking lunar_chk unticks it: lunar days appear and '0' is stored immediately, with no
        // separate save step.
        test::child<QCheckBox>(&fresh, "lunar_chk")->click();
        QVERIFY(calendar->showLunar());
        QCOMPARE(calendarSetting("lunar"), QStringLiteral("0"));
        // A third window reads the stored '0' back, so on reload the box is unticked and the
        // calendar shows lunar days.
        Ttools_frm again(*shell);
        again.show();
        QVERIFY(again.calendarPage()->calendar()->showLunar());
        QVERIFY(!test::child<QCheckBox>(&again, "lunar_chk")->isChecked());
    }

    void quickLocateJumpsToSolarAndLunarDates()
    {
        auto* calendar = w->calendarPage()->calendar();
        // Sets the calendar type (solar or lunar), year, month and day combos by their text, then
        // presses locate.
        auto choose = [this](const char* style, const char* year, const char* month, const char* day) {
            on<QComboBox>("万年历", "style_cmb")->setCurrentText(QString::fromUtf8(style));
            on<QComboBox>("万年历", "year_cmb")->setCurrentText(QLatin1String(year));
            on<QComboBox>("万年历", "month_cmb")->setCurrentText(QLatin1String(month));
            on<QComboBox>("万年历", "day_cmb")->setCurrentText(QLatin1String(day));
            on<QPushButton>("万年历", "locate_btn")->click();
        };
        QCOMPARE(calendar->date(), QDate(2026, 12, 13));
        choose("公历", "2008", "2", "29");
        // A leap day in a leap year is accepted and becomes the shown date.
        QCOMPARE(calendar->date(), QDate(2008, 2, 29));
        t->prompter.clear();
        // The same day in a year that is not a leap year is rejected with exactly one prompt, and
        // the shown date stays where it was.
        choose("公历", "2009", "2", "29");
        QCOMPARE(t->prompter.messages.size(), 1);
        QCOMPARE(calendar->date(), QDate(2008, 2, 29));
        // Lunar input is converted before the jump: the first day of the first lunar month lands
        // on the matching solar day.
        choose("农历", "2009", "1", "1");
        QCOMPARE(calendar->date(), QDate(2009, 1, 26));
        t->prompter.clear();
        choose("农历", "2009", "4", "30"); // the fourth month of 2009 has 29 days
        // An impossible lunar day also prompts once and keeps the previously shown date.
        QCOMPARE(t->prompter.messages.size(), 1);
        QCOMPARE(calendar->date(), QDate(2009, 1, 26));
        // Every year the calendar computes can be reached.
        choose("农历", "1978", "8", "15");
        QCOMPARE(calendar->date(), QDate(1978, 9, 17));
        // The earliest solar year offered in the year combo must still be reachable.
        choose("公历", "1901", "1", "1");
        QCOMPARE(calendar->date(), QDate(1901, 1, 1));
        // The last lunar year is checked against LunarCalendar::toSolar itself, so the year combo
        // and the converter must cover the same range.
        choose("农历", "2099", "1", "1");
        QCOMPARE(calendar->date(), LunarCalendar::toSolar({2099, 1, 1, false}).value());
    }

    void theMonthViewShowsFestivalsTermsAndLunarDays()
    {
        auto* calendar = w->calendarPage()->calendar();
        calendar->setShowFestivals(true);
        calendar->setShowLunar(true);
        calendar->setChineseEra(false);
        calendar->setDate(QDate(2009, 1, 26));
        // Each case gives a day, the text expected under its number, whether that text is a solar
        // term, and the festival name, which is empty when there is none.
        struct Case {
            QDate day;
            const char16_t* lunar;
            bool solarTerm;
            const char16_t* festival;
        };
        // A festival never hides the term or the month's first day.
        const Case shown[] = {
            {QDate(2009, 1, 26), u"正月", false, u"春节"},
            {QDate(2009, 1, 20), u"大寒", true, u""},
            {QDate(2009, 1, 27), u"初二", false, u""},
            {QDate(2009, 6, 23), u"闰五月", false, u"国际奥林匹克日"},
            {QDate(2018, 3, 21), u"春分", true, u"世界儿歌日"},
            {QDate(2009, 10, 31), u"十四", false, u"世界勤俭日"},
        };
        // The lunar text is the term name on a term day, the month name on a month's first day (a
        // leap month included), and the day name otherwise. A festival goes in its own field
        // beside that text.
        for (const Case& c : shown) {
            const CalendarView::CellNote note = calendar->noteFor(c.day);
            QCOMPARE(note.lunar, QString::fromUtf16(c.lunar));
            QCOMPARE(note.solarTerm, c.solarTerm);
            QCOMPARE(note.festival, QString::fromUtf16(c.festival));
        }
        // The two switches are independent: hiding festivals leaves the lunar text, and hiding
        // lunar text leaves the festival.
        calendar->setShowFestivals(false);
        QCOMPARE(calendar->noteFor(QDate(2009, 6, 23)).festival, QString());
        QCOMPARE(calendar->noteFor(QDate(2009, 6, 23)).lunar, QStringLiteral("闰五月"));
        calendar->setShowLunar(false);
        calendar->setShowFestivals(true);
        QCOMPARE(calendar->noteFor(QDate(2018, 3, 21)).lunar, QString());
        QCOMPARE(calendar->noteFor(QDate(2018, 3, 21)).festival, QStringLiteral("世界儿歌日"));
        calendar->setShowLunar(true);
        QCOMPARE(calendar->dayAt(0, 0), QDate(2008, 12, 28)); // the grid starts on a Sunday
        // The caption starts with the shown year and month.
        QVERIFY(calendar->caption().startsWith(QStringLiteral("2009年1月")));
        // With the Chinese era on, a day cell shows its stem-and-branch name instead of 初二, and
        // the caption adds the stem-and-branch name of the year.
        calendar->setChineseEra(true);
        QCOMPARE(calendar->noteFor(QDate(2009, 1, 27)).lunar, QStringLiteral("壬申"));
        QVERIFY(calendar->caption().contains(QStringLiteral("己丑年")));
    }

    // Each operator runs as soon as it is pressed, left to right: 2 + 3 × 4 gives 20, not 14, and
    // reg_edt records that order with brackets as (2+3)*4.
    void theCalculatorKeysAndItsMessages()
    {
        w->selectEntry(QStringLiteral("数学计算器"));
        press({"key2_btn", "plus_btn", "key3_btn", "times_btn", "key4_btn", "equals_btn"});
        QCOMPARE(on<QLineEdit>("数学计算器", "RzEdit1")->text(), QStringLiteral("20"));
        QCOMPARE(on<QLineEdit>("数学计算器", "reg_edt")->text(), QStringLiteral("(2+3)*4"));
        // Dividing by zero gives a prompt instead of a result; 9 ÷ 0.5 then gives 18, which shows
        // the point key builds decimals.
        press({"clear_btn", "key9_btn", "divide_btn", "key0_btn", "equals_btn"});
        QCOMPARE(t->prompter.lastText(), QStringLiteral("不能除零"));
        press({"clear_btn", "key9_btn", "divide_btn", "key0_btn", "point_btn", "key5_btn", "equals_btn"});
        QCOMPARE(on<QLineEdit>("数学计算器", "RzEdit1")->text(), QStringLiteral("18"));
    }

    // Typing works as the keys do: digits, point, operators, Enter,
    // Backspace and Esc; anything else is refused.
    void theCalculatorTakesTheKeyboard()
    {
        w->selectEntry(QStringLiteral("数学计算器"));
        auto* display = on<QLineEdit>("数学计算器", "RzEdit1");
        auto* expression = on<QLineEdit>("数学计算器", "reg_edt");
        // A point typed first reads as 0.5 on the display, and the expression keeps 9/0.5 once
        // Return computes it.
        QTest::keyClicks(display, QStringLiteral("9/.5"));
        QCOMPARE(display->text(), QStringLiteral("0.5"));
        QTest::keyClick(display, Qt::Key_Return);
        QCOMPARE(display->text(), QStringLiteral("18"));
        QCOMPARE(expression->text(), QStringLiteral("9/0.5"));

        // Esc clears both the display and the expression.
        QTest::keyClick(display, Qt::Key_Escape);
        QCOMPARE(display->text(), QString());
        QCOMPARE(expression->text(), QString());
        QTest::keyClicks(display, QStringLiteral("2*34"));
        // Backspace drops the 4 and the letter is refused, so Enter computes 2*3.
        QTest::keyClick(display, Qt::Key_Backspace);
        QTest::keyClicks(display, QStringLiteral("a"));
        QTest::keyClick(display, Qt::Key_Enter);
        QCOMPARE(display->text(), QStringLiteral("6"));
        QCOMPARE(expression->text(), QStringLiteral("2*3"));
        // Negate pressed after a pending operation shows -6, so the 2 × 3 is finished before the
        // sign changes.
        press({"clear_btn", "key2_btn", "times_btn", "key3_btn", "negate_btn"});
        QCOMPARE(display->text(), QStringLiteral("-6"));
    }

    // The capitals box follows every edit of the figure box; a lone point is removed from the
    // figure box and empties the capitals as well.
    void capitalsFollowTheAmount()
    {
        auto* lower = on<QLineEdit>("人民币大小转换", "lower_amt_edt");
        lower->setText(QStringLiteral("12.5"));
        QCOMPARE(on<QLineEdit>("人民币大小转换", "upper_amt_edt")->text(), convertAMT(12.5));
        lower->setText(QStringLiteral("."));
        QCOMPARE(lower->text(), QString());
        QCOMPARE(on<QLineEdit>("人民币大小转换", "upper_amt_edt")->text(), QString());
    }

    void theHealthIndexAndItsComment()
    {
        // 70 ÷ 1.75² is 22.857…, shown rounded as 22.86, so the height is read in centimetres.
        on<QLineEdit>("健康计算器", "height_edt")->setText(QStringLiteral("175"));
        on<QLineEdit>("健康计算器", "weight_edt")->setText(QStringLiteral("70"));
        on<QPushButton>("健康计算器", "heath_btn")->click();
        QCOMPARE(on<QLineEdit>("健康计算器", "heath_edt")->text(), QStringLiteral("22.86"));
        QCOMPARE(on<QLabel>("健康计算器", "remark_lbl")->text(), QStringLiteral("你的体重很标准，继续保持哦"));
        // Choosing the sex combo's second item changes the remark for the same index, so the
        // remark bands depend on that choice.
        on<QComboBox>("健康计算器", "sex_cmb")->setCurrentIndex(1);
        on<QPushButton>("健康计算器", "heath_btn")->click();
        QCOMPARE(on<QLabel>("健康计算器", "remark_lbl")->text(), QStringLiteral("你已经有些发福了，要多运动哦"));
        on<QLineEdit>("健康计算器", "height_edt")->setText(QStringLiteral("0"));
        on<QPushButton>("健康计算器", "heath_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("身高必须大于零，请重新输入"));
        // 1e2 would parse as 100 as a floating-point number, yet it is refused as not a number.
        on<QLineEdit>("健康计算器", "height_edt")->setText(QStringLiteral("1e2"));
        on<QPushButton>("健康计算器", "heath_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("身高必须为数字，请重新输入"));
    }

    void theTaxOfWagesAndOtherIncome()
    {
        auto* income = on<QLineEdit>("个税计算器", "income_amt_edt");
        auto* threshold = on<QLineEdit>("个税计算器", "taxbegin_amt_edt");
        auto* rule = on<QLabel>("个税计算器", "rule_lbl");
        QCOMPARE(threshold->text(), QStringLiteral("￥5,000.00"));
        QVERIFY(rule->text().contains(QStringLiteral("2019年1月1日起施行")));
        // With the income box empty, pressing the button only prompts.
        on<QPushButton>("个税计算器", "tax_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("收入金额不能为空，请重新输入！"));
        // Wage income of 15000 less the 5000 threshold leaves 10000. The expected 790 equals 10000
        // × 10% − 210, and the after-tax 14210 is 15000 − 790.
        income->setText(QStringLiteral("15000"));
        on<QPushButton>("个税计算器", "tax_btn")->click();
        QCOMPARE(on<QLineEdit>("个税计算器", "tax_edt")->text(), QStringLiteral("￥790.00"));
        QCOMPARE(on<QLineEdit>("个税计算器", "result_amt_edt")->text(), QStringLiteral("￥14,210.00"));

        w->selectEntry(QStringLiteral("个税计算器"));
        // Royalty income hides the threshold box and changes the rule text; the expected 308
        // equals (3000 − 800) × 20% × 70%.
        on<QComboBox>("个税计算器", "tax_type_cmb")->setCurrentIndex(4); // 稿酬所得
        QVERIFY(threshold->isHidden());
        QVERIFY(rule->text().contains(QStringLiteral("减征30%")));
        income->setText(QStringLiteral("3000"));
        on<QPushButton>("个税计算器", "tax_btn")->click();
        QCOMPARE(on<QLineEdit>("个税计算器", "tax_edt")->text(), QStringLiteral("￥308.00"));
    }

    // However large, a result reads whole: the box widens to it and its
    // hint holds it.
    void largeTaxResultsShowWhole()
    {
        w->selectEntry(QStringLiteral("个税计算器"));
        on<QLineEdit>("个税计算器", "income_amt_edt")->setText(QStringLiteral("9999999999999"));
        on<QPushButton>("个税计算器", "tax_btn")->click();
        // Lets pending layout and resize events run so the boxes reach their final width before
        // they are measured.
        QCoreApplication::processEvents();
        for (const char* name : {"tax_edt", "result_amt_edt"}) {
            auto* box = on<QLineEdit>("个税计算器", name);
            // More than 18 characters shows the result is not cut to a fixed length; the tooltip
            // repeats the text, and the box is wider than the drawn text.
            QVERIFY2(box->text().size() > 18, qPrintable(box->text()));
            QCOMPARE(box->toolTip(), box->text());
            QVERIFY2(box->width() > box->fontMetrics().horizontalAdvance(box->text()), qPrintable(box->text()));
        }
    }

    void diagnosisShowsAPercentageOrAsksForTheDenominator()
    {
        w->selectEntry(QStringLiteral("诊断二：负债收入比率"));
        on<QLineEdit>("诊断二：负债收入比率", "amount1_edt")->setText(QStringLiteral("3000"));
        on<QLineEdit>("诊断二：负债收入比率", "amount2_edt")->setText(QStringLiteral("10000"));
        on<QPushButton>("诊断二：负债收入比率", "diagnose_btn")->click();
        // 3000 over 10000 shows as 30%.
        QCOMPARE(on<QLineEdit>("诊断二：负债收入比率", "result_edt")->text(), QStringLiteral("30%"));

        w->selectEntry(QStringLiteral("诊断三：盈余比率"));
        on<QLineEdit>("诊断三：盈余比率", "amount1_edt")->setText(QStringLiteral("8000"));
        on<QLineEdit>("诊断三：盈余比率", "amount2_edt")->setText(QStringLiteral("9000"));
        on<QLineEdit>("诊断三：盈余比率", "amount3_edt")->setText(QStringLiteral("8000"));
        on<QPushButton>("诊断三：盈余比率", "diagnose_btn")->click();
        // The expected −12.5% equals −1000 ÷ 8000, a negative result shown with its sign.
        QCOMPARE(on<QLineEdit>("诊断三：盈余比率", "result_edt")->text(), QStringLiteral("-12.5%"));

        // Clear empties the inputs and the result. Diagnosing again with a zero income prompts,
        // opens the on-screen keypad and points it at the income box amount3_edt.
        on<QPushButton>("诊断三：盈余比率", "clear_btn")->click();
        QCOMPARE(on<QLineEdit>("诊断三：盈余比率", "amount1_edt")->text(), QString());
        QCOMPARE(on<QLineEdit>("诊断三：盈余比率", "result_edt")->text(), QString());
        on<QPushButton>("诊断三：盈余比率", "diagnose_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("当月总收入（税后）不能为零，请输入一个大于零的金额！"));
        auto* keypad = w->findChild<Tjianpan_frm*>();
        QVERIFY(keypad && keypad->isVisible());
        QCOMPARE(static_cast<QWidget*>(keypad->target()), page("诊断三：盈余比率")->findChild<QWidget*>("amount3_edt"));
    }
};

QTEST_MAIN(ToolsWindowTest)
#include "tools_window_test.moc"
