/*
 * Qt Test for the item selection dialog Titem_sel_frm and for handing a chosen item to a waiting
 * window through setToItemSel and setItemSelToTarget. Before each test, init builds a fresh
 * TestContext and a FakeShell with a RecordingTarget registered as payout_add_frm. It then
 * rebuilds a small expenditure tree: 食品 with 早餐 and 午餐, 午餐 with 盒饭, 交通, and the disabled 停用. It
 * leaves the income tree empty. A test either opens the dialog itself with open() and inspects it,
 * or runs it modally through select(), where a callback answers it. Nodes load their children
 * lazily, when they are expanded.
 */
#include "ui/command_ids.h"
#include "support/modal_helper.h"
#include "data/app_context.h"
#include "support/fake_shell.h"
#include "masterdata/item_sel_unt.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace velkin;
using velkin::test::whenModal;

class ItemSelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Titem_sel_frm> dialog;
    test::RecordingTarget target;

    // Looks up the tree widget named item_tv in the given dialog, or in the one open() made.
    QTreeWidget* tree(Titem_sel_frm* d = nullptr) const
    {
        return (d ? d : dialog.get())->findChild<QTreeWidget*>(QStringLiteral("item_tv"));
    }
    // Waiting until the window is active makes the mouse and key events sent later reach it.
    void open(const ItemSelRequest& request)
    {
        dialog = std::make_unique<Titem_sel_frm>(t->ctx());
        dialog->setRequest(request);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }
    static QStringList texts(const QTreeWidgetItem* parent)
    {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i)
            out << parent->child(i)->text(0);
        return out;
    }
    QStringList tops() const { return texts(tree()->invisibleRootItem()); }
    // The node at the path, opening the nodes on the way.
    QTreeWidgetItem* node(const QStringList& path, Titem_sel_frm* d = nullptr) const
    {
        QTreeWidgetItem* root = tree(d)->invisibleRootItem();
        QTreeWidgetItem* at = root;
        for (const QString& name : path) {
            // The invisible root is never expanded; only real nodes on the path are opened.
            if (at != root)
                at->setExpanded(true); // opening loads the children
            const int i = int(texts(at).indexOf(name));
            if (i < 0)
                return nullptr;
            at = at->child(i);
        }
        return at;
    }
    // Runs the selection as a window asks for it; `act` answers the dialog.
    void select(const ItemSelRequest& request, std::function<void(Titem_sel_frm*)> act)
    {
        // The callback is registered before setToItemSel because the dialog runs modally inside
        // that call and must be answered from within it.
        whenModal<Titem_sel_frm>([act](Titem_sel_frm* d) {
            act(d);
            if (d->isVisible()) { // the answer did not close it: the test fails, but does not hang
                qWarning("the selection dialog stayed open");
                d->reject();
            }
        });
        setToItemSel(*shell, request, nullptr);
    }
    // The target window is payout_add_frm, with "4", no root caption and type ZC.
    ItemSelRequest forEntry() const { return {QStringLiteral("payout_add_frm"), QStringLiteral("4"), {}, QStringLiteral("ZC")}; }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        target = {};
        shell->itemSelTargets().add(QStringLiteral("payout_add_frm"), &target);
        // Rows whose parent_item_cd is '0' are kept, so the ZC and SR roots survive while every
        // other expenditure and income item is removed.
        t->db().exec(QStringLiteral("delete from t_sys_item where item_type_cd in ('ZC', 'SR') and parent_item_cd <> '0'"));
        test::BookFixture book{t->db()};
        book.item(QStringLiteral("ZC_01"), QStringLiteral("食品"), QStringLiteral("ZC"), 0.2);
        book.item(QStringLiteral("ZC_02"), QStringLiteral("交通"), QStringLiteral("ZC"), 0.9);
        // The last argument 0 makes 停用 disabled, so it never appears in the tree.
        book.item(QStringLiteral("ZC_03"), QStringLiteral("停用"), QStringLiteral("ZC"), 1.0, 0);
        book.item(QStringLiteral("ZC_0101"), QStringLiteral("早餐"), QStringLiteral("ZC_01"), 0.1);
        book.item(QStringLiteral("ZC_0102"), QStringLiteral("午餐"), QStringLiteral("ZC_01"), 0.5);
        book.item(QStringLiteral("ZC_010201"), QStringLiteral("盒饭"), QStringLiteral("ZC_0102"));
    }

    void cleanup()
    {
        // The dialog and the shell are destroyed before the context they were built from.
        dialog.reset();
        shell.reset();
        t.reset();
    }

    void theTreeComesByUsageAndWeightAndOpensLevelByLevel()
    {
        // Records a use of 早餐 under "4". At the top, 交通 (weight 0.9) comes before 食品 (0.2); under
        // 食品, the used 早餐 (weight 0.1) comes before 午餐 (0.5).
        test::BookFixture{t->db()}.hit(QStringLiteral("4"), QStringLiteral("ZC_0101"), QDateTime(QDate(2026, 12, 2), QTime(8, 0)));
        open(forEntry());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("财务科目选择框"));
        QCOMPARE(tops(), (QStringList{"交通", "食品"})); // disabled items are not offered
        QTreeWidgetItem* food = node({"食品"});
        // Not loaded yet: one empty child stands for the children.
        QCOMPARE(food->childCount(), 1);
        QVERIFY(food->child(0)->text(0).isEmpty());
        food->setExpanded(true);
        QCOMPARE(texts(food), (QStringList{"早餐", "午餐"})); // a use beats weight 0.5
        QCOMPARE(node({"食品", "午餐"})->childCount(), 1);
        // A leaf has nothing to open: no expand arrow, and a click changes nothing.
        QTreeWidgetItem* breakfast = food->child(0);
        QCOMPARE(breakfast->childCount(), 0);
        QCOMPARE(node({"交通"})->childCount(), 0);
        // Clicking a leaf loads nothing, so it still has no children afterwards.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(breakfast).center());
        QCOMPARE(breakfast->childCount(), 0);
        QTreeWidgetItem* lunch = node({"食品", "午餐"});
        lunch->setExpanded(true);
        QCOMPARE(texts(lunch), QStringList{"盒饭"});
    }

    void rootCaptionsAndFullNames()
    {
        const struct {
            ItemSelRequest request;
            QStringList tops;
            QStringList path;
            const char* fullName;
        } cases[] = {
            {forEntry(), {"交通", "食品"}, {"食品", "午餐", "盒饭"}, "支出-->食品-->午餐-->盒饭"},
            {{QStringLiteral("payout_qry_frm"), QStringLiteral("6"), QStringLiteral("支出"), QStringLiteral("ZC")},
             {"支出"}, {"支出", "食品", "早餐"}, "支出-->食品-->早餐"},
            {{QStringLiteral("item_frm"), {}, {}, QStringLiteral("all")}, {"支出", "收入"}, {"支出", "交通"}, "支出-->交通"},
            {{QStringLiteral("item_frm"), {}, {}, QStringLiteral("all")}, {"支出", "收入"}, {"收入"}, "收入"},
        };
        // An entry request with no caption shows the type's children at the top, yet the full name
        // still starts with 支出. A caption shows it as the single root, and "all" shows both roots.
        // fullNameOf joins the names with "-->".
        for (const auto& c : cases) {
            open(c.request);
            QCOMPARE(tops(), c.tops);
            QTreeWidgetItem* chosen = node(c.path);
            QVERIFY(chosen);
            QCOMPARE(dialog->fullNameOf(chosen), QString::fromUtf8(c.fullName));
        }
        // The roots of "all" come filled and open.
        QVERIFY(tree()->topLevelItem(0)->isExpanded());
        QCOMPARE(texts(tree()->topLevelItem(0)), (QStringList{"交通", "食品"}));
    }

    void anEmptyTreeSaysHowToMakeItems()
    {
        // init left the income tree empty. A single placeholder row with the hint shows instead,
        // the tree is disabled, and OK on that row neither closes the dialog nor chooses anything.
        open({QStringLiteral("income_add_frm"), QStringLiteral("3"), {}, QStringLiteral("SR")});
        QCOMPARE(tops(), QStringList{"系统没有任何科目,请单击\"编辑科目\"进行科目编辑!"});
        QVERIFY(!tree()->isEnabled());
        tree()->setCurrentItem(tree()->topLevelItem(0));
        dialog->findChild<QPushButton*>(QStringLiteral("ok_btn"))->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->outcome(), Titem_sel_frm::Outcome::Cancelled);
    }

    void confirmingHandsTheCodeAndFullNameToTheTarget()
    {
        // "确认"
        select(forEntry(), [this](Titem_sel_frm* d) {
            tree(d)->setCurrentItem(node({"食品", "午餐"}, d));
            d->findChild<QPushButton*>(QStringLiteral("ok_btn"))->click();
        });
        QCOMPARE(target.code, QStringLiteral("ZC_0102"));
        QCOMPARE(target.fullName, QStringLiteral("支出-->食品-->午餐"));

        // A double click on the selected node.
        select(forEntry(), [this](Titem_sel_frm* d) {
            QTreeWidgetItem* traffic = node({"交通"}, d);
            // The single click selects the node first, then the double click confirms it.
            QTest::mouseClick(tree(d)->viewport(), Qt::LeftButton, {}, tree(d)->visualItemRect(traffic).center());
            QTest::mouseDClick(tree(d)->viewport(), Qt::LeftButton, {}, tree(d)->visualItemRect(traffic).center());
        });
        QCOMPARE(target.code, QStringLiteral("ZC_02"));

        // Enter on the current node.
        select(forEntry(), [this](Titem_sel_frm* d) {
            tree(d)->setCurrentItem(node({"食品", "早餐"}, d));
            tree(d)->setFocus();
            QTest::keyClick(tree(d), Qt::Key_Return);
        });
        QCOMPARE(target.code, QStringLiteral("ZC_0101"));

        // "放弃" leaves the target as it was.
        select(forEntry(), [](Titem_sel_frm* d) { d->findChild<QPushButton*>(QStringLiteral("cancel_btn"))->click(); });
        QCOMPARE(target.code, QStringLiteral("ZC_0101"));
        // Cancelling neither closes the target window nor opens another one.
        QVERIFY(target.closings == 0 && shell->opened.isEmpty());
    }

    void theContextMenuPicksOnlyOnANode()
    {
        open(forEntry());
        auto* menu = dialog->findChild<QMenu*>(QStringLiteral("pick_menu"));
        QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("选取"));
        // This point lies below the two top-level rows, on empty space, so no menu appears.
        emit tree()->customContextMenuRequested(QPoint(5, tree()->viewport()->height() - 5));
        QVERIFY(!menu->isVisible());

        QTreeWidgetItem* food = node({"食品"});
        emit tree()->customContextMenuRequested(tree()->visualItemRect(food).center());
        // QTRY_VERIFY polls because the popup may be shown only after queued events run.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(tree()->currentItem(), food);
        menu->actions().value(0)->trigger();
        QCOMPARE(dialog->outcome(), Titem_sel_frm::Outcome::Chosen);
        QCOMPARE(dialog->chosenFullName(), QStringLiteral("支出-->食品"));
        QVERIFY(!dialog->isVisible());
    }

    void editItemsClosesAnEntryDialogAndOpensTheItemWindow()
    {
        // The form name differs in case from its registration, yet it still reaches
        // payout_add_frm. The entry window is closed once, and the item window is opened with
        // true.
        select({QStringLiteral("Payout_Add_Frm"), QStringLiteral("4"), {}, QStringLiteral("ZC")},
               [](Titem_sel_frm* d) { d->findChild<QPushButton*>(QStringLiteral("edit_btn"))->click(); });
        QCOMPARE(target.closings, 1);
        QCOMPARE(shell->opened, (QList<QPair<QString, bool>>{{action::item, true}}));

        test::RecordingTarget query;
        shell->itemSelTargets().add(QStringLiteral("payout_qry_frm"), &query);
        // For the query window, editing opens the item window but does not close the query window
        // or pass it any item.
        select({QStringLiteral("payout_qry_frm"), QStringLiteral("6"), QStringLiteral("支出"), QStringLiteral("ZC")},
               [](Titem_sel_frm* d) { d->findChild<QPushButton*>(QStringLiteral("edit_btn"))->click(); });
        QCOMPARE(query.closings, 0);
        QCOMPARE(shell->opened.size(), 2);
        QVERIFY(query.code.isEmpty());
    }

    void onlyKnownTargetsReceiveAnItem()
    {
        // An unregistered name is ignored. The registered name matches ignoring case, and the full
        // name is resolved back to its code, ZC_02.
        setItemSelToTarget(t->ctx(), shell->itemSelTargets(), QStringLiteral("nobody_frm"), QStringLiteral("支出-->交通"));
        setItemSelToTarget(t->ctx(), shell->itemSelTargets(), QStringLiteral("PAYOUT_ADD_FRM"), QStringLiteral("支出-->交通"));
        QCOMPARE(target.code, QStringLiteral("ZC_02"));
        QCOMPARE(target.fullName, QStringLiteral("支出-->交通"));
    }
};

QTEST_MAIN(ItemSelTest)
#include "item_sel_test.moc"
