#pragma once

#include "data/sql_filter.h"
#include "data/write_mode.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// Debt types: money lent ('ZWLX_01'), money borrowed ('ZWLX_02'), and the
// repayments received ('ZWLX_03', settling lent money) and made ('ZWLX_04',
// settling borrowed money).
inline const QString kDebtLent = QStringLiteral("ZWLX_01");
inline const QString kDebtBorrowed = QStringLiteral("ZWLX_02");
inline const QString kRepaymentIn = QStringLiteral("ZWLX_03");
inline const QString kRepaymentOut = QStringLiteral("ZWLX_04");

// Whether a debt of this type settles other debts.
bool isRepayment(const QString& typeCd);
// The type of debt a repayment of this type settles.
QString settledTypeOf(const QString& repaymentTypeCd);

// One debt as setdebt writes it.
struct DebtRecord {
    QString number;   // "ZWLX" + counter, given on insert
    QString typeCd;
    QString name;     // stored without blanks
    QDate date;
    double amount = 0; // above 0
    QString memberCd;  // the other party
    QString remark;
};

// Writes a debt dated today for the logged-in account, status 'ZT_01': mode
// "0" inserts under a new number (stored back into `debt`), "1" updates by
// number, "2" deletes by number together with every relation that names
// it; other modes do nothing. With a non-empty `settles` (the numbers of the
// debts a repayment settles) the debt's relations are replaced by those;
// an empty list leaves them as they are. An update drops the relations the
// debt's type no longer allows (a repayment turned into a loan, a lent debt
// turned into a borrowed one). The debt and its relations change
// together in one transaction; a failure is reported and gives false, the
// tables unchanged.
bool setdebt(AppContext& ctx, WriteMode mode, DebtRecord& debt, const QStringList& settles = {});

// The numbers of the debts a repayment settles. Throws DbError.
QStringList settledDebts(AppContext& ctx, const QString& repaymentNo);

// The periods of the debt searches: the calendar week (Monday to Sunday),
// month, quarter or year of today, or everything before this year.
enum class DebtPeriod { All, Week, Month, Quarter, Year, BeforeThisYear };
// From the list's text ("近一周", "近一个月", "近一个季度", "近一年", "一年前",
// "全部").
DebtPeriod debtPeriodOf(const QString& text);
QStringList debtPeriodNames();
// Adds the period's condition on a date column.
void addDebtPeriod(SqlFilter& filter, const QString& column, DebtPeriod period, const QDate& today);

// The debt list's quick search; empty members set no condition.
struct DebtCriteria {
    QString name;       // contained in the name
    DebtPeriod period = DebtPeriod::All;
    double amount = 0;  // 0: any amount
    QString memberCd;
    QString typeCd;
    QStringList types;  // one of these types (the selection dialog)
};
// The debts of every account, newest entry first.
SqlStatement debtListStatement(const DebtCriteria& criteria, const QDate& today);

// Status lines of the debt window: lent and received back, borrowed and
// paid back, over the rows of the list.
QStringList debtStatusTexts(AppContext& ctx, const SqlStatement& list);

// The relation window's search.
struct DebtRelationCriteria {
    QString name;      // in the debt's or the repayment's name
    DebtPeriod period = DebtPeriod::All; // on the debt's date
    QString typeCd;    // the debt's or the repayment's type
};
// Every lent or borrowed debt beside each repayment that settles it (once
// with empty repayment columns when none does); `unsettled` is 1 on rows
// whose repayment is missing or dated before the debt.
SqlStatement debtRelationStatement(const DebtRelationCriteria& criteria, const QDate& today);
// Status lines of the relation window: each debt and each repayment counted
// once, however many rows list it.
QStringList debtRelationStatusTexts(AppContext& ctx, const SqlStatement& list);

} // namespace velkin

namespace velkin {

// What a debt dialog holds when it is checked.
struct DebtInput {
    QString name;
    QString typeCd;
    QDate date;
    QString amountText; // as the amount box shows it
};

// The outcome: on success the amount; else where the focus goes.
struct DebtCheck {
    enum class Focus { None, Name, Type, Date, Amount };
    bool ok = false;
    double amount = 0;
    Focus focus = Focus::None;
};

// The debt dialogs' checks in order: a date outside the range entries may
// carry is refused, a date after tomorrow is confirmed, a
// name is required, a date more than 7 days back is confirmed, a type must
// be chosen, the amount must be a number above 0. Refusals and questions go
// through the prompter.
DebtCheck checkDebt(AppContext& ctx, const DebtInput& input);

} // namespace velkin
