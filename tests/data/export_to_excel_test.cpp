/*
 * Tests exporting a query's rows to an xlsx workbook. A DemoList table supplies rows, and a Query
 * reads them through a list of grid columns. The prompter and file dialogs are scripted, and the
 * written file is read back to check text, number cells, styles, widths and the frozen header row.
 * In an export, an empty list stops with a notice. Otherwise the user confirms, a WJ sequence
 * number is drawn for the offered file name, the save dialog picks the path, rows are written with
 * progress, and the user is asked whether to open the file. Tests at the end cover
 * XlsxListWriter's character filtering, textDisplayWidth and bitmapFileName.
 */
#include "data/export_to_excel.h"

#include "data/export_names.h"
#include "data/query.h"
#include "data/xlsx_writer.h"

#include "support/fake_file_dialogs.h"
#include "support/file_mode.h"
#include "support/list_fixture.h"
#include "support/test_context.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using test::FakePrompter;

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates the demo table. The query then reads it in demo_no order.
        demo.create();
        query.setSql(test::kDemoSql + " order by demo_no");
    }

    // The default answers mean yes to converting and no to opening. The dialog's answer is the
    // chosen path, and an empty answer cancels.
    QString exportTo(const QString& answer, std::deque<bool> answers = {true, false})
    {
        t.prompter.answers = std::move(answers);
        dialogs.answers = {answer};
        return ExportToExcel(t.ctx(), query, columns, QStringLiteral("支出数据导出_2026-12-13"), dialogs, &progress);
    }

    // Reads the WJ counter, which rises by one for each number drawn.
    int drawnNumbers() { return t.db().scalar("select curr_value from t_sys_seq where seq_type = 'WJ'").toInt(); }

    test::TestContext t;
    test::DemoList demo{t.db()};
    Query query{t.db()};
    test::FakeFileDialogs dialogs;
    test::RecordingProgress progress;
    // As a grid holds them: a hidden column, a column moved before another,
    // and a column without a field.
    QList<GridColumn> columns{{"demo_no", "支出编号", 75, true},   {"amt", "支出金额▼", 80, true},
                              {"item_name", "支出科目", 120, true}, {"member_name", "对象", 80, false},
                              {"", "空白", 40, true},               {"remark", "备注", 200, true}};
};

// With nothing to export, no file dialog is offered and no number is drawn.
TEST_F(ExportTest, AnEmptyListHasNothingToExport)
{
    query.open();
    const int before = drawnNumbers();
    EXPECT_EQ(exportTo("x.xlsx"), QString());
    EXPECT_EQ(t.prompter.texts(), QStringList{"没有任何数据可供导出"});
    EXPECT_EQ(t.prompter.messages.first().kind, FakePrompter::Kind::Information);
    EXPECT_EQ(t.prompter.messages.first().title, QStringLiteral("系统提示"));
    EXPECT_TRUE(dialogs.offeredName.isEmpty());
    EXPECT_EQ(drawnNumbers(), before);
}

