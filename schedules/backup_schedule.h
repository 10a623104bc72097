#pragma once

namespace velkin {

class AppContext;

// Sets the backup schedule ('JH_02', "数据库备份") to copy the book every
// `months` months at exit, for the logged-in account. Its begin and last-run
// dates stay as they were, so confirming the settings never postpones a
// due backup; a book without the schedule gets one that starts today.
// False, after telling the user, when it could not be written.
bool setBackupSchedule(AppContext& ctx, int months);

} // namespace velkin
