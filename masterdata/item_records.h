#pragma once

#include "data/write_mode.h"

#include <QString>

namespace velkin {

class AppContext;

// One finance item as setItem writes it.
struct ItemRecord {
    QString code; // empty on insert: generated from the parent
    QString name;
    QString parentCd;
    QString typeCd; // "ZC" or "SR"
    double maxValue = 0;
    double weight = 0;
    QString remark;
    int enableFlag = 1;
};

// The next free code for a child of parentCd: the parent's code (or, under
// a root, the type and "_") followed by the prefix's next serial, at least
// two digits. Codes already taken are skipped. Empty after a database
// failure (reported).
QString newItemCode(AppContext& ctx, const QString& parentCd, const QString& typeCd);

// Writes a finance item: Insert (generating the code when empty and
// storing it back into `item`), Update or Delete by code. Names are stored without blanks. A database
// failure is reported ("数据库异常！请联系软件开发者") and gives false.
bool setItem(AppContext& ctx, WriteMode mode, ItemRecord& item);

} // namespace velkin
