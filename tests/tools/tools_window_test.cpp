#include "data/app_context.h"
#include "data/ini_file.h"
#include "data/money.h"
#include "ledger/jianpan_unt.h"
#include "support/fake_shell.h"
#include "support/find_child.h"
#include "support/test_context.h"
#include "tools/calendar_page.h"
#include "tools/calendar_view.h"
#include "tools/registrations.h"
#include "tools/tools_unt.h"
#include "ui/command_ids.h"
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
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Ttools_frm> w;

    QWidget* page(const char* entry) const
    {
        QWidget* found = w->findChild<QWidget*>(QString::fromUtf8(entry));
        if (!found)
            qFatal("no page %s", entry);
        return found;
    }
    template <class T>
    T* on(const char* entry, const char* name) const
    {
        return test::child<T>(page(entry), name);
    }
    QString calendarSetting(const char* key) const
    {
        return t->settings().GetIniValue(QStringLiteral("calendar"), QLatin1String(key));
    }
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
    void cleanup()
    {
        w.reset();
        shell.reset();
        t.reset();
    }

    void theCommandsOpenTheOneToolboxWindow()
    {
        WindowRegistry registry;
        registerToolWindows(registry);
        for (const QString& id : {action::diary, action::tools, action::toolsGroup1, action::toolsGroup2})
            QVERIFY(registry.find(id) && registry.find(id)->kind == WindowRegistry::Kind::Child);
        QCOMPARE(registry.find(action::toolsGroup2)->child.windowKey, action::tools);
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
        w->selectEntry(QStringLiteral("诊断七：流动比率"));
        QCOMPARE(w->currentPageCaption(), QStringLiteral("诊断指标之七：流动比率"));
        w->selectEntry(QStringLiteral("诊断六：偿付比例"));
        QCOMPARE(w->currentPageCaption(), QStringLiteral("诊断六：偿付比例"));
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
        QCOMPARE(calendarSetting("ftv"), kMissingValue);

        Ttools_frm fresh(*shell);
        fresh.show();
        auto* calendar = fresh.calendarPage()->calendar();
        QVERIFY(!calendar->showFestivals());
        QVERIFY(!calendar->showLunar());
        QVERIFY(calendar->chineseEra());
        QCOMPARE(calendarSetting("ftv"), QStringLiteral("1"));
        QCOMPARE(calendarSetting("lunar"), QStringLiteral("1"));
        QCOMPARE(calendarSetting("gz"), QStringLiteral("1"));

        test::child<QCheckBox>(&fresh, "lunar_chk")->click();
        QVERIFY(calendar->showLunar());
        QCOMPARE(calendarSetting("lunar"), QStringLiteral("0"));
        Ttools_frm again(*shell);
        again.show();
        QVERIFY(again.calendarPage()->calendar()->showLunar());
        QVERIFY(!test::child<QCheckBox>(&again, "lunar_chk")->isChecked());
    }

    void quickLocateJumpsToSolarAndLunarDates()
    {
        auto* calendar = w->calendarPage()->calendar();
        auto choose = [this](const char* style, const char* year, const char* month, const char* day) {
            on<QComboBox>("万年历", "style_cmb")->setCurrentText(QString::fromUtf8(style));
            on<QComboBox>("万年历", "year_cmb")->setCurrentText(QLatin1String(year));
            on<QComboBox>("万年历", "month_cmb")->setCurrentText(QLatin1String(month));
            on<QComboBox>("万年历", "day_cmb")->setCurrentText(QLatin1String(day));
            on<QPushButton>("万年历", "locate_btn")->click();
        };
        QCOMPARE(calendar->date(), QDate(2026, 12, 13));
        choose("公历", "2008", "2", "29");
        QCOMPARE(calendar->date(), QDate(2008, 2, 29));
        t->prompter.clear();
        choose("公历", "2009", "2", "29");
        QCOMPARE(t->prompter.messages.size(), 1);
        QCOMPARE(calendar->date(), QDate(2008, 2, 29));
        choose("农历", "2009", "1", "1");
        QCOMPARE(calendar->date(), QDate(2009, 1, 26));
        t->prompter.clear();
        choose("农历", "2009", "4", "30"); // the fourth month of 2009 has 29 days
        QCOMPARE(t->prompter.messages.size(), 1);
        QCOMPARE(calendar->date(), QDate(2009, 1, 26));
    }

    void theMonthViewShowsFestivalsTermsAndLunarDays()
    {
        auto* calendar = w->calendarPage()->calendar();
        calendar->setShowFestivals(true);
        calendar->setShowLunar(true);
        calendar->setChineseEra(false);
        calendar->setDate(QDate(2009, 1, 26));
        QCOMPARE(calendar->noteFor(QDate(2009, 1, 26)).text, QStringLiteral("春节"));
        QVERIFY(calendar->noteFor(QDate(2009, 1, 20)).solarTerm); // 大寒
        QCOMPARE(calendar->noteFor(QDate(2009, 1, 27)).text, QStringLiteral("初二"));
        QCOMPARE(calendar->noteFor(QDate(2009, 6, 23)).text, QStringLiteral("国际奥林匹克日"));
        calendar->setShowFestivals(false);
        QCOMPARE(calendar->noteFor(QDate(2009, 6, 23)).text, QStringLiteral("闰五月"));
        QCOMPARE(calendar->noteFor(QDate(2009, 1, 26)).text, QStringLiteral("正月"));
        QCOMPARE(calendar->dayAt(0, 0), QDate(2008, 12, 28)); // the grid starts on a Sunday
        QVERIFY(calendar->caption().startsWith(QStringLiteral("2009年1月")));
        calendar->setChineseEra(true);
        QCOMPARE(calendar->noteFor(QDate(2009, 1, 27)).text, QStringLiteral("壬申"));
        QVERIFY(calendar->caption().contains(QStringLiteral("己丑年")));
    }

    void theCalculatorKeysAndItsMessages()
    {
        w->selectEntry(QStringLiteral("数学计算器"));
        press({"key2_btn", "plus_btn", "key3_btn", "times_btn", "key4_btn", "equals_btn"});
        QCOMPARE(on<QLineEdit>("数学计算器", "RzEdit1")->text(), QStringLiteral("20"));
        QCOMPARE(on<QLineEdit>("数学计算器", "reg_edt")->text(), QStringLiteral("(2+3)*4"));
        press({"clear_btn", "key9_btn", "divide_btn", "key0_btn", "equals_btn"});
        QCOMPARE(t->prompter.lastText(), QStringLiteral("不能除零"));
    }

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
        on<QLineEdit>("健康计算器", "height_edt")->setText(QStringLiteral("175"));
        on<QLineEdit>("健康计算器", "weight_edt")->setText(QStringLiteral("70"));
        on<QPushButton>("健康计算器", "heath_btn")->click();
        QCOMPARE(on<QLineEdit>("健康计算器", "heath_edt")->text(), QStringLiteral("22.86"));
        QCOMPARE(on<QLabel>("健康计算器", "remark_lbl")->text(), QStringLiteral("你的体重很标准，继续保持哦"));
        on<QComboBox>("健康计算器", "sex_cmb")->setCurrentIndex(1);
        on<QPushButton>("健康计算器", "heath_btn")->click();
        QCOMPARE(on<QLabel>("健康计算器", "remark_lbl")->text(), QStringLiteral("你已经有些发福了，要多运动哦"));
        on<QLineEdit>("健康计算器", "height_edt")->setText(QStringLiteral("0"));
        on<QPushButton>("健康计算器", "heath_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("身高必须大于零，请重新输入"));
        on<QLineEdit>("健康计算器", "height_edt")->setText(QStringLiteral("1e2"));
        on<QPushButton>("健康计算器", "heath_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("身高必须为数字，请重新输入"));
    }

    void theTaxOfWagesAndOtherIncome()
    {
        auto* income = on<QLineEdit>("个税计算器", "income_amt_edt");
        auto* threshold = on<QLineEdit>("个税计算器", "taxbegin_amt_edt");
        QCOMPARE(threshold->text(), QStringLiteral("￥2,000.00"));
        on<QPushButton>("个税计算器", "tax_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("收入金额不能为空，请重新输入！"));
        income->setText(QStringLiteral("5000"));
        on<QPushButton>("个税计算器", "tax_btn")->click();
        QCOMPARE(on<QLineEdit>("个税计算器", "tax_edt")->text(), QStringLiteral("￥325.00"));
        QCOMPARE(on<QLineEdit>("个税计算器", "result_amt_edt")->text(), QStringLiteral("￥4,675.00"));

        w->selectEntry(QStringLiteral("个税计算器"));
        on<QComboBox>("个税计算器", "tax_type_cmb")->setCurrentIndex(4); // 稿酬所得
        QVERIFY(threshold->isHidden());
        income->setText(QStringLiteral("3000"));
        on<QPushButton>("个税计算器", "tax_btn")->click();
        QCOMPARE(on<QLineEdit>("个税计算器", "tax_edt")->text(), QStringLiteral("￥308.00"));
    }

    void diagnosisShowsAPercentageOrAsksForTheDenominator()
    {
        w->selectEntry(QStringLiteral("诊断二：负债收入比率"));
        on<QLineEdit>("诊断二：负债收入比率", "amount1_edt")->setText(QStringLiteral("3000"));
        on<QLineEdit>("诊断二：负债收入比率", "amount2_edt")->setText(QStringLiteral("10000"));
        on<QPushButton>("诊断二：负债收入比率", "diagnose_btn")->click();
        QCOMPARE(on<QLineEdit>("诊断二：负债收入比率", "result_edt")->text(), QStringLiteral("30%"));

        w->selectEntry(QStringLiteral("诊断三：盈余比率"));
        on<QLineEdit>("诊断三：盈余比率", "amount1_edt")->setText(QStringLiteral("8000"));
        on<QLineEdit>("诊断三：盈余比率", "amount2_edt")->setText(QStringLiteral("9000"));
        on<QLineEdit>("诊断三：盈余比率", "amount3_edt")->setText(QStringLiteral("8000"));
        on<QPushButton>("诊断三：盈余比率", "diagnose_btn")->click();
        QCOMPARE(on<QLineEdit>("诊断三：盈余比率", "result_edt")->text(), QStringLiteral("-12.5%"));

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