TEST_F(ExportTest, TheWorkbookHoldsWhatTheGridShows)
{
    demo.row("ZC1", "2026-12-13 08:00:00", "2026-12-13", "餐饮-->午餐", 30, "爸爸", "面馆<和>&小吃");
    demo.row("ZC2", "2026-12-13 09:00:00", "2026-12-13", "交通", 2.5, "妈妈");
    query.open();
    // The offered name must end with the next counter value.
    const int number = drawnNumbers() + 1;

    // Answering yes twice also opens the saved file.
    const QString path = exportTo("导出.xlsx", {true, true});
    EXPECT_EQ(path, exportFolder(t.ctx()) + "导出.xlsx");
    EXPECT_EQ(dialogs.offeredName, QStringLiteral("支出数据导出_2026-12-13_WJ%1").arg(number));
    EXPECT_EQ(dialogs.offeredFolder, t.appDir() + "exportDate/");
    EXPECT_EQ(t.prompter.texts(), (QStringList{"是否把当前信息转换为Excel表格？", "保存成功！是否打开Excel页面？"}));
    EXPECT_EQ(dialogs.opened, QStringList{path});
    EXPECT_EQ(progress.maximum, 2);
    EXPECT_TRUE(progress.finished);

    const test::SheetContents sheet = test::readFirstSheet(path);
    ASSERT_TRUE(sheet.readable);
    const QList<QStringList> expected{
        {"支出编号", "支出金额", "支出科目", "空白", "备注"},
        {"ZC1", "30", "餐饮-->午餐", " ", "面馆<和>&小吃"},
        {"ZC2", "2.5", "交通", " ", ""},
    };
    // The hidden member_name column is left out, and the ▼ sort mark is dropped from the header.
    // The column without a field holds a single space. Text with <, > and & reads back unchanged.
    EXPECT_EQ(sheet.rows, expected);
    for (int r = 0; r < sheet.styles.size(); ++r) {
        ASSERT_EQ(sheet.styles.at(r).size(), 5) << r;
        for (int c = 0; c < 5; ++c) {
            const test::CellStyle& s = sheet.styles.at(r).at(c);
            EXPECT_TRUE(s.bordered) << r;
            EXPECT_EQ(s.bold, r == 0) << r;
            EXPECT_EQ(s.centred, r == 0) << r;
            // The amount is a number shown with two decimals; the rest stays text.
            const bool money = r > 0 && c == 1;
            EXPECT_EQ(sheet.numbers.at(r).at(c), money) << r << "," << c;
            EXPECT_EQ(s.numberFormat, money ? QStringLiteral("0.00") : QStringLiteral("General")) << r << "," << c;
        }
    }
    EXPECT_EQ(sheet.frozenRows, 1);
    // Widest text plus two; Chinese characters count double.
    EXPECT_NEAR(sheet.columnWidths.value(2), 11 + 2, 1);
    // 面馆<和>&小吃 measures 2+2+1+2+1+1+2+2 = 13, so its column is about 15 wide.
    EXPECT_NEAR(sheet.columnWidths.value(4), 13 + 2, 1);
}

TEST_F(ExportTest, MoneyAndCountsAreNumbersASpreadsheetCanSum)
{
    demo.row("ZC1", "2026-12-13 08:00:00", "2026-12-13", "午餐", 12.345);
    demo.row("ZC2", "2026-12-13 09:00:00", "2026-12-13", "午餐", 0.1);
    demo.row("ZC3", "2026-12-13 09:00:00", "2026-12-13", "1024", 7);
    // The item name "1024" stays text even though it looks like a number.
    query.setSql(QStringLiteral("select item_name, count(1) as cnt, sum(amt) as sum_amt from t_demo"
                                " group by item_name order by item_name"));
    query.open();
    columns = {{"item_name", "科目", 80, true}, {"cnt", "笔数▲", 60, true}, {"sum_amt", "合计金额", 80, true}};
    const test::SheetContents sheet = test::readFirstSheet(exportTo("合计.xlsx"));
    ASSERT_TRUE(sheet.readable);
    // The two 午餐 rows sum 12.345 and 0.1 and read back as 12.45. The ▲ mark is dropped like ▼.
    const QList<QStringList> expected{{"科目", "笔数", "合计金额"}, {"1024", "1", "7"}, {"午餐", "2", "12.45"}};
    EXPECT_EQ(sheet.rows, expected);
    const QList<QList<bool>> numbers{{false, false, false}, {false, true, true}, {false, true, true}};
    EXPECT_EQ(sheet.numbers, numbers);
    // Counts are number cells in General format, and only the money sum gets 0.00.
    EXPECT_EQ(sheet.styles.at(1).at(1).numberFormat, QStringLiteral("General"));
    EXPECT_EQ(sheet.styles.at(2).at(2).numberFormat, QStringLiteral("0.00"));
}

