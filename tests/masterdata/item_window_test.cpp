/*
 * Drives the item list window Titem_frm through real widget events, with a fresh test context for
 * each test slot. init seeds two creation times, shows the window and opens the list. cleanup
 * destroys the window before the shell and the context it was built from. Helpers read the grid
 * through the window's list and model, move the current row, build multi-row selections, query the
 * database directly and hand a full name to the item box as the selection dialog's result would.
 * Modal dialogs are answered through whenModal handlers, prompts through the context's prompter
 * and file dialogs through FakeFileDialogs, so no test waits for user input.
 */
#include "support/modal_helper.h"
#include "data/app_context.h"
#include "ui/criteria_band.h"
#include "support/fake_file_dialogs.h"
#include "ui/query_grid.h"
#include "support/fake_shell.h"
#include "masterdata/item_add_unt.h"
#include "masterdata/item_edit_unt.h"
#include "masterdata/item_sel_unt.h"
#include "masterdata/item_unt.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace velkin;
using velkin::test::whenModal;

class ItemWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Titem_frm> w;
    // Owned by the test and handed to each new window in init, so answers set here reach that
    // window's file dialogs.
    test::FakeFileDialogs dialogs;

    template <class T = QWidget>
    T* child(const char* name) const
    {
        // A missing widget stops the run with its name instead of a crash on a null pointer later.
        T* found = w->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    QString current() const { return w->list().value(QStringLiteral("item_cd")).toString(); }
    QStringList codes() const
    {
        QStringList out;
        for (int row = 0; row < w->list().recordCount(); ++row)
            out << w->list().valueAt(row, 0).toString();
        return out;
    }
    // Gives -1 when the code is not listed, which the delete test uses to see that a row is gone.
    int rowOf(const QString& code) const { return int(codes().indexOf(code)); }
    void makeCurrent(const QString& code) const
    {
        w->list().setRecNo(rowOf(code));
        // Clearing the selection makes the current row alone the target of a delete.
        w->grid()->clearSelection();
    }
    void selectRows(const QStringList& selected) const
    {
        w->grid()->clearSelection();
        for (const QString& code : selected)
            w->grid()->selectionModel()->select(w->model().index(rowOf(code), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    bool exists(const QString& code) const
    {
        // scalar gives an invalid QVariant when no row matches, which turns into false here.
        return t->db().scalar(QStringLiteral("select 1 from t_sys_item where item_cd = :p1"), {{"p1", code}}).isValid();
    }
    void choose(const QString& fullName) const
    {
        // Delivers the full name to the "item_frm" target as the selection dialog's choice would,
        // without any dialog on screen.
        setItemSelToTarget(t->ctx(), shell->itemSelTargets(), QStringLiteral("item_frm"), fullName);
    }
    void wheel(int delta) const
    {
        QWidget* viewport = w->grid()->viewport();
        const QPointF at(20, 20);
        // A vertical delta of -120 is one notch down and +120 one notch up; the event goes to the
        // grid's viewport, where a scroll area takes wheel input.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        // One item made today, one yesterday; the shipped rest carry no time.
        t->db().exec(QStringLiteral("update t_sys_item set create_date = :p1 where item_cd = 'SR_0101'"),
                     {{"p1", t->clock.today().toString(QStringLiteral("yyyy-MM-dd 08:00:00"))}});
        // SR_02 gets a time on another day, so only SR_0101 counts as made today.
        t->db().exec(QStringLiteral("update t_sys_item set create_date = '2026-12-12 08:00:00' where item_cd = 'SR_02'"));
        w = std::make_unique<Titem_frm>(*shell);
        w->setFileDialogs(&dialogs);
        w->resize(1100, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->openItemList();
    }

    void cleanup()
    {
        // The window goes first because it holds the shell, and the shell holds the context.
        w.reset();
        shell.reset();
        t.reset();
    }

    void showsEveryItemBelowTheRootsUnderItsTitles()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("财务科目"));
        QStringList titles;
        for (const GridColumn& c : w->grid()->gridColumns())
            titles << c.title;
        QCOMPARE(titles, (QStringList{"科目编号", "科目名称", "父科目编号", "父科目名称", "科目类型编号", "科目类型",
                                      "科目录入最大值 ", "排序权重", "自动录入", "是否禁用", "备注"}));
        // The 88 rows are 24 SR items and 64 ZC items, the same counts the SR search and the 支出
        // refresh give below; the roots themselves are not rows.
        QCOMPARE(w->list().recordCount(), 88);
        QCOMPARE(codes().first(), QStringLiteral("SR_01"));
        QCOMPARE(codes().last(), QStringLiteral("ZC_1103"));
        const int row = rowOf(QStringLiteral("ZC_0101"));
        // Columns 3, 5 and 9 show the parent name, the type name and the enable flag as text
        // rather than as codes.
        QCOMPARE(w->model().index(row, 3).data().toString(), QStringLiteral("食品酒水"));
        QCOMPARE(w->model().index(row, 5).data().toString(), QStringLiteral("支出"));
        QCOMPARE(w->model().index(row, 9).data().toString(), QStringLiteral("启用"));

        auto* filter = child<QComboBox>("enable_cmb");
        QCOMPARE(filter->count(), 3);
        QCOMPARE(filter->itemText(0) + filter->itemText(1) + filter->itemText(2), QStringLiteral("禁用启用全部"));
        QCOMPARE(filter->currentText(), QStringLiteral("全部"));

        // Today's rows in their own colour; the current row is the first.
        QCOMPARE(w->model().index(rowOf("SR_0101"), 0).data(Qt::BackgroundRole).value<QColor>(), QColor(152, 25, 223));
        // SR_02, made on another day, keeps the ordinary grid colour taken from the app state.
        QCOMPARE(w->model().index(rowOf("SR_02"), 0).data(Qt::BackgroundRole).value<QColor>(), t->ctx().state().gridColor);

        for (const auto& [name, caption] : {std::pair{"new_btn", "新增"}, {"edit_btn", "修改"}, {"delete_btn", "删除"},
                                            {"refresh_btn", "刷新"}, {"exp_btn", "导出"}, {"load_btn", "导入"},
                                            {"exit_btn", "退出"}})
            QCOMPARE(child<QToolButton>(name)->text(), QString::fromUtf8(caption));
        QCOMPARE(child<QToolButton>("save_btn")->toolTip(), QStringLiteral("科目提示"));
        // Saving starts disabled; with the first row current, only next can move.
        QVERIFY(!child<QToolButton>("save_btn")->isEnabled());
        QVERIFY(!child<QToolButton>("prior_btn")->isEnabled() && child<QToolButton>("next_btn")->isEnabled());
    }

    void initOpensTheAddDialogOnceTheWindowIsUp()
    {
        bool opened = false;
        whenModal<Titem_add_frm>([&](Titem_add_frm* dialog) {
            opened = true;
            dialog->reject();
        });
        w->init();
        QVERIFY(!opened); // deferred: the window shows its list first
        QCOMPARE(w->list().recordCount(), 88);
        // QTRY_VERIFY spins the event loop until the deferred dialog opens and the handler records
        // it.
        QTRY_VERIFY(opened);
    }

    void theItemBoxAsksTheSelectionDialogForAnyItem()
    {
        ItemSelRequest asked;
        whenModal<Titem_sel_frm>([&](Titem_sel_frm* dialog) {
            asked = dialog->request();
            dialog->reject();
        });
        auto* box = child<QLineEdit>("item_full_name_edt");
        // A mouse click on the box is enough to open the selection dialog.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(asked.target, QStringLiteral("item_frm"));
        QCOMPARE(asked.itemType, QStringLiteral("all"));
        QVERIFY(asked.rootCaption.isEmpty() && asked.moduleCd.isEmpty());

        choose(QStringLiteral("支出-->食品酒水"));
        QCOMPARE(w->selectedItemCd(), QStringLiteral("ZC_01"));
        // The chosen name resolves to its code, and the box shows the full name as both text and
        // tooltip.
        QCOMPARE(box->text(), QStringLiteral("支出-->食品酒水"));
        QCOMPARE(box->toolTip(), QStringLiteral("支出-->食品酒水"));
    }

    void quickSearchListsTheChosenSubtreeInTheChosenState()
    {
        // Disabling ZC_0102 splits the 88 rows into 1 disabled and 87 enabled.
        t->db().exec(QStringLiteral("update t_sys_item set enable_flag = 0 where item_cd = 'ZC_0102'"));
        auto* filter = child<QComboBox>("enable_cmb");
        // Each call sets the state filter, presses search and returns the listed codes; the chosen
        // item stays in place between calls.
        const auto search = [&](const QString& state) {
            filter->setCurrentText(state);
            child<QPushButton>("search_btn")->click();
            return codes();
        };
        QCOMPARE(search(QStringLiteral("禁用")), QStringList{"ZC_0102"});
        QCOMPARE(search(QStringLiteral("启用")).size(), 87);

        choose(QStringLiteral("支出-->食品酒水"));
        // A chosen group lists itself followed by its descendants: ZC_01 and six children, of
        // which ZC_0102 is the disabled one, so 启用 gives 6.
        QCOMPARE(search(QStringLiteral("全部")), (QStringList{"ZC_01", "ZC_0101", "ZC_0102", "ZC_0103", "ZC_0104",
                                                           "ZC_0105", "ZC_0106"}));
        QCOMPARE(search(QStringLiteral("启用")).size(), 6);
        choose(QStringLiteral("收入"));
        // Choosing the SR root lists its 24 items and none of the expense items.
        QCOMPARE(search(QStringLiteral("全部")).size(), 24);
        QVERIFY(codes().first().startsWith(QStringLiteral("SR_")) && codes().last().startsWith(QStringLiteral("SR_")));
    }

    void quickSearchFollowsTheParentLinksNotTheCodePrefix()
    {
        // ZC_1201 hangs below ZC_12 although its code begins with ZC_120.
        const test::BookFixture book{t->db()};
        book.item(QStringLiteral("ZC_12"), QStringLiteral("十二"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_1201"), QStringLiteral("十二之一"), QStringLiteral("ZC_12"));
        book.item(QStringLiteral("ZC_120"), QStringLiteral("一百二十"), QStringLiteral("ZC"));
        // A prefix match on ZC_12 would also pull in ZC_120 and ZC_12001; the expected lists show
        // that each search keeps to its own parent chain.
        book.item(QStringLiteral("ZC_12001"), QStringLiteral("一百二十之一"), QStringLiteral("ZC_120"));
        choose(QStringLiteral("支出-->十二"));
        child<QPushButton>("search_btn")->click();
        QCOMPARE(codes(), (QStringList{"ZC_12", "ZC_1201"}));
        choose(QStringLiteral("支出-->一百二十"));
        child<QPushButton>("search_btn")->click();
        QCOMPARE(codes(), (QStringList{"ZC_120", "ZC_12001"}));
    }

    void refreshReopensTheSameListAndGoesToTheSecondExpenditureGroup()
    {
        choose(QStringLiteral("支出"));
        child<QPushButton>("search_btn")->click();
        // A new expense group and a new income item: after refresh only the first appears, because
        // the list keeps the 支出 search.
        test::BookFixture{t->db()}.item(QStringLiteral("ZC_12"), QStringLiteral("新组"), QStringLiteral("ZC"));
        test::BookFixture{t->db()}.item(QStringLiteral("SR_06"), QStringLiteral("不在此列"), QStringLiteral("SR"));
        w->list().last();
        child<QToolButton>("refresh_btn")->click();
        // The 64 expense items plus ZC_12 make 65; SR_06 stays out.
        QCOMPARE(w->list().recordCount(), 65);
        // Refresh does not keep the last row current; it lands on ZC_02, which is not the first
        // row, so prior is enabled.
        QCOMPARE(current(), QStringLiteral("ZC_02"));
        QVERIFY(child<QToolButton>("prior_btn")->isEnabled());
    }

    void deleteRefusesItemsWithLedgerRowsOrChildren()
    {
        test::BookFixture book{t->db()};
        // One expense entry and one income entry, so a ledger row blocks deletes of both item
        // types.
        book.entry(QStringLiteral("payout"), QStringLiteral("1"), QDate(2026, 12, 1), QStringLiteral("ZC_0101"), 12);
        book.entry(QStringLiteral("income"), QStringLiteral("1"), QDate(2026, 12, 1), QStringLiteral("SR_0101"), 900);
        const QString booked = QStringLiteral("不能删除该科目，因为存在该科目的帐务数据，请先删除该科目下的帐务数据");
        const QString parent = QStringLiteral("不能删除该科目，因为存在该科目下还有子科目，请先删除该科目下的子科目");
        const struct {
            QStringList selected; // none: the current row alone
            const char* currentCode;
            QString message;
            const char* afterwards; // current row after the refusal
        } cases[] = {
            {{}, "ZC_0101", booked, "ZC_0101"},
            {{}, "SR_0101", booked, "SR_0101"},
            {{}, "ZC_01", parent, "ZC_0101"},
            // Every selected row is checked, not only the current one.
            {{"ZC_0105", "ZC_0101"}, "ZC_0105", booked, "ZC_0105"},
            {{"ZC_0201", "ZC_03"}, "ZC_0201", parent, "ZC_0301"},
        };
        // A ledger refusal leaves the current row where it was; a refusal for children leaves it
        // on the row after the refused parent, as ZC_01 to ZC_0101 and ZC_03 to ZC_0301 show.
        for (const auto& c : cases) {
            makeCurrent(QLatin1String(c.currentCode));
            selectRows(c.selected);
            t->prompter.clear();
            child<QToolButton>("delete_btn")->click();
            QCOMPARE(t->prompter.texts(), QStringList{c.message});
            QCOMPARE(current(), QLatin1String(c.afterwards));
        }
        // Refusals are all or nothing: ZC_0105 has no entries, yet it survives alongside ZC_0101,
        // and the count stays 88.
        QCOMPARE(w->list().recordCount(), 88);

        // Nothing listed: nothing to delete.
        t->db().exec(QStringLiteral("delete from t_sys_item where parent_item_cd <> '0'"));
        child<QToolButton>("refresh_btn")->click();
        t->prompter.clear();
        child<QToolButton>("delete_btn")->click();
        QCOMPARE(t->prompter.texts(), QStringList{"没有要删除的记录！"});
    }

    void deleteAsksThenRemovesTheCurrentOrTheSelectedItems()
    {
        makeCurrent(QStringLiteral("ZC_0106"));
        // A declined confirmation deletes nothing.
        t->prompter.answers = {false};
        child<QToolButton>("delete_btn")->click();
        QCOMPARE(t->prompter.texts(), QStringList{"你确认要永久删除这条帐务记录吗？"});
        QVERIFY(exists(QStringLiteral("ZC_0106")));

        t->prompter.clear();
        // With the answers cleared, the confirmation goes through and the success message follows
        // it.
        child<QToolButton>("delete_btn")->click();
        QCOMPARE(t->prompter.texts(), (QStringList{"你确认要永久删除这条帐务记录吗？", "删除成功"}));
        QVERIFY(!exists(QStringLiteral("ZC_0106")));
        QCOMPARE(rowOf(QStringLiteral("ZC_0106")), -1);

        // A whole group selected with its children goes at once.
        makeCurrent(QStringLiteral("ZC_0105"));
        // The selection wins over the current row: ZC_0105 stays, and 87 rows less five leave 82.
        selectRows({"ZC_11", "ZC_1101", "ZC_1102", "ZC_1103", "ZC_0104"});
        child<QToolButton>("delete_btn")->click();
        for (const char* code : {"ZC_11", "ZC_1101", "ZC_1102", "ZC_1103", "ZC_0104"})
            QVERIFY2(!exists(QLatin1String(code)), code);
        QVERIFY(exists(QStringLiteral("ZC_0105")));
        QCOMPARE(w->list().recordCount(), 82);
    }

    void theWheelMovesAndTurningItBackDropsTheSelection()
    {
        makeCurrent(QStringLiteral("ZC_0103"));
        selectRows({"ZC_0103", "ZC_0104"});
        // Down one notch moves the current row to ZC_0104 and keeps both selected rows; one notch
        // back up returns to ZC_0103 and clears the selection.
        wheel(-120);
        QCOMPARE(current(), QStringLiteral("ZC_0104"));
        QCOMPARE(w->grid()->selectedRows().size(), 2);
        wheel(120);
        QCOMPARE(current(), QStringLiteral("ZC_0103"));
        QVERIFY(w->grid()->selectedRows().isEmpty());
    }

    void doubleClickEditsTheRowAndExportOffersTheItemName()
    {
        makeCurrent(QStringLiteral("ZC_0102"));
        QString shown;
        whenModal<Titem_edit_frm>([&](Titem_edit_frm* dialog) {
            shown = dialog->findChild<QLineEdit*>(QStringLiteral("item_name_edt"))->text();
            dialog->reject();
        });
        const QRect cell = w->grid()->visualRect(w->model().index(rowOf("ZC_0102"), 1));
        QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        // The edit dialog opens on the double-clicked row and shows that row's item name.
        QCOMPARE(shown, QStringLiteral("买菜做饭"));

        // One empty answer for the save dialog; only the name the window offers is checked.
        dialogs.answers = {QString()};
        child<QToolButton>("exp_btn")->click();
        // The offered name is the export prefix, followed by the test clock's day and a fixed
        // suffix.
        QVERIFY(dialogs.offeredName.startsWith(QStringLiteral("科目数据导出_2026-12-13_WJ")));
    }
};

// QTEST_MAIN runs each private slot as a test, with init before it and cleanup after; the moc
// include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(ItemWindowTest)
#include "item_window_test.moc"
