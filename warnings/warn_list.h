#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

class AppContext;

// One rule as the warning list shows it.
struct WarnListRow {
    QString name;
    QString number;
    QString itemName;
    QString cycleName;
    QString memberName;
    double amount = 0;
    QString statusName;
    QString accountName;
    QString createDate;

    // The nine column texts: trimmed name, number, item, cycle, member,
    // threshold with two decimals, status, creator, creation date; an
    // empty value shows as one blank.
    QStringList cells() const;
};

// Column titles of the warning list.
QStringList warnListTitles();

// The status a warn-once rule shows after it has warned, until an edit
// re-arms it.
inline const QString kSpentStatus = QStringLiteral("已预警");

// Rules of every ledger account whose item, cycle, status, account and
// member all exist, in the order they were saved. nullopt after
// "数据库异常！请联系软件开发者" when the book fails.
std::optional<QList<WarnListRow>> warnListRows(AppContext& ctx);

// Orders rows by the text of one column, without regard to case.
void sortWarnRows(QList<WarnListRow>& rows, int column, bool descending);

} // namespace velkin
