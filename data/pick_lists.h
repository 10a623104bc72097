#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velkin {

class AppContext;

// The texts of a drop-down list, most used first. With `sql` the statement
// runs as given (no parameters); otherwise the family picks the list:
// "ZC"/"SR" (enabled items under parentCd, by usage and weight), "CY"
// (enabled members), "CZ", "YH" (banks), "XSFS", "ZQ", "CWFS", "ZWLX".
// Usage counts are those of module moduleCd and the logged-in account.
// Empty (after "数据库异常！请联系软件开发者") when the database fails.
QStringList SetDataToComboBox(AppContext& ctx, const QString& family, const QString& moduleCd,
                              const QString& parentCd, const QString& sql);

// Every member's name, disabled ones too, for a list that must still show
// the member of an older row.
QString everyMemberNameStatement();

// One entry of a drop-down list: what it shows and the key of its record.
struct PickItem {
    QString name;
    QString code;
    bool operator==(const PickItem&) const = default;
};

// The entries of a family's list as SetDataToComboBox orders them, each
// with its record's key, so that a choice is stored by key even where two
// records share a name (two accounts at one bank, which also show the end
// of their card number, "工商银行（尾号2001）"). Families as above; empty
// (after "数据库异常！请联系软件开发者") when the database fails.
QList<PickItem> pickItems(AppContext& ctx, const QString& family, const QString& moduleCd,
                          const QString& parentCd = QString());

// A drop-down list filled from fixed texts: its items and which is selected.
struct FixedList {
    QStringList items;
    int selected = -1;
};

// Unless `keep`, the list starts empty; values[0..lastIndex] are appended
// (insertAt −1) or each inserted at insertAt (ending up reversed); then the
// item equal to selectText is selected (none when absent).
FixedList constDataToCombobox(bool keep, int insertAt, const QStringList& current,
                              const QString& selectText, int lastIndex, const QStringList& values);

} // namespace velkin
