/*
 * Tests the debt record layer against a test database: setdebt inserting, updating and deleting
 * debts together with the repayment relations they settle, the relation and list statements with
 * their status totals, and the order in which checkDebt asks and refuses. The fixture registers
 * two members and creates each debt through setdebt in insert mode, so every record carries the
 * number it was given. It reads t_debt_relation directly as sorted 'main>second' strings, so
 * expected lists must follow that order. Every test starts from a new context; one test moves its
 * clock forward.
 */
#include "budget/debt_records.h"

#include "data/query.h"

#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <deque>

namespace velkin {
namespace {

// Today is Sunday 2026-12-13.
class DebtRecordsTest : public ::testing::Test {
protected:
    // Both members exist before any debt is written, and debt() assigns every record to CY1.
    void SetUp() override
    {
        book.member(QStringLiteral("CY1"), QStringLiteral("老王"));
        book.member(QStringLiteral("CY2"), QStringLiteral("老李"));
    }
    // Returns the record as setdebt left it, so later calls use its assigned number and any field
    // setdebt normalised. settles lists the debts a repayment clears. A failed write only records
    // an expectation failure, so the test goes on with an unnumbered record.
    DebtRecord debt(const QString& type, const char* name, const QDate& date, double amount,
                    const QStringList& settles = {})
    {
        DebtRecord d;
        d.typeCd = type;
        d.name = QString::fromUtf8(name);
        d.date = date;
        d.amount = amount;
        d.memberCd = QStringLiteral("CY1");
        EXPECT_TRUE(setdebt(t.ctx(), WriteMode::Insert, d, settles));
        return d;
    }
    // The repayment is the main side, ordered first by its number and then by the settled debt's,
    // so repayment R settling A and B gives R>A, R>B when A sorts before B.
    QStringList relations()
    {
        QStringList out;
        Statement st(t.db(), QStringLiteral("select main_debt_no || '>' || second_debt_no from t_debt_relation"
                                            " order by main_debt_no, second_debt_no"));
        while (st.step())
            out << st.value(0).toString();
        return out;
    }
    // Opens the generated SQL with its own bound parameters and collects one named field from
    // every row as text, in the order the statement returns the rows.
    QStringList column(const SqlStatement& s, const char* field)
    {
        Query q(t.db());
        q.setSql(s.sql);
        q.setParams(s.params);
        q.open();
        QStringList out;
        for (int row = 0; row < q.recordCount(); ++row)
            out << q.valueAt(row, q.fieldIndex(QLatin1String(field))).toString();
        return out;
    }

    test::TestContext t;
    // Members are initialised in declaration order, so t and its database exist before book is
    // built from t.db().
    test::BookFixture book{t.db()};
};

TEST_F(DebtRecordsTest, ARepaymentAndItsRelationsAreWrittenAndReplacedTogether)
{
    const DebtRecord a = debt(kDebtLent, "借给 老王", QDate(2026, 12, 1), 1000);
    const DebtRecord b = debt(kDebtLent, "借给老王2", QDate(2026, 12, 2), 500);
    const DebtRecord c = debt(kDebtLent, "借给老王3", QDate(2026, 12, 3), 200);
    // The test expects the space in '借给 老王' to be removed on insert and written back into the
    // returned record.
    EXPECT_EQ(a.name, QStringLiteral("借给老王"));
    // One repayment of 700 settling a and b gives two relations, both with r as the main debt.
    DebtRecord r = debt(kRepaymentIn, "老王还钱", QDate(2026, 12, 10), 700, {a.number, b.number});
    EXPECT_EQ(relations(), (QStringList{r.number + ">" + a.number, r.number + ">" + b.number}));
    EXPECT_EQ(settledDebts(t.ctx(), r.number), (QStringList{a.number, b.number}));

    r.amount = 1200;
    // A non-empty list on update replaces the whole set, so {a, b} becomes {c}.
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Update, r, {c.number}));
    EXPECT_EQ(relations(), (QStringList{r.number + ">" + c.number}));
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Update, r, {})); // no choice: the relations stay
    EXPECT_EQ(relations(), (QStringList{r.number + ">" + c.number}));

    // Deleting either end removes the relations that name it.
    DebtRecord settled = c;
    // Deleting c, the settled side, drops r>c.
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Delete, settled));
    EXPECT_TRUE(relations().isEmpty());
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Update, r, {a.number}));
    // Deleting r, the main side, drops the r>a relation that was just written.
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Delete, r));
    EXPECT_TRUE(relations().isEmpty());
    // Only a and b remain of the four debts; c and r were deleted.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from t_debt")).toInt(), 2);
}

