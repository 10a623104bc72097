/*
 * Keeps the debt tables. setdebt inserts, updates or bins a debt together with its settling
 * relations in one transaction. The list and relation statements build filtered SQL, which the
 * status functions wrap as subqueries to sum. checkDebt validates a dialog's input before anything
 * is written. The period helpers turn the search list's text into a DebtPeriod and then into a
 * date condition, so debtPeriodNames and debtPeriodOf must keep the same order. Database failures
 * are caught and reported through the prompter here, except in settledDebts, whose DbError reaches
 * the caller.
 */
#include "budget/debt_records.h"

#include "data/app_context.h"
#include "data/date_utils.h"
#include "data/entry_checks.h"
#include "data/failure_report.h"
#include "data/money.h"
#include "data/prompter.h"
#include "data/recycle_bin.h"
#include "data/sequence.h"
#include "data/text_utils.h"

namespace velkin {

namespace {


// Rounds to two places before formatting, so 3 becomes "3.00".
QString moneyText(double value)
{
    return QString::number(MyRound(2, value), 'f', 2);
}

// Two sums of a statement over the list's rows, as money texts.
QStringList sums(AppContext& ctx, const QString& sql, const SqlParams& params)
{
    Statement st(ctx.db(), sql);
    st.bind(params);
    if (!st.step())
        return {moneyText(0), moneyText(0)};
    return {moneyText(st.value(0).toDouble()), moneyText(st.value(1).toDouble())};
}

} // namespace

bool isRepayment(const QString& typeCd)
{
    return typeCd == kRepaymentIn || typeCd == kRepaymentOut;
}

// Any type other than kRepaymentIn maps to kDebtBorrowed, including an empty code or a type that
// is not a repayment.
QString settledTypeOf(const QString& repaymentTypeCd)
{
    return repaymentTypeCd == kRepaymentIn ? kDebtLent : kDebtBorrowed;
}

bool setdebt(AppContext& ctx, WriteMode mode, DebtRecord& debt, const QStringList& settles)
{
    try {
        Database& db = ctx.db();
        // One transaction covers the debt row, its relations and the type pruning. Every early
        // return below happens before commit.
        Transaction tx(db);
        if (mode == WriteMode::Delete) {
            // Its relations go with it, in the same bin record.
            moveToBin(ctx, BinKind::Debt, QStringLiteral("debt_no = :p1"), {{"p1", debt.number}});
            tx.commit();
            return true;
        }
        const bool inserting = mode == WriteMode::Insert;
        // Inserts draw a fresh number from the "ZWLX" counter, while updates keep the record's own
        // number. An empty number means no number was given, and nothing is written.
        const QString number = inserting ? CreateSequSEQ(ctx, QStringLiteral("ZWLX")) : debt.number;
        if (number.isEmpty())
            return false;
        // The create date, the status 'ZT_01' and the logged-in account are bound on updates as
        // well as inserts, so editing a debt restamps these columns. The name is stored with its
        // blanks removed.
        const SqlParams params{{"p1", number},
                               {"p2", debt.typeCd},
                               {"p3", removeBlanks(debt.name)},
                               {"p4", debt.date},
                               {"p5", ctx.clock().today()},
                               {"p6", debt.amount},
                               {"p7", QStringLiteral("ZT_01")},
                               {"p8", ctx.state().loginAccountCd},
                               {"p9", debt.memberCd},
                               {"p10", debt.remark}};
        if (inserting)
            db.exec(QStringLiteral("insert into t_debt(debt_no, debt_type_cd, debt_name, debt_date, create_date,"
                                   " debt_amt, debt_status_cd, account_cd, obj_cd, remark)"
                                   "values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8, :p9, :p10)"),
                    params);
        else
            db.exec(QStringLiteral("update t_debt set debt_type_cd = :p2, debt_name = :p3, debt_date = :p4,"
                                   " create_date = :p5, debt_amt = :p6, debt_status_cd = :p7, account_cd = :p8,"
                                   " obj_cd = :p9, remark = :p10 where debt_no = :p1"),
                    params);
        if (!settles.isEmpty()) {
            try {
                // This debt's old relations as the settling side are deleted first, so the list
                // replaces them rather than adding to them. Each entry then gets its own "ZWGX"
                // number, so a number repeated in settles gives two relation rows.
                db.exec(QStringLiteral("delete from t_debt_relation where main_debt_no = :p1"), {{"p1", number}});
                for (const QString& settled : settles) {
                    const QString relation = CreateSequSEQ(ctx, QStringLiteral("ZWGX"));
                    if (relation.isEmpty())
                        return false;
                    db.exec(QStringLiteral("insert  into t_debt_relation(rela_no, main_debt_no, second_debt_no,"
                                           " remark) values (:p1, :p2, :p3, :p4)"),
                            {{"p1", relation}, {"p2", number}, {"p3", settled}, {"p4", QString()}});
                }
            } catch (const DbError& e) {
                // A relation failure gets its own message and returns false before commit, so the
                // outer catch does not report it again.
                reportDbFailure(ctx.prompter(), e, kDebtRelationFailure);
                return false;
            }
        }
        // This runs after the new relations are inserted, so a settles list that does not fit the
        // debt's type is pruned as well. Example: repayment received R settles lent debt L, and R
        // is edited into a repayment made. The pair (ZWLX_04, ZWLX_01) matches neither allowed
        // pair, so the row is deleted.
        if (!inserting) {
            // A debt edited into another type keeps only the relations its
            // type can have: a repayment received settles money lent, one
            // made settles money borrowed.
            db.exec(QStringLiteral("delete from t_debt_relation where rela_no in ("
                                   "select r.rela_no from t_debt_relation r"
                                   " join t_debt m on m.debt_no = r.main_debt_no"
                                   " join t_debt s on s.debt_no = r.second_debt_no"
                                   " where (r.main_debt_no = :p1 or r.second_debt_no = :p1)"
                                   " and not ((m.debt_type_cd = :in and s.debt_type_cd = :lent)"
                                   " or (m.debt_type_cd = :out and s.debt_type_cd = :borrowed)))"),
                    {{"p1", number}, {"in", kRepaymentIn}, {"lent", kDebtLent}, {"out", kRepaymentOut},
                     {"borrowed", kDebtBorrowed}});
        }
        tx.commit();
        // The caller's record gets the number and the stripped name only after commit, so on false
        // it stays as passed.
        debt.number = number;
        debt.name = removeBlanks(debt.name);
        return true;
    } catch (const DbError& e) {
        // Any other database failure, including one in the delete path, is reported with the
        // generic message.
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

QStringList settledDebts(AppContext& ctx, const QString& repaymentNo)
{
    QStringList numbers;
    // Relations come back in relation-number order.
    Statement st(ctx.db(), QStringLiteral("select second_debt_no from t_debt_relation where main_debt_no = :p1"
                                          " order by rela_no"));
    st.bind({{"p1", repaymentNo}});
    while (st.step())
        numbers << st.value(0).toString();
    return numbers;
}

QStringList debtPeriodNames()
{
    return {QStringLiteral("近一周"), QStringLiteral("近一个月"), QStringLiteral("近一个季度"), QStringLiteral("近一年"),
            QStringLiteral("一年前"), QStringLiteral("全部")};
}

DebtPeriod debtPeriodOf(const QString& text)
{
    // The array follows debtPeriodNames' order, so the name at index i gives periods[i]. For
    // example, "近一个季度" is index 2 and gives Quarter. Text not in the list gives All.
    static const DebtPeriod periods[] = {DebtPeriod::Week, DebtPeriod::Month, DebtPeriod::Quarter,
                                         DebtPeriod::Year, DebtPeriod::BeforeThisYear, DebtPeriod::All};
    const int i = debtPeriodNames().indexOf(text);
    return i < 0 ? DebtPeriod::All : periods[i];
}

void addDebtPeriod(SqlFilter& filter, const QString& column, DebtPeriod period, const QDate& today)
{
    // Calendar periods as budgets and warnings count them.
    const auto range = [&](const char* cycle) {
        // The first and last dates returned for today's cycle become an inclusive date range on
        // the column.
        const auto [first, last] = currentCyclePeriod(QLatin1String(cycle), today);
        filter.dates(column, first, last, QStringLiteral("period"));
    };
    switch (period) {
    case DebtPeriod::All:
        break;
    case DebtPeriod::Week:
        range("ZQ_02");
        break;
    case DebtPeriod::Month:
        range("ZQ_03");
        break;
    case DebtPeriod::Quarter:
        range("ZQ_04");
        break;
    case DebtPeriod::Year:
        range("ZQ_05");
        break;
    case DebtPeriod::BeforeThisYear:
        // BeforeThisYear compares strictly before 1 January of today's year, so it needs no cycle
        // code.
        filter.add(column + QStringLiteral(" < %1"), QStringLiteral("period_before"), QDate(today.year(), 1, 1));
        break;
    }
}

SqlStatement debtListStatement(const DebtCriteria& criteria, const QDate& today)
{
    SqlFilter filter;
    if (!criteria.name.isEmpty())
        filter.contains(QStringLiteral("a.debt_name"), criteria.name, QStringLiteral("name"));
    addDebtPeriod(filter, QStringLiteral("a.debt_date"), criteria.period, today);
    // An amount of 0 or below sets no condition. Both sides are rounded to two places, so a stored
    // 10.004 matches a search for 10.
    if (criteria.amount > 0)
        filter.add(QStringLiteral("round(a.debt_amt, 2) = %1"), QStringLiteral("amount"), MyRound(2, criteria.amount));
    if (!criteria.memberCd.isEmpty())
        filter.add(QStringLiteral("a.obj_cd = %1"), QStringLiteral("member"), criteria.memberCd);
    if (!criteria.typeCd.isEmpty())
        filter.add(QStringLiteral("a.debt_type_cd = %1"), QStringLiteral("type"), criteria.typeCd);
    QString sql = QStringLiteral("select a.debt_no, a.create_date, a.debt_name, a.debt_date, a.debt_type_cd,"
                                 " b.item_name as debt_type_name, a.debt_amt, a.obj_cd, c.member_name,"
                                 " d.item_name as debt_status_name, a.remark"
                                 " from t_debt a"
                                 " left join t_sys_item b on a.debt_type_cd = b.item_cd"
                                 " left join t_sys_family c on a.obj_cd = c.member_cd"
                                 " left join t_sys_item d on a.debt_status_cd = d.item_cd")
                  + filter.where(QStringLiteral("1 = 1"));
    SqlParams params = filter.params();
    // Each type gets its own named parameter. Two types give "in (:types0, :types1)", with types0
    // and types1 bound to them.
    if (!criteria.types.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < criteria.types.size(); ++i) {
            marks << QStringLiteral(":types%1").arg(i);
            params.insert(QStringLiteral("types%1").arg(i), criteria.types.at(i));
        }
        sql += QStringLiteral(" and a.debt_type_cd in (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    // Newest entries come first, and the debt number breaks ties between equal create dates.
    sql += QStringLiteral(" order by a.create_date desc, a.debt_no desc");
    return {sql, params, {}};
}

QStringList debtStatusTexts(AppContext& ctx, const SqlStatement& list)
{
    try {
        // The list's SQL becomes a subquery and reuses its params. %1 and %2 are a debt type and
        // the repayment type that settles it. A multi-argument arg substitutes in one pass, so
        // text inside list.sql is not rescanned.
        const QString sql = QStringLiteral("select sum(iif(debt_type_cd = '%1', debt_amt, 0)),"
                                           " sum(iif(debt_type_cd = '%2', debt_amt, 0)) from (%3) a");
        // The first pair is lent and received back; the second is borrowed and paid back.
        const QStringList lent = sums(ctx, sql.arg(kDebtLent, kRepaymentIn, list.sql), list.params);
        const QStringList borrowed = sums(ctx, sql.arg(kDebtBorrowed, kRepaymentOut, list.sql), list.params);
        return {QStringLiteral("总计借出金额：%1元,总计还入金额：%2元").arg(lent.at(0), lent.at(1)),
                QStringLiteral("总计借入入预算金额：%1元,总计还出金额：%2元").arg(borrowed.at(0), borrowed.at(1))};
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return {};
    }
}

SqlStatement debtRelationStatement(const DebtRelationCriteria& criteria, const QDate& today)
{
    SqlFilter filter;
    addDebtPeriod(filter, QStringLiteral("a.debt_date"), criteria.period, today);
    if (!criteria.name.isEmpty())
        filter.containsAny({QStringLiteral("a.debt_name"), QStringLiteral("c.debt_name")}, criteria.name,
                           QStringLiteral("name"));
    if (!criteria.typeCd.isEmpty())
        filter.addNamed(QStringLiteral("(a.debt_type_cd = :type or c.debt_type_cd = :type)"), QStringLiteral("type"),
                        criteria.typeCd);
    // a is each debt with its type's item name. It is an inner join, so a debt whose type has no
    // item row is not listed. b links a as the settled side, and c is the settling repayment. The
    // left joins keep a debt that has no repayment as one row with NULL repayment columns, which
    // unsettled marks as 1. The base condition keeps only kDebtLent and kDebtBorrowed, written as
    // their literal codes.
    const QString sql =
        QStringLiteral("select a.debt_no as main_debt_no, a.debt_name as main_debt_name,"
                       " a.item_name as main_debt_type_name, a.debt_type_cd as main_debt_type_cd,"
                       " a.debt_amt as main_debt_amt, a.debt_date as main_debt_date,"
                       " c.debt_no as second_debt_no, c.debt_name as second_debt_name,"
                       " c.debt_type_cd as second_debt_type_cd, c.debt_amt as second_debt_amt,"
                       " c.debt_date as second_debt_date, c.item_name as second_debt_type_name,"
                       " iif(c.debt_date is null or c.debt_date < a.debt_date, 1, 0) as unsettled"
                       " from (select a.*, b.item_name from t_debt a, t_sys_item b"
                       " where a.debt_type_cd = b.item_cd) a"
                       " left join t_debt_relation b on a.debt_no = b.second_debt_no"
                       " left join (select a.*, b.item_name from t_debt a, t_sys_item b"
                       " where a.debt_type_cd = b.item_cd) c on b.main_debt_no = c.debt_no")
        + filter.where(QStringLiteral("a.debt_type_cd in ('ZWLX_01', 'ZWLX_02')"))
        + QStringLiteral(" order by a.debt_date, a.debt_no, c.debt_date");
    return {sql, filter.params(), {}};
}

QStringList debtRelationStatusTexts(AppContext& ctx, const SqlStatement& list)
{
    try {
        // A debt with two repayments is listed twice, a repayment settling
        // two debts too: each counts once.
        const QString sql =
            QStringLiteral("select (select sum(main_debt_amt) from (select distinct main_debt_no, main_debt_amt"
                           " from (%1) where main_debt_type_cd = '%2')),"
                           " (select sum(second_debt_amt) from (select distinct second_debt_no, second_debt_amt"
                           " from (%1) where second_debt_type_cd = '%3'))");
        // The first value sums distinct lent debts and the second distinct repayments received;
        // the next line does the same for borrowed debts and repayments made.
        const QStringList lent = sums(ctx, sql.arg(list.sql, kDebtLent, kRepaymentIn), list.params);
        const QStringList borrowed = sums(ctx, sql.arg(list.sql, kDebtBorrowed, kRepaymentOut), list.params);
        return {QStringLiteral("总计借出金额：%1元,总计还入金额：%2元").arg(lent.at(0), lent.at(1)),
                QStringLiteral("总计借入入预算金额：%1元,总计还出金额：%2元").arg(borrowed.at(0), borrowed.at(1))};
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return {};
    }
}

DebtCheck checkDebt(AppContext& ctx, const DebtInput& input)
{
    Prompter& prompter = ctx.prompter();
    const QDate today = ctx.clock().today();
    DebtCheck check;
    if (!isEntryDate(input.date)) {
        prompter.information(kSystemTitle, entryDateRefusal());
        check.focus = DebtCheck::Focus::Date;
        return check;
    }
    // A date of tomorrow passes without a question. Only later dates ask, and answering no sends
    // focus to the date.
    if (input.date > today.addDays(1)
        && !prompter.question(kSystemTitle, QStringLiteral("您输入的时间大于当前系统时间，你确认输入正确吗？"))) {
        check.focus = DebtCheck::Focus::Date;
        return check;
    }
    // A name made only of blanks counts as empty, since blanks are removed before the test.
    if (removeBlanks(input.name).isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("你还没有为该笔债务指定名称，请输入一个恰当的名称"));
        check.focus = DebtCheck::Focus::Name;
        return check;
    }
    // A date exactly 7 days back passes. Only earlier dates ask for confirmation.
    if (input.date < today.addDays(-7)
        && !prompter.question(kSystemTitle, QStringLiteral("您输入的时间比当前系统时间少7天，你确认输入正确吗？"))) {
        check.focus = DebtCheck::Focus::Date;
        return check;
    }
    if (input.typeCd.isEmpty()) {
        prompter.information(kSystemTitle, QStringLiteral("请选择债务类型！"));
        check.focus = DebtCheck::Focus::Type;
        return check;
    }
    const std::optional<double> amount = parseAmount(input.amountText);
    if (!amount) {
        prompter.information(kSystemTitle, QStringLiteral("您输入的金额不是有效的数值，请重新输入！"));
        check.focus = DebtCheck::Focus::Amount;
        return check;
    }
    // The test uses the rounded amount, so a positive amount that rounds to 0 is refused. The
    // amount returned on success is rounded as well.
    if (MyRound(2, *amount) <= 0) {
        prompter.information(kSystemTitle, QStringLiteral("金额必须大于0，请输入一个正确的值"));
        check.focus = DebtCheck::Focus::Amount;
        return check;
    }
    check.ok = true;
    check.amount = MyRound(2, *amount);
    return check;
}

} // namespace velkin
