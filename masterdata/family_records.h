#pragma once

#include "data/write_mode.h"

#include <QDate>
#include <QString>

namespace velkin {

class AppContext;

// One family member as setFamily writes it.
struct FamilyRecord {
    QString code; // drawn from the "CY" counter on insert
    QString name;
    QString sexCd;
    QString relation;
    QDate birthday;
    QString remark;
    int enableFlag = 1;
};

// Writes a member: Insert under a new "CY" code (stored back into
// `member`), Update or Delete by code. create_date becomes today on insert and update. A database
// failure is reported ("数据库异常！请联系软件开发者") and gives false.
bool setFamily(AppContext& ctx, WriteMode mode, FamilyRecord& member);

// The code of the sex item named `sexName` (blanks removed), "XB_00" when
// none has that name.
QString sexCodeOf(AppContext& ctx, const QString& sexName);

} // namespace velkin
