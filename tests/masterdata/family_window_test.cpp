/*
 * Drives the family-member window Tfamily_frm and its add and edit dialogs through Qt Test,
 * covering the grid, search, validation messages and focus, saving and deleting. Before each test,
 * init builds a fresh TestContext, FakeShell and window. It seeds three members (CY10 disabled,
 * CY2 with full details) and sets the CY sequence to 10, so the next added member gets CY11.
 * cleanup destroys the window before the shell and context it was built on. Every message shown to
 * the user lands in t->prompter, whose answers list scripts yes/no replies. Helpers read the
 * list's current row and stored columns so the tests can compare what the window shows with what
 * the database holds.
 */
#include "support/modal_helper.h"
#include "data/app_context.h"
#include "ui/criteria_band.h"
#include "support/fake_file_dialogs.h"
#include "ui/query_grid.h"
#include "support/fake_shell.h"
#include "masterdata/family_add_unt.h"
#include "masterdata/family_edit_unt.h"
#include "masterdata/family_unt.h"
#include "support/book_fixture.h"
#include "support/find_child.h"
#include "support/test_context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velkin;
using velkin::test::whenModal;

class FamilyWindowTest : public QObject {
    Q_OBJECT

private:
    // Held by unique_ptr so init can rebuild them for each test and cleanup can tear them down in
    // dependency order.
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Tfamily_frm> w;
    // An ordinary member, so it outlives every window that init hands a pointer to. Tests script
    // its answers and read the file name the window offered.
    test::FakeFileDialogs dialogs;

