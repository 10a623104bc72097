#pragma once

#include "import/import_run.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkin {

class AppContext;

// The rows of a statement file, decoded and split; nullopt with the
// reason ("文件无法读取", "文件太大") when it cannot be read.
std::optional<QList<QStringList>> readStatementFile(const QString& path, QString* error = nullptr);

// The preview of a statement: rows booked before marked "已导入", the
// proposed items and members, the form of payment of each row; every row
// with no reason to skip it ticked. Throws DbError.
QList<ImportChoice> previewChoices(AppContext& ctx, const StatementContent& statement, const QString& source);

} // namespace velkin
