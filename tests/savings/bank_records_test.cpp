/*
 * Tests the bank account and bank movement record functions against a fresh test database for each
 * test. addAccount and move insert through setBankRes and setBank and return the code or number
 * each insert fills in, or an empty string when the write fails. column reads one stored field
 * back by its key. The tests cover how inserts, updates and deletes land in t_sys_bank and t_bank,
 * and how balances sum movements across all ledger accounts. They also cover the order in which
 * checkBankAccount and checkBankMovement refuse input and which prompt each one leaves behind.
 */
#include "data/module_sql.h"
#include "data/query.h"
#include "savings/bank_records.h"
#include "savings/bank_rules.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class BankTest : public ::testing::Test {
protected:
    QString addAccount(const QString& cardNo, const QString& name = QStringLiteral("工商银行"))
    {
        BankAccountRecord a;
        a.cardNo = cardNo;
        a.bankName = name;
        a.holderCd = QStringLiteral("CY1");
        a.openingDate = QDate(2020, 3, 4);
        a.enableFlag = 0; // an insert is enabled whatever it asks
        // The insert writes the new code back into a, and the tests then use that code to key
        // movements.
        return setBankRes(t.ctx(), WriteMode::Insert, a) ? a.code : QString();
    }
    QString move(const QString& bankCd, const QString& type, double amount)
    {
        BankMovementRecord m;
        m.bankCd = bankCd;
        m.operateDate = QDate(2026, 12, 1);
        m.operateTypeCd = type;
        m.amount = amount;
        m.memberCd = QStringLiteral("CY1");
        // The insert fills m.number; member and date stay fixed, so only bank, type and amount
        // differ between calls.
        return setBank(t.ctx(), WriteMode::Insert, m) ? m.number : QString();
    }
    QVariant column(const char* table, const char* keyColumn, const QString& key, const char* column)
    {
        // Table and column names are spliced into the SQL from the literals the tests pass, and
        // only the key is bound. When no row matches, the result is null, which the delete check
        // relies on.
        return t.db().scalar(QStringLiteral("select %1 from %2 where %3 = :p1")
                                 .arg(QLatin1String(column), QLatin1String(table), QLatin1String(keyColumn)),
                             {{"p1", key}});
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(BankTest, AnAccountIsWrittenUnderANewCodeForTheLoggedInLedgerAccount)
{
    book.member(QStringLiteral("CY1"), QStringLiteral("爸爸"));
    const QString code = addAccount(QStringLiteral("6222001"));
    // The first account gets YHZH1 and is stored under the logged-in ledger account ZH_001, with
    // the test clock's day as create_date.
    EXPECT_EQ(code, QStringLiteral("YHZH1"));
    EXPECT_EQ(column("t_sys_bank", "bank_cd", code, "account_cd").toString(), QStringLiteral("ZH_001"));
    EXPECT_EQ(column("t_sys_bank", "bank_cd", code, "create_date").toString(), QStringLiteral("2026-12-13"));
    EXPECT_EQ(column("t_sys_bank", "bank_cd", code, "valid_date").toString(), QStringLiteral("2020-03-04"));
    EXPECT_EQ(column("t_sys_bank", "bank_cd", code, "enable_flag").toInt(), 1);
    EXPECT_EQ(column("t_sys_bank", "bank_cd", code, "accrual_rate").toDouble(), 0.0);

    // The update carries only the code, card number and flag, and unlike the insert it keeps
    // enableFlag 0.
    BankAccountRecord changed;
    changed.code = code;
    changed.cardNo = QStringLiteral("6222002");
    changed.enableFlag = 0;
    ASSERT_TRUE(setBankRes(t.ctx(), WriteMode::Update, changed));
    EXPECT_EQ(column("t_sys_bank", "bank_cd", code, "card_no").toString(), QStringLiteral("6222002"));
    EXPECT_EQ(column("t_sys_bank", "bank_cd", code, "enable_flag").toInt(), 0);

    ASSERT_TRUE(setBankRes(t.ctx(), WriteMode::Delete, changed));
    EXPECT_TRUE(column("t_sys_bank", "bank_cd", code, "bank_cd").isNull());
}

TEST_F(BankTest, BalancesAreDepositsLessWithdrawalsOfEveryLedgerAccount)
{
    const QString paid = addAccount(QStringLiteral("1"));
    const QString idle = addAccount(QStringLiteral("2"));
    move(paid, QStringLiteral("CZ_01"), 100);
    move(paid, QStringLiteral("CZ_02"), 30);
    // Later movements are stored under ZH_002, yet they still count in the balance.
    t.ctx().state().loginAccountCd = QStringLiteral("ZH_002");
    move(paid, QStringLiteral("CZ_03"), 0.1);
    move(paid, QStringLiteral("CZ_04"), 0.2);

    // CZ_01 and CZ_03 add, while CZ_02 and CZ_04 subtract: 100 - 30 + 0.1 - 0.2 = 69.9.
    EXPECT_DOUBLE_EQ(bankBalance(t.ctx(), paid), 69.9);
    // An account with no movements reads 0 rather than failing.
    EXPECT_DOUBLE_EQ(bankBalance(t.ctx(), idle), 0.0);

    // The account list shows the same balances.
    Query list(t.db());
    list.setSql(getSqlStr(t.ctx(), QStringLiteral("bankRes")));
    list.open();
    QHash<QString, double> shown;
    for (int row = 0; row < list.recordCount(); ++row)
        shown.insert(list.valueAt(row, list.fieldIndex(QStringLiteral("bank_cd"))).toString(),
                     list.valueAt(row, list.fieldIndex(QStringLiteral("account_amt2"))).toDouble());
    // EXPECT_NEAR allows for floating-point rounding in the listed value.
    EXPECT_NEAR(shown.value(paid), 69.9, 1e-9);
    // The default of -1 makes a missing row fail instead of passing as 0.
    EXPECT_EQ(shown.value(idle, -1), 0.0);
}

TEST_F(BankTest, TwoAccountsWithOneBankNameKeepTheirOwnMovements)
{
    const QString first = addAccount(QStringLiteral("1"), QStringLiteral("建设银行"));
    const QString second = addAccount(QStringLiteral("2"), QStringLiteral("建设银行"));
    move(second, QStringLiteral("CZ_01"), 50);
    // Movements are tied to the bank code, not to the bank name the two accounts share.
    EXPECT_DOUBLE_EQ(bankBalance(t.ctx(), first), 0.0);
    EXPECT_DOUBLE_EQ(bankBalance(t.ctx(), second), 50.0);
}

TEST_F(BankTest, AnAccountWithMovementsIsKeptUntilTheyAreGone)
{
    const QString code = addAccount(QStringLiteral("1"));
    EXPECT_FALSE(bankHasMovements(t.ctx(), code));
    BankMovementRecord m;
    m.number = move(code, QStringLiteral("CZ_01"), 10);
    EXPECT_TRUE(bankHasMovements(t.ctx(), code));
    // The movement is deleted by its number alone.
    ASSERT_TRUE(setBank(t.ctx(), WriteMode::Delete, m));
    EXPECT_FALSE(bankHasMovements(t.ctx(), code));
}

TEST_F(BankTest, MovementsAreNumberedAndUpdatedInPlace)
{
    const QString code = addAccount(QStringLiteral("1"));
    BankMovementRecord m;
    m.bankCd = code;
    m.operateDate = QDate(2026, 12, 10);
    m.operateTypeCd = QStringLiteral("CZ_01");
    m.amount = 1234.5;
    ASSERT_TRUE(setBank(t.ctx(), WriteMode::Insert, m));
    // Numbers start at CX1; operate_date is stored as given, while create_date and account_cd come
    // from the clock and the logged-in account.
    EXPECT_EQ(m.number, QStringLiteral("CX1"));
    EXPECT_EQ(column("t_bank", "bank_no", m.number, "operate_date").toString(), QStringLiteral("2026-12-10"));
    EXPECT_EQ(column("t_bank", "bank_no", m.number, "create_date").toString(), QStringLiteral("2026-12-13"));
    EXPECT_EQ(column("t_bank", "bank_no", m.number, "account_cd").toString(), QStringLiteral("ZH_001"));

    m.amount = 20;
    m.operateTypeCd = QStringLiteral("CZ_02");
    // The update keys on m.number, so there is still one row; as a CZ_02 withdrawal of 20 it makes
    // the balance -20.
    ASSERT_TRUE(setBank(t.ctx(), WriteMode::Update, m));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from t_bank")).toInt(), 1);
    EXPECT_DOUBLE_EQ(bankBalance(t.ctx(), code), -20.0);
}

TEST_F(BankTest, AFailedWriteSaysSoAndChangesNothing)
{
    // With t_bank gone every write fails, and each mode leaves its own message with the prompter.
    t.db().exec(QStringLiteral("drop table t_bank"));
    const struct {
        WriteMode mode;
        const char* message;
    } cases[] = {{WriteMode::Insert, "帐户数据录入异常！请联系软件开发者"},
                 {WriteMode::Update, "帐户数据修改异常1！请联系软件开发者"},
                 {WriteMode::Delete, "帐户数据修改异常2！请联系软件开发者"}};
    for (const auto& c : cases) {
        BankMovementRecord m;
        m.number = QStringLiteral("CX9");
        EXPECT_FALSE(setBank(t.ctx(), c.mode, m)) << c.message;
        EXPECT_EQ(t.prompter.lastText(), QString::fromUtf8(c.message));
    }
}

TEST_F(BankTest, CardNumbersAreRequiredAndBelongToOneAccount)
{
    const QString first = addAccount(QStringLiteral("6222001"));
    const QString second = addAccount(QStringLiteral("6222002"));
    const struct {
        QString own;
        const char* cardNo;
        const char* message;
        QString clash;
    } cases[] = {
        {QString(), "", "帐户编号不能为空，请输入正确的号码", QString()},
        {QString(), "  ", "帐户编号不能为空，请输入正确的号码", QString()},
        {QString(), "6222001", "输入的卡号已经存在，请输入正确的号码", first},
        {QString(), "6222003", "", QString()},
        {first, "6222001", "", QString()}, // its own number
        {first, "6222002", "输入的卡号已经存在，请输入正确的号码", second},
    };
    // own is the code of the account being edited, empty for a new one. Blank or whitespace-only
    // numbers are refused. A number held by another account names that account in clashCode, while
    // an account's own number passes.
    for (const auto& c : cases) {
        const BankAccountCheck check = checkBankAccount(t.ctx(), c.own, QLatin1String(c.cardNo));
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.cardNo << " " << c.own.toStdString();
        EXPECT_EQ(check.clashCode, c.clash) << c.cardNo;
    }
}

TEST_F(BankTest, MovementChecksInTheirOrder)
{
    const QString account = addAccount(QStringLiteral("1"));
    // This day matches the test clock, whose day also shows up as create_date above.
    const QDate today(2026, 12, 13);
    using Focus = EntryCheck::Focus;
    // Date rules: a day ahead passes silently and two days ahead asks; up to 7 days back passes
    // and 8 days back asks, where a yes lets it through. A declined future date puts focus on the
    // date, while a declined past date sets no focus.
    const struct {
        QDate date;
        QString bank;
        QString type;
        const char* amount;
        bool listsChecked;
        std::deque<bool> answers;
        bool ok;
        Focus focus;
        const char* lastMessage;
    } cases[] = {
        {today.addDays(1), account, QStringLiteral("CZ_01"), "10", true, {}, true, Focus::None, ""},
        {today.addDays(2), account, QStringLiteral("CZ_01"), "10", true, {false}, false, Focus::Date,
         "您输入的时间大于当前系统时间，你确认输入正确吗？"},
        {today.addDays(-7), account, QStringLiteral("CZ_01"), "10", true, {}, true, Focus::None, ""},
        {today.addDays(-8), account, QStringLiteral("CZ_01"), "10", true, {false}, false, Focus::None,
         "您输入的时间比当前系统时间少7天，你确认输入正确吗？"},
        {today.addDays(-8), account, QStringLiteral("CZ_01"), "10", true, {true}, true, Focus::None,
         "您输入的时间比当前系统时间少7天，你确认输入正确吗？"},
        {today, QString(), QStringLiteral("CZ_01"), "abc", true, {}, false, Focus::Choice, "请选择一个银行"},
        {today, QStringLiteral("YHZH99"), QStringLiteral("CZ_01"), "10", true, {}, false, Focus::Choice,
         "请选择一个银行"}, // a key that names no account
        {today, account, QString(), "10", true, {}, false, Focus::Choice, "请选择存蓄操作"},
        {today, account, QStringLiteral("CZ"), "10", true, {}, false, Focus::Choice, "请选择存蓄操作"},
        {today, account, QStringLiteral("CZ_01"), "abc", true, {}, false, Focus::Amount,
         "您输入的金额不是有效的数值，请重新输入！"},
        {today, account, QStringLiteral("CZ_01"), "1e3", true, {}, false, Focus::Amount,
         "您输入的金额不是有效的数值，请重新输入！"},
        {today, account, QStringLiteral("CZ_01"), "0", true, {}, false, Focus::Amount,
         "金额必须大于0，请输入一个正确的值"},
        {today, QString(), QString(), "5", false, {}, true, Focus::None, ""}, // the edit dialog
    };
    // Checks run date, then bank, type and amount, and stop at the first refusal, so an empty bank
    // with amount "abc" reports the bank. The root code CZ fails like an empty type, "1e3" fails
    // like "abc", and listsChecked false skips the bank and type checks, as the edit dialog does.
    for (const auto& c : cases) {
        t.prompter.clear();
        // Each case queues its own yes or no answers for the date prompts.
        t.prompter.answers = c.answers;
        const EntryCheck check = checkBankMovement(
            t.ctx(), {c.date, c.bank, c.type, QString::fromUtf8(c.amount), c.listsChecked});
        const std::string label =
            QStringLiteral("%1 %2 %3 %4").arg(c.date.toString(Qt::ISODate), c.bank, c.type, QString::fromUtf8(c.amount)).toStdString();
        EXPECT_EQ(check.ok, c.ok) << label;
        EXPECT_EQ(check.focus, c.focus) << label;
        EXPECT_EQ(t.prompter.lastText(), QString::fromUtf8(c.lastMessage)) << label;
    }
    // A currency sign and a thousands separator are accepted, and the amount comes back parsed as
    // 1234.5.
    const EntryCheck typed = checkBankMovement(t.ctx(), {today, account, QStringLiteral("CZ_01"),
                                                         QStringLiteral("￥1,234.50"), true});
    EXPECT_TRUE(typed.ok);
    EXPECT_DOUBLE_EQ(typed.amount, 1234.5);
}

} // namespace
