/*
 * Reads, saves and deletes the named CSV column layouts for bank statements in
 * t_import_bank_format, listed by name.
 */
#include "import/bank_formats.h"

#include "data/app_context.h"
#include "data/database.h"

namespace velkin {

QList<BankFormat> bankFormats(AppContext& ctx)
{
    Statement st(ctx.db(), QStringLiteral("select format_name, date_col, amount_col, debit_col, credit_col,"
                                          " counterpart_col, remark_col, trans_col from t_import_bank_format"
                                          " order by format_name"));
    QList<BankFormat> formats;
    // The eight selected columns fill BankFormat's members positionally, so a new column must be
    // added in the same place in the select and in the aggregate.
    while (st.step())
        formats << BankFormat{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                              st.value(3).toString(), st.value(4).toString(), st.value(5).toString(),
                              st.value(6).toString(), st.value(7).toString()};
    return formats;
}

void saveBankFormat(AppContext& ctx, const BankFormat& f)
{
    // The name is stored trimmed, so the same name typed with stray blanks replaces the existing
    // format instead of adding another; the column choices are stored as given.
    ctx.db().exec(QStringLiteral("insert or replace into t_import_bank_format (format_name, date_col, amount_col,"
                                 " debit_col, credit_col, counterpart_col, remark_col, trans_col)"
                                 " values (:p1, :p2, :p3, :p4, :p5, :p6, :p7, :p8)"),
                  {{"p1", f.name.trimmed()},
                   {"p2", f.dateColumn},
                   {"p3", f.amountColumn},
                   {"p4", f.debitColumn},
                   {"p5", f.creditColumn},
                   {"p6", f.counterpartColumn},
                   {"p7", f.remarkColumn},
                   {"p8", f.transactionColumn}});
}

void deleteBankFormat(AppContext& ctx, const QString& name)
{
    // The name is matched as given, without trimming; names taken from bankFormats match the
    // stored trimmed form.
    ctx.db().exec(QStringLiteral("delete from t_import_bank_format where format_name = :p1"), {{"p1", name}});
}

} // namespace velkin