TEST_F(ExportTest, AMoneyColumnIsAsWideAsItsWidestAmountShows)
{
    demo.row("ZC1", "2026-12-13 08:00:00", "2026-12-13", "午餐", -1234567.5);
    demo.row("ZC2", "2026-12-13 09:00:00", "2026-12-13", "午餐", 99999.999);
    query.setSql(QStringLiteral("select amt from t_demo order by demo_no"));
    query.open();
    columns = {{"amt", "金额", 80, true}};
    const test::SheetContents sheet = test::readFirstSheet(exportTo("宽度.xlsx"));
    ASSERT_TRUE(sheet.readable);
    // 99999.999 reads back as 100000. The width follows the two-decimal form of -1234567.5, which
    // has 11 characters, plus two.
    EXPECT_EQ(sheet.rows, (QList<QStringList>{{"金额"}, {"-1234567.5"}, {"100000"}}));
    EXPECT_NEAR(sheet.columnWidths.value(0), QStringLiteral("-1234567.50").size() + 2, 1);
}

TEST_F(ExportTest, NoOrCancelSavesNothingButCancelHasDrawnANumber)
{
    demo.row("ZC1", "2026-12-13 08:00:00", "2026-12-13", "午餐", 30);
    query.open();
    const int before = drawnNumbers();

    // Answering no at the first question draws no number and offers no dialog.
    EXPECT_EQ(exportTo("a.xlsx", {false}), QString());
    EXPECT_TRUE(dialogs.offeredName.isEmpty());
    EXPECT_EQ(drawnNumbers(), before);

    // Cancelling the save dialog draws a number but shows no further message. The two messages are
    // the two questions, and the folder stays empty.
    EXPECT_EQ(exportTo("", {true}), QString());
    EXPECT_EQ(drawnNumbers(), before + 1);
    EXPECT_EQ(t.prompter.messages.size(), 2);
    EXPECT_TRUE(QDir(exportFolder(t.ctx())).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportTest, AFailedSaveSaysSoAndLeavesNoFile)
{
    demo.row("ZC1", "2026-12-13 08:00:00", "2026-12-13", "午餐", 30);
    query.open();
    // A path inside a missing folder fails. The error message appears and progress is still
    // finished.
    EXPECT_EQ(exportTo(t.appDir() + "no such folder/a.xlsx"), QString());
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("保存失败！"));
    EXPECT_EQ(t.prompter.messages.last().kind, FakePrompter::Kind::Error);
    EXPECT_TRUE(progress.finished);
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyByACompleteWorkbook)
{
    demo.row("ZC1", "2026-12-13 08:00:00", "2026-12-13", "午餐", 30);
    query.open();
    const QString path = exportFolder(t.ctx()) + "old.xlsx";
    ASSERT_FALSE(exportTo("old.xlsx").isEmpty());
    ASSERT_EQ(test::readFirstSheet(path).rows.size(), 2);
    demo.row("ZC2", "2026-12-13 08:00:00", "2026-12-13", "晚餐", 30);
    query.open();
    // Saving over the existing name replaces the file with the 3-row workbook and leaves no file
    // with a .part suffix.
    ASSERT_FALSE(exportTo("old.xlsx").isEmpty());
    EXPECT_EQ(test::readFirstSheet(path).rows.size(), 3);
    EXPECT_FALSE(QFile::exists(path + ".part"));
}

TEST_F(ExportTest, TheWorkbookIsPrivateAndSoIsAFolderMadeForIt)
{
    test::UsualUmask umask;
    demo.row("ZC1", "2026-12-13 08:00:00", "2026-12-13", "午餐", 30);
    query.open();
    // Points the export folder at one that does not exist yet, so the export must create it.
    t.ctx().state().excelFileDir = t.appDir() + "导出/";
    const QString path = exportTo("私.xlsx");
    ASSERT_EQ(path, t.appDir() + "导出/私.xlsx");
    // Under the usual umask, the created folder still gets mode 0700 and the file 0600.
    EXPECT_EQ(test::fileMode(t.appDir() + "导出"), 0700);
    EXPECT_EQ(test::fileMode(path), 0600);
}

