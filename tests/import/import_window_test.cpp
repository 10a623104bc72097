/*
 * Qt Test cases that drive the statement import dialog, Timport_frm, end to end. Each test builds
 * a new TestContext and a FakeShell on its context, then writes a CSV into the app directory. It
 * opens the file through openFile and finds widgets by object name. It edits the
 * ImportPreviewModel or clicks buttons, then checks the texts the scripted prompter recorded and
 * the rows stored in t_payout. Later tests also drive ImportItemPicker and the import rules
 * window, Timport_rule_frm, against the same database.
 */
#include "import/import_item_picker.h"
#include "import/import_preview.h"
#include "import/import_rule_unt.h"
#include "import/import_unt.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/test_context.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace velkin;

namespace {

const char* const kWeChat =
    "微信支付账单明细,,,,,,,,,,\n"
    "----------------------微信支付账单明细列表--------------------,,,,,,,,,,\n"
    "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
    "2026-11-03 12:01:05,商户消费,面馆,牛肉面,支出,¥18.00,零钱,支付成功,4200001\t,M1\t,/\n"
    "2026-11-04 12:00:00,商户消费,面馆,拉面,支出,¥16.00,招商银行(1234),支付成功,4200002\t,M2\t,/\n"
    "2026-11-05 09:00:00,零钱提现,招商银行(1234),/,/,¥100.00,零钱,提现已到账,4200003\t,/,/\n";

const char* const kBank = "交易日期,摘要,对方户名,交易金额\n"
                          "20261101,工资,某公司,8000.00\n"
                          "20261102,消费,超市,-56.30\n";

} // namespace

class ImportWindowTest : public QObject {
    Q_OBJECT

private:
    // Both are rebuilt for every test in init and dropped in cleanup, so no test sees another's
    // database or messages.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;

