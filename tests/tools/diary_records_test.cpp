/*
 * Google Test cases for the diary storage functions, run against the database of a freshly
 * installed TestContext. Each test starts with ZH_001 logged in. loginAs() swaps the account code
 * in the shared state to show that reads, writes and the year, month and day listings are filtered
 * by account. rows() counts t_diary across every account, so it shows rows the diary functions
 * would hide.
 */
#include "support/test_context.h"
#include "tools/diary_records.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class DiaryRecordsTest : public ::testing::Test {
protected:
    int rows() { return t.db().scalar(QStringLiteral("select count(*) from t_diary")).toInt(); }
    void loginAs(const char* account) { t.ctx().state().loginAccountCd = QLatin1String(account); }

    test::TestContext t;
};

} // namespace

// Insert, then update the same date: one row with the second text, and delete removes it.
TEST_F(DiaryRecordsTest, AnEntryIsWrittenUpdatedAndDeletedByDate)
{
    const QDate day(2008, 5, 7);
    EXPECT_FALSE(readDiary(t.ctx(), day).exists);
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Insert, day, QStringLiteral("第一稿")));
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Update, day, QStringLiteral("第二稿")));
    EXPECT_EQ(rows(), 1);
    const DiaryRead read = readDiary(t.ctx(), day);
    EXPECT_TRUE(read.ok);
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.content, QStringLiteral("第二稿"));
    // The first entry is numbered RJ1, and its date is stored as yyyy-MM-dd text next to the
    // logged-in account code.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select diary_no || '|' || diary_date || '|' || account_cd"
                                           " from t_diary")).toString(),
              QStringLiteral("RJ1|2008-05-07|ZH_001"));

    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Delete, day, QString()));
    EXPECT_EQ(rows(), 0);
    // None of these successful writes prompted a message.
    EXPECT_TRUE(t.prompter.messages.isEmpty());
}

TEST_F(DiaryRecordsTest, EachLedgerAccountKeepsItsOwnDiary)
{
    const QDate day(2008, 5, 7);
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Insert, day, QStringLiteral("甲的日记")));
    loginAs("ZH_002");
    EXPECT_FALSE(readDiary(t.ctx(), day).exists);
    EXPECT_TRUE(diaryYears(t.ctx()).isEmpty());
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Insert, day, QStringLiteral("乙的日记")));
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Update, day, QStringLiteral("乙改过")));
    // ZH_002's update and delete touch only its own row, so ZH_001's entry survives and one row
    // remains.
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Delete, day, QString()));
    loginAs("ZH_001");
    EXPECT_EQ(readDiary(t.ctx(), day).content, QStringLiteral("甲的日记"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(DiaryRecordsTest, TheTreeListsYearsMonthsAndDaysInNumberOrder)
{
    for (const QDate& d : {QDate(2009, 1, 3), QDate(2008, 12, 1), QDate(2008, 9, 30), QDate(2008, 9, 7),
                           QDate(2008, 12, 15), QDate(2008, 9, 10)})
        ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Insert, d, QStringLiteral("x")));
    loginAs("ZH_002");
    // ZH_002's 2007 entry must not appear among ZH_001's years below.
    ASSERT_TRUE(setDiary(t.ctx(), WriteMode::Insert, QDate(2007, 2, 2), QStringLiteral("y")));
    loginAs("ZH_001");

    // Six entries give two years, unique and ascending.
    EXPECT_EQ(diaryYears(t.ctx()), (QList<int>{2008, 2009}));
    EXPECT_EQ(diaryMonths(t.ctx(), 2008), (QList<int>{9, 12}));
    // Days come back as numbers in order, 7, 10, 30, although they were inserted as 30, 7, 10.
    EXPECT_EQ(diaryDays(t.ctx(), 2008, 9), (QList<int>{7, 10, 30}));
    EXPECT_TRUE(diaryDays(t.ctx(), 2008, 10).isEmpty());
}

TEST(DiaryNodeTextTest, NodeTextsAndTheDateTheyName)
{
    EXPECT_EQ(diaryYearText(2008), QStringLiteral("2008年"));
    EXPECT_EQ(diaryMonthText(5), QStringLiteral("5月"));
    EXPECT_EQ(diaryMonthText(12), QStringLiteral("12月"));
    EXPECT_EQ(diaryDayText(QDate(2008, 5, 7)), QStringLiteral("7日 - 星期三"));
    EXPECT_EQ(diaryDayText(QDate(2008, 5, 11)), QStringLiteral("11日 - 星期天"));
    EXPECT_EQ(diaryDateOf(QStringLiteral("2008年"), QStringLiteral("5月"), QStringLiteral("7日 - 星期三")),
              QDate(2008, 5, 7));
    // 2009 is not a leap year, so a 29th of February node names no date.
    EXPECT_FALSE(diaryDateOf(QStringLiteral("2009年"), QStringLiteral("2月"), QStringLiteral("29日 - 星期天")));
    // Texts in the wrong slots give no date either.
    EXPECT_FALSE(diaryDateOf(QStringLiteral("5月"), QStringLiteral("7日"), QString()));
}
