#pragma once

#include "import/statement_rows.h"

#include <QHash>
#include <QList>
#include <QString>

namespace velkin {

class AppContext;

// A rule of the import: a row of the rule's book whose counterpart (or
// goods) is the keyword, or holds it as a word of its own, is booked to the
// item, and to the member when one is given.
struct ImportRule {
    int number = 0;
    QString field = QStringLiteral("counterpart"); // or "goods"
    QString keyword;
    QString itemCd;
    QString memberCd;
    QString book;                                  // "payout" or "income"; from the item when empty
};

// "payout" or "income": the book of a row's side.
QString importBookOf(RowSide side);

// Whether the text is the keyword, or holds it between characters that are
// no letters or digits ("小王" is in "转给 小王" but not in "小王子书店").
bool matchesImportKeyword(const QString& text, const QString& keyword);

// The rules in the order they are tried. Throws DbError.
QList<ImportRule> importRules(AppContext& ctx);

// Keeps a rule learned from the preview: the rule of the same book, field
// and keyword takes the new item and member, else a new rule goes before
// the first one with a shorter keyword, so the more specific stay first.
// Throws DbError.
void learnImportRule(AppContext& ctx, const ImportRule& rule);

// Changes a rule's field, keyword, item and member; false (nothing changed)
// when another rule of that book already has the field and keyword. Throws
// DbError.
bool updateImportRule(AppContext& ctx, const ImportRule& rule);

// Moves a rule one place up (-1) or down (+1) in the order. Throws DbError.
void moveImportRule(AppContext& ctx, int number, int step);

// Deletes a rule. Throws DbError.
void deleteImportRule(AppContext& ctx, int number);

// What the preview proposes for a row.
struct ItemChoice {
    QString itemCd;   // "" when nothing fits: the user must choose
    QString memberCd;
    enum class From { None, Rule, History } from = From::None;
};

// Chooses items for rows one at a time: a rule of the row's book whose
// keyword is the whole counterpart, else the first rule in order that
// matches; else the item the account used most for that counterpart in
// earlier imports. Rows alike in what decides are decided once.
class ItemProposer {
public:
    // Throws DbError.
    explicit ItemProposer(AppContext& ctx);
    // Throws DbError.
    ItemChoice operator()(const StatementRow& row);

private:
    ItemChoice decide(const StatementRow& row);

    AppContext& ctx_;
    QList<ImportRule> rules_;
    bool goodsRules_ = false;
    QHash<QString, ItemChoice> decided_;
};

// The choices of ItemProposer for all the rows. Throws DbError.
QList<ItemChoice> proposeItems(AppContext& ctx, const QList<StatementRow>& rows);

} // namespace velkin
