/*
 * Moves data between ledger list rows, the dialog's EntryForm and the LedgerEntry that is written.
 * currentRowForm fills a form from the list's current row. entryOf turns a form back into an
 * entry, looking codes up by name. The save functions then write it: a new row together with its
 * usage counts in one transaction, an edit alone.
 */
#include "ledger/entry_form.h"

#include "data/app_context.h"
#include "data/data_access.h"
#include "data/failure_report.h"
#include "data/item_hit.h"
#include "data/prompter.h"
#include "data/query.h"
#include "data/text_utils.h"
#include "ledger/ledger_records.h"

namespace velkin {

QString memberCodeOf(AppContext& ctx, const QString& memberName)
{
    const QString member = removeBlanks(memberName);
    // Blanks are removed first, so a name typed with spaces finds the same member; an all-blank
    // name skips the lookup.
    return member.isEmpty() ? QString() : getCdByName(ctx, QStringLiteral("CY"), member);
}

namespace {

LedgerEntry entryOf(AppContext& ctx, const EntryForm& form)
{
    LedgerEntry entry;
    entry.no = form.no;
    entry.date = form.date;
    entry.itemCd = form.itemCd;
    entry.amount = form.amount;
    entry.memberCd = memberCodeOf(ctx, form.memberName);
    // Unlike the member name, this name is looked up exactly as given.
    entry.wayCd = form.wayName.isEmpty() ? QString() : getCdByName(ctx, QStringLiteral("CWFS"), form.wayName);
    entry.remark = form.remark;
    entry.isAuto = QStringLiteral("0");
    return entry;
}

} // namespace

EntryForm currentRowForm(const Query& list, const LedgerSide& side)
{
    EntryForm form;
    if (list.isEmpty() || list.recNo() < 0)
        return form;
    const auto text = [&](const QString& field) { return list.value(field).toString(); };
    form.no = text(side.column("no"));
    // Only the first ten characters are parsed, so a trailing time part is ignored; any other
    // layout gives an invalid QDate.
    form.date = QDate::fromString(text(side.column("date")).left(10), QStringLiteral("yyyy-MM-dd"));
    form.itemCd = text(side.column("item_cd"));
    form.fullItemName = text(QStringLiteral("full_item_name"));
    form.amount = list.value(side.column("amt")).toDouble();
    form.memberName = text(QStringLiteral("member_name"));
    form.wayName = text(QStringLiteral("finance_way_name"));
    form.remark = text(side.column("remark"));
    return form;
}

bool saveNewEntry(AppContext& ctx, const LedgerSide& side, const EntryForm& form)
{
    LedgerEntry entry = entryOf(ctx, form);
    // Cleared so that a form filled from an existing row is still inserted as a new row.
    entry.no.clear();
    try {
        // The uses count only when the row is written.
        Transaction tx(ctx.db());
        for (const QString& code : {entry.memberCd, entry.itemCd, entry.wayCd})
            if (!code.isEmpty() && !SetItemHit(ctx, side.entryModule, code))
                return false;
        if (!writeLedger(ctx, side, WriteMode::Insert, entry))
            return false;
        tx.commit();
        return true;
    } catch (const DbError& e) {
        reportDbFailure(ctx.prompter(), e, kEntryWriteFailure);
        return false;
    }
}

bool saveEditedEntry(AppContext& ctx, const LedgerSide& side, const EntryForm& form)
{
    LedgerEntry entry = entryOf(ctx, form);
    return writeLedger(ctx, side, WriteMode::Update, entry);
}

} // namespace velkin
