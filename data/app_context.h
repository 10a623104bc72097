#pragma once

#include "data/clock.h"
#include "data/database.h"
#include "data/ini_file.h"

#include <QColor>
#include <QDate>
#include <QString>

namespace velkin {

class Prompter;

// Run-time values that every window reads: set at start-up from the
// settings and the date, and by the login.
struct AppState {
    QString dbFileName = QStringLiteral("4m_V1.2.db");
    QString loginUserName;
    QString loginAccountCd;
    bool isLoggedIn = false;
    bool dialogOpen = false;
    bool mainVisible = true;
    QColor gridColor = QColor(Qt::white);
    QString excelFileDir;
    QString splitStr;
    QString warnModule;
    QString warnModuleName;
    QString curYear;
    QString curMonth;
    QString curDay;
    int monthNo = 0;
    int weekOfYear = 0;
    int quarterNo = 0;
    int halfYearNo = 0;
    QDate monthStart;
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

private:
    QString appDir_;
    Prompter& prompter_;
    const Clock& clock_;
    IniFile settings_;
    Database db_;
    AppState state_;
};

} // namespace velkin
