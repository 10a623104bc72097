/*
 * Tests the item rules: how new item codes derive from the parent, setItem's insert, update and
 * delete, the checks a new or edited item must pass, and the refusals for disabling and deleting.
 * The ItemTest fixture adds ZC_90 under the expenditure root ZC. add() inserts through setItem and
 * reads back the code that setItem filled in, or returns an empty string when setItem fails.
 * column() reads one column of one item. clearExpenditureTree() removes every ZC item except the
 * root, together with every counter whose type starts with ZC.
 */
#include "masterdata/item_records.h"
#include "masterdata/item_rules.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override { book.item(QStringLiteral("ZC_90"), QStringLiteral("测试"), QStringLiteral("ZC")); }

    QString add(const QString& parent, const QString& name, const QString& type = QStringLiteral("ZC"))
    {
        ItemRecord item;
        item.parentCd = parent;
        item.typeCd = type;
        item.name = name;
        // setItem writes the generated code back into the record passed by reference, which is
        // what add() returns.
        return setItem(t.ctx(), WriteMode::Insert, item) ? item.code : QString();
    }
    QVariant column(const QString& code, const char* name)
    {
        // When no row matches, the scalar is an invalid QVariant, which the delete test relies on.
        return t.db().scalar(QStringLiteral("select %1 from t_sys_item where item_cd = :p1").arg(QLatin1String(name)),
                             {{"p1", code}});
    }
    // A book whose expenditure tree is empty, as before any item was made.
    void clearExpenditureTree()
    {
        t.db().exec(QStringLiteral("delete from t_sys_item where item_type_cd = 'ZC' and item_cd <> 'ZC';"
                                   " delete from t_sys_seq where seq_type like 'ZC%'"));
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

// A child of the root gets "_" plus a two-digit number (ZC_01 to ZC_10). A deeper child gets the
// number appended directly (ZC_10 → ZC_1001). Each parent counts on its own, so the third child of
// ZC_05 is ZC_0503.
TEST_F(ItemTest, CodesFollowTheParent)
{
    clearExpenditureTree();
    QStringList firstLevel;
    for (int i = 1; i <= 10; ++i)
        firstLevel << add(QStringLiteral("ZC"), QStringLiteral("大类%1").arg(i));
    EXPECT_EQ(firstLevel.first(), QStringLiteral("ZC_01"));
    EXPECT_EQ(firstLevel.last(), QStringLiteral("ZC_10"));
    EXPECT_EQ(add(QStringLiteral("ZC_10"), QStringLiteral("小类")), QStringLiteral("ZC_1001"));

    add(QStringLiteral("ZC_05"), QStringLiteral("一"));
    add(QStringLiteral("ZC_05"), QStringLiteral("二"));
    EXPECT_EQ(add(QStringLiteral("ZC_05"), QStringLiteral("三")), QStringLiteral("ZC_0503"));
    EXPECT_EQ(add(QStringLiteral("SR"), QStringLiteral("新收入"), QStringLiteral("SR")).left(3), QStringLiteral("SR_"));
}

// The number has at least two digits and grows past that: the 100th child of ZC_90 is ZC_90100.
TEST_F(ItemTest, HundredthChildHasThreeDigits)
{
    QString code;
    for (int i = 1; i <= 100; ++i)
        code = add(QStringLiteral("ZC_90"), QStringLiteral("项%1").arg(i));
    EXPECT_EQ(code, QStringLiteral("ZC_90100"));
}

// Deleting ZC_9001 does not free number 1; the counter moves on to ZC_9002. A code that already
// exists is skipped, so with ZC_9003 made by hand the next insert gets ZC_9004.
TEST_F(ItemTest, NumbersAreNeverReusedAndTakenCodesAreSkipped)
{
    const QString first = add(QStringLiteral("ZC_90"), QStringLiteral("甲"));
    ItemRecord gone;
    gone.code = first;
    ASSERT_TRUE(setItem(t.ctx(), WriteMode::Delete, gone));
    EXPECT_EQ(add(QStringLiteral("ZC_90"), QStringLiteral("乙")), QStringLiteral("ZC_9002"));

    // Made by hand, past the counter.
    book.item(QStringLiteral("ZC_9003"), QStringLiteral("手工"), QStringLiteral("ZC_90"));
    EXPECT_EQ(add(QStringLiteral("ZC_90"), QStringLiteral("丙")), QStringLiteral("ZC_9004"));
}

TEST_F(ItemTest, InsertUpdateAndDelete)
{
    // All spaces are removed from the name, not only the outer ones. A new item is enabled, and
    // its create_date comes from the test context's clock.
    const QString code = add(QStringLiteral("ZC_90"), QStringLiteral(" 早 餐 "));
    EXPECT_EQ(column(code, "item_name").toString(), QStringLiteral("早餐"));
    EXPECT_EQ(column(code, "enable_flag").toInt(), 1);
    EXPECT_EQ(column(code, "create_date").toString(), QStringLiteral("2026-12-13 10:00:00"));

    // An update rewrites create_date from the clock as well.
    t.clock.set(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    // Going by the columns checked below, the fields are code, name, parent, type, max value, sort
    // weight, remark and enable flag.
    ItemRecord item{code, QStringLiteral("早点"), QStringLiteral("ZC_90"), QStringLiteral("ZC"), 50, 0.5,
                    QStringLiteral("备注"), 0};
    ASSERT_TRUE(setItem(t.ctx(), WriteMode::Update, item));
    EXPECT_EQ(column(code, "item_name").toString(), QStringLiteral("早点"));
    EXPECT_DOUBLE_EQ(column(code, "max_value").toDouble(), 50);
    EXPECT_DOUBLE_EQ(column(code, "sort_height").toDouble(), 0.5);
    EXPECT_EQ(column(code, "enable_flag").toInt(), 0);
    EXPECT_EQ(column(code, "create_date").toString(), QStringLiteral("2026-12-14 08:00:00"));

    ASSERT_TRUE(setItem(t.ctx(), WriteMode::Delete, item));
    EXPECT_FALSE(column(code, "item_name").isValid());
}

TEST_F(ItemTest, DatabaseFailureIsReported)
{
    // With the table gone the insert fails; setItem returns false and shows the general database
    // error through the prompter.
    t.db().exec(QStringLiteral("drop table t_sys_item"));
    ItemRecord item{QStringLiteral("ZC_9901"), QStringLiteral("x"), QStringLiteral("ZC_99"), QStringLiteral("ZC")};
    EXPECT_FALSE(setItem(t.ctx(), WriteMode::Insert, item));
    EXPECT_EQ(t.prompter.lastText(), QStringLiteral("数据库异常！请联系软件开发者"));
}

// Each case breaks one more rule than the ones before, so the expected message shows the order of
// the checks. That order is: parent, empty name, a name containing "nil" (even inside "vanilla"),
// and a duplicate name under the same parent compared without spaces and ignoring case. Then come
// the max value (only a plain non-negative decimal; "inf", "nan", "1e3" and an empty string fail)
// and the sort weight. A bad weight still puts the focus on MaxValue.
TEST_F(ItemTest, NewItemChecksInOrder)
{
    book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
    book.item(QStringLiteral("ZC_9002"), QStringLiteral("KTV"), QStringLiteral("ZC_90"));
    const QString badAmount = QStringLiteral("您输入的金额不是有效的数值，请重新输入！");
    const struct {
        const char* parent;
        const char* name;
        const char* max;
        const char* weight;
        const char* message;
        ItemCheck::Field focus;
    } cases[] = {
        {"", "午餐", "0", "0", "父科目类型不能为空，请选择正确的父科目！", ItemCheck::Field::Parent},
        {"ZC_90", "  ", "0", "0", "科目类型不能为空，请正确输入！", ItemCheck::Field::Name},
        {"ZC_90", "vanilla", "0", "0", "科目名称中不能包含nil字符，请正确输入！", ItemCheck::Field::Name},
        {"ZC_90", "早 餐", "0", "0", "您新增的科目早餐已经存在,请重新指定一个科目名称!", ItemCheck::Field::Name},
        {"ZC_90", "k tv", "0", "0", "您新增的科目ktv已经存在,请重新指定一个科目名称!", ItemCheck::Field::Name},
        {"ZC_90", "午餐", "abc", "0", "您输入的金额不是有效的数值，请重新输入！", ItemCheck::Field::MaxValue},
        {"ZC_90", "午餐", "inf", "0", "您输入的金额不是有效的数值，请重新输入！", ItemCheck::Field::MaxValue},
        {"ZC_90", "午餐", "nan", "0", "您输入的金额不是有效的数值，请重新输入！", ItemCheck::Field::MaxValue},
        {"ZC_90", "午餐", "1e3", "0", "您输入的金额不是有效的数值，请重新输入！", ItemCheck::Field::MaxValue},
        {"ZC_90", "午餐", "", "0", "您输入的金额不是有效的数值，请重新输入！", ItemCheck::Field::MaxValue},
        {"ZC_90", "午餐", "-5", "0", "科目录入最大值不能小于0，请重新输入！", ItemCheck::Field::MaxValue},
        {"ZC_90", "午餐", "0", "nan", "您输入的排序值不是有效的数值，请重新输入！", ItemCheck::Field::MaxValue},
        {"ZC_90", "午餐", "0", "0", "", ItemCheck::Field::None},
        {"ZC", "早餐", "0", "0", "", ItemCheck::Field::None}, // same name under another parent
    };
    for (const auto& c : cases) {
        const ItemCheck check = checkNewItem(t.ctx(), QString::fromUtf8(c.parent), QString::fromUtf8(c.name),
                                             QString::fromUtf8(c.max), QString::fromUtf8(c.weight));
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.name << " " << c.max << " " << c.weight;
        EXPECT_EQ(check.focus, c.focus) << c.name;
    }
    // On a name clash, clashCode names the existing item.
    EXPECT_EQ(checkNewItem(t.ctx(), QStringLiteral("ZC_90"), QStringLiteral("早餐"), QStringLiteral("0"),
                           QStringLiteral("0"))
                  .clashCode,
              QStringLiteral("ZC_9001"));
}

// Full-width digits and a full-width point, with surrounding spaces, still parse: " １２０．５ " gives
// 120.5, handed back in maxValue.
TEST_F(ItemTest, ChecksHandBackTheNumbersRead)
{
    const ItemCheck check = checkNewItem(t.ctx(), QStringLiteral("ZC_90"), QStringLiteral("午餐"),
                                         QStringLiteral(" １２０．５ "), QStringLiteral("0.3"));
    ASSERT_TRUE(check.ok());
    EXPECT_DOUBLE_EQ(check.maxValue, 120.5);
    EXPECT_DOUBLE_EQ(check.weight, 0.3);
}

// checkItemEdit takes the item's own code, its parent, its current name, the new name, the max
// value and the weight. Its own name never clashes, but another item's name does, ignoring letter
// case.
TEST_F(ItemTest, EditChecksLetTheOwnNamePass)
{
    book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
    book.item(QStringLiteral("ZC_9002"), QStringLiteral("午餐"), QStringLiteral("ZC_90"));
    book.item(QStringLiteral("ZC_9003"), QStringLiteral("ktv"), QStringLiteral("ZC_90"));
    const QString parent = QStringLiteral("ZC_90");
    const QString own = QStringLiteral("早餐");
    const QString ownCd = QStringLiteral("ZC_9001");
    EXPECT_TRUE(checkItemEdit(t.ctx(), ownCd, parent, own, own, QStringLiteral("0"), QStringLiteral("0.5")).ok());
    const ItemCheck clash =
        checkItemEdit(t.ctx(), ownCd, parent, own, QStringLiteral("午餐"), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(clash.clashCode, QStringLiteral("ZC_9002"));
    EXPECT_EQ(checkItemEdit(t.ctx(), ownCd, parent, own, QStringLiteral("KTV"), QStringLiteral("0"), QStringLiteral("0"))
                  .clashCode,
              QStringLiteral("ZC_9003"));
    // Changing only the letter case of its own name is no clash.
    EXPECT_TRUE(checkItemEdit(t.ctx(), QStringLiteral("ZC_9003"), parent, QStringLiteral("ktv"), QStringLiteral("KTV"),
                              QStringLiteral("0"), QStringLiteral("0"))
                    .ok());
    // A thousands separator makes the amount invalid.
    EXPECT_EQ(checkItemEdit(t.ctx(), ownCd, parent, own, own, QStringLiteral("1,000"), QStringLiteral("0")).message,
              QStringLiteral("您输入的金额不是有效的数值，请重新输入！"));
    EXPECT_EQ(checkItemEdit(t.ctx(), ownCd, parent, own, own, QStringLiteral("-1"), QStringLiteral("0")).message,
              QStringLiteral("科目录入最大值不能小于0，请重新输入！"));
    const ItemCheck weight = checkItemEdit(t.ctx(), ownCd, parent, own, own, QStringLiteral("10.5"), QStringLiteral("高"));
    EXPECT_EQ(weight.message, QStringLiteral("您输入的排序值不是有效的数值，请重新输入！"));
    EXPECT_EQ(weight.focus, ItemCheck::Field::MaxValue);
    EXPECT_FALSE(checkItemEdit(t.ctx(), ownCd, parent, own, own, QStringLiteral("10.5"), QStringLiteral("inf")).ok());
}

// disableRefusal returns a non-empty message while any child is still enabled. A leaf can always
// be disabled, and the parent can be once its child is disabled.
TEST_F(ItemTest, DisablingNeedsEveryChildDisabled)
{
    book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
    EXPECT_FALSE(disableRefusal(t.ctx(), QStringLiteral("ZC_90")).isEmpty());
    EXPECT_TRUE(disableRefusal(t.ctx(), QStringLiteral("ZC_9001")).isEmpty());
    t.db().exec(QStringLiteral("update t_sys_item set enable_flag = 0 where item_cd = 'ZC_9001'"));
    EXPECT_TRUE(disableRefusal(t.ctx(), QStringLiteral("ZC_90")).isEmpty());
}

TEST_F(ItemTest, DeleteIsRefusedForBookedItemsAndParents)
{
    book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
    book.item(QStringLiteral("ZC_9002"), QStringLiteral("午餐"), QStringLiteral("ZC_90"));
    book.item(QStringLiteral("SR_90"), QStringLiteral("工资"), QStringLiteral("SR"));
    // The entries book ZC_9001 in payout and SR_90 in income, so booked rows in either table block
    // deletion.
    book.entry(QStringLiteral("payout"), QStringLiteral("ZC1"), QDate(2026, 12, 1), QStringLiteral("ZC_9001"), 5);
    book.entry(QStringLiteral("income"), QStringLiteral("SR1"), QDate(2026, 12, 1), QStringLiteral("SR_90"), 5);

    const QString booked = QStringLiteral("不能删除该科目，因为存在该科目的帐务数据，请先删除该科目下的帐务数据");
    EXPECT_EQ(checkItemDelete(t.ctx(), {QStringLiteral("ZC_9001")}).message, booked);
    EXPECT_EQ(checkItemDelete(t.ctx(), {QStringLiteral("SR_90")}).message, booked);
    const ItemDeleteCheck parent = checkItemDelete(t.ctx(), {QStringLiteral("ZC_90")});
    EXPECT_EQ(parent.message, QStringLiteral("不能删除该科目，因为存在该科目下还有子科目，请先删除该科目下的子科目"));
    // firstChild names a blocking child, here ZC_9001.
    EXPECT_EQ(parent.firstChild, QStringLiteral("ZC_9001"));
    // Booked rows on a child do not count against the parent's own code.
    EXPECT_TRUE(checkItemDelete(t.ctx(), {QStringLiteral("ZC_9002")}).message.isEmpty());
    // Every selected row is checked, not just the current one.
    EXPECT_EQ(checkItemDelete(t.ctx(), {QStringLiteral("ZC_9002"), QStringLiteral("ZC_9001")}).message, booked);
}

TEST_F(ItemTest, ParentDeletedWithAllItsChildren)
{
    book.item(QStringLiteral("ZC_9001"), QStringLiteral("早餐"), QStringLiteral("ZC_90"));
    const QStringList all{QStringLiteral("ZC_90"), QStringLiteral("ZC_9001")};
    // With every child selected along with the parent, the children check passes and deleteItems
    // removes them all together.
    ASSERT_TRUE(checkItemDelete(t.ctx(), all).message.isEmpty());
    ASSERT_TRUE(deleteItems(t.ctx(), all));
    EXPECT_EQ(t.db().scalar(QStringLiteral("select count(*) from t_sys_item where item_cd like 'ZC_90%'")).toInt(), 0);
}

} // namespace
