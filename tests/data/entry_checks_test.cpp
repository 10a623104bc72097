/*
 * Tests amount parsing and the entry checks run by availCheck. The checks use a TestContext whose
 * prompter records each message and replies from a queue of yes/no answers. The fixture caps item
 * ZC_0101 at 100. Entry rules allow 7 days back and require an item, while edit rules allow 15 and
 * skip the item check. The main table fixes the order of the checks: date range, future or past
 * question, item, number, positive amount, then maximum. It also fixes which field each failure
 * sends focus to.
 */
#include "data/entry_checks.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

// Today is 2026-12-13.
const QDate kToday(2026, 12, 13);

// Commas group thousands, a leading ￥ and surrounding spaces are accepted, and negatives parse.
// Empty text, a lone dot, two dots, letters and exponents give no value.
TEST(ParseAmount, AcceptsMoneyTextAndPlainNumbers)
{
    const struct {
        const char* text;
        std::optional<double> amount;
    } cases[] = {
        {"1,234.50", 1234.5}, {"￥1234.5", 1234.5}, {"￥1,234.00", 1234}, {"12", 12}, {"0.5", 0.5},
        {" 8 ", 8},           {"-5", -5},           {"0", 0},             {"", std::nullopt},
        {".", std::nullopt},  {"1.2.3", std::nullopt}, {"abc", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseAmount(QString::fromUtf8(c.text)), c.amount) << c.text;
}

// Full-width digits with a full-width dot or ideographic full stop parse. A full-width comma
// rejects the whole text. Exponent, inf, nan and hex texts are refused, and so are values too
// large for a double.
TEST(ParseAmount, FollowsTheProgramsOneRuleForNumbers)
{
    const struct {
        const char* text;
        std::optional<double> amount;
    } cases[] = {
        {"１２３．５", 123.5},       // full-width, as Chinese input methods type
        {"￥１，２３４", std::nullopt}, // a full-width comma is no separator
        {"１２。５", 12.5},
        {"1e308", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseAmount(QString::fromUtf8(c.text)), c.amount) << c.text;
    EXPECT_EQ(parseAmount(QString(400, QLatin1Char('9'))), std::nullopt); // beyond a double
}

class EntryChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only ZC_0101 gets a maximum, so ZC_0102 serves as the item without one.
        t.db().exec(QStringLiteral("update t_sys_item set max_value = 100 where item_cd = 'ZC_0101'"));
    }
    // The record is cleared before each call, so texts() holds only this call's messages. Callers
    // queue the answers before calling.
    EntryCheck check(const EntryRules& rules, const QDate& date, const QString& item, const QString& amount)
    {
        t.prompter.clear();
        return availCheck(t.ctx(), rules, EntryInput{date, item, amount});
    }

    test::TestContext t;
    // The cases show the first field as the days back passed without a question and the second as
    // whether an item is required.
    const EntryRules entry{7, true, QStringLiteral("金额必须大于0，请输入一个正确的值")};
    const EntryRules edit{15, false, QStringLiteral("阀值必须大于0，请输入一个正确的值")};
};