TEST_F(DebtRecordsTest, RelationsFollowTheDebtsType)
{
    const DebtRecord lent = debt(kDebtLent, "借出", QDate(2026, 12, 1), 1000);
    DebtRecord borrowed = debt(kDebtBorrowed, "借入", QDate(2026, 12, 2), 500);
    DebtRecord in = debt(kRepaymentIn, "还入", QDate(2026, 12, 10), 700, {lent.number});
    DebtRecord out = debt(kRepaymentOut, "还出", QDate(2026, 12, 11), 300, {borrowed.number});
    const QStringList both{in.number + ">" + lent.number, out.number + ">" + borrowed.number};
    ASSERT_EQ(relations(), both);
    // Edits that keep the types keep the relations.
    in.amount = 800;
    // An update with no settle list and unchanged types leaves both relations as they were.
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Update, in));
    EXPECT_EQ(relations(), both);
    // The cases run in order and build on each other. Turning in into a loan drops in>lent, since
    // only a repayment is expected to be a main debt. Turning borrowed into a lent debt then drops
    // out>borrowed, because the settled debt's type no longer matches what a repayment made may
    // settle.
    const struct {
        const char* change;
        DebtRecord* debt;
        QString type;
        QStringList kept;
    } cases[] = {
        {"a repayment received made a loan", &in, kDebtLent, {out.number + ">" + borrowed.number}},
        {"a borrowed debt made a lent one", &borrowed, kDebtLent, {}},
    };
    for (const auto& c : cases) {
        c.debt->typeCd = c.type;
        ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Update, *c.debt)) << c.change;
        EXPECT_EQ(relations(), c.kept) << c.change;
    }
    // A repayment made turned into one received keeps only what it may settle.
    borrowed.typeCd = kDebtBorrowed;
    // Restores borrowed and links out to it again, so the next type change starts from a valid
    // out>borrowed.
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Update, borrowed));
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Update, out, {borrowed.number}));
    out.typeCd = kRepaymentIn;
    // As a received repayment, out may no longer settle a borrowed debt, so out>borrowed is
    // dropped. The next call shows it may settle a lent debt.
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Update, out));
    EXPECT_TRUE(relations().isEmpty());
    ASSERT_TRUE(setdebt(t.ctx(), WriteMode::Update, out, {lent.number}));
    EXPECT_EQ(relations(), QStringList{out.number + ">" + lent.number});
}

TEST_F(DebtRecordsTest, ARelationFailingHalfWayLeavesTheOldRelationsAndTheOldDebt)
{
    const DebtRecord a = debt(kDebtLent, "甲", QDate(2026, 12, 1), 1000);
    const DebtRecord b = debt(kDebtLent, "乙", QDate(2026, 12, 2), 500);
    const DebtRecord c = debt(kDebtLent, "丙", QDate(2026, 12, 3), 200);
    DebtRecord r = debt(kRepaymentIn, "还", QDate(2026, 12, 10), 700, {a.number});
    // The trigger aborts only inserts naming c. With {b, c}, b's row can go in before c fails, so
    // the checks below show the whole update is undone, not just the failing row.
    t.db().exec(QStringLiteral("create trigger refuse before insert on t_debt_relation"
                               " when new.second_debt_no = '%1' begin select raise(abort, 'refused'); end")
                    .arg(c.number));
    r.amount = 900;
    // Both the amount change to 900 and the replacement of the a relation must be rolled back.
    EXPECT_FALSE(setdebt(t.ctx(), WriteMode::Update, r, {b.number, c.number}));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("债务关系数据录入异常，请联系软件作者"));
    EXPECT_EQ(relations(), (QStringList{r.number + ">" + a.number}));
    // The stored amount is still 700, not 900.
    EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("select debt_amt from t_debt where debt_no = :p1"),
                                   {{"p1", r.number}}).toDouble(),
                     700);
    // A new repayment whose relation fails is not written at all.
    const int before = t.db().scalar(QStringLiteral("select count(*) from t_debt")).toInt();
    DebtRecord fresh;
    fresh.typeCd = kRepaymentIn;
    fresh.name = QStringLiteral("新还");
    fresh.date = QDate(2026, 12, 12);
    fresh.amount = 50;
    // Inserting a repayment that settles c fails on the refused relation, and the debt row is not
    // kept either.
    EXPECT_FALSE(setdebt(t.ctx(), WriteMode::Insert, fresh, {c.number}));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from t_debt")).toInt(), before);
}

