/*
 * Drives the accounting-item window Titem_frm with its add, edit and import dialogs through Qt
 * Test. Before each test, init builds a fresh context, shell and window and opens the item list
 * from the items the context seeds. The add dialog learns its parent through chooseParent, which
 * sends a full parent name to the target registered as item_add_frm. Edit dialogs load from the
 * list's current row. Validation tests feed rows of input and check both the single message shown
 * and the widget left with focus. Import tests cover the shipped file, carriage-return-only lines,
 * cancelling through the progress dialog, and an unreadable file.
 */
#include "support/modal_helper.h"
#include "data/app_context.h"
#include "support/fake_shell.h"
#include "masterdata/item_add_unt.h"
#include "masterdata/item_edit_unt.h"
#include "masterdata/item_import_file.h"
#include "masterdata/item_load_unt.h"
#include "masterdata/item_unt.h"
#include "support/test_context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velkin;
using velkin::test::whenModal;

class ItemDialogsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Titem_frm> w;

    // qFatal aborts the whole run, so a missing widget stops everything and names the widget,
    // rather than dereferencing null.
    template <class T>
    static T* in(QWidget* dialog, const char* name)
    {
        T* found = dialog->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    static void click(QWidget* dialog, const char* name) { in<QPushButton>(dialog, name)->click(); }
    QString current() const { return w->list().value(QStringLiteral("item_cd")).toString(); }
    QString column(const QString& code, const char* name) const
    {
        return t->db()
            .scalar(QStringLiteral("select %1 from t_sys_item where item_cd = :p1").arg(QLatin1String(name)), {{"p1", code}})
            .toString();
    }
    // Overwrites the import file that the load dialog reads from the app directory. A failing
    // QVERIFY here only returns from this helper, and the calling test carries on.
    void writeImportFile(const QByteArray& bytes) const
    {
        QFile file(itemImportFilePath(t->appDir()));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    int itemCount() const { return t->db().scalar(QStringLiteral("select count(*) from t_sys_item")).toInt(); }
    // QTRY_COMPARE polls until the dialog is active, so focus checks afterwards refer to its
    // widgets.
    void showDialog(QDialog* dialog) const
    {
        dialog->show();
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
    }
    Titem_add_frm* shownAddDialog() const
    {
        Titem_add_frm* dialog = w->addDialog();
        showDialog(dialog);
        return dialog;
    }
    // Works like picking a parent in the item selector: the add dialog's full-name box and
    // parentCd are filled from the name given.
    void chooseParent(const QString& fullName) const
    {
        setItemSelToTarget(t->ctx(), shell->itemSelTargets(), QStringLiteral("item_add_frm"), fullName);
    }
    // The edit dialog on an item as the window lists it.
    Titem_edit_frm* shownEditDialog(const QString& code) const
    {
        // load reads the current row, so the list is located first.
        w->list().locate(QStringLiteral("item_cd"), code);
        Titem_edit_frm* dialog = w->editDialog();
        dialog->load(w->currentRow());
        showDialog(dialog);
        return dialog;
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        w = std::make_unique<Titem_frm>(*shell);
        w->resize(1000, 500);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->openItemList();
    }

    void cleanup()
    {
        w.reset();
        shell.reset();
        t.reset();
    }

    // The checks run in order: parent, empty name, the nil word, duplicate name, amount not a
    // number, amount below 0. Each step fixes the previous fault, so exactly one message appears
    // per step.
    void addChecksParentNameAndMaximumInOrder()
    {
        Titem_add_frm* dialog = shownAddDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("新增科目"));
        QCOMPARE(in<QComboBox>(dialog, "sort_cmb")->count(), 11);
        QCOMPARE(in<QComboBox>(dialog, "sort_cmb")->itemText(1), QStringLiteral("0.9"));
        // The sort combo offers 11 weights and starts at "0", and the maximum starts at "0".
        QCOMPARE(in<QComboBox>(dialog, "sort_cmb")->currentText(), QStringLiteral("0"));
        QCOMPARE(in<QLineEdit>(dialog, "max_value_edt")->text(), QStringLiteral("0"));
        const int before = itemCount();
        const struct {
            const char* parent; // full name chosen, "" none
            const char* name;
            const char* maximum;
            const char* message;
            const char* focus;
        } steps[] = {
            {"", "夜宵", "0", "父科目类型不能为空，请选择正确的父科目！", "item_full_name_edt"},
            {"支出-->食品酒水", "  ", "0", "科目类型不能为空，请正确输入！", "item_name_edt"},
            {"支出-->食品酒水", "nil饭", "0", "科目名称中不能包含nil字符，请正确输入！", "item_name_edt"},
            {"支出-->食品酒水", "早 午晚餐", "0", "您新增的科目早午晚餐已经存在,请重新指定一个科目名称!", "item_name_edt"},
            {"支出-->食品酒水", "夜宵", "十元", "您输入的金额不是有效的数值，请重新输入！", "max_value_edt"},
            {"支出-->食品酒水", "夜宵", "inf", "您输入的金额不是有效的数值，请重新输入！", "max_value_edt"},
            {"支出-->食品酒水", "夜宵", "-5", "科目录入最大值不能小于0，请重新输入！", "max_value_edt"},
        };
        for (const auto& step : steps) {
            if (*step.parent)
                chooseParent(QString::fromUtf8(step.parent));
            in<QLineEdit>(dialog, "item_name_edt")->setText(QString::fromUtf8(step.name));
            in<QLineEdit>(dialog, "max_value_edt")->setText(QString::fromUtf8(step.maximum));
            t->prompter.clear();
            // An empty result marks a refused save.
            QVERIFY(dialog->saveAndContinue().isEmpty());
            QCOMPARE(t->prompter.texts(), QStringList{QString::fromUtf8(step.message)});
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(step.focus));
        }
        QCOMPARE(itemCount(), before);
        // The clash was made the current row of the item window.
        QCOMPARE(current(), QStringLiteral("ZC_0101"));
    }

    // The new item's code is the parent code ZC_01 followed by the next two-digit suffix after
    // ZC_0106. Its type code matches the parent's prefix, and all blanks are removed from the
    // name.
    void saveAndContinueStoresTheItemShowsItAndClearsTheBoxes()
    {
        Titem_add_frm* dialog = shownAddDialog();
        chooseParent(QStringLiteral("支出-->食品酒水"));
        QCOMPARE(in<QLineEdit>(dialog, "item_full_name_edt")->text(), QStringLiteral("支出-->食品酒水"));
        QCOMPARE(dialog->parentCd(), QStringLiteral("ZC_01"));
        in<QLineEdit>(dialog, "item_name_edt")->setText(QStringLiteral(" 夜 宵 "));
        in<QComboBox>(dialog, "sort_cmb")->setCurrentText(QStringLiteral("0.8"));
        in<QLineEdit>(dialog, "max_value_edt")->setText(QStringLiteral("50.5"));
        in<QPlainTextEdit>(dialog, "remark_mem")->setPlainText(QStringLiteral("晚上十点以后"));
        click(dialog, "save_btn");

        QCOMPARE(column("ZC_0107", "item_name"), QStringLiteral("夜宵"));
        QCOMPARE(column("ZC_0107", "parent_item_cd"), QStringLiteral("ZC_01"));
        QCOMPARE(column("ZC_0107", "item_type_cd"), QStringLiteral("ZC"));
        QCOMPARE(column("ZC_0107", "sort_height"), QStringLiteral("0.8"));
        QCOMPARE(column("ZC_0107", "max_value"), QStringLiteral("50.5"));
        QCOMPARE(column("ZC_0107", "item_remark"), QStringLiteral("晚上十点以后"));
        QCOMPARE(column("ZC_0107", "enable_flag"), QStringLiteral("1"));
        QCOMPARE(current(), QStringLiteral("ZC_0107"));
        // saveAndContinue keeps the dialog open and resets every box, parent included, ready for
        // the next item.
        QVERIFY(dialog->isVisible());
        QVERIFY(in<QLineEdit>(dialog, "item_full_name_edt")->text().isEmpty() && dialog->parentCd().isEmpty());
        QVERIFY(in<QLineEdit>(dialog, "item_name_edt")->text().isEmpty());
        QCOMPARE(in<QComboBox>(dialog, "sort_cmb")->currentText(), QStringLiteral("0"));
        QCOMPARE(in<QLineEdit>(dialog, "max_value_edt")->text(), QStringLiteral("0"));
        QVERIFY(in<QPlainTextEdit>(dialog, "remark_mem")->toPlainText().isEmpty());

        // Under a root: a first-level item; "存盘退出" closes.
        chooseParent(QStringLiteral("收入"));
        in<QLineEdit>(dialog, "item_name_edt")->setText(QStringLiteral("稿费"));
        click(dialog, "save_exit_btn");
        QCOMPARE(column("SR_06", "item_name"), QStringLiteral("稿费"));
        QCOMPARE(current(), QStringLiteral("SR_06"));
        QVERIFY(!dialog->isVisible());
    }

    // load_btn opens the import dialog modally, and whenModal rejects it.
    void addLeavesOnlyWhenTheUserSaysSoAndOffersTheImport()
    {
        Titem_add_frm* dialog = shownAddDialog();
        QCOMPARE(in<QPushButton>(dialog, "load_btn")->text(), QStringLiteral("导     入"));
        bool importShown = false;
        whenModal<Titem_load_frm>([&](Titem_load_frm* load) {
            importShown = true;
            load->reject();
        });
        click(dialog, "load_btn");
        QVERIFY(importShown);

        // The first close question is answered no, which keeps the dialog open. The second is
        // answered yes, which closes it.
        t->prompter.answers = {false, true};
        click(dialog, "exit_btn");
        QCOMPARE(t->prompter.texts(), QStringList{"您确认要关闭当前窗口吗？"});
        QVERIFY(dialog->isVisible());
        click(dialog, "exit_btn");
        QVERIFY(!dialog->isVisible());
    }

    void editRenamesTheItemAndItsOwnNamePasses()
    {
        Titem_edit_frm* dialog = shownEditDialog(QStringLiteral("ZC_0101"));
        QVERIFY(dialog);
        QCOMPARE(in<QLineEdit>(dialog, "item_name_edt")->text(), QStringLiteral("早午晚餐"));
        QCOMPARE(in<QLineEdit>(dialog, "parent_name_edt")->text(), QStringLiteral("食品酒水"));
        QCOMPARE(in<QLineEdit>(dialog, "type_name_edt")->text(), QStringLiteral("支出"));
        QCOMPARE(in<QComboBox>(dialog, "sort_cmb")->currentText(), QStringLiteral("1"));
        QCOMPARE(in<QLineEdit>(dialog, "max_value_edt")->text(), QStringLiteral("0"));
        // The box reads as disable, so an enabled item opens unticked.
        QVERIFY(!in<QCheckBox>(dialog, "enable_chk")->isChecked());

        in<QComboBox>(dialog, "sort_cmb")->setCurrentText(QStringLiteral("0.35"));
        // Full-width digits with surrounding blanks are accepted and stored as 200.
        in<QLineEdit>(dialog, "max_value_edt")->setText(QStringLiteral(" ２００ "));
        in<QPlainTextEdit>(dialog, "remark_mem")->setPlainText(QStringLiteral("一日三餐"));
        // The list is moved away first, to show that confirm returns it to the edited item and
        // refreshes the listed max_value.
        w->list().first();
        QVERIFY(dialog->confirm());
        QVERIFY(t->prompter.messages.isEmpty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(column("ZC_0101", "item_name"), QStringLiteral("早午晚餐"));
        QCOMPARE(column("ZC_0101", "sort_height"), QStringLiteral("0.35"));
        QCOMPARE(column("ZC_0101", "max_value"), QStringLiteral("200"));
        QCOMPARE(column("ZC_0101", "item_remark"), QStringLiteral("一日三餐"));
        QCOMPARE(column("ZC_0101", "parent_item_cd"), QStringLiteral("ZC_01"));
        QCOMPARE(current(), QStringLiteral("ZC_0101"));
        QCOMPARE(w->list().value(QStringLiteral("max_value")).toDouble(), 200.0);

        // Only the letter case of its own name changes: no clash with itself.
        t->db().exec(QStringLiteral("update t_sys_item set item_name = 'KTV' where item_cd = 'ZC_0106'"));
        Titem_edit_frm* renamed = shownEditDialog(QStringLiteral("ZC_0106"));
        QVERIFY(renamed);
        in<QLineEdit>(renamed, "item_name_edt")->setText(QStringLiteral("ktv"));
        QVERIFY(renamed->confirm());
        QVERIFY(t->prompter.messages.isEmpty());
        QCOMPARE(column("ZC_0106", "item_name"), QStringLiteral("ktv"));
    }

    // Each refused step leaves the dialog open with focus on the box at fault. A bad sort weight
    // also puts focus on max_value_edt.
    void editRefusesBadValuesAndASiblingsName()
    {
        Titem_edit_frm* dialog = shownEditDialog(QStringLiteral("ZC_0101"));
        QVERIFY(dialog);
        const struct {
            const char* name;
            const char* maximum;
            const char* weight;
            const char* message;
            const char* focus;
        } steps[] = {
            {" ", "0", "1", "科目类型不能为空，请正确输入！", "item_name_edt"},
            {"买菜 做饭", "0", "1", "您新增的科目买菜做饭已经存在,请重新指定一个科目名称!", "item_name_edt"},
            {"早午晚餐", "很多", "1", "您输入的金额不是有效的数值，请重新输入！", "max_value_edt"},
            {"早午晚餐", "0", "高", "您输入的排序值不是有效的数值，请重新输入！", "max_value_edt"},
            {"早午晚餐", "nan", "1", "您输入的金额不是有效的数值，请重新输入！", "max_value_edt"},
            {"早午晚餐", "-0.01", "1", "科目录入最大值不能小于0，请重新输入！", "max_value_edt"},
            {"早午晚餐", "0", "nan", "您输入的排序值不是有效的数值，请重新输入！", "max_value_edt"},
            {"早午晚餐", "0", "inf", "您输入的排序值不是有效的数值，请重新输入！", "max_value_edt"},
        };
        for (const auto& step : steps) {
            in<QLineEdit>(dialog, "item_name_edt")->setText(QString::fromUtf8(step.name));
            in<QLineEdit>(dialog, "max_value_edt")->setText(QString::fromUtf8(step.maximum));
            in<QComboBox>(dialog, "sort_cmb")->setCurrentText(QString::fromUtf8(step.weight));
            t->prompter.clear();
            QVERIFY(!dialog->confirm());
            QCOMPARE(t->prompter.texts(), QStringList{QString::fromUtf8(step.message)});
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(step.focus));
            QVERIFY(dialog->isVisible());
        }
        QCOMPARE(current(), QStringLiteral("ZC_0102")); // the clash
        QCOMPARE(column("ZC_0101", "item_name"), QStringLiteral("早午晚餐"));

        // Cancel reloads the stored values without closing the dialog.
        click(dialog, "cancel_btn"); // back to the stored values
        QCOMPARE(in<QLineEdit>(dialog, "item_name_edt")->text(), QStringLiteral("早午晚餐"));
        QCOMPARE(in<QComboBox>(dialog, "sort_cmb")->currentText(), QStringLiteral("1"));

        t->prompter.clear();
        // The first close question is answered no and the second yes. The edit dialog asks in
        // different words from the add dialog.
        t->prompter.answers = {false, true};
        click(dialog, "exit_btn");
        QVERIFY(dialog->isVisible());
        click(dialog, "exit_btn");
        QCOMPARE(t->prompter.lastText(), QStringLiteral("您确定要关闭该窗口吗？"));
        QVERIFY(!dialog->isVisible());
    }

    // An item group with an enabled child may not be disabled. Clicking the box shows the refusal
    // and unticks it again.
    void disablingIsRefusedWhileAnEnabledChildRemains()
    {
        Titem_edit_frm* group = shownEditDialog(QStringLiteral("ZC_01"));
        QVERIFY(group);
        auto* disable = in<QCheckBox>(group, "enable_chk");
        QCOMPARE(disable->text(), QStringLiteral("禁用该科目，不再显示该科目"));
        disable->click();
        QCOMPARE(t->prompter.texts(),
                 QStringList{"该科目不能被禁用，因为该科目下存在“启动”状态下的子科目，请先将子科目的状态设置为“禁用”"});
        QVERIFY(!disable->isChecked());
        group->reject();

        Titem_edit_frm* leaf = shownEditDialog(QStringLiteral("ZC_0106"));
        QVERIFY(leaf);
        t->prompter.clear();
        // A leaf has no children, so ticking passes silently, and confirming stores enable_flag 0.
        in<QCheckBox>(leaf, "enable_chk")->click();
        QVERIFY(t->prompter.messages.isEmpty());
        QVERIFY(leaf->confirm());
        QCOMPARE(column("ZC_0106", "enable_flag"), QStringLiteral("0"));
        QCOMPARE(w->list().value(QStringLiteral("enable_name")).toString(), QStringLiteral("禁用"));

        // Opened again, the disabled item shows ticked without a refusal.
        Titem_edit_frm* again = shownEditDialog(QStringLiteral("ZC_0106"));
        QVERIFY(again && in<QCheckBox>(again, "enable_chk")->isChecked());
        QVERIFY(t->prompter.messages.isEmpty());
    }

    // The shipped item file is in the app directory by the time the dialog is shown. The memo
    // shows its text read-only, starting with the column header.
    void importShowsTheShippedListAndImportsItInOneGo()
    {
        Titem_load_frm* dialog = w->loadDialog();
        showDialog(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("帐务科目数据导入"));
        QVERIFY(QFile::exists(t->appDir() + QStringLiteral("科目明细.txt")));
        auto* memo = in<QPlainTextEdit>(dialog, "Memo1");
        QVERIFY(memo->isReadOnly());
        QVERIFY(memo->toPlainText().startsWith(QStringLiteral("科目类型|科目名称|父科目名称|备注")));
        const int listed = w->list().recordCount();

        // All 26 rows are imported with one click, and the list grows by the same count.
        click(dialog, "load_btn");
        QCOMPARE(t->prompter.texts(), QStringList{"导入成功，共导入26条记录"});
        QCOMPARE(w->list().recordCount(), listed + 26);
        const QString group = t->db()
                                  .scalar(QStringLiteral("select item_cd from t_sys_item where item_name = '母婴育儿'"))
                                  .toString();
        // A new group gets an expense code, and its child in the same file attaches to it. A
        // parent name that already exists resolves to SR_01.
        QCOMPARE(group.left(3), QStringLiteral("ZC_"));
        QCOMPARE(t->db()
                     .scalar(QStringLiteral("select parent_item_cd from t_sys_item where item_name = '奶粉辅食'"))
                     .toString(),
                 group);
        QCOMPARE(t->db()
                     .scalar(QStringLiteral("select parent_item_cd from t_sys_item where item_name = '稿费版税'"))
                     .toString(),
                 QStringLiteral("SR_01"));
    }

    void importReadsAFileWithOnlyCarriageReturns()
    {
        // Lines end with bare carriage returns. The header line and the empty line are skipped,
        // leaving 2 items.
        writeImportFile("科目类型|科目名称|父科目名称|备注\r支出|夜宵||\r\r支出|烧烤|夜宵|\r");
        Titem_load_frm* dialog = w->loadDialog();
        showDialog(dialog);
        QCOMPARE(dialog->importFile(), 2);
        QCOMPARE(t->prompter.texts(), QStringList{"导入成功，共导入2条记录"});
        const QString group =
            t->db().scalar(QStringLiteral("select item_cd from t_sys_item where item_name = '夜宵'")).toString();
        // The second row's parent is the item created by the first row of the same file.
        QCOMPARE(t->db().scalar(QStringLiteral("select parent_item_cd from t_sys_item where item_name = '烧烤'")).toString(),
                 group);
    }

    void cancellingTheImportLeavesNothingImported()
    {
        QByteArray text = "科目类型|科目名称|父科目名称|备注\n";
        // 3000 rows keep the import running long enough to hand control to the event loop, where
        // the single-shot timer fires.
        for (int i = 0; i < 3000; ++i)
            text += QStringLiteral("支出|批量%1||\n").arg(i).toUtf8();
        writeImportFile(text);
        Titem_load_frm* dialog = w->loadDialog();
        showDialog(dialog);
        const int before = itemCount();
        bool shown = false;
        bool buttonDuring = true;
        int second = 0;
        // Runs while the import hands control to the event loop.
        QTimer::singleShot(0, dialog, [&] {
            auto* progress = dialog->findChild<QProgressDialog*>(QStringLiteral("import_progress"));
            shown = progress != nullptr;
            buttonDuring = in<QPushButton>(dialog, "load_btn")->isEnabled();
            second = dialog->importFile(); // no second import meanwhile
            if (progress)
                progress->cancel();
        });
        // Cancelling makes importFile return -1, re-enables the button, and leaves the item count
        // unchanged, so no partial import remains.
        QCOMPARE(dialog->importFile(), -1);
        QVERIFY(shown);
        QVERIFY(!buttonDuring);
        QCOMPARE(second, -1);
        QVERIFY(in<QPushButton>(dialog, "load_btn")->isEnabled());
        QCOMPARE(t->prompter.texts(), QStringList{"导入已取消，没有导入任何科目。"});
        QCOMPARE(itemCount(), before);
    }

    void anUnreadableImportFileIsReported()
    {
        // A directory takes the import file's path before the dialog opens, so the file cannot be
        // read.
        QVERIFY(QDir(t->appDir()).mkdir(QStringLiteral("科目明细.txt")));
        Titem_load_frm* dialog = w->loadDialog();
        showDialog(dialog);
        // The dialog reports the missing file when it is shown, leaves the memo empty, disables
        // loading, and importFile returns -1.
        QCOMPARE(t->prompter.texts(), QStringList{"找不到指定的科目文件，请联系软件作者"});
        QVERIFY(in<QPlainTextEdit>(dialog, "Memo1")->toPlainText().isEmpty());
        QVERIFY(!in<QPushButton>(dialog, "load_btn")->isEnabled());
        QCOMPARE(dialog->importFile(), -1);
    }
};

QTEST_MAIN(ItemDialogsTest)
#include "item_dialogs_test.moc"
