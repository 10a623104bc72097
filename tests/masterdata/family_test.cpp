/*
 * Exercises the family-member rules directly against a test database, with no window involved.
 * setFamily inserts, updates and deletes rows, sexCodeOf maps sex names to codes, checkMember
 * validates lengths and duplicate names, and memberDeleteRefusal decides whether a member may be
 * removed. Each test gets a fresh FamilyTest fixture: its TestContext supplies the context,
 * database and clock, and its BookFixture writes ledger rows. Results are read back with scalar
 * queries on the stored columns rather than taken from return values alone.
 */
#include "masterdata/family_records.h"
#include "masterdata/family_rules.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class FamilyTest : public ::testing::Test {
protected:
    // Fills only the name, sex code and birthday. setFamily writes the assigned code back into m,
    // and the test at 30 relies on that. A failed insert returns an empty string, so it shows up
    // as a code mismatch.
    QString add(const QString& name)
    {
        FamilyRecord m;
        m.name = name;
        m.sexCd = QStringLiteral("XB_01");
        m.birthday = QDate(1980, 5, 6);
        return setFamily(t.ctx(), WriteMode::Insert, m) ? m.code : QString();
    }

    test::TestContext t;
    // Declared after t so that t.db() exists when book is built, because members are initialised
    // in declaration order.
    test::BookFixture book{t.db()};
};

// The code is CY plus a counter. After three inserts, deleting CY3 and inserting again gives CY4,
// so the counter is not recomputed from the codes left in the table.
TEST_F(FamilyTest, CodesCountOnAndAreNeverReused)
{
    EXPECT_EQ(add(QStringLiteral("甲")), QStringLiteral("CY1"));
    add(QStringLiteral("乙"));
    EXPECT_EQ(add(QStringLiteral("丙")), QStringLiteral("CY3"));
    FamilyRecord gone;
    gone.code = QStringLiteral("CY3");
    ASSERT_TRUE(setFamily(t.ctx(), WriteMode::Delete, gone));
    EXPECT_EQ(add(QStringLiteral("丁")), QStringLiteral("CY4"));
}

