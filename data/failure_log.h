#pragma once

#include <QString>

namespace velkin {

// The program's private record of what failed, for a bug report: one text
// file in the data home, readable by the user alone, kept to a few
// megabytes by rotating it (velkin.log, then velkin.log.1, velkin.log.2).
class FailureLog {
public:
    static constexpr qint64 kFileLimit = 1024 * 1024;
    static constexpr int kOlderFiles = 2;

    explicit FailureLog(QString path, qint64 fileLimit = kFileLimit);
    const QString& path() const { return path_; }

    // Appends one entry, first moving the file aside when the entry would
    // take it past the limit. False when it cannot be written; a failure
    // to log never stops the work that failed.
    bool append(const QString& entry) const;

private:
    void rotate() const;

    QString path_;
    qint64 fileLimit_;
};

// Where the log of the data home `appDir` (ending in '/') lives.
QString failureLogPathIn(const QString& appDir);

// The log of this process: the program, the command-line tool and the
// timer each name it at start. Nothing is logged before.
void setProcessFailureLog(const QString& path);
QString processFailureLogPath();
bool appendToProcessFailureLog(const QString& entry);

} // namespace velkin
