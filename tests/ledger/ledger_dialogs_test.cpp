/*
 * Qt Test widget tests for the entry dialog Tledger_entry_frm in its add and edit modes, and for
 * the hint window Tinsert_hint_frm. init builds a fresh TestContext, a FakeShell on that context,
 * two members and one earlier use of CY2. cleanup tears them down in reverse order. The tests
 * drive the widgets with clicks and key presses. They then read the widgets, the prompter's texts,
 * what the shell opened or was asked for, and the database. Dialogs are shown and activated first,
 * because the amount box and keypad behave according to focus.
 */
#include "data/app_context.h"
#include "ledger/insert_hint_unt.h"
#include "ledger/ledger_entry_unt.h"
#include "support/book_fixture.h"
#include "support/fake_shell.h"
#include "support/modal_helper.h"
#include "support/test_context.h"
#include "ui/command_ids.h"
#include "ui/jianpan_unt.h"
#include "ui/money_edit.h"
#include "ui/preset_amount_target.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

using namespace velkin;

namespace {

// The test clock's today: an add dialog opens its date on this day.
const QDate kToday(2026, 12, 13);

// The movement window as the entry dialogs see it.
struct PresetRecorder : QWidget, PresetAmountTarget {
    void offerNewRecord(double amount) override { preset = amount; }
    // -1 means no amount was offered.
    double preset = -1;
};

} // namespace

class LedgerDialogsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TestContext> t;
    std::unique_ptr<test::FakeShell> shell;
    std::unique_ptr<Tledger_entry_frm> dialog;

    // Finds a dialog child by object name. A missing name stops the run with qFatal, so a misspelt
    // name cannot pass as absent.
    template <class T>
    T* in(const char* name) const
    {
        T* found = dialog->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    void click(const char* name) const { QTest::mouseClick(in<QAbstractButton>(name), Qt::LeftButton); }
    MoneyEdit* amount() const { return in<MoneyEdit>("amt_edt"); }
    // Returns the first QDateEdit child found. No object name is needed, because the name differs
    // between sides.
    QDateEdit* date() const { return dialog->findChild<QDateEdit*>(); }
    QString itemBox() const { return in<QLineEdit>("item_full_name_edt")->text(); }

    void open(const LedgerSide& side, Tledger_entry_frm::Mode mode)
    {
        dialog = std::make_unique<Tledger_entry_frm>(*shell, side, mode);
        // Add mode starts from an empty form. Edit mode leaves the fields for editRow to fill.
        if (mode == Tledger_entry_frm::Mode::Add)
            dialog->resetForm();
        dialog->show();
        dialog->activateWindow();
        // The window must be active before focus and keyboard events reach its widgets.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }
    // What the user does for an ordinary entry.
    void fillEntry(const QString& item, const QString& fullName, const QString& typed)
    {
        // Selects the item first, which moves focus to the amount box, so the typed keys go there.
        dialog->setSelectedItem(item, fullName);
        QTest::keyClicks(amount(), typed);
        in<QComboBox>("user_cmb")->setCurrentText(QStringLiteral("妈妈"));
        in<QPlainTextEdit>("remark_mem")->setPlainText(QStringLiteral("早饭"));
    }
    int rows(const QString& table) const
    {
        return t->db().scalar(QStringLiteral("select count(1) from %1").arg(table)).toInt();
    }
    // The column name is spliced into the SQL, and only the entry number is bound.
    QVariant payout(const char* column, const QString& no = QStringLiteral("ZC1")) const
    {
        return t->db().scalar(QStringLiteral("select %1 from t_payout where payout_no = :p1").arg(QLatin1String(column)),
                              {{"p1", no}});
    }

private slots:
    void init()
    {
        // A new context, shell and dialog for every test, so prompts, answers and rows do not
        // carry over between tests.
        t = std::make_unique<test::TestContext>();
        shell = std::make_unique<test::FakeShell>(t->ctx());
        test::BookFixture book{t->db()};
        book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
        book.member(QStringLiteral("CY2"), QStringLiteral("妈妈"));
        // One earlier use of CY2 under module 4, so CY2's name comes first in the member list.
        book.hit(QStringLiteral("4"), QStringLiteral("CY2"), QDateTime(kToday, QTime(8, 0)));
    }

    void cleanup()
    {
        // keypadCaptionsFitTheirKeys sets an application-wide style sheet, and this clears it for
        // the following tests.
        qApp->setStyleSheet(QString());
        // The dialog is built from the shell, and the shell from the context. So the dialog goes
        // first, then the shell, then the context.
        dialog.reset();
        shell.reset();
        t.reset();
    }

    void anEntryDialogOpensEmptyWithListsByUse()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("支出入账"));
        QCOMPARE(dialog->objectName(), QStringLiteral("payout_add_frm"));
        QCOMPARE(date()->objectName(), QStringLiteral("payout_dtp"));
        QCOMPARE(date()->date(), kToday);
        // A new entry shows the amount as zero in money format.
        QCOMPARE(amount()->text(), QStringLiteral("￥0.00"));
        QVERIFY(itemBox().isEmpty());
        QCOMPARE(in<QComboBox>("user_cmb")->currentText(), QStringLiteral("妈妈")); // most used first
        QCOMPARE(in<QComboBox>("finance_way_cmb")->currentText(), QStringLiteral("现金"));
        for (const char* name : {"again_btn", "save_btn", "reset_btn", "exit_ctn", "item_btn", "SpeedButton1",
                                 "SpeedButton3", "SpeedButton4"})
            QVERIFY2(dialog->findChild<QAbstractButton*>(QLatin1String(name)), name);
        QCOMPARE(in<QPushButton>("reset_btn")->text(), QStringLiteral("重     置"));
        // The selection dialog's item reaches this dialog.
        ItemSelTarget* target = shell->itemSelTargets().find(QStringLiteral("payout_add_frm"));
        QVERIFY(target);
        target->setSelectedItem(QStringLiteral("ZC_0101"), QStringLiteral("支出-->食品酒水-->早午晚餐"));
        QCOMPARE(in<QLineEdit>("item_full_name_edt")->text(), QStringLiteral("支出-->食品酒水-->早午晚餐"));
        dialog->hide();
    }

    void withoutMembersTheListSaysSo()
    {
        // Removes every member.
        t->db().exec(QStringLiteral("delete from t_sys_family"));
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        auto* members = in<QComboBox>("user_cmb");
        // With no members, the combo box shows a placeholder.
        QCOMPARE(members->placeholderText(), QStringLiteral("没有任何数据,请先进行有效设置!"));
        // The payout member box stays enabled with no members, but the income box is disabled.
        QVERIFY(members->isEnabled());
        open(LedgerSide::income(), Tledger_entry_frm::Mode::Add);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("收入入账"));
        QVERIFY(!in<QComboBox>("user_cmb")->isEnabled());
    }

    void choosingAnItemOpensTheKeypadOnAnEmptyAmount()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        dialog->setSelectedItem(QStringLiteral("ZC_0101"), QStringLiteral("食品酒水-->早午晚餐"));
        QCOMPARE(itemBox(), QStringLiteral("食品酒水-->早午晚餐"));
        // Choosing an item moves focus to the amount box, clears it and shows the keypad.
        QVERIFY(amount()->hasFocus());
        QVERIFY(amount()->text().isEmpty());
        QVERIFY(dialog->keypad()->isVisible());
        const QWidget* button = in<QToolButton>("SpeedButton3");
        // The keypad sits below the keypad button, in screen coordinates.
        QVERIFY(dialog->keypad()->y() >= button->mapToGlobal(QPoint(0, button->height())).y());
    }

    void saveAndContinueWritesAndStartsAfresh()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        // Counts entrySaved signals.
        QSignalSpy saved(dialog.get(), &Tledger_entry_frm::entrySaved);
        date()->setDate(kToday.addDays(-1));
        fillEntry(QStringLiteral("ZC_0101"), QStringLiteral("食品酒水-->早午晚餐"), QStringLiteral("1234.5"));
        click("again_btn");
        QVERIFY(t->prompter.messages.isEmpty());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(payout("payout_amt").toDouble(), 1234.5);
        QCOMPARE(payout("payout_date").toString(), QStringLiteral("2026-12-12"));
        QCOMPARE(payout("payout_obj_cd").toString(), QStringLiteral("CY2"));
        QCOMPARE(payout("finance_way_cd").toString(), QStringLiteral("CWFS_01"));
        QCOMPARE(payout("payout_remark").toString(), QStringLiteral("早饭"));
        // The seeded use plus four new rows: payment way, member, parent item and item. So each
        // save adds rows even for a code already used.
        QCOMPARE(t->db().scalar(QStringLiteral("select count(1) from t_item_hit where module_cd = '4'")).toInt(), 1 + 4);
        // Open again, as new: today, zero, no item.
        QVERIFY(dialog->isVisible());
        // After save-and-continue the dialog stays open, with the date back on today and the other
        // fields empty.
        QCOMPARE(date()->date(), kToday);
        QVERIFY(itemBox().isEmpty());
        QCOMPARE(amount()->text(), QStringLiteral("￥0.00"));
        QVERIFY(in<QPlainTextEdit>("remark_mem")->toPlainText().isEmpty());
    }

    void saveAndExitCloses()
    {
        open(LedgerSide::income(), Tledger_entry_frm::Mode::Add);
        QSignalSpy saved(dialog.get(), &Tledger_entry_frm::entrySaved);
        fillEntry(QStringLiteral("SR_0101"), QStringLiteral("职业收入-->工资收入"), QStringLiteral("8000"));
        click("save_btn");
        QCOMPARE(saved.count(), 1);
        QVERIFY(!dialog->isVisible());
        // Save-and-exit closes the dialog with the Accepted result.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("t_income")), 1);
        QCOMPARE(t->db().scalar(QStringLiteral("select income_remark from t_income")).toString(), QStringLiteral("早饭"));
    }

    void aRefusalOrAFailedWriteKeepsTheInput()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        // An amount without an item.
        QTest::keyClicks(amount(), QStringLiteral("20"));
        click("save_btn");
        // Saving without an item is refused with a prompt, before anything is written.
        QCOMPARE(t->prompter.texts(), QStringList{"请至少选择一个帐务科目！"});
        QVERIFY(dialog->isVisible());

        // From here on every payout insert is aborted.
        t->db().exec(QStringLiteral("create trigger no_rows before insert on t_payout begin select raise(abort, 'no'); end"));
        t->prompter.clear();
        fillEntry(QStringLiteral("ZC_0101"), QStringLiteral("食品酒水-->早午晚餐"), QStringLiteral("15"));
        QSignalSpy saved(dialog.get(), &Tledger_entry_frm::entrySaved);
        click("again_btn");
        QCOMPARE(t->prompter.texts(), QStringList{"数据录入异常，请重启后重新录入或者联系软件开发者！"});
        QCOMPARE(saved.count(), 0);
        // On a failed write the dialog stays open, and the item, amount and remark keep their
        // values.
        QVERIFY(dialog->isVisible());
        QCOMPARE(itemBox(), QStringLiteral("食品酒水-->早午晚餐"));
        QCOMPARE(amount()->text(), QStringLiteral("￥15.00"));
        QCOMPARE(in<QPlainTextEdit>("remark_mem")->toPlainText(), QStringLiteral("早饭"));
        // Only the seeded use remains, so the failed save recorded no use.
        QCOMPARE(rows(QStringLiteral("t_item_hit")), 1);
    }

    // Paid from a bank card, the entry offers the movement window with its
    // amount; either way the entry is saved first.
    void aSavingsPaymentOffersTheMovementWindowWithTheAmount()
    {
        // One case per row: the side, the payment way, the button, the answer to the question, the
        // prompts expected, whether the movement window is opened and whether the entry dialog
        // stays open.
        struct Case {
            const char* name;
            const LedgerSide& side;
            const char* way;
            const char* button;
            bool answer;
            QStringList questions;
            bool opened;
            bool staysOpen;
        };
        const QString payoutQuestion = QStringLiteral("您需要为该存储支出录入存蓄帐务数据吗?");
        const QString incomeQuestion = QStringLiteral("您需要为该存储收入录入存蓄帐务数据吗?");
        // Paying by card asks whether to open the movement window. On yes, the entry dialog closes
        // even from the continue button. On no, the continue button keeps it open. Cash asks
        // nothing.
        const QList<Case> cases{
            {"card, yes", LedgerSide::payout(), "银行卡", "save_btn", true, {payoutQuestion}, true, false},
            {"card, yes from 存盘继续", LedgerSide::payout(), "银行卡", "again_btn", true, {payoutQuestion}, true, false},
            {"card, no", LedgerSide::payout(), "银行卡", "again_btn", false, {payoutQuestion}, false, true},
            {"income card, yes", LedgerSide::income(), "银行卡", "save_btn", true, {incomeQuestion}, true, false},
            {"cash", LedgerSide::payout(), "现金", "save_btn", true, {}, false, false},
        };
        for (const Case& c : cases) {
            // A fresh recorder for each case, registered under the bank action for the shell to
            // hand out.
            PresetRecorder movements;
            shell->children.insert(action::bank, &movements);
            shell->opened.clear();
            t->prompter.clear();
            // Queues the answer to the card question. A cash case leaves its answer unused.
            t->prompter.answers = {c.answer};
            open(c.side, Tledger_entry_frm::Mode::Add);
            QSignalSpy saved(dialog.get(), &Tledger_entry_frm::entrySaved);
            fillEntry(c.side.itemType + QStringLiteral("_0101"), QStringLiteral("某科目"), QStringLiteral("88.5"));
            in<QComboBox>("finance_way_cmb")->setCurrentText(QString::fromUtf8(c.way));
            click(c.button);
            // The entry is saved once in every case, whatever the answer.
            QCOMPARE(saved.count(), 1);
            QVERIFY2(t->prompter.texts() == c.questions, c.name);
            QVERIFY2(dialog->isVisible() == c.staysOpen, c.name);
            if (c.opened) {
                // The shell has opened the bank window exactly once, with the flag true.
                QCOMPARE(shell->opened, (QList<QPair<QString, bool>>{{action::bank, true}}));
                // The typed 88.5 is offered as the new record's amount.
                QCOMPARE(movements.preset, 88.5);
            } else {
                QVERIFY2(shell->opened.isEmpty(), c.name);
                QCOMPARE(movements.preset, -1.0);
            }
            // Unregisters the recorder before it goes out of scope, so the shell keeps no pointer
            // to it.
            shell->children.clear();
            // Each case builds its own dialog with the new side.
            dialog.reset();
        }
    }

    void theAmountBoxIsPlainWhileTypedAndMoneyOtherwise()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        amount()->setFocus();
        // With focus, the money text turns into the plain number, so zero reads 0.
        QCOMPARE(amount()->text(), QStringLiteral("0"));
        amount()->clear();
        QTest::keyClicks(amount(), QStringLiteral("1a2345.678"));
        // The letter is dropped and so is the third decimal, leaving 12345.67.
        QCOMPARE(amount()->text(), QStringLiteral("12345.67"));
        in<QComboBox>("user_cmb")->setFocus();
        // Without focus, the plain number is shown as money with a currency sign and grouped
        // thousands.
        QCOMPARE(amount()->text(), QStringLiteral("￥12,345.67"));
        amount()->setFocus();
        QCOMPARE(amount()->text(), QStringLiteral("12345.67"));
    }

    void theKeypadTypesIntoTheAmount()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        click("SpeedButton3");
        Tjianpan_frm* keypad = dialog->keypad();
        QVERIFY(keypad->isVisible());
        QVERIFY(amount()->hasFocus());
        // Entries are above 0: no sign key.
        QVERIFY(!keypad->findChild<QPushButton*>(QStringLiteral("sign_btn"))->isVisible());
        const auto press = [&](const char* key) {
            QTest::mouseClick(keypad->findChild<QPushButton*>(QLatin1String(key)), Qt::LeftButton);
        };
        // Empties the amount before the key presses.
        press("clear_btn");
        // Presses 1, 2, point, 5, point, 0, 9. The second point is ignored and 0 is kept, giving
        // 12.50. The 9 would be a third decimal, so it is ignored as well.
        for (const char* key : {"key_1", "key_2", "key_point", "key_5", "key_point", "key_0", "key_9"})
            press(key);
        QCOMPARE(amount()->text(), QStringLiteral("12.50")); // a second point and a third decimal are refused
        // Back removes the last character, so 12.50 becomes 12.5.
        press("back_btn");
        QCOMPARE(amount()->text(), QStringLiteral("12.5"));
        // OK hides the keypad, takes focus from the amount so the money format shows, and leaves
        // the entry dialog active.
        press("ok_btn");
        QVERIFY(!keypad->isVisible());
        QVERIFY(!amount()->hasFocus());
        QCOMPARE(amount()->text(), QStringLiteral("￥12.50"));
        QVERIFY(dialog->isActiveWindow());
    }

    void keypadCaptionsFitTheirKeys()
    {
        // The looks give buttons a wide padding.
        qApp->setStyleSheet(QStringLiteral("QPushButton { padding: 5px 20px; border: 1px solid gray; }"));
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        click("SpeedButton3");
        const QList<QPushButton*> keys = dialog->keypad()->findChildren<QPushButton*>();
        // The keypad has 15 buttons, and every one is checked, the hidden sign key included.
        QCOMPARE(keys.size(), 15);
        // The sign key is there only for amounts that may be negative.
        QVERIFY(dialog->keypad()->findChild<QPushButton*>(QStringLiteral("sign_btn"))->isHidden());
        for (const QPushButton* key : keys) {
            QStyleOptionButton option;
            option.initFrom(key);
            option.text = key->text();
            // The space the style leaves for the caption inside the button's padding and border.
            const QRect room = key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key);
            // The size of the caption in the button's own font.
            const QSize caption = key->fontMetrics().size(0, key->text());
            QVERIFY2(caption.width() <= room.width() && caption.height() <= room.height(), qPrintable(key->text()));
        }
    }

    void theKeypadGoesWhenTheFocusLeavesTheAmount()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        Tjianpan_frm* keypad = dialog->keypad();
        click("SpeedButton3");
        QTest::keyClicks(amount(), QStringLiteral("5"));
        QVERIFY(keypad->isVisible());
        auto* remark = in<QPlainTextEdit>("remark_mem");
        // A click in the remark takes focus from the amount and hides the keypad.
        QTest::mouseClick(remark->viewport(), Qt::LeftButton);
        QVERIFY(remark->hasFocus());
        QVERIFY(!keypad->isVisible());

        click("SpeedButton3");
        QVERIFY(keypad->isVisible());
        // Tab also takes focus away, which hides the keypad and turns the typed 5 into money.
        QTest::keyClick(amount(), Qt::Key_Tab);
        QVERIFY(!keypad->isVisible());
        QCOMPARE(amount()->text(), QStringLiteral("￥5.00"));
    }

    void aChosenItemLeavesTheAmountReadyForTyping()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        // The item arrives while the selection dialog is still in front.
        QDialog chooser;
        chooser.show();
        chooser.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        dialog->setSelectedItem(QStringLiteral("ZC_0101"), QStringLiteral("食品酒水-->早午晚餐"));
        chooser.close();
        dialog->activateWindow();
        // After the chooser closes and the entry dialog is active again, the amount box has focus
        // and the keypad is shown.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QVERIFY(amount()->hasFocus());
        QCOMPARE(amount()->text(), QString());
        QVERIFY(dialog->keypad()->isVisible());
        QTest::keyClicks(amount(), QStringLiteral("15"));
        QCOMPARE(amount()->text(), QStringLiteral("15"));

        // The keypad on a zero amount types over the zero.
        dialog->resetForm();
        in<QComboBox>("user_cmb")->setFocus();
        click("SpeedButton3");
        // The amount takes focus and shows the plain 0.
        QCOMPARE(amount()->text(), QStringLiteral("0"));
        for (const char* key : {"key_1", "key_5"})
            QTest::mouseClick(dialog->keypad()->findChild<QPushButton*>(QLatin1String(key)), Qt::LeftButton);
        // The first key replaces the 0, giving 15 and not 015.
        QCOMPARE(amount()->text(), QStringLiteral("15"));
    }

    void digitsDroppedOnTheMoneyTextGoIntoThePlainNumber()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        // Moves focus away so the amount shows its money text.
        in<QComboBox>("user_cmb")->setFocus();
        QCOMPARE(amount()->text(), QStringLiteral("￥0.00"));
        QMimeData data;
        // Full-width digits 1 and 2.
        data.setText(QStringLiteral("１２"));
        // Drops near the right edge, after the money text.
        const QPointF end(amount()->width() - 3, amount()->height() / 2);
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(amount(), &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(amount(), &drop);
        QVERIFY(amount()->hasFocus());
        // The drop focuses the box and leaves the plain number 12. The full-width digits become
        // ordinary digits.
        QCOMPARE(amount()->text(), QStringLiteral("12"));
    }

    void exitAsksFirst()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        // Queues a refusal for the close question.
        t->prompter.answers = {false};
        click("exit_ctn");
        QCOMPARE(t->prompter.texts(), QStringList{"您确认要关闭当前窗口吗？"});
        QVERIFY(dialog->isVisible());
        // With the refusal already used, the second click closes the dialog.
        click("exit_ctn");
        QVERIFY(!dialog->isVisible());
    }

    void settingsButtonsCloseAndOpenTheWindows()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        // SpeedButton1 closes the dialog.
        click("SpeedButton1");
        QVERIFY(!dialog->isVisible());
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        click("SpeedButton4");
        // The two clicks leave the family command and then the item command on the shell.
        QCOMPARE(shell->commands, (QStringList{action::family, action::item}));
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        // Closing for item editing hides the dialog as well.
        dialog->closeForItemEditing();
        QVERIFY(!dialog->isVisible());
    }

    void theEditDialogWritesOverTheRowOnConfirmation()
    {
        // ZC1 is dated three days back, with amount 80, member CY1 and card payment CWFS_02.
        test::BookFixture{t->db()}.entry(QStringLiteral("payout"), "ZC1", kToday.addDays(-3), "ZC_0102", 80,
                                         "ZH_001", {}, "CY1", "CWFS_02");
        // Disables CY1 after the row was written.
        t->db().exec(QStringLiteral("update t_sys_family set enable_flag = 0 where member_cd = 'CY1'"));
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Edit);
        EntryForm row;
        row.no = QStringLiteral("ZC1");
        row.date = kToday.addDays(-3);
        row.itemCd = QStringLiteral("ZC_0102");
        row.amount = 80;
        row.memberName = QStringLiteral("爸爸");
        row.wayName = QStringLiteral("银行卡");
        row.remark = QStringLiteral("菜");
        // Fills the dialog from the form. The item box is filled from the item code, because the
        // form leaves the full name empty.
        dialog->editRow(row);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("支出编辑"));
        QCOMPARE(itemBox(), QStringLiteral("食品酒水-->买菜做饭"));
        QCOMPARE(amount()->text(), QStringLiteral("￥80.00"));
        // A member since disabled is still offered for the row.
        QCOMPARE(in<QComboBox>("user_cmb")->currentText(), QStringLiteral("爸爸"));
        QCOMPARE(in<QComboBox>("finance_way_cmb")->currentText(), QStringLiteral("银行卡"));
        QCOMPARE(in<QPushButton>("item_btn")->text(), QStringLiteral("修改"));
        // Edit mode has no SpeedButton4, and its item button reads differently.
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("SpeedButton4")));

        QSignalSpy saved(dialog.get(), &Tledger_entry_frm::entrySaved);
        amount()->setFocus();
        amount()->selectAll();
        // Replaces the amount with 0.
        QTest::keyClicks(amount(), QStringLiteral("0"));
        click("ok_btn");
        // A zero amount is refused with a prompt, and focus returns to the amount box.
        QCOMPARE(t->prompter.texts(), QStringList{"阀值必须大于0，请输入一个正确的值"});
        QVERIFY(amount()->hasFocus());

        t->prompter.clear();
        // Cancel puts back the values the row was opened with instead of closing.
        click("cancel_btn"); // back to the row's values
        QCOMPARE(amount()->text(), QStringLiteral("￥80.00"));
        date()->setDate(kToday.addDays(-10)); // within the edit dialogs' 15 days
        in<QComboBox>("finance_way_cmb")->setCurrentText(QStringLiteral("现金"));
        // Refuses the save question once. The row must then be unchanged.
        t->prompter.answers = {false};
        click("ok_btn");
        QCOMPARE(t->prompter.texts(), QStringList{"您确认要保存这次的修改吗?"});
        QVERIFY(dialog->isVisible());
        QCOMPARE(payout("finance_way_cd").toString(), QStringLiteral("CWFS_02"));
        // The second OK has no refusal queued, so it saves the edit and closes.
        click("ok_btn");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(payout("finance_way_cd").toString(), QStringLiteral("CWFS_01"));
        // The date ten days back was written, and it falls within the edit dialogs' 15 days.
        QCOMPARE(payout("payout_date").toString(), QStringLiteral("2026-12-03"));
        // The disabled member CY1 is written back unchanged.
        QCOMPARE(payout("payout_obj_cd").toString(), QStringLiteral("CY1"));
        QCOMPARE(rows(QStringLiteral("t_item_hit")), 1); // an edit records no use
    }

    void aClickOnTheDatePutsItBackToToday()
    {
        open(LedgerSide::payout(), Tledger_entry_frm::Mode::Add);
        QWidget* text = date()->findChild<QLineEdit*>();
        date()->setDate(kToday.addDays(-5));
        // In add mode, a single click in the date's text puts it back to today.
        QTest::mouseClick(text, Qt::LeftButton);
        QCOMPARE(date()->date(), kToday);

        // Editing a row takes a double click, so that a click into the date does not lose it.
        open(LedgerSide::income(), Tledger_entry_frm::Mode::Edit);
        text = date()->findChild<QLineEdit*>();
        date()->setDate(kToday.addDays(-5));
        QTest::mouseClick(text, Qt::LeftButton);
        // In edit mode a single click keeps the chosen date. Only a double click resets it.
        QCOMPARE(date()->date(), kToday.addDays(-5));
        QTest::mouseDClick(text, Qt::LeftButton);
        QCOMPARE(date()->date(), kToday);
    }

    void theIncomeEditDialogHasItsOwnCaption()
    {
        open(LedgerSide::income(), Tledger_entry_frm::Mode::Edit);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("财务数据编辑"));
        QCOMPARE(dialog->objectName(), QStringLiteral("income_edit_frm"));
        QCOMPARE(date()->objectName(), QStringLiteral("income_dtp"));
        // The income edit dialog registers under its own object name for chosen items.
        QVERIFY(shell->itemSelTargets().find(QStringLiteral("income_edit_frm")));
    }

    void theHintWindowListsTodayThenThePeriod()
    {
        test::BookFixture book{t->db()};
        // ZC1 is booked and entered today.
        book.entry(QStringLiteral("payout"), "ZC1", kToday, "ZC_0101", 5, "ZH_001", QDateTime(kToday, QTime(8, 0)));
        // ZC2 is booked today but its entry time is three days back. It shows only in the period
        // list, so the today list follows entry time.
        book.entry(QStringLiteral("payout"), "ZC2", kToday, "ZC_0102", 5, "ZH_001",
                   QDateTime(kToday.addDays(-3), QTime(8, 0)));
        Tinsert_hint_frm hints(t->ctx());
        hints.setLedger(LedgerSide::payout());
        hints.show();
        auto* memo = hints.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QCOMPARE(hints.windowTitle(), QStringLiteral("录入提示"));
        // The today list holds only ZC_0101. Neither item has a remark in this test, so its label
        // ends in a bare colon.
        QCOMPARE(memo->toPlainText(), QStringLiteral("今日已录入科目有:\n食品酒水-->早午晚餐:"));
        auto* period = hints.findChild<QComboBox*>(QStringLiteral("cyc_cmb"));
        // Index 2 of the period box is the one-week window.
        period->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, because Qt emits it only for user choices. So
        // the test emits it to make the window redraw.
        emit period->activated(2);
        // The week window shows both items, after a blank line and the period heading.
        QCOMPARE(memo->toPlainText(), QStringLiteral("今日已录入科目有:\n食品酒水-->早午晚餐:\n\n"
                                                     "近一周录入科目有(按录入频率从高到低排列):\n"
                                                     "食品酒水-->买菜做饭:\n食品酒水-->早午晚餐:"));
    }
};

// Builds a QApplication and runs the test slots. The moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(LedgerDialogsTest)
#include "ledger_dialogs_test.moc"