TEST_F(FamilyTest, WritesEveryColumnAndStampsToday)
{
    const QString code = add(QStringLiteral("爸爸"));
    const auto value = [&](const char* col) {
        return t.db().scalar(QStringLiteral("select %1 from t_sys_family where member_cd = :p1").arg(QLatin1String(col)),
                             {{"p1", code}}).toString();
    };
    EXPECT_EQ(value("birthDay"), QStringLiteral("1980-05-06"));
    // create_date holds the fixture clock's day at insert time, and a new member is stored
    // enabled.
    EXPECT_EQ(value("create_date"), QStringLiteral("2026-12-13"));
    EXPECT_EQ(value("enable_flag"), QStringLiteral("1"));

    // The clock is moved before the update to show that an update rewrites create_date with the
    // new day instead of keeping the insert day.
    t.clock.set(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    // The fields are, in order: code, name, sex code, relation, birthday, remark and enable flag.
    // The final 0 is what makes enable_flag read 0 below.
    FamilyRecord m{code, QStringLiteral("父亲"), QStringLiteral("XB_00"), QStringLiteral("户主"), QDate(1981, 1, 1),
                   QStringLiteral("备注"), 0};
    ASSERT_TRUE(setFamily(t.ctx(), WriteMode::Update, m));
    EXPECT_EQ(value("member_name"), QStringLiteral("父亲"));
    EXPECT_EQ(value("member_relation_cd"), QStringLiteral("户主"));
    EXPECT_EQ(value("create_date"), QStringLiteral("2027-01-02"));
    EXPECT_EQ(value("enable_flag"), QStringLiteral("0"));
}

// The name is trimmed before lookup, so the padded name still maps. An empty name and an unmatched
// name both fall back to XB_00.
TEST_F(FamilyTest, SexNamesTurnIntoCodes)
{
    EXPECT_EQ(sexCodeOf(t.ctx(), QStringLiteral("男")), QStringLiteral("XB_01"));
    EXPECT_EQ(sexCodeOf(t.ctx(), QStringLiteral(" 女 ")), QStringLiteral("XB_02"));
    EXPECT_EQ(sexCodeOf(t.ctx(), QString()), QStringLiteral("XB_00"));
    EXPECT_EQ(sexCodeOf(t.ctx(), QStringLiteral("现金")), QStringLiteral("XB_00"));
}

// Lengths are measured in GBK bytes: two per Chinese character, one per ASCII letter. A name may
// use 20 bytes, so 10 Chinese characters or 20 letters pass, while 11 or 21 fail. A relation may
// use 10 bytes (5 characters pass, 6 fail). A remark may use 255, so 255 letters pass and 128
// characters (256 bytes) fail.
TEST_F(FamilyTest, LengthsAreCountedInGbkBytes)
{
    const QString nameTooLong = QStringLiteral("姓名不能超过20个字，请重新输入");
    const QString relationTooLong = QStringLiteral("成员关系不能超过10个字，请重新输入");
    const struct {
        QString name;
        QString relation;
        QString remark;
        QString message;
    } cases[] = {
        {QString(10, QChar(0x5F20)), {}, {}, {}},
        {QString(11, QChar(0x5F20)), {}, {}, nameTooLong},
        {QString(20, QLatin1Char('a')), {}, {}, {}},
        {QString(21, QLatin1Char('a')), {}, {}, nameTooLong},
        {QStringLiteral("张 三"), QString(5, QChar(0x4EB2)), {}, {}},
        {QStringLiteral("张三"), QString(6, QChar(0x4EB2)), {}, relationTooLong},
        {QStringLiteral("张三"), QStringLiteral("儿 子"), QString(255, QLatin1Char('r')), {}},
        {QStringLiteral("张三"), {}, QString(128, QChar(0x5907)), QStringLiteral("备注不能超过255个字，请重新输入")},
        {QStringLiteral("  "), {}, {}, QStringLiteral("姓名不能为空，请输入有效的姓名")},
    };
    // An empty expected message means the check passes. Streaming the name tells which case
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(checkMember(t.ctx(), c.name, c.relation, c.remark).message, c.message) << c.name.toStdString();
}

// Blanks are removed before comparing, so the spaced name clashes with the stored one. clashName
// reports the stored spelling, which the window uses to move to that member.
TEST_F(FamilyTest, NamesAreUniqueWithoutTheirBlanks)
{
    add(QStringLiteral("张三"));
    add(QStringLiteral("李四"));
    const MemberCheck dup = checkMember(t.ctx(), QStringLiteral("张 三"), {}, {});
    EXPECT_EQ(dup.message, QStringLiteral("您输入的姓名已经存在列表中了，请指定另外的姓名。"));
    EXPECT_EQ(dup.clashName, QStringLiteral("张三"));
    // Editing without renaming skips the check; renaming to another's name does not.
    EXPECT_TRUE(checkMember(t.ctx(), QStringLiteral("张三"), {}, {}, QStringLiteral("张三")).ok());
    // The fourth argument is the name before editing. Renaming to a different existing name still
    // reports that member as the clash.
    EXPECT_EQ(checkMember(t.ctx(), QStringLiteral("李四"), {}, {}, QStringLiteral("张三")).clashName, QStringLiteral("李四"));
}

// Letter case is ignored when comparing names. The sixth argument is the member's own code, so a
// member can change only the case of its own name, while renaming to another member's name in a
// different case still clashes.
TEST_F(FamilyTest, NamesDifferingOnlyInLetterCaseAreTheSame)
{
    const QString tom = add(QStringLiteral("Tom"));
    add(QStringLiteral("Ann"));
    const MemberCheck dup = checkMember(t.ctx(), QStringLiteral("TOM"), {}, {});
    EXPECT_EQ(dup.message, QStringLiteral("您输入的姓名已经存在列表中了，请指定另外的姓名。"));
    EXPECT_EQ(dup.clashName, QStringLiteral("Tom")); // the list moves to the member as spelt
    EXPECT_EQ(checkMember(t.ctx(), QStringLiteral("ann"), {}, {}, QStringLiteral("Tom"), tom).clashName,
              QStringLiteral("Ann"));
    // Tom may change the case of his own name.
    EXPECT_TRUE(checkMember(t.ctx(), QStringLiteral("TOM"), {}, {}, QStringLiteral("Tom"), tom).ok());
    // Full-width letters are other characters.
    EXPECT_TRUE(checkMember(t.ctx(), QStringLiteral("ＴＯＭ"), {}, {}).ok());
}

// Only the ledger entry blocks deletion. A t_bank row naming the other member does not, so its
// refusal text is empty.
TEST_F(FamilyTest, MembersWithLedgerRowsStay)
{
    const QString booked = add(QStringLiteral("甲"));
    const QString free = add(QStringLiteral("乙"));
    book.entry(QStringLiteral("income"), QStringLiteral("SR1"), QDate(2026, 12, 1), QStringLiteral("SR_01"), 5,
               QStringLiteral("ZH_001"), {}, booked);
    t.db().exec(QStringLiteral("insert into t_bank (bank_no, obj_cd) values ('CX1', :p1)"), {{"p1", free}});
    EXPECT_EQ(memberDeleteRefusal(t.ctx(), booked),
              QStringLiteral("不能删除该成员，因为存在该成员的帐务数据，请先删除该成员下的帐务数据"));
    EXPECT_TRUE(memberDeleteRefusal(t.ctx(), free).isEmpty());
}

} // namespace
