/*
 * Exercises the stored column settings in t_sys_field and the ColumnChooser that edits them. A
 * fixture builds the demo table and its standard field rows, opens a query on it and wraps it in a
 * QueryModel; setFieldToGrid then fills the model's columns from the shown rows, or from the query
 * itself when none are shown. saveColumnLayout and ColumnChooser::save write positions, visibility
 * and widths back, and the tests read them again through fieldSettings, getColmunWidth and
 * ColumnChooser::load. Failures are provoked by renaming the table or adding an aborting trigger
 * and are checked through the prompter's last message.
 */
#include "data/column_settings.h"

#include "data/column_chooser.h"
#include "data/query_model.h"

#include "support/list_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using test::kDemoModule;
using test::kDemoTable;

class ColumnSettingsTest : public ::testing::Test {
protected:
    // The query is opened before any test builds the grid, because the fallback layout takes its
    // columns from the query's result.
    void SetUp() override
    {
        demo.create();
        demo.standardFields();
        query.setSql(test::kDemoSql);
        query.open();
    }

    QList<FieldSetting> shown() { return fieldSettings(t.ctx(), kDemoTable, true, kDemoModule); }
    // Hidden rows all sit at position 0: by field name.
    QList<FieldSetting> hidden()
    {
        auto rows = fieldSettings(t.ctx(), kDemoTable, false, kDemoModule);
        // Sorting gives the hidden list a fixed order so it can be compared with an expected list.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.fieldName < b.fieldName; });
        return rows;
    }

    // Members are built in declaration order: the context first, then the fixtures using its
    // database, and the model holding a reference to the query.
    test::TestContext t;
    test::DemoList demo{t.db()};
    Query query{t.db()};
    QueryModel grid{query};
};

TEST_F(ColumnSettingsTest, GridShowsTheShownRowsInTheirOrder)
{
    ASSERT_TRUE(setFieldToGrid(t.ctx(), kDemoTable, grid, kDemoModule));
    // Each column is field name, title, width and a shown flag, in the stored position order.
    const QList<GridColumn> expected{{"demo_no", "编号", 75, true},
                                     {"create_date", "录入时间", 140, true},
                                     {"demo_date", "日期", 90, true},
                                     {"item_name", "科目", 120, true},
                                     {"amt", "金额", 80, true}};
    EXPECT_EQ(grid.columns(), expected);
    EXPECT_TRUE(grid.hasDefinedColumns());
}

TEST_F(ColumnSettingsTest, WithEveryRowHiddenTheGridShowsEveryQueryColumn)
{
    setFieldToGrid(t.ctx(), kDemoTable, grid, kDemoModule);
    t.db().exec(QStringLiteral("update t_sys_field set display_flag = 0 where table_name = 'T_DEMO'"));
    ASSERT_TRUE(setFieldToGrid(t.ctx(), kDemoTable, grid, kDemoModule));
    EXPECT_FALSE(grid.hasDefinedColumns());
    // With no shown rows the model takes all eight query columns and uses each field name as its
    // title.
    ASSERT_EQ(grid.columnCount(), 8);
    EXPECT_EQ(grid.column(7).title, QStringLiteral("remark"));
    EXPECT_EQ(grid.column(7).fieldName, QStringLiteral("remark"));
}

TEST_F(ColumnSettingsTest, AFailedRebuildReportsAndLeavesTheGrid)
{
    setFieldToGrid(t.ctx(), kDemoTable, grid, kDemoModule);
    t.db().exec(QStringLiteral("alter table t_sys_field rename to t_sys_field_gone"));
    EXPECT_FALSE(setFieldToGrid(t.ctx(), kDemoTable, grid, kDemoModule));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("帐户数据修改异常4！请联系软件开发者"));
    // The grid keeps the five columns from the earlier successful build.
    EXPECT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(getColmunWidth(t.ctx(), kDemoModule, kDemoTable, "编号"), 0);
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常(getColumnWidth)，请联系软件作者"));
}

