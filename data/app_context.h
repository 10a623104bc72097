#pragma once

#include "data/clock.h"
#include "data/database.h"
#include "data/date_utils.h"
#include "data/ini_file.h"
#include "platform/book_lock.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace velkin {

class Prompter;

// Run-time values that every window reads: set at start-up from the
// settings and the date (the date parts, computed once), and by the login.
struct AppState : DateParts {
    QString dbFileName = QStringLiteral("4m_V1.2.db");
    QString loginUserName;
    QString loginAccountCd;
    bool isLoggedIn = false;
    bool dialogOpen = false;
    bool mainVisible = true;
    // The desktop session or a termination signal ends the program: windows
    // save unsaved work without asking.
    bool savingWithoutAsking = false;
    // Identifier of the registered hide hot key; 0 when none is registered.
    int hotKeyId = 0;
    QColor gridColor = QColor(Qt::white);
    QString excelFileDir;
    QString splitStr;
    QString warnModule;
    QString warnModuleName;
};

// Everything a routine or window needs, passed in rather than reached
// through globals, so that tests can build one on a temporary folder.
class AppContext {
public:
    AppContext(QString appDir, Prompter& prompter, const Clock& clock);

    // Ends with '/'.
    const QString& appDir() const { return appDir_; }
    QString databasePath() const;

    Database& db() { return db_; }
    IniFile& settings() { return settings_; }
    const IniFile& settings() const { return settings_; }
    Prompter& prompter() { return prompter_; }
    const Clock& clock() const { return clock_; }
    AppState& state() { return state_; }
    const AppState& state() const { return state_; }
    // This process's hold on the book, seen by every other process that
    // opens it.
    BookLock& bookLock();

    // Told whenever an entry is recorded by hand (the reminder has done
    // its job then).
    void setManualEntryHook(std::function<void()> hook) { manualEntryHook_ = std::move(hook); }
    void manualEntryRecorded() const
    {
        if (manualEntryHook_)
            manualEntryHook_();
    }

private:
    QString appDir_;
    Prompter& prompter_;
    const Clock& clock_;
    IniFile settings_;
    // Released after the connection closes (members end in reverse order).
    std::unique_ptr<BookLock> bookLock_;
    Database db_;
    AppState state_;
    std::function<void()> manualEntryHook_;
};

} // namespace velkin