    QString current(const char* field = "member_name") const { return w->list().value(QLatin1String(field)).toString(); }
    // Column 1 is the member-name column (see the titles checked at 247). Rows are read in list
    // order.
    QStringList listed() const
    {
        QStringList out;
        for (int row = 0; row < w->list().recordCount(); ++row)
            out << w->list().valueAt(row, 1).toString();
        return out;
    }
    // The column name is spliced into the SQL text while the name is bound as :p1, so names
    // containing quotes are looked up correctly.
    QString stored(const QString& name, const char* column) const
    {
        return t->db()
            .scalar(QStringLiteral("select %1 from t_sys_family where member_name = :p1").arg(QLatin1String(column)),
                    {{"p1", name}})
            .toString();
    }
    int memberCount() const { return t->db().scalar(QStringLiteral("select count(*) from t_sys_family")).toInt(); }
    // The dialog is tied to the window before it is shown. The helper then waits until the dialog
    // is the active window, so later focus checks see its widgets. On timeout it only warns, and
    // the comparisons that follow fail instead.
    template <class Dialog>
    Dialog* shown(Dialog* dialog) const
    {
        dialog->setMemberWindow(w.get());
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
            qWarning("dialog not active");
        return dialog;
    }
    void type(QWidget* dialog, const QString& name, const QString& relation, const QString& remark) const
    {
        test::child<QLineEdit>(dialog, "name_edt")->setText(name);
        test::child<QLineEdit>(dialog, "relation_edt")->setText(relation);
        test::child<QPlainTextEdit>(dialog, "remark_mem")->setPlainText(remark);
    }
    // BitBtn1 is the window's search button and runs the search on the name box's text.
    void search(const QString& text) const
    {
        test::child<QLineEdit>(w.get(), "name_edt")->setText(text);
        test::child<QPushButton>(w.get(), "BitBtn1")->click();
    }
    // The edit dialog on a member as the window lists it.
    Tfamily_edit_frm* editing(const QString& name) const
    {
        // setMember reads the current row, so the list must be located on the member first.
        w->list().locate(QStringLiteral("member_name"), name);
        Tfamily_edit_frm* dialog = w->editDialog();
        dialog->setMember(w->currentRow());
        return shown(dialog);
    }

private slots:
    void init()
    {
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("张三"));
        book.member(QStringLiteral("CY2"), QStringLiteral("王'五"));
        // Passing 0 stores this member disabled, which column 6 shows as 禁用.
        book.member(QStringLiteral("CY10"), QStringLiteral("李_四"), 0);
        // Only CY2 gets full details. Its create_date equals the clock's day, which makes it the
        // row highlighted as created today.
        t->db().exec(QStringLiteral("update t_sys_family set create_date = '2026-12-13', sex_cd = 'XB_02',"
                                    " birthday = '1990-02-03', member_relation_cd = '妻子', remark = '备注'"
                                    " where member_cd = 'CY2'"));
        // The sequence starts at 10, so codes continue from it (CY11 next) rather than from the
        // number of rows.
        t->db().exec(QStringLiteral("insert into t_sys_seq (seq_type, curr_value) values ('CY', 10)"));
        w = std::make_unique<Tfamily_frm>(*shell);
        w->setFileDialogs(&dialogs);
        w->resize(900, 500);
        w->show();
        // init runs only after the window is active, so focus assertions in the tests refer to
        // this window.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->init();
    }

    void cleanup()
    {
        w.reset();
        shell.reset();
        t.reset();
    }

    // Codes sort as text, which is why CY10 lands between CY1 and CY2.
    void listsEveryMemberInCodeOrderUnderFixedTitles()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("家庭成员"));
        QStringList titles;
        for (const GridColumn& c : w->grid()->gridColumns())
            titles << c.title;
        QCOMPARE(titles, (QStringList{" 成员编号", " 成员姓名", "创建日期", "成员关系", "生日", "性别", "状态 ", "备注"}));
        QCOMPARE(listed(), (QStringList{"张三", "李_四", "王'五"})); // CY1, CY10, CY2
        const int wang = 2;
        // Column 5 shows the sex name: XB_02 appears as 女, and CY1, seeded without a sex, appears
        // as 未知.
        QCOMPARE(w->model().index(wang, 5).data().toString(), QStringLiteral("女"));
        QCOMPARE(w->model().index(1, 6).data().toString(), QStringLiteral("禁用"));
        QCOMPARE(w->model().index(0, 5).data().toString(), QStringLiteral("未知"));
        // Created today: [Color] todayColor (clFuchsia).
        QCOMPARE(w->model().index(wang, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 255));
        // Rows not created today keep the grid colour from the shared state.
        QCOMPARE(w->model().index(1, 0).data(Qt::BackgroundRole).value<QColor>(), t->ctx().state().gridColor);

        QCOMPARE(test::child<QToolButton>(w.get(), "edit_btn")->text(), QStringLiteral("编辑"));
        QCOMPARE(test::child<QToolButton>(w.get(), "edit_btn")->toolTip(), QStringLiteral("修改"));
        QCOMPARE(test::child<QToolButton>(w.get(), "ToolButton1")->toolTip(), QStringLiteral("数据导出"));
        // An empty answer declines the save dialog. Only the offered name is checked: it starts
        // with the export title and the clock's day.
        dialogs.answers = {QString()};
        test::child<QToolButton>(w.get(), "ToolButton1")->click();
        QVERIFY(dialogs.offeredName.startsWith(QStringLiteral("家庭成员数据导出_2026-12-13_WJ")));
    }

    // An empty search is refused, with focus returned to the name box.
    void searchFindsNamesContainingTheTextAsTyped()
    {
        search(QString());
        QCOMPARE(t->prompter.texts(), QStringList{"姓名不能为空，请输入有效的姓名"});
        QCOMPARE(QApplication::focusWidget(), test::child<QLineEdit>(w.get(), "name_edt"));

        const struct {
            const char* text;
            QStringList names;
        } cases[] = {
            {"'", {"王'五"}},          // a quote is just a character
            {"王' 五", {"王'五"}},      // blanks are dropped
            {"_", {"李_四"}},           // so are wildcards
            {"%", {}},
            {"   ", {"张三", "李_四", "王'五"}},
        };
        for (const auto& c : cases) {
            search(QString::fromUtf8(c.text));
            QStringList names = listed();
            // Both lists are sorted because the order of search results is not under test.
            names.sort();
            QStringList expected = c.names;
            expected.sort();
            QCOMPARE(names, expected);
        }
        // "刷新" keeps the search in force.
        search(QStringLiteral("三"));
        // The member is written behind the window's back. Refreshing shows both names containing
        // the search text, so refresh reruns the search instead of listing everyone.
        test::BookFixture{t->db()}.member(QStringLiteral("CY11"), QStringLiteral("三毛"));
        test::child<QToolButton>(w.get(), "refresh_btn")->click();
        QCOMPARE(listed().size(), 2);

        // Folding the criteria band hides the name box and flips the button's tooltip.
        auto* fold = w->criteriaBand()->findChild<QToolButton*>(QStringLiteral("splitterControler"));
        fold->click();
        QVERIFY(!test::child<QLineEdit>(w.get(), "name_edt")->isVisible());
        QCOMPARE(fold->toolTip(), QStringLiteral("点击展开"));
    }

    // The checks run in order: name length, name clash, relation length, remark length. Each
    // refusal puts focus on the box at fault.
    void addChecksNameRelationAndRemarkInOrder()
    {
        auto* dialog = shown(w->addDialog());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("新增家庭成员"));
        QCOMPARE(test::child<QPushButton>(dialog, "save_btn")->text(), QStringLiteral("确  定"));
        const QString ten = QStringLiteral("一二三四五六七八九十");
        const struct {
            QString name;
            QString relation;
            QString remark;
            const char* message;
            const char* focus;
            const char* listedAfter; // the member list's current row afterwards
        } cases[] = {
            {ten + QStringLiteral("甲"), {}, {}, "姓名不能超过20个字，请重新输入", "name_edt", "王'五"},
            {QStringLiteral("abcdefghijklmnopqrstu"), {}, {}, "姓名不能超过20个字，请重新输入", "name_edt", "王'五"},
            {QStringLiteral("张 三"), {}, {}, "您输入的姓名已经存在列表中了，请指定另外的姓名。", "name_edt", "张三"},
            {QStringLiteral("小明"), QStringLiteral("一二三四五六"), {}, "成员关系不能超过10个字，请重新输入", "relation_edt",
             "王'五"},
            {QStringLiteral("小明"), {}, QString(128, QChar(0x5B57)), "备注不能超过255个字，请重新输入", "remark_mem", "王'五"},
        };
        // Before each save the list is moved to its last row, so current() shows whether the save
        // moved it. Only the clash jumps to the clashing member.
        for (const auto& c : cases) {
            type(dialog, c.name, c.relation, c.remark);
            w->list().last();
            t->prompter.clear();
            QVERIFY(!dialog->save());
            QCOMPARE(t->prompter.texts(), QStringList{QString::fromUtf8(c.message)});
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(c.focus));
            QCOMPARE(current(), QString::fromUtf8(c.listedAfter));
        }
        // No refused save inserted a row.
        QCOMPARE(memberCount(), 3);

        // Ten Chinese characters, a relation of five and a remark of 255 bytes pass.
        type(dialog, ten, QStringLiteral("一二 三四五"), QString(127, QChar(0x5B57)) + QLatin1Char('x'));
        test::child<QDateEdit>(dialog, "birthday_dtp")->setDate(QDate(2001, 4, 5));
        t->prompter.clear();
        QVERIFY(dialog->save());
        QVERIFY(t->prompter.messages.isEmpty());
        QVERIFY(!dialog->isVisible());
        // The new code comes from the sequence set to 10 in init. The sex is the combo's initial 男
        // (XB_01).
        QCOMPARE(stored(ten, "member_cd"), QStringLiteral("CY11"));
        QCOMPARE(stored(ten, "member_relation_cd"), QStringLiteral("一二三四五"));
        QCOMPARE(stored(ten, "sex_cd"), QStringLiteral("XB_01"));
        QCOMPARE(stored(ten, "birthday"), QStringLiteral("2001-04-05"));
        QCOMPARE(stored(ten, "enable_flag"), QStringLiteral("1"));
        // After saving, the list moves to the new member.
        QCOMPARE(current(), ten);
    }

    // whenModal runs the callback once the add dialog opens modally from new_btn. The sex combo
    // holds four entries, the last one empty.
    void theAddDialogIsReusedWithTheLastTexts()
    {
        bool checked = false;
        whenModal<Tfamily_add_frm>([&](Tfamily_add_frm* d) {
            auto* sex = test::child<QComboBox>(d, "sex_cmb");
            QCOMPARE(sex->currentText(), QStringLiteral("男"));
            QCOMPARE(sex->itemText(sex->count() - 1), QString());
            QCOMPARE(sex->count(), 4);
            QCOMPARE(test::child<QDateEdit>(d, "create_dtp")->date(), QDate(2026, 12, 13));
            QCOMPARE(test::child<QDateEdit>(d, "create_dtp")->displayFormat(), QStringLiteral("yyyy-MM-dd"));
            QVERIFY(test::child<QDateEdit>(d, "create_dtp")->isReadOnly());
            QCOMPARE(test::child<QPushButton>(d, "reset_btn")->text(), QStringLiteral("重     置"));
            // Choosing the empty entry stores XB_00, and the blank in the name is dropped before
            // storing.
            test::child<QComboBox>(d, "sex_cmb")->setCurrentIndex(sex->count() - 1); // the empty entry
            type(d, QStringLiteral("小 红"), QStringLiteral("女儿"), QStringLiteral("备注"));
            test::child<QPushButton>(d, "save_btn")->click();
            checked = true;
        });
        test::child<QToolButton>(w.get(), "new_btn")->click();
        QVERIFY(checked);
        QCOMPARE(stored(QStringLiteral("小红"), "sex_cd"), QStringLiteral("XB_00"));

        // Opened again: the texts are still there, so saving at once is a duplicate.
        QString name;
        // The reopened dialog keeps the earlier texts but resets sex to 男. Saving at once clashes
        // with the member just added, and the queued yes answers the close question.
        whenModal<Tfamily_add_frm>([&](Tfamily_add_frm* d) {
            name = test::child<QLineEdit>(d, "name_edt")->text();
            QCOMPARE(test::child<QComboBox>(d, "sex_cmb")->currentText(), QStringLiteral("男"));
            test::child<QPushButton>(d, "save_btn")->click();
            t->prompter.answers = {true};
            test::child<QPushButton>(d, "exit_ctn")->click();
        });
        t->prompter.clear();
        test::child<QToolButton>(w.get(), "new_btn")->click();
        QCOMPARE(name, QStringLiteral("小 红"));
        QCOMPARE(t->prompter.texts(), (QStringList{"您输入的姓名已经存在列表中了，请指定另外的姓名。", "您确认要关闭当前窗口吗？"}));
        // Only the first save inserted a row.
        QCOMPARE(memberCount(), 4);
    }

    // The edit dialog is filled from the listed row, and the tick box reads as disable, so an
    // enabled member opens unticked.
    void editKeepsItsOwnNameAndRefusesAnotherMembers()
    {
        Tfamily_edit_frm* dialog = editing(QStringLiteral("王'五"));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("家庭成员编辑"));
        QCOMPARE(test::child<QLineEdit>(dialog, "name_edt")->text(), QStringLiteral("王'五"));
        QCOMPARE(test::child<QLineEdit>(dialog, "relation_edt")->text(), QStringLiteral("妻子"));
        QCOMPARE(test::child<QComboBox>(dialog, "sex_cmb")->currentText(), QStringLiteral("女"));
        QCOMPARE(test::child<QDateEdit>(dialog, "birthday_dtp")->date(), QDate(1990, 2, 3));
        auto* disable = test::child<QCheckBox>(dialog, "enable_chk");
        QCOMPARE(disable->text(), QStringLiteral("禁用该成员"));
        QVERIFY(!disable->isChecked());

        test::child<QLineEdit>(dialog, "name_edt")->setText(QStringLiteral("张 三"));
        w->list().last();
        // Renaming to another member's name is refused and moves the list to that member, even
        // though it was moved to the last row first.
        QVERIFY(!dialog->save());
        QCOMPARE(t->prompter.texts(), QStringList{"您输入的姓名已经存在列表中了，请指定另外的姓名。"});
        QCOMPARE(current(), QStringLiteral("张三"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("name_edt"));

        // Reset restores the values loaded from the row.
        test::child<QPushButton>(dialog, "reset_btn")->click();
        QCOMPARE(test::child<QLineEdit>(dialog, "name_edt")->text(), QStringLiteral("王'五"));
        test::child<QLineEdit>(dialog, "relation_edt")->setText(QStringLiteral("一二三四五六"));
        t->prompter.clear();
        QVERIFY(!dialog->save());
        QCOMPARE(t->prompter.texts(), QStringList{"成员关系不能超过10个字，请重新输入"});

        // The relation is stored without its blank, ticking the box stores enable_flag 0, the sex
        // is unchanged, and create_date takes the clock's new day. The list stays on the edited
        // member and shows it as 禁用.
        test::child<QLineEdit>(dialog, "relation_edt")->setText(QStringLiteral("夫 人"));
        disable->setChecked(true);
        t->clock.set(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
        t->prompter.clear();
        QVERIFY(dialog->save());
        QVERIFY(t->prompter.messages.isEmpty() && !dialog->isVisible());
        QCOMPARE(stored(QStringLiteral("王'五"), "member_relation_cd"), QStringLiteral("夫人"));
        QCOMPARE(stored(QStringLiteral("王'五"), "enable_flag"), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("王'五"), "sex_cd"), QStringLiteral("XB_02"));
        QCOMPARE(stored(QStringLiteral("王'五"), "create_date"), QStringLiteral("2026-12-20"));
        QCOMPARE(current("enable_name"), QStringLiteral("禁用"));
        QCOMPARE(current(), QStringLiteral("王'五"));

        // A disabled member opens ticked.
        Tfamily_edit_frm* again = editing(QStringLiteral("李_四"));
        QVERIFY(again && test::child<QCheckBox>(again, "enable_chk")->isChecked());
        again->reject();
    }

    void namesDifferingOnlyInLetterCaseAreTheSameMember()
    {
        test::BookFixture{t->db()}.member(QStringLiteral("CY20"), QStringLiteral("Tom"));
        // The member was inserted directly, so the list must be reloaded before the dialog can
        // clash with it.
        w->refreshList();
        auto* add = shown(w->addDialog());
        type(add, QStringLiteral("TOM"), {}, {});
        // The list starts on the first row, so the move to the clashing member is visible.
        w->list().first();
        QVERIFY(!add->save());
        QCOMPARE(t->prompter.texts(), QStringList{"您输入的姓名已经存在列表中了，请指定另外的姓名。"});
        QCOMPARE(current(), QStringLiteral("Tom"));
        add->reject();

        // Tom himself may change the case of his name.
        Tfamily_edit_frm* edit = editing(QStringLiteral("Tom"));
        QVERIFY(edit);
        test::child<QLineEdit>(edit, "name_edt")->setText(QStringLiteral("TOM"));
        t->prompter.clear();
        QVERIFY(edit->save());
        QVERIFY(t->prompter.messages.isEmpty());
        // The rename keeps the code CY20, so the row is updated in place.
        QCOMPARE(stored(QStringLiteral("TOM"), "member_cd"), QStringLiteral("CY20"));
    }

    // A ledger entry for CY1 blocks its deletion, while a budget row naming CY2 does not.
    void deleteRefusesMembersWithLedgerRows()
    {
        test::BookFixture book{t->db()};
        book.entry(QStringLiteral("income"), QStringLiteral("1"), QDate(2026, 12, 1), QStringLiteral("SR_0101"), 10,
                   QStringLiteral("ZH_001"), {}, QStringLiteral("CY1"));
        t->db().exec(QStringLiteral("insert into t_sys_finace_budget (budget_cd, obj_cd) values ('YS1', 'CY2')"));
        w->list().locate(QStringLiteral("member_name"), QStringLiteral("张三"));
        test::child<QToolButton>(w.get(), "delete_btn")->click();
        QCOMPARE(t->prompter.texts(), QStringList{"不能删除该成员，因为存在该成员的帐务数据，请先删除该成员下的帐务数据"});
        QCOMPARE(memberCount(), 3);

        // Referred to by a budget only: it may go.
        w->list().locate(QStringLiteral("member_name"), QStringLiteral("王'五"));
        t->prompter.clear();
        // The first confirmation is answered no, so only the question appears and nothing is
        // deleted. The next attempt has no scripted reply, and the deletion goes ahead with a
        // success message.
        t->prompter.answers = {false};
        test::child<QToolButton>(w.get(), "delete_btn")->click();
        QCOMPARE(t->prompter.texts(), QStringList{"你确认要永久删除这条帐务记录吗？"});
        QCOMPARE(memberCount(), 3);
        t->prompter.clear();
        test::child<QToolButton>(w.get(), "delete_btn")->click();
        QCOMPARE(t->prompter.texts(), (QStringList{"你确认要永久删除这条帐务记录吗？", "删除成功"}));
        QCOMPARE(listed(), (QStringList{"张三", "李_四"}));

        // A search that finds nobody leaves no current row, so delete reports that there is
        // nothing to delete.
        search(QStringLiteral("没有的人"));
        t->prompter.clear();
        test::child<QToolButton>(w.get(), "delete_btn")->click();
        QCOMPARE(t->prompter.texts(), QStringList{"没有要删除的记录！"});
    }
};

QTEST_MAIN(FamilyWindowTest)
#include "family_window_test.moc"