TEST_F(DebtRecordsTest, RelationTotalsCountEachDebtOnce)
{
    const DebtRecord lent = debt(kDebtLent, "借出", QDate(2026, 12, 1), 1000);
    const DebtRecord lent2 = debt(kDebtLent, "借出二", QDate(2026, 12, 1), 300);
    const DebtRecord borrowed = debt(kDebtBorrowed, "借入", QDate(2026, 12, 2), 400);
    const DebtRecord r1 = debt(kRepaymentIn, "还一", QDate(2026, 12, 5), 200, {lent.number});
    // Dated 2026-11-30, one day before lent, and settling both lent and lent2.
    debt(kRepaymentIn, "还二", QDate(2026, 11, 30), 300, {lent.number, lent2.number}); // before lent
    // In this statement main_debt_no is the debt and second_debt_no its repayment. There is one
    // row per debt and repayment pair, plus one row for a debt with none.
    const SqlStatement all = debtRelationStatement({}, t.clock.today());
    EXPECT_EQ(column(all, "main_debt_no").size(), 4); // lent twice, lent2, borrowed
    // Each debt counts once even though lent has two rows: 1000 + 300 = 1300 lent, repayments 200
    // + 300 = 500 received, and 400 borrowed with nothing repaid.
    EXPECT_EQ(debtRelationStatusTexts(t.ctx(), all),
              (QStringList{QStringLiteral("总计借出金额：1300.00元,总计还入金额：500.00元"),
                           QStringLiteral("总计借入入预算金额：400.00元,总计还出金额：0.00元")}));
    // Red: no repayment, or one dated before the debt.
    QStringList unsettled;
    // The columns come from three separate runs of the same statement, so pairing them by index
    // relies on the statement giving the same row order each time.
    const QStringList mains = column(all, "main_debt_no");
    const QStringList seconds = column(all, "second_debt_name");
    const QStringList marks = column(all, "unsettled");
    for (int i = 0; i < mains.size(); ++i)
        if (marks.at(i) == QLatin1String("1"))
            unsettled << mains.at(i) + QLatin1Char('/') + seconds.at(i);
    unsettled.sort();
    QStringList expected{lent.number + QStringLiteral("/还二"), lent2.number + QStringLiteral("/还二"),
                         borrowed.number + QStringLiteral("/")};
    // Both lists are sorted, so the statement's row order does not matter here.
    expected.sort();
    EXPECT_EQ(unsettled, expected);

    DebtRelationCriteria byName;
    byName.name = QStringLiteral("还一");
    // A name criterion matches the repayment's name, so only r1's relation comes back and not that
    // of 还二.
    EXPECT_EQ(column(debtRelationStatement(byName, t.clock.today()), "second_debt_no"), QStringList{r1.number});
    DebtRelationCriteria byType;
    byType.typeCd = kDebtBorrowed;
    // A type criterion filters on the debt's type, leaving only the borrowed debt's row.
    EXPECT_EQ(column(debtRelationStatement(byType, t.clock.today()), "main_debt_no"), QStringList{borrowed.number});
}

