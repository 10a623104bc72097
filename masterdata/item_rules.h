#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// The outcome of checking what the user typed into an item dialog: empty
// message when it may be saved, with the maximum and weight as numbers;
// otherwise the message, the box to focus and, for a name clash, the item
// that already has the name.
struct ItemCheck {
    enum class Field { None, Parent, Name, MaxValue, Weight };
    QString message;
    Field focus = Field::None;
    QString clashCode;
    double maxValue = 0;
    double weight = 0;
    bool ok() const { return message.isEmpty(); }
};

// A new item: parent chosen, a name without "nil", not already used under
// that parent (Latin letter case ignored), a maximum that is a number and
// not negative, a weight that is a number.
ItemCheck checkNewItem(AppContext& ctx, const QString& parentCd, const QString& name,
                       const QString& maxText, const QString& weightText);

// An edited item (`itemCd`): the checks above; its own name passes, also
// when only the letter case changes.
ItemCheck checkItemEdit(AppContext& ctx, const QString& itemCd, const QString& parentCd,
                        const QString& originalName, const QString& name, const QString& maxText,
                        const QString& weightText);

// Why an item may not be disabled (it has an enabled child), or empty.
QString disableRefusal(AppContext& ctx, const QString& code);

// Why items may not be deleted: the first of them that has ledger rows
// booked on its exact code, or children (then `firstChild` is the child to
// show). Empty message when all may go.
struct ItemDeleteCheck {
    QString message;
    QString firstChild;
};
ItemDeleteCheck checkItemDelete(AppContext& ctx, const QStringList& codes);

// Deletes the items in one transaction; false (reported) on failure.
bool deleteItems(AppContext& ctx, const QStringList& codes);

} // namespace velkin