// A list read in windows of fifty rows is written in full, every window,
// with progress every 500 rows.
TEST_F(ExportTest, AListReadInWindowsIsWrittenInFull)
{
    constexpr int kRows = 1234;
    demo.generate(kRows);
    // These windowing settings make the query read in windows, as the next assertion requires.
    query.setWindowing({100, 50, 2});
    query.setSql(test::kDemoSql + " order by amt");
    query.open();
    ASSERT_TRUE(query.isWindowed());
    const QString path = exportTo("big.xlsx");
    ASSERT_FALSE(path.isEmpty());
    // Progress is reported at 500 and 1000 rows and once more at the total, 1234.
    EXPECT_EQ(progress.values, (QList<int>{500, 1000, 1234}));

    const test::SheetContents sheet = test::readFirstSheet(path);
    ASSERT_EQ(sheet.rows.size(), kRows + 1);
    // The first row, the 1000th and the last are checked, so rows from early, middle and final
    // windows are all present.
    EXPECT_EQ(sheet.rows.at(1), (QStringList{"D1", "1", "科目1", " ", "备注1"}));
    EXPECT_EQ(sheet.rows.at(1000), (QStringList{"D1000", "1000", "科目0", " ", "备注1000"}));
    EXPECT_EQ(sheet.rows.at(kRows), (QStringList{"D1234", "1234", "科目34", " ", "备注1234"}));
}

// Characters XML 1.0 cannot hold would make the whole workbook unreadable:
// they are dropped, everything else stays.
TEST(XlsxWriter, DropsCharactersAWorkbookCannotHold)
{
    // U+FFFE, U+FFFF, a lone surrogate and the controls 0x01, 0x0B and 0x1F are dropped. Tab,
    // newline and a character outside the BMP are kept.
    const struct {
        QString cell;
        QString read;
    } cases[] = {
        {QStringLiteral("a") + QChar(0xFFFE) + QStringLiteral("b"), QStringLiteral("ab")},
        {QStringLiteral("x") + QChar(0x01) + QChar(0x0B) + QChar(0x1F) + QStringLiteral("y"), QStringLiteral("xy")},
        {QStringLiteral("tab\there\nline"), QStringLiteral("tab\there\nline")},
        {QString::fromUcs4(U"\U00020000早"), QString::fromUcs4(U"\U00020000早")},
        {QStringLiteral("lone") + QChar(0xD800), QStringLiteral("lone")},
        {QChar(0xFFFF) + QStringLiteral("末"), QStringLiteral("末")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.xlsx"));
    // One header column. close() reports whether the workbook was written.
    XlsxListWriter writer(path, {QStringLiteral("备注")});
    for (const auto& c : cases)
        writer.writeRow({c.cell});
    ASSERT_TRUE(writer.close());
    const test::SheetContents sheet = test::readFirstSheet(path);
    ASSERT_TRUE(sheet.readable);
    ASSERT_EQ(sheet.rows.size(), int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(sheet.rows.at(i + 1).value(0), cases[i].read) << i;
}

TEST(ExportNames, WideCharactersCountDouble)
{
    // ASCII counts 1, and CJK and full-width characters count 2. A character outside the BMP
    // counts 2 even though it is two QChars, so 3 in all with the x.
    EXPECT_EQ(textDisplayWidth(QStringLiteral("abc 12")), 6);
    EXPECT_EQ(textDisplayWidth(QStringLiteral("支出金额")), 8);
    EXPECT_EQ(textDisplayWidth(QStringLiteral("餐饮-->午餐")), 11);
    EXPECT_EQ(textDisplayWidth(QStringLiteral("ＡＢ，")), 6);
    EXPECT_EQ(textDisplayWidth(QString::fromUcs4(U"\U00020000x")), 3);
}

TEST(ExportNames, BitmapNamesGetOneExtension)
{
    // .bmp is added unless the name already ends in .bmp in any case. Another extension stays and
    // gets .bmp after it.
    EXPECT_EQ(bitmapFileName("/d/结果"), "/d/结果.bmp");
    EXPECT_EQ(bitmapFileName("/d/结果.bmp"), "/d/结果.bmp");
    EXPECT_EQ(bitmapFileName("/d/结果.BMP"), "/d/结果.BMP");
    EXPECT_EQ(bitmapFileName("/d/结果.png"), "/d/结果.png.bmp");
}

} // namespace
} // namespace velkin
