#pragma once

#include <QString>

namespace velkin {

// File choices and hand-offs to the desktop, behind an interface so that
// exports, backups and restores can be tested without dialogs. Windows use QtFileDialogs.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Asks where to save, starting in `folder` with `defaultName`; `filter`
    // as "Excel 工作簿 (*.xlsx)". The chosen path, "" when cancelled.
    // With a default suffix, a name typed without one gets it.
    virtual QString saveFileName(const QString& folder, const QString& defaultName, const QString& filter,
                                 const QString& defaultSuffix) = 0;
    // Asks for an existing file, starting in `folder`; "" when cancelled.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    // Asks for a folder, starting at `folder`; "" when cancelled.
    virtual QString existingDirectory(const QString& title, const QString& folder) = 0;
    // Opens the file in the desktop's default application.
    virtual void openFile(const QString& path) = 0;
};

// Progress of long work; windows show a progress dialog.
class Progress {
public:
    virtual ~Progress() = default;

    virtual void start(int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void finish() = 0;
};

} // namespace velkin