// Each case: rules, date, item, amount text, answers to the questions;
// what is shown, in order, and the outcome.
TEST_F(EntryChecksTest, ChecksInOrderWithTheirMessages)
{
    using Focus = EntryCheck::Focus;
    const QString future = QStringLiteral("您输入的时间大于当前系统时间，你确认输入正确吗？");
    const QString past7 = QStringLiteral("您输入的时间比当前系统时间少7天，你确认输入正确吗？");
    const QString past15 = QStringLiteral("您输入的时间比当前系统时间少15天，你确认输入正确吗？");
    const QString noItem = QStringLiteral("请至少选择一个帐务科目！");
    const QString notNumber = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
    // The amount is shown as ￥ with two decimals and the maximum as stored, 100.
    const QString aboveMax = QStringLiteral("您录入的金额￥150.00比设置的最大值100要高，您确定输入的金额是正确的吗？");
    const QString outOfRange = QStringLiteral("日期必须在1900-01-01到2100-12-31之间，请重新输入！");
    // One day ahead passes silently and two days ahead asks. Going back, 7 days passes for an
    // entry and 8 asks, while an edit passes 8 and asks at 16. A refused future date sends focus
    // to the date, but a refused past date or a missing item gives Focus::None. Dates outside
    // 1900-01-01 to 2100-12-31, or no date at all, fail before any question.
    const struct {
        const char* name;
        bool isEntry;
        QDate date;
        QString item;
        QString amount;
        std::deque<bool> answers;
        QStringList shown;
        bool ok;
        Focus focus;
    } cases[] = {
        {"plain entry", true, kToday, "ZC_0102", "￥1,234.50", {}, {}, true, Focus::None},
        {"tomorrow is not asked", true, kToday.addDays(1), "ZC_0102", "5", {}, {}, true, Focus::None},
        {"two days ahead, yes", true, kToday.addDays(2), "ZC_0102", "5", {true}, {future}, true, Focus::None},
        {"two days ahead, no", true, kToday.addDays(2), "ZC_0102", "5", {false}, {future}, false, Focus::Date},
        {"seven days back is not asked", true, kToday.addDays(-7), "ZC_0102", "5", {}, {}, true, Focus::None},
        {"eight days back asks an entry", true, kToday.addDays(-8), "ZC_0102", "5", {false}, {past7}, false, Focus::None},
        {"eight days back passes an edit", false, kToday.addDays(-8), "ZC_0102", "5", {}, {}, true, Focus::None},
        {"sixteen days back asks an edit", false, kToday.addDays(-16), "ZC_0102", "5", {true}, {past15}, true, Focus::None},
        {"no item", true, kToday, "", "5", {}, {noItem}, false, Focus::None},
        {"an edit needs no item check", false, kToday, "", "5", {}, {}, true, Focus::None},
        {"no number", true, kToday, "ZC_0102", "", {}, {notNumber}, false, Focus::Amount},
        {"zero", true, kToday, "ZC_0102", "￥0.00", {}, {QStringLiteral("金额必须大于0，请输入一个正确的值")}, false, Focus::Amount},
        {"negative", true, kToday, "ZC_0102", "-5", {}, {QStringLiteral("金额必须大于0，请输入一个正确的值")}, false, Focus::Amount},
        {"edit's own message", false, kToday, "ZC_0102", "0", {}, {QStringLiteral("阀值必须大于0，请输入一个正确的值")}, false, Focus::Amount},
        {"above the maximum, yes", true, kToday, "ZC_0101", "￥150.00", {true}, {aboveMax}, true, Focus::None},
        {"above the maximum, no", true, kToday, "ZC_0101", "￥150.00", {false}, {aboveMax}, false, Focus::Amount},
        {"at the maximum", true, kToday, "ZC_0101", "100", {}, {}, true, Focus::None},
        {"no maximum never asks", true, kToday, "ZC_0102", "99999", {}, {}, true, Focus::None},
        {"a refused date stops before the item", true, kToday.addDays(5), "", "", {false}, {future}, false, Focus::Date},
        {"every question, then the amount", true, kToday.addDays(-30), "ZC_0101", "abc", {true}, {past7, notNumber}, false, Focus::Amount},
        {"the first date an entry may carry", true, QDate(1900, 1, 1), "ZC_0102", "5", {true}, {past7}, true, Focus::None},
        {"a day before it", true, QDate(1899, 12, 31), "ZC_0102", "5", {}, {outOfRange}, false, Focus::Date},
        {"the last date", false, QDate(2100, 12, 31), "ZC_0102", "5", {true}, {future}, true, Focus::None},
        {"a day after it", false, QDate(2101, 1, 1), "ZC_0102", "5", {}, {outOfRange}, false, Focus::Date},
        {"no date", true, QDate(), "ZC_0102", "5", {}, {outOfRange}, false, Focus::Date},
    };
    // Answers are consumed in order, and every message shown must carry the same title.
    for (const auto& c : cases) {
        t.prompter.answers = c.answers;
        const EntryCheck result = check(c.isEntry ? entry : edit, c.date, c.item, c.amount);
        EXPECT_EQ(t.prompter.texts(), c.shown) << c.name;
        EXPECT_EQ(result.ok, c.ok) << c.name;
        EXPECT_EQ(result.focus, c.focus) << c.name;
        for (const auto& m : t.prompter.messages)
            EXPECT_EQ(m.title, QStringLiteral("系统提示")) << c.name;
    }
}

TEST_F(EntryChecksTest, TheCheckedAmountIsTheNumberTyped)
{
    // The result carries the parsed number, with separators and the ￥ removed.
    EXPECT_EQ(check(entry, kToday, "ZC_0102", "1,234.50").amount, 1234.5);
    EXPECT_EQ(check(entry, kToday, "ZC_0102", "￥1234.5").amount, 1234.5);
}

TEST_F(EntryChecksTest, MaximumOfAnUnknownItemIsNone)
{
    EXPECT_EQ(itemMaxValue(t.ctx(), QStringLiteral("ZC_0101")), 100);
    // An unknown item gives 0, the same as an item with no maximum.
    EXPECT_EQ(itemMaxValue(t.ctx(), QStringLiteral("ZC_9999")), 0);
}

} // namespace
