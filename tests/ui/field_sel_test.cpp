/*
 * Checks the column chooser dialog for a demo list: its left list holds the hidden columns and its
 * right list the shown ones, in display order. Each test builds a demo table with standard fields,
 * opens a query on it, wraps the query in a QueryModel, applies the saved column settings with
 * setFieldToGrid, and then opens the dialog on that grid. OK stores the choice and rebuilds the
 * grid's columns. Cancel and Escape leave both untouched, so the next dialog shows the last
 * confirmed choice.
 */
#include "data/column_settings.h"
#include "ui/field_sel_unt.h"
#include "data/query_model.h"

#include "support/list_fixture.h"
#include "support/test_context.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velkin;

class FieldSelTest : public QObject {
    Q_OBJECT

private:
    // Destroyed in reverse order in cleanup: the dialog works on the grid, the grid wraps the
    // query, and the query reads the context's database.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<Query> query;
    std::unique_ptr<QueryModel> grid;
    std::unique_ptr<Tfield_sel_frm> dialog;

    QListWidget* list(const char* name) const { return dialog->findChild<QListWidget*>(QLatin1String(name)); }
    void click(const char* name) const
    {
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QStringList names(const QListWidget* w)
    {
        QStringList out;
        for (int i = 0; i < w->count(); ++i)
            out << w->item(i)->text();
        return out;
    }
    void select(const char* listName, const QString& text)
    {
        QListWidget* w = list(listName);
        const auto found = w->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        w->setCurrentItem(found.first());
    }
    // Clicks once and then double-clicks at the item's centre on the viewport, as a user's
    // double-click would; the item moves to the other list.
    void doubleClick(const char* listName, const QString& text)
    {
        QListWidget* w = list(listName);
        QListWidgetItem* item = w->findItems(text, Qt::MatchExactly).value(0);
        QVERIFY(item);
        const QPoint at = w->visualItemRect(item).center();
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList gridTitles() const
    {
        QStringList out;
        for (const GridColumn& c : grid->columns())
            out << c.title;
        return out;
    }
    // Waits until the window is exposed so that mouse clicks reach the lists.
    void openDialog()
    {
        dialog = std::make_unique<Tfield_sel_frm>(t->ctx(), test::kDemoTable, *grid, test::kDemoModule);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        test::DemoList demo{t->db()};
        demo.create();
        demo.standardFields();
        query = std::make_unique<Query>(t->db());
        query->setSql(test::kDemoSql);
        query->open();
        grid = std::make_unique<QueryModel>(*query);
        setFieldToGrid(t->ctx(), test::kDemoTable, *grid, test::kDemoModule);
        openDialog();
    }

    void cleanup()
    {
        dialog.reset();
        grid.reset();
        query.reset();
        t.reset();
    }

    void showsHiddenAndShownColumns()
    {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("自定义显示列"));
        QCOMPARE(names(list("field_lst")), (QStringList{"对象", "备注"}));
        QCOMPARE(names(list("show_field_lst")), (QStringList{"编号", "录入时间", "日期", "科目", "金额"}));
    }

    // Add puts the chosen name at the end of the shown list and keeps it current, so up and down
    // move it one step at a time. A double-click moves a name to the end of the other list, and
    // the two lists together always hold all seven columns.
    void movesNamesBetweenAndWithinTheLists()
    {
        select("field_lst", "备注");
        click("add_btn");
        QCOMPARE(names(list("show_field_lst")).last(), QStringLiteral("备注"));
        QCOMPARE(list("show_field_lst")->currentItem()->text(), QStringLiteral("备注"));
        click("up_btn");
        click("up_btn");
        QCOMPARE(names(list("show_field_lst")), (QStringList{"编号", "录入时间", "日期", "备注", "科目", "金额"}));
        QCOMPARE(list("show_field_lst")->currentItem()->text(), QStringLiteral("备注"));
        click("down_btn");
        QCOMPARE(names(list("show_field_lst")), (QStringList{"编号", "录入时间", "日期", "科目", "备注", "金额"}));

        doubleClick("show_field_lst", "编号");
        QCOMPARE(names(list("field_lst")), (QStringList{"对象", "编号"}));
        doubleClick("field_lst", "对象");
        QCOMPARE(names(list("show_field_lst")).last(), QStringLiteral("对象"));

        click("remove_all_btn");
        QCOMPARE(list("show_field_lst")->count(), 0);
        QCOMPARE(list("field_lst")->count(), 7);
        click("add_all_btn");
        QCOMPARE(list("field_lst")->count(), 0);
        QCOMPARE(list("show_field_lst")->count(), 7);
    }

    // Up and down on a single name leave it in place, and remove with no current item moves
    // nothing.
    void movingTheOnlyNameChangesNothing()
    {
        click("remove_all_btn");
        select("field_lst", "金额");
        click("add_btn");
        for (const char* move : {"up_btn", "down_btn", "up_btn"}) {
            click(move);
            QCOMPARE(names(list("show_field_lst")), QStringList{"金额"});
        }
        click("remove_btn");
        QCOMPARE(list("show_field_lst")->count(), 0);
        click("remove_btn"); // nothing selected, nothing to move
        QCOMPARE(list("field_lst")->count(), 7);
    }

    // On OK the new order is saved and the grid's columns follow it; the added column's width
    // comes back as 200.
    void confirmSavesTheChoiceAndRebuildsTheGrid()
    {
        select("show_field_lst", "录入时间");
        click("remove_btn");
        select("field_lst", "备注");
        click("add_btn");
        click("up_btn");
        click("ok_btn");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(gridTitles(), (QStringList{"编号", "日期", "科目", "备注", "金额"}));
        QCOMPARE(grid->column(3).width, 200);

        openDialog(); // the choice holds the next time
        QCOMPARE(names(list("show_field_lst")), (QStringList{"编号", "日期", "科目", "备注", "金额"}));
        QCOMPARE(names(list("field_lst")).size(), 2);
        QVERIFY(names(list("field_lst")).contains(QStringLiteral("录入时间")));
    }

    // Neither Cancel nor Escape changes the grid or the stored settings, which still list five
    // shown columns.
    void cancelAndEscapeSaveNothing()
    {
        const QStringList before = gridTitles();
        click("remove_all_btn");
        click("cancel_btn");
        QVERIFY(!dialog->isVisible());
        openDialog();
        click("remove_all_btn");
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(gridTitles(), before);
        QCOMPARE(fieldSettings(t->ctx(), test::kDemoTable, true, test::kDemoModule).size(), 5);
    }
};

QTEST_MAIN(FieldSelTest)
#include "field_sel_test.moc"
