#pragma once

#include "import/statement_rows.h"

#include <QList>
#include <QString>

namespace velkin {

class AppContext;

// A rule of the import: a row whose counterpart (or goods) contains the
// keyword is booked to the item, and to the member when one is given.
struct ImportRule {
    int number = 0;
    QString field = QStringLiteral("counterpart"); // or "goods"
    QString keyword;
    QString itemCd;
    QString memberCd;
};

// The rules in the order they apply. Throws DbError.
QList<ImportRule> importRules(AppContext& ctx);

// Keeps a rule learned from the preview: the rule of the same field and
// keyword takes the new item and member, else a new rule is added first,
// before the older and more general ones. Throws DbError.
void learnImportRule(AppContext& ctx, const ImportRule& rule);

// Deletes a rule. Throws DbError.
void deleteImportRule(AppContext& ctx, int number);

// What the preview proposes for a row.
struct ItemChoice {
    QString itemCd;   // "" when nothing fits: the user must choose
    QString memberCd;
    enum class From { None, Rule, History } from = From::None;
};

// Chooses items for the rows: the first rule that matches and whose item
// belongs to the row's book, else the item the account used most for that
// counterpart in earlier imports. Throws DbError.
QList<ItemChoice> proposeItems(AppContext& ctx, const QList<StatementRow>& rows);

} // namespace velkin
