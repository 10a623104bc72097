/*
 * Writes and reads the savings tables: setBankRes and setBank insert, update or delete one
 * t_sys_bank account or t_bank movement, saveNewMovement wraps the movement insert with use
 * counts, and the readers give a card, a balance, picker lists and a movement test. An insert
 * draws its key from CreateSequSEQ inside the same Transaction as the write, and the key goes back
 * into the caller's record only after commit. Most functions catch DbError and report it through
 * the context's prompter; bankBalance and bankHasMovements let a DbError reach their caller.
 */
#include "savings/bank_records.h"

#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/item_hit.h"
#include "data/money.h"
#include "data/prompter.h"
#include "data/recycle_bin.h"
#include "data/sequence.h"

namespace velkin {

bool setBankRes(AppContext& ctx, WriteMode mode, BankAccountRecord& account)
{
    try {
        Database& db = ctx.db();
        // Delete runs a single statement outside any Transaction and matches only on account.code;
        // the other fields are not read.
        if (mode == WriteMode::Delete) {
            db.exec(QStringLiteral("delete from t_sys_bank where bank_cd = :p1"), {{"p1", account.code}});
            return true;
        }
        Transaction tx(db);
        // Only an insert draws a new code; an empty code from the counter ends the write with
        // false and no message from this function.
        const bool inserting = mode == WriteMode::Insert;
        QString code = account.code;
        if (inserting) {
            code = CreateSequSEQ(ctx, QStringLiteral("YHZH"));
            if (code.isEmpty())
                return false;
        }
        // Both statements bind the same twelve values: ACCRUAL_RATE is always written as 0, and an
        // update also overwrites ACCOUNT_CD and CREATE_DATE with the current login and today, so
        // an edited account reads as recorded by whoever edited it.
        const SqlParams params{{"p1", code},
                               {"p2", ctx.state().loginAccountCd},
                               {"p3", ctx.clock().today()},
                               {"p4", account.cardNo},
                               {"p5", account.bankName},
                               {"p6", 0},
                               {"p7", account.holderCd},
                               {"p8", account.openingDate},
                               {"p9", account.cardTypeCd},
                               {"p10", account.depositKindCd},
                               {"p11", inserting ? 1 : account.enableFlag},
                               {"p12", account.remark}};
        if (inserting)
            db.exec(QStringLiteral("insert into t_sys_bank (BANK_CD,ACCOUNT_CD,CREATE_DATE,CARD_NO,BANK_NAME,"
                                   "ACCRUAL_RATE,MEMBER_CD,VALID_DATE,CARD_TYPE_CD,CARD_ATRRIBUTE_CD,ENABLE_FLAG,REMARK)"
                                   " values(:p1,:p2,:p3,:p4,:p5,:p6,:p7,:p8,:p9,:p10,:p11,:p12)"),
                    params);
        else
            db.exec(QStringLiteral("update t_sys_bank set ACCOUNT_CD = :p2,CREATE_DATE = :p3,CARD_NO = :p4,"
                                   "BANK_NAME = :p5,ACCRUAL_RATE = :p6,MEMBER_CD = :p7,VALID_DATE = :p8,"
                                   "CARD_TYPE_CD = :p9,CARD_ATRRIBUTE_CD = :p10,ENABLE_FLAG = :p11,REMARK = :p12"
                                   " where bank_cd = :p1"),
                    params);
        // The new code is stored back, and enableFlag set to 1 as written, only once commit has
        // returned, so a failed write leaves the caller's record as it was passed in.
        tx.commit();
        account.code = code;
        if (inserting)
            account.enableFlag = 1;
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return false;
    }
}

bool setBank(AppContext& ctx, WriteMode mode, BankMovementRecord& movement)
{
    // The message is chosen from the mode up front so that the catch below reports the one
    // matching the attempted write.
    const QString& failure = mode == WriteMode::Insert   ? kAccountInsertFailure
                             : mode == WriteMode::Update ? kAccountUpdateFailure
                                                         : kAccountDeleteFailure;
    try {
        Database& db = ctx.db();
        if (mode == WriteMode::Delete) {
            // Delete goes to moveToBin with the bank_no filter instead of a delete statement here,
            // and runs outside this function's Transaction.
            moveToBin(ctx, BinKind::Bank, QStringLiteral("bank_no = :p1"), {{"p1", movement.number}});
            return true;
        }
        Transaction tx(db);
        QString number = movement.number;
        if (mode == WriteMode::Insert) {
            number = CreateSequSEQ(ctx, QStringLiteral("CX"));
            if (number.isEmpty())
                return false;
        }
        // As with accounts, an update rewrites ACCOUNT_CD and CREATE_DATE to the current login and
        // today; amount is stored as given, and its direction comes only from operateTypeCd.
        const SqlParams params{{"p1", number},
                               {"p2", movement.bankCd},
                               {"p3", ctx.state().loginAccountCd},
                               {"p4", ctx.clock().today()},
                               {"p5", movement.operateDate},
                               {"p6", movement.operateTypeCd},
                               {"p7", movement.amount},
                               {"p8", movement.memberCd},
                               {"p9", movement.remark}};
        if (mode == WriteMode::Insert)
            db.exec(QStringLiteral("insert into t_bank(BANK_NO,BANK_CD,ACCOUNT_CD,CREATE_DATE,OPERATE_DATE,"
                                   "OPERATE_TYPE_CD,AMT,OBJ_CD,REMARK) values(:p1,:p2,:p3,:p4,:p5,:p6,:p7,:p8,:p9)"),
                    params);
        else
            db.exec(QStringLiteral("update t_bank set BANK_CD = :p2,ACCOUNT_CD = :p3,CREATE_DATE = :p4,"
                                   "OPERATE_DATE = :p5,OPERATE_TYPE_CD = :p6,AMT = :p7,OBJ_CD = :p8,REMARK = :p9"
                                   " where bank_no = :p1"),
                    params);
        tx.commit();
        // The number is stored back only after commit.
        movement.number = number;
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, failure);
        return false;
    }
}

