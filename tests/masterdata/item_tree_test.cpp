/*
 * Exercises the item tree helpers against a test database. itemChildren lists an item's children
 * ordered by recent use and by weight, and it flags which children can open. itemTreeTops and
 * itemNodeFullName build the roots and arrow-joined paths without reading the database.
 * itemFullName, itemCdOfFullName and getFullItem turn codes into full names and back again. The
 * fixture first clears the seeded non-root ZC and SR items and then adds its own, so each
 * expectation rests only on rows set up here. A last test checks that installing the import file
 * writes the shipped list once and leaves a file that is already there as it is.
 */
#include "data/app_context.h"
#include "data/data_access.h"
#include "masterdata/item_import_file.h"
#include "masterdata/item_paths.h"
#include "masterdata/item_tree.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

class ItemTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A small book of its own: the seeded items out of the way.
        t.db().exec(QStringLiteral("delete from t_sys_item where item_type_cd in ('ZC', 'SR') and parent_item_cd <> '0'"));
        book.item(QStringLiteral("ZC_01"), QStringLiteral("食品"), QStringLiteral("ZC"), 0.2);
        book.item(QStringLiteral("ZC_02"), QStringLiteral("交通"), QStringLiteral("ZC"), 0.9);
        // ZC_03 is absent from every listing below, which its trailing 0 brings about; with no
        // hits, the first expectation orders the rest by the weights given here: 0.9, 0.2, then
        // 0.1.
        book.item(QStringLiteral("ZC_03"), QStringLiteral("停用"), QStringLiteral("ZC"), 1.0, 0);
        book.item(QStringLiteral("ZC_04"), QStringLiteral("收入"), QStringLiteral("ZC"), 0.1);
        book.item(QStringLiteral("ZC_0101"), QStringLiteral("早餐"), QStringLiteral("ZC_01"));
        book.item(QStringLiteral("ZC_0401"), QStringLiteral("奖金"), QStringLiteral("ZC_04"));
        book.item(QStringLiteral("SR_01"), QStringLiteral("工资"), QStringLiteral("SR"));
    }

    QStringList namesUnder(const QString& parent, const QString& module = QStringLiteral("4"))
    {
        QStringList names;
        // The item type is the first two characters of the parent code, so "ZC_01" asks for type
        // "ZC" and a root code passes itself.
        for (const ItemTreeNode& node : itemChildren(t.ctx(), module, parent.left(2), parent))
            names << node.name;
        return names;
    }

    test::TestContext t;
    test::BookFixture book{t.db()};
};

TEST_F(ItemTreeTest, ChildrenComeByRecentUseAndWeightWithoutDisabledOnes)
{
    EXPECT_EQ(namesUnder(QStringLiteral("ZC")), (QStringList{"交通", "食品", "收入"}));

    // Two recent uses (score 1.1) beat the weight of 交通 (0.45); uses of
    // another module, another account or beyond [hit] hitCyc months do not count.
    const QDateTime recent(QDate(2026, 12, 1), QTime(9, 0));
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_01"), recent);
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_01"), recent.addDays(-30));
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_04"), QDateTime(QDate(2025, 1, 5), QTime(9, 0)));
    book.hit(QStringLiteral("3"), QStringLiteral("ZC_04"), recent);
    book.hit(QStringLiteral("4"), QStringLiteral("ZC_04"), recent, QStringLiteral("ZH_002"));
    EXPECT_EQ(namesUnder(QStringLiteral("ZC")), (QStringList{"食品", "交通", "收入"}));
    // In module 3 the single recent hit on ZC_04 lifts 收入 to the front, while the module 4 hits on
    // ZC_01 count for nothing, leaving 食品 last by weight.
    EXPECT_EQ(namesUnder(QStringLiteral("ZC"), QStringLiteral("3")), (QStringList{"收入", "交通", "食品"}));

    // An empty module still lists the children; 早餐 is the only child under ZC_01.
    const QList<ItemTreeNode> deeper = itemChildren(t.ctx(), QString(), QStringLiteral("ZC"), QStringLiteral("ZC_01"));
    EXPECT_EQ(deeper, (QList<ItemTreeNode>{{QStringLiteral("早餐"), QStringLiteral("ZC_0101")}}));
}

TEST_F(ItemTreeTest, OnlyItemsWithEnabledChildrenOpen)
{
    // A disabled child does not count, so 交通 gets hasChildren false even though ZC_0201 exists
    // below it.
    book.item(QStringLiteral("ZC_0201"), QStringLiteral("停用的"), QStringLiteral("ZC_02"), 0, 0);
    QMap<QString, bool> opens;
    for (const ItemTreeNode& node : itemChildren(t.ctx(), QStringLiteral("4"), QStringLiteral("ZC"), QStringLiteral("ZC")))
        opens[node.name] = node.hasChildren;
    EXPECT_EQ(opens, (QMap<QString, bool>{{"食品", true}, {"交通", false}, {"收入", true}}));
    // 早餐 has no children of its own, so it cannot open.
    EXPECT_FALSE(itemChildren(t.ctx(), QString(), QStringLiteral("ZC"), QStringLiteral("ZC_01")).value(0).hasChildren);
}

