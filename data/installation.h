#pragma once

#include <QString>

namespace velkin {

class AppContext;
class LongWork;

// Where the program keeps its data: $VELKIN_HOME, else
// ~/.local/share/velkin/. Ends with '/'.
QString defaultAppDir();

// The password a new book's system account starts with, kept in the
// settings ([login] initPwd); the first-login message shows it.
QString initialPassword(const AppContext& ctx);

// Creates whatever is missing under appDir: the folders, the settings file
// with its installed values, and the database with its schema and seed
// rows. Returns false (after telling the user) when the settings file
// cannot be written.
bool installMissingFiles(AppContext& ctx);

// Opens the database of appDir and brings an older book's indexes and
// tables up to date; false, with the connection closed, when it is missing,
// not a book of this program, or its tables cannot be brought up to date
// (an index that cannot be made only leaves it slower). Tells the user
// nothing; `upgrade` is told while the book is brought up to date.
bool openBook(AppContext& ctx, LongWork* upgrade = nullptr);

// Opens the database of appDir; on failure shows "数据库连接异常阿" and
// leaves the connection closed, and the program goes on without it.
bool openDatabase(AppContext& ctx, LongWork* upgrade = nullptr);

} // namespace velkin