bool saveNewMovement(AppContext& ctx, BankMovementRecord& movement)
{
    // A failed insert stops here, so uses are counted only for a saved movement; empty codes such
    // as a missing member are skipped below.
    if (!setBank(ctx, WriteMode::Insert, movement))
        return false;
    // A use that cannot be recorded is reported; the movement stays saved.
    for (const QString& code : {movement.memberCd, movement.bankCd, movement.operateTypeCd})
        if (!code.isEmpty())
            SetItemHit(ctx, QStringLiteral("13"), code);
    return true;
}

BankCard bankCard(AppContext& ctx, const QString& bankCd)
{
    try {
        // The left join keeps an account whose holder is missing from t_sys_family: its card
        // number comes back with an empty holder name. No row, or a reported error, gives an empty
        // BankCard.
        Statement st(ctx.db(), QStringLiteral("select a.card_no, b.member_name from t_sys_bank a"
                                              " left join t_sys_family b on a.member_cd = b.member_cd"
                                              " where a.bank_cd = :p1"));
        st.bind({{"p1", bankCd}});
        if (st.step())
            return {st.value(0).toString(), st.value(1).toString()};
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
    }
    return {};
}

double bankBalance(AppContext& ctx, const QString& bankCd)
{
    // Deposits (CZ_01, CZ_03) add and every other operation subtracts: 100 in by CZ_01 and 30 out
    // by any other type sum to 70. sum() over no rows is NULL, which gives 0.0; a DbError is not
    // caught here.
    const QVariant sum = ctx.db().scalar(
        QStringLiteral("select sum(iif(operate_type_cd in ('CZ_01', 'CZ_03'), amt, -amt)) from t_bank"
                       " where bank_cd = :p1"),
        {{"p1", bankCd}});
    return sum.isNull() ? 0.0 : MyRound(2, sum.toDouble());
}

namespace {

// Column 0 and column 1 fill each PickItem in that order; the queries below put the name first and
// the key second. On a DbError the rows already read are dropped and an empty list is returned
// after the report.
QList<PickItem> keyedRows(AppContext& ctx, const QString& sql, const SqlParams& params)
{
    QList<PickItem> items;
    try {
        Statement st(ctx.db(), sql);
        st.bind(params);
        while (st.step())
            items.append({st.value(0).toString(), st.value(1).toString()});
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e);
        return {};
    }
    return items;
}

} // namespace

QList<PickItem> accountItemsOfType(AppContext& ctx, const QString& itemType)
{
    // parent_item_cd <> '0' leaves out the top-level items of the type, listing only those below
    // them, ordered by item_cd.
    return keyedRows(ctx,
                     QStringLiteral("select item_name, item_cd from t_sys_item where item_type_cd = :p1"
                                    " and parent_item_cd <> '0' order by item_cd"),
                     {{"p1", itemType}});
}

QList<PickItem> accountHolders(AppContext& ctx, const QString& keepMemberCd)
{
    // The or-clause keeps a disabled member in the list when it is keepMemberCd, so an edited
    // account can still show and save its holder.
    return keyedRows(ctx,
                     QStringLiteral("select member_name, member_cd from t_sys_family"
                                    " where enable_flag <> 0 or member_cd = :p1 order by member_cd"),
                     {{"p1", keepMemberCd}});
}

bool bankHasMovements(AppContext& ctx, const QString& bankCd)
{
    // exists() yields 0 or 1, read as a bool; a DbError is not caught here, and deleteCurrent
    // catches it.
    return ctx.db()
        .scalar(QStringLiteral("select exists(select 1 from t_bank where bank_cd = :p1)"), {{"p1", bankCd}})
        .toBool();
}

} // namespace velkin