TEST(ItemTreeShape, TopNodesAndFullNames)
{
    using Tops = QList<ItemTreeNode>;
    // With no caption and type "all" both roots come back; a caption with its type gives that one
    // root; SR with no caption gives none.
    EXPECT_EQ(itemTreeTops(QString(), QStringLiteral("all")),
              (Tops{{QStringLiteral("支出"), QStringLiteral("ZC")}, {QStringLiteral("收入"), QStringLiteral("SR")}}));
    EXPECT_EQ(itemTreeTops(QStringLiteral("支出"), QStringLiteral("ZC")), (Tops{{QStringLiteral("支出"), QStringLiteral("ZC")}}));
    EXPECT_TRUE(itemTreeTops(QString(), QStringLiteral("SR")).isEmpty());

    const QStringList path{QStringLiteral("食品"), QStringLiteral("早餐")};
    EXPECT_EQ(itemNodeFullName(path, QString(), QStringLiteral("ZC")), QStringLiteral("支出-->食品-->早餐"));
    // The root name is picked by the type alone; the path is not checked against that type.
    EXPECT_EQ(itemNodeFullName(path, QString(), QStringLiteral("SR")), QStringLiteral("收入-->食品-->早餐"));
    const QStringList captioned{QStringLiteral("支出"), QStringLiteral("食品")};
    // A path that already starts with the root name gets no second copy, whether the caption names
    // that root or the type is "all".
    EXPECT_EQ(itemNodeFullName(captioned, QStringLiteral("支出"), QStringLiteral("ZC")), QStringLiteral("支出-->食品"));
    EXPECT_EQ(itemNodeFullName(captioned, QString(), QStringLiteral("all")), QStringLiteral("支出-->食品"));
}

TEST_F(ItemTreeTest, FullNamesGoBackToTheirCodesWithOrWithoutTheRoot)
{
    EXPECT_EQ(itemFullName(t.ctx(), QStringLiteral("ZC_0101")), QStringLiteral("支出-->食品-->早餐"));
    EXPECT_EQ(itemFullName(t.ctx(), QStringLiteral("SR")), QStringLiteral("收入"));

    const struct {
        const char* fullName;
        const char* type;
        const char* code;
    } cases[] = {
        {"支出-->食品-->早餐", "ZC", "ZC_0101"}, // as the selection tree gives it
        {"食品-->早餐", "ZC", "ZC_0101"},        // as getFullItem gives it
        {"食品", "ZC", "ZC_01"},
        {"支出", "ZC", "ZC"},
        {"收入-->奖金", "ZC", "ZC_0401"},        // a first-level item named like a root
        {"收入-->工资", "SR", "SR_01"},
        {"工资", "SR", "SR_01"},
        {"食品-->午餐", "ZC", ""},
        {"", "ZC", ""},
    };
    // With type ZC, "收入-->奖金" resolves through the first-level item ZC_04, which is named 收入; with
    // SR, the same head is taken as the root and dropped. Unknown and empty names give an empty
    // code.
    for (const auto& c : cases) {
        EXPECT_EQ(itemCdOfFullName(t.ctx(), QString::fromUtf8(c.fullName), QLatin1String(c.type)),
                  QString::fromUtf8(c.code))
            << c.fullName;
        // What getFullItem shows resolves to the code it came from.
        const QString code = QString::fromUtf8(c.code);
        // Requiring more than two characters leaves out the roots and the empty expected codes,
        // which have no item path to round-trip.
        if (code.size() > 2) {
            EXPECT_EQ(itemCdOfFullName(t.ctx(), getFullItem(t.ctx(), code), QLatin1String(c.type)), code) << c.fullName;
        }
    }
}

TEST(ItemImportFile, ANewInstallGetsTheShippedListAndKeepsItsOwn)
{
    test::TestContext t;
    const QString path = itemImportFilePath(t.appDir());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/科目明细.txt")));
    // The test context starts with no import file, so this install is the one that writes it.
    ASSERT_FALSE(QFile::exists(path));
    ASSERT_TRUE(installItemImportFile(t.appDir()));
    QFile shipped(path);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(shipped.readAll()).startsWith(QStringLiteral("科目类型|科目名称|父科目名称|备注\n")));
    shipped.close();

    QFile own(path);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine\n");
    own.close();
    // A second install still reports success but keeps the user's content byte for byte.
    ASSERT_TRUE(installItemImportFile(t.appDir()));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("mine\n"));
}

} // namespace
