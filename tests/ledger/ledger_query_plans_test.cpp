// The ledger and query windows' statements must stay index-backed: a book
// of a million rows makes a full scan or a needless sort the user's wait.

#include "data/ledger_lists.h"
#include "data/module_sql.h"
#include "ledger/entry_hints.h"
#include "ledger/ledger_statements.h"
#include "support/book_fixture.h"
#include "support/test_context.h"

#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

namespace velkin {
namespace {

struct PlanCase {
    const char* name;
    SqlStatement statement;
    // The period column the search of the book must seek on: an index read
    // by the account alone, or skipping through it, reads the account's
    // whole history.
    QString periodColumn;
    // The ledger window lists the rows entered in its period newest money
    // date first: no index gives one period in the other's order, so the
    // few rows of the period are sorted.
    bool sortsItsRows = false;
};

QStringList planOf(Database& db, const SqlStatement& statement)
{
    QStringList steps;
    Statement st(db, QStringLiteral("explain query plan ") + statement.sql);
    st.bind(statement.params);
    while (st.step())
        steps << st.value(3).toString();
    return steps;
}

bool scansLedgerTable(const QString& step, const LedgerSide& side)
{
    // "SCAN a", "SCAN t_payout", "SCAN a USING INDEX …" (an index read whole).
    const bool scan = step.startsWith(QLatin1String("SCAN a")) || step.startsWith(QLatin1String("SCAN ") + side.table);
    return scan && !step.contains(QLatin1String("COVERING INDEX"));
}

class LedgerQueryPlans : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A few rows of two accounts over two years; no statistics, as in a
        // user's book, so the planner's choice does not hang on the data.
        const test::BookFixture book{t.db()};
        const QDate today = t.ctx().clock().today();
        for (const char* side : {"payout", "income"}) {
            const QString prefix = QLatin1String(side) == QLatin1String("payout") ? "ZC" : "SR";
            const QString item = prefix + QStringLiteral("_0101");
            for (int i = 0; i < 24; ++i)
                book.entry(QLatin1String(side), prefix + QString::number(i), today.addMonths(-i), item, 10 + i,
                           i % 3 == 0 ? QStringLiteral("ZH_002") : QStringLiteral("ZH_001"));
        }
    }

    QList<PlanCase> cases(const LedgerSide& side)
    {
        AppContext& ctx = t.ctx();
        LedgerCriteria year;
        year.end = ctx.clock().today();
        year.begin = year.end.addYears(-1).addDays(1);
        LedgerCriteria itemYear = year;
        itemYear.itemCd = side.itemType + QStringLiteral("_01");
        const QString entered = QStringLiteral("create_date");
        const QString dated = side.column("date");
        return {
            {"ledger window list", ledgerDisplayStatement(ctx, side), entered, true},
            {"ledger window month totals", monthTotalsStatement(ctx, side), entered},
            {"ledger window day totals", dayTotalsStatement(ctx, side), entered},
            {"query window first list", connectSqlStr(ctx, side, QStringLiteral("1"), initialQueryCriteria(ctx, side)),
             dated},
            {"one-year search", connectSqlStr(ctx, side, QStringLiteral("1"), year), dated},
            {"one-year count and sum", connectSqlStr(ctx, side, QStringLiteral("0"), year), dated},
            {"one-year search of an item and its descendants", connectSqlStr(ctx, side, QStringLiteral("1"), itemYear),
             dated},
            {"count and sum of an item and its descendants", connectSqlStr(ctx, side, QStringLiteral("0"), itemYear),
             dated},
        };
    }

    void expectIndexBacked(const LedgerSide& side)
    {
        for (const PlanCase& c : cases(side)) {
            const QStringList plan = planOf(t.db(), c.statement);
            SCOPED_TRACE(std::string(c.name) + ":\n" + plan.join(QLatin1Char('\n')).toStdString());
            const QString seek = QStringLiteral("=? AND %1>? AND %1<?)").arg(c.periodColumn);
            EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [&](const QString& step) {
                return step.startsWith(QLatin1String("SEARCH a USING")) && step.endsWith(seek);
            })) << "the book is not searched by account and period";
            for (const QString& step : plan) {
                EXPECT_FALSE(scansLedgerTable(step, side)) << "full scan: " << step.toStdString();
                if (!c.sortsItsRows) {
                    EXPECT_FALSE(step.contains(QLatin1String("TEMP B-TREE FOR ORDER BY")))
                        << "sorted although an index gives the order";
                }
            }
        }
    }

    test::TestContext t;
};

TEST_F(LedgerQueryPlans, ExpenditureStatementsSeekAnIndex)
{
    expectIndexBacked(LedgerSide::payout());
}

TEST_F(LedgerQueryPlans, IncomeStatementsSeekAnIndex)
{
    expectIndexBacked(LedgerSide::income());
}

// The entry dialog's member and payment lists order by the account's picks
// of the last months: counted from the usage index without reading the
// hits themselves, which grow with every entry.
TEST_F(LedgerQueryPlans, PickListsCountUsageFromTheIndexAlone)
{
    for (const char* list : {"familyList", "CWFSList", "itemList"}) {
        const SqlStatement statement{getSqlStr(t.ctx(), QString::fromLatin1(list)),
                                     {{"p1", QStringLiteral("4")}, {"p2", QStringLiteral("ZH_001")},
                                      {"p3", QStringLiteral("ZC")}, {"p4", QStringLiteral("ZC_01")}}};
        const QStringList plan = planOf(t.db(), statement);
        SCOPED_TRACE(std::string(list) + ":\n" + plan.join(QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [](const QString& step) {
            return step.startsWith(QLatin1String("SEARCH t_item_hit USING COVERING INDEX"));
        }));
    }
}

// "提示" counts the items entered over up to half a year of every account:
// from the entry-time index alone.
TEST_F(LedgerQueryPlans, EntryHintsCountFromTheIndexAlone)
{
    for (const LedgerSide* side : {&LedgerSide::payout(), &LedgerSide::income()}) {
        const QStringList plan = planOf(t.db(), hintCountsStatement(*side, QDate(2026, 6, 16)));
        SCOPED_TRACE(plan.join(QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [&](const QString& step) {
            return step.startsWith(QLatin1String("SEARCH ")) && step.contains(QLatin1String("USING COVERING INDEX"))
                   && step.contains(QLatin1String("create_date>?"));
        }));
    }
}

} // namespace
} // namespace velkin
