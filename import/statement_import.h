#pragma once

#include "import/import_run.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velkin {

class AppContext;

// The bytes of a statement file; nullopt with the reason when it is no
// statement that can be read: not a regular file (a device, a pipe),
// unreadable, empty, larger than any statement, or not text (a workbook,
// UTF-16).
std::optional<QByteArray> readStatementFile(const QString& path, QString* error = nullptr);

// The card numbers of the household's bank accounts (银行资料). Throws DbError.
QStringList ownCardNumbers(AppContext& ctx);

// The preview of a statement: bank rows that move money between the
// household's own cards left out, rows booked before marked "已导入", the
// proposed items and members, the form of payment of each row, the net
// amount to book; every row with no reason to skip it ticked. Takes the
// statement's rows. Throws DbError.
QList<ImportChoice> previewChoices(AppContext& ctx, StatementContent&& statement, const QString& source);

} // namespace velkin