TEST_F(ColumnSettingsTest, SavingALayoutChangesOnlyExistingRowsAllOrNothing)
{
    // Each entry is display name, shown flag, position and width. A name with no row is skipped
    // without adding one, and a hidden entry still stores its width.
    ASSERT_TRUE(saveColumnLayout(t.ctx(), kDemoModule, kDemoTable,
                                 {{"金额", true, 0, 99}, {"编号", true, 1, 60}, {"科目", false, 0, 120},
                                  {"没有这列", true, 2, 50}}));
    EXPECT_EQ(shown(), (QList<FieldSetting>{{"amt", "金额", 99},
                                            {"demo_no", "编号", 60},
                                            {"create_date", "录入时间", 140},
                                            {"demo_date", "日期", 90}}));
    EXPECT_EQ(getColmunWidth(t.ctx(), kDemoModule, kDemoTable, "科目"), 120);
    EXPECT_EQ(t.db().scalar("select count(*) from t_sys_field where table_name = 'T_DEMO'").toInt(), 7);
    EXPECT_TRUE(setField(t.ctx(), 0, kDemoModule, kDemoTable, "编号", 0, 0, 1)); // not asked to save
    EXPECT_EQ(getColmunWidth(t.ctx(), kDemoModule, kDemoTable, "编号"), 60);

    // A failure part-way keeps every row as it was.
    t.db().exec(QStringLiteral("create trigger no_remark before update on t_sys_field"
                               " when new.display_name = '备注' begin select raise(abort, 'no'); end"));
    // The trigger aborts the second update, so the first one must be undone as well.
    EXPECT_FALSE(saveColumnLayout(t.ctx(), kDemoModule, kDemoTable, {{"编号", true, 5, 1}, {"备注", true, 6, 1}}));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("帐户数据修改异常3！请联系软件开发者"));
    EXPECT_EQ(getColmunWidth(t.ctx(), kDemoModule, kDemoTable, "编号"), 60);
}

TEST_F(ColumnSettingsTest, ChooserMovesNames)
{
    // The first list is the available names, the second the chosen names.
    ColumnChooser c({"对象", "备注"}, {"编号", "日期"});
    // add moves an available name to the end of the chosen list and returns its new index there;
    // an out-of-range index gives -1 and changes nothing.
    EXPECT_EQ(c.add(1), 2);
    EXPECT_EQ(c.chosen(), (QStringList{"编号", "日期", "备注"}));
    // moveUp and moveDown return the new index, or -1 when the name is already at that end.
    EXPECT_EQ(c.moveUp(2), 1);
    EXPECT_EQ(c.moveUp(0), -1);
    EXPECT_EQ(c.moveDown(2), -1);
    EXPECT_EQ(c.moveDown(0), 1);
    EXPECT_EQ(c.chosen(), (QStringList{"备注", "编号", "日期"}));
    EXPECT_EQ(c.remove(1), 1);
    EXPECT_EQ(c.available(), (QStringList{"对象", "编号"}));
    EXPECT_EQ(c.add(5), -1);
    EXPECT_EQ(c.remove(-1), -1);
    // addAll and removeAll append in the current order of the list they empty.
    c.addAll();
    EXPECT_EQ(c.chosen(), (QStringList{"备注", "日期", "对象", "编号"}));
    EXPECT_TRUE(c.available().isEmpty());
    c.removeAll();
    EXPECT_EQ(c.available(), (QStringList{"备注", "日期", "对象", "编号"}));
    EXPECT_TRUE(c.chosen().isEmpty());

    ColumnChooser single({}, {"编号"});
    EXPECT_EQ(single.moveUp(0), -1);
    EXPECT_EQ(single.moveDown(0), -1);
    EXPECT_EQ(single.chosen(), (QStringList{"编号"}));
}

TEST_F(ColumnSettingsTest, AChoiceIsSavedWithStoredWidthsAndRebuildsTheGrid)
{
    // Hidden rows become the available list and shown rows the chosen list in their stored order.
    ColumnChooser c = ColumnChooser::load(t.ctx(), kDemoTable, kDemoModule);
    EXPECT_EQ(c.available(), (QStringList{"对象", "备注"}));
    EXPECT_EQ(c.chosen(), (QStringList{"编号", "录入时间", "日期", "科目", "金额"}));
    c.add(1);         // 备注 to the end
    c.moveUp(5);      // before 金额
    c.remove(0);      // 编号 back
    ASSERT_TRUE(c.save(t.ctx(), kDemoTable, kDemoModule));

    // A name newly chosen keeps the width already stored for it, here 200 for remark, and names
    // sent back to the available list keep theirs too.
    EXPECT_EQ(shown(), (QList<FieldSetting>{{"create_date", "录入时间", 140},
                                            {"demo_date", "日期", 90},
                                            {"item_name", "科目", 120},
                                            {"remark", "备注", 200},
                                            {"amt", "金额", 80}}));
    EXPECT_EQ(hidden(), (QList<FieldSetting>{{"demo_no", "编号", 75}, {"member_name", "对象", 80}}));
    const ColumnChooser again = ColumnChooser::load(t.ctx(), kDemoTable, kDemoModule);
    EXPECT_EQ(again.chosen(), (QStringList{"录入时间", "日期", "科目", "备注", "金额"}));
}

} // namespace
} // namespace velkin