TEST_F(DebtRecordsTest, ListSearchesAreCalendarPeriodsAndBoundValues)
{
    t.clock.set(QDateTime(QDate(2027, 1, 4), QTime(9, 0))); // a Monday
    const DebtRecord sunday = debt(kDebtLent, "周日", QDate(2027, 1, 3), 10);
    // Sunday falls in the week before Monday, and 2026-12-30 falls in the previous year.
    const DebtRecord monday = debt(kDebtLent, "周一", QDate(2027, 1, 4), 20.5);
    // The '%' in the name lets the name search below show the value is bound and matched
    // literally.
    const DebtRecord old = debt(kDebtBorrowed, "去年%", QDate(2026, 12, 30), 30);
    const auto numbers = [&](const DebtCriteria& c) {
        QStringList n = column(debtListStatement(c, t.clock.today()), "debt_no");
        n.sort();
        return n;
    };
    const auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    DebtCriteria c;
    // The test expects '近一周' to be the calendar week from Monday. Sunday the 3rd falls outside it
    // even though it was only one day ago.
    c.period = debtPeriodOf(QStringLiteral("近一周"));
    EXPECT_EQ(numbers(c), QStringList{monday.number});
    // The calendar year 2027 holds both January debts but not 2026-12-30.
    c.period = debtPeriodOf(QStringLiteral("近一年"));
    EXPECT_EQ(numbers(c), sorted({sunday.number, monday.number}));
    c.period = debtPeriodOf(QStringLiteral("一年前"));
    EXPECT_EQ(numbers(c), QStringList{old.number});
    c = {};
    c.amount = 20.5;
    // An exact amount of 20.5 matches only monday.
    EXPECT_EQ(numbers(c), QStringList{monday.number});
    c = {};
    c.name = QStringLiteral("%");
    // '%' matches only the name that contains a percent sign, not every name as an unbound LIKE
    // wildcard would.
    EXPECT_EQ(numbers(c), QStringList{old.number});
    c = {};
    c.types = {kDebtBorrowed};
    EXPECT_EQ(numbers(c), QStringList{old.number});
    // Over all debts: 10 + 20.5 = 30.50 lent and 30 borrowed.
    EXPECT_EQ(debtStatusTexts(t.ctx(), debtListStatement({}, t.clock.today())),
              (QStringList{QStringLiteral("总计借出金额：30.50元,总计还入金额：0.00元"),
                           QStringLiteral("总计借入入预算金额：30.00元,总计还出金额：0.00元")}));
}

TEST_F(DebtRecordsTest, ChecksAskAndRefuseInOrder)
{
    const QDate today = t.clock.today();
    // answers are queued replies to the prompter's questions, used in order. messages lists every
    // text the prompter must show, and ok is the expected result.
    struct Case {
        const char* name;
        QDate date;
        const char* amount;
        std::deque<bool> answers;
        QStringList messages;
        bool ok;
    };
    const QString future = QStringLiteral("您输入的时间大于当前系统时间，你确认输入正确吗？");
    const QString past = QStringLiteral("您输入的时间比当前系统时间少7天，你确认输入正确吗？");
    // One day ahead passes silently, while two days ahead asks. Seven days back passes, while
    // eight asks. A blank name, a non-numeric or non-positive amount, and dates outside 1900–2100
    // are refused without a question.
    const Case cases[] = {
        {"借款", today.addDays(1), "100", {}, {}, true},
        {"借款", today.addDays(2), "100", {false}, {future}, false},
        {"借款", today.addDays(2), "100", {true}, {future}, true},
        {"   ", today, "100", {}, {QStringLiteral("你还没有为该笔债务指定名称，请输入一个恰当的名称")}, false},
        {"借款", today.addDays(-7), "100", {}, {}, true},
        {"借款", today.addDays(-8), "100", {false}, {past}, false},
        {"借款", today, "abc", {}, {QStringLiteral("您输入的金额不是有效的数值，请重新输入！")}, false},
        {"借款", today, "-5", {}, {QStringLiteral("金额必须大于0，请输入一个正确的值")}, false},
        {"借款", QDate(1899, 12, 31), "100", {}, {QStringLiteral("日期必须在1900-01-01到2100-12-31之间，请重新输入！")}, false},
        {"借款", QDate(2101, 1, 1), "100", {}, {QStringLiteral("日期必须在1900-01-01到2100-12-31之间，请重新输入！")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + c.amount);
        // Clearing the prompter means each case is compared only against its own texts.
        t.prompter.clear();
        t.prompter.answers = c.answers;
        const DebtCheck check = checkDebt(t.ctx(), {QString::fromUtf8(c.name), kDebtLent, c.date,
                                                    QString::fromUtf8(c.amount)});
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(t.prompter.texts(), c.messages);
    }
}

} // namespace
} // namespace velkin