    // Searches all descendants by object name; Q_ASSERT stops a debug build when the name is
    // absent, while a release build would return null.
    template <class T>
    static T* child(QWidget* parent, const char* name)
    {
        auto* widget = parent->findChild<T*>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    // Writes the text under the given name in the app directory, replacing any earlier file, and
    // returns the full path; a failed open is not reported here.
    QString file(const char* name, const char* text)
    {
        const QString path = t->appDir() + QLatin1String(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
    // Counts the entries actually stored in t_payout, read straight from the database rather than
    // from the dialog's own summary.
    int payouts() { return t->db().scalar(QStringLiteral("select count(1) from t_payout")).toInt(); }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        // Each test starts with two items, ZC_MEAL under ZC and SR_PAY under SR; some tests add
        // more items to the same database.
        test::BookFixture book{t->db()};
        book.item(QStringLiteral("ZC_MEAL"), QStringLiteral("餐饮"), QStringLiteral("ZC"));
        book.item(QStringLiteral("SR_PAY"), QStringLiteral("工资"), QStringLiteral("SR"));
    }
    void cleanup()
    {
        // The shell is dropped first because it was built on the context that t owns.
        shell.reset();
        t.reset();
    }

    void aWeChatBillIsPreviewedChosenLearnedAndBookedOnce()
    {
        Timport_frm dialog(*shell);
        // The tester checks the preview model's consistency on every change it makes for the rest
        // of this test.
        QAbstractItemModelTester tester(dialog.preview());
        dialog.show();
        const QString path = file("wechat.csv", kWeChat);
        dialog.openFile(path);
        QCOMPARE(child<QLabel>(&dialog, "kind_lbl")->text(), QStringLiteral("识别为：微信支付账单"));
        QVERIFY(child<QGroupBox>(&dialog, "bank_grp")->isHidden());
        ImportPreviewModel* model = dialog.preview();
        // Only the three transactions become rows; the summary lines and the heading are not
        // counted.
        QCOMPARE(model->rowCount(), 3);
        // The third row is the withdrawal to a card: it carries the own-transfer reason, starts
        // unticked, and its tick box cannot be checked.
        QCOMPARE(model->index(2, ImportPreviewModel::Reason).data().toString(), QStringLiteral("本人账户间转账"));
        QCOMPARE(model->index(2, ImportPreviewModel::Tick).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!(model->flags(model->index(2, ImportPreviewModel::Tick)) & Qt::ItemIsUserCheckable));
        // Only ticked payouts are summed, 18.00 + 16.00 = 34.00, while the skipped row is counted
        // by its reason.
        QCOMPARE(child<QLabel>(&dialog, "status_lbl")->text(),
                 QStringLiteral("共3笔，勾选支出2笔 ￥34.00，收入0笔 ￥0.00；不记账：本人账户间转账1笔"));

        // No item yet: nothing is booked.
        child<QPushButton>(&dialog, "import_btn")->click();
        // The import stops at the first ticked row without an item, names it by position, and
        // books nothing.
        QCOMPARE(t->prompter.lastText(), QStringLiteral("第1笔账单还没有选择记入的科目，请先选择"));
        QCOMPARE(payouts(), 0);

        // One choice serves the counterpart's other rows and is remembered.
        model->setData(model->index(0, ImportPreviewModel::Item), QStringLiteral("ZC_MEAL"));
        // Row 1 has the same counterpart as row 0, so choosing row 0's item fills row 1 as well;
        // the Item column then shows the item's name, not its code.
        QCOMPARE(model->choices().at(1).itemCd, QStringLiteral("ZC_MEAL"));
        QCOMPARE(model->index(1, ImportPreviewModel::Item).data().toString(), QStringLiteral("餐饮"));

        // The scripted answer declines the single yes/no question, and clear empties the recorded
        // messages so the count below sees only this import.
        t->prompter.answers = {false};
        t->prompter.clear();
        child<QPushButton>(&dialog, "import_btn")->click();
        // The bank card question is part of the summary, in one box.
        QCOMPARE(t->prompter.messages.size(), 1);
        QCOMPARE(t->prompter.lastText(),
                 QStringLiteral("导入完成：支出2笔，共￥34.00；收入0笔，共￥0.00。\n未记账1笔：本人账户间转账1笔。\n\n"
                                "有1笔账单是银行卡支付的，您需要为它们录入存蓄帐务数据吗?"));
        // Both ticked payouts are booked once, and each booked row's reason changes to the
        // imported text.
        QCOMPARE(payouts(), 2);
        QCOMPARE(model->index(0, ImportPreviewModel::Reason).data().toString(), QStringLiteral("已导入"));

        // The same file again: everything is known, nothing is ticked.
        Timport_frm again(*shell);
        // A second dialog on the same file finds the learned rule and the stored keys: row 0 gets
        // its item back, and both booked rows open unticked.
        again.openFile(path);
        QCOMPARE(again.preview()->choices().at(0).itemCd, QStringLiteral("ZC_MEAL"));
        QVERIFY(!again.preview()->choices().at(0).ticked);
        QVERIFY(!again.preview()->choices().at(1).ticked);
        child<QPushButton>(&again, "import_btn")->click();
        // With nothing ticked the import stops at once and the payout count stays at two.
        QCOMPARE(t->prompter.lastText(), QStringLiteral("没有勾选要导入的账单"));
        QCOMPARE(payouts(), 2);
    }

    void aBankFileAsksForItsColumnsOnce()
    {
        // This text has none of a payment bill's headings, so openFile reports it as unrecognised
        // and reads no rows until the user asks for bank columns.
        const QString path = file("bank.csv", kBank);
        Timport_frm dialog(*shell);
        dialog.openFile(path);
        // Read as a bank's CSV only when the user says it is one.
        QVERIFY(t->prompter.lastText().startsWith(QStringLiteral("无法识别账单：请选择微信支付或支付宝导出的CSV账单文件")));
        QVERIFY(child<QGroupBox>(&dialog, "bank_grp")->isHidden());
        child<QPushButton>(&dialog, "bank_btn")->click();
        QVERIFY(!child<QGroupBox>(&dialog, "bank_grp")->isHidden());
        QCOMPARE(dialog.preview()->rowCount(), 0);

        child<QComboBox>(&dialog, "date_cmb")->setCurrentText(QStringLiteral("交易日期"));
        // readBank checks the column choices and the format name before reading; each call below
        // is refused with a prompt until all of them are given.
        dialog.readBank();
        QVERIFY(t->prompter.lastText().startsWith(QStringLiteral("请选择交易日期所在的列")));
        child<QComboBox>(&dialog, "amount_cmb")->setCurrentText(QStringLiteral("交易金额"));
        child<QComboBox>(&dialog, "counterpart_cmb")->setCurrentText(QStringLiteral("对方户名"));
        dialog.readBank();
        QVERIFY(t->prompter.lastText().startsWith(QStringLiteral("请为这种银行账单格式起个名字")));
        // The format is stored under this name, which the next dialog shows.
        child<QComboBox>(&dialog, "format_cmb")->setEditText(QStringLiteral("工商银行"));
        dialog.readBank();
        QCOMPARE(dialog.preview()->rowCount(), 2);
        // The first row's amount is positive, so it is read as income.
        QCOMPARE(dialog.preview()->choices().at(0).row.side, RowSide::Income);

        // Next time the bank's columns are known.
        Timport_frm again(*shell);
        // Opening the same file again recognises the stored format, so rows are read without
        // bank_btn or readBank.
        again.openFile(path);
        QCOMPARE(again.preview()->rowCount(), 2);
        QCOMPARE(child<QComboBox>(&again, "format_cmb")->currentText(), QStringLiteral("工商银行"));
    }

    void anUnreadableFileIsReported()
    {
        Timport_frm dialog(*shell);
        // A file that does not exist is reported as unreadable rather than as an unknown bill.
        dialog.openFile(t->appDir() + QStringLiteral("missing.csv"));
        QCOMPARE(t->prompter.lastText(), QStringLiteral("账单文件无法导入：文件无法读取"));
    }

    // Files that are no statement say what was expected and offer no bank
    // columns.
    void filesThatAreNoStatementSayWhatWasExpected_data()
    {
        // Each row gives the file's raw bytes and the one message the prompter must end with.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("账单文件无法导入：文件是空的");
        // These bytes begin with the zip local-file signature that xlsx workbooks have; like the
        // UTF-16 text after it with its byte order mark, they are refused as not CSV text.
        QTest::newRow("xlsx") << QByteArray("PK\x03\x04\x14\0\0\0", 8)
                              << QStringLiteral("账单文件无法导入：不是CSV文本文件");
        QTest::newRow("utf16") << QByteArray("\xFF\xFE" "a\0,\0b\0", 8)
                               << QStringLiteral("账单文件无法导入：不是CSV文本文件");
        // Plain text without a known heading gets the unrecognised message, which names both kinds
        // of file the dialog can read.
        QTest::newRow("text") << QByteArray("hello\n")
                              << QStringLiteral("无法识别账单：请选择微信支付或支付宝导出的CSV账单文件，"
                                                "或银行导出的CSV账单文件");
    }
    void filesThatAreNoStatementSayWhatWasExpected()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = t->appDir() + QStringLiteral("odd.csv");
        QFile f(path);
        // Opening is verified here so a setup failure shows as such instead of as a wrong message.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        Timport_frm dialog(*shell);
        dialog.show();
        dialog.openFile(path);
        QCOMPARE(t->prompter.lastText(), message);
        // None of these files offers the bank columns: the group and its button both stay hidden.
        QVERIFY(child<QGroupBox>(&dialog, "bank_grp")->isHidden());
        QVERIFY(child<QPushButton>(&dialog, "bank_btn")->isHidden());
        QCOMPARE(dialog.preview()->rowCount(), 0);
    }

    void aChoiceForOneRowFillsOnlyRowsNotSetByHand()
    {
        test::BookFixture book{t->db()};
        book.item(QStringLiteral("ZC_NOODLE"), QStringLiteral("面食"), QStringLiteral("ZC"));
        Timport_frm dialog(*shell);
        dialog.openFile(file("wechat.csv", kWeChat));
        ImportPreviewModel* model = dialog.preview();
        // Row 1 is set by hand first, so row 0's later choice for the same counterpart does not
        // overwrite it.
        model->setData(model->index(1, ImportPreviewModel::Item), QStringLiteral("ZC_NOODLE"));
        model->setData(model->index(0, ImportPreviewModel::Item), QStringLiteral("ZC_MEAL"));
        QCOMPARE(model->choices().at(0).itemCd, QStringLiteral("ZC_MEAL"));
        QCOMPARE(model->choices().at(1).itemCd, QStringLiteral("ZC_NOODLE")); // kept

        // The amount to book can be changed; what no entry dialog takes is refused.
        QVERIFY(model->setData(model->index(0, ImportPreviewModel::BookAmount), QStringLiteral("12.50")));
        QVERIFY(!model->setData(model->index(0, ImportPreviewModel::BookAmount), QStringLiteral("0.001")));
        QVERIFY(!model->setData(model->index(0, ImportPreviewModel::BookAmount), QStringLiteral("0")));
        QCOMPARE(model->choices().at(0).amount, 12.5);
        // The payout total becomes 12.50 + 16.00 = 28.50.
        QCOMPARE(child<QLabel>(&dialog, "status_lbl")->text(),
                 QStringLiteral("共3笔，勾选支出2笔 ￥28.50，收入0笔 ￥0.00；不记账：本人账户间转账1笔"));

        // A row the user marks as a move between own accounts is left out.
        model->markOwnTransfer(1);
        QVERIFY(!model->choices().at(1).ticked);
        QCOMPARE(model->index(1, ImportPreviewModel::Reason).data().toString(), QStringLiteral("本人账户间转账"));
    }

    void theItemColumnFitsTheLongestItemAndTheTreeCanBeSearched()
    {
        test::BookFixture book{t->db()};
        book.item(QStringLiteral("ZC_CAR"), QStringLiteral("行车交通"), QStringLiteral("ZC"));
        book.item(QStringLiteral("ZC_CAR01"), QStringLiteral("汽车加油充电停车过路费"), QStringLiteral("ZC_CAR"));
        book.item(QStringLiteral("ZC_CAR02"), QStringLiteral("夜间代驾服务"), QStringLiteral("ZC_CAR"));
        Timport_frm dialog(*shell);
        dialog.show();
        dialog.openFile(file("wechat.csv", kWeChat));
        auto* grid = child<QTableView>(&dialog, "preview_grd");
        // The width an entry needs is the parent's name, an arrow, and the child's name, measured
        // with the grid's font; the longest such entry sets the Item column.
        const int longest = grid->fontMetrics().horizontalAdvance(QStringLiteral("行车交通-->汽车加油充电停车过路费"));
        QVERIFY(grid->columnWidth(ImportPreviewModel::Item) >= longest);

        QList<ItemOption> options = importItemOptions(t->ctx(), RowSide::Payout);
        // The picker is built apart from the dialog, on the payout options only.
        ImportItemPicker picker(t->ctx(), options);
        auto* tree = child<QTreeWidget>(&picker, "item_tv");
        // Typing filters the tree; with one item left matching, it becomes the chosen item.
        child<QLineEdit>(&picker, "search_edt")->setText(QStringLiteral("代驾"));
        QCOMPARE(picker.chosenItem(), QStringLiteral("ZC_CAR02"));
        QStringList shown;
        // The NotHidden iterator visits only the rows the filter left visible, in tree order.
        for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::NotHidden); *it; ++it)
            shown << (*it)->text(0);
        QCOMPARE(shown, (QStringList{QStringLiteral("行车交通"), QStringLiteral("夜间代驾服务")})); // with its parent
        // A parent with enabled children takes no entries.
        picker.setCurrentItem(QStringLiteral("ZC_CAR"));
        QCOMPARE(picker.chosenItem(), QStringLiteral("ZC_CAR02"));
    }

    void theRulesWindowListsMovesChangesAndDeletes()
    {
        // Three rules for the same item, learned in this order.
        for (const char* keyword : {"面馆", "地铁站", "超市"}) {
            ImportRule rule;
            rule.keyword = QString::fromUtf8(keyword);
            rule.itemCd = QStringLiteral("ZC_MEAL");
            learnImportRule(t->ctx(), rule);
        }
        Timport_rule_frm window(t->ctx());
        auto* grid = child<QTableWidget>(&window, "rules_grd");
        // The grid lists the rules in the order importRules keeps, which here is not the order
        // they were learned.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("地铁站"));
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("餐饮"));

        // Moving the last row up swaps it with the one above, keeps it selected, and stores the
        // new order.
        grid->setCurrentCell(2, 0);
        child<QPushButton>(&window, "up_btn")->click();
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("超市"));
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(importRules(t->ctx()).at(1).keyword, QStringLiteral("超市"));

        // Saving rewrites the selected rule in place, so its position stays the same.
        child<QLineEdit>(&window, "keyword_edt")->setText(QStringLiteral("便利店"));
        child<QPushButton>(&window, "save_btn")->click();
        QCOMPARE(importRules(t->ctx()).at(1).keyword, QStringLiteral("便利店"));

        // The scripted yes confirms the deletion, which leaves the grid and the stored rules one
        // shorter.
        t->prompter.answers = {true};
        child<QPushButton>(&window, "delete_btn")->click();
        QCOMPARE(t->prompter.lastText(), QStringLiteral("您确认要删除这条导入规则吗？"));
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(importRules(t->ctx()).size(), 2);
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test; the moc include is
// needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(ImportWindowTest)
#include "import_window_test.moc"
