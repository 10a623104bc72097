#pragma once

#include "data/file_dialogs.h"

#include <QStringList>

namespace velkin::test {

// Answers save dialogs from a script: a path relative to the offered folder
// (or absolute), "" for Cancel; open and folder choices take the answer as
// it stands. Records what was offered and opened.
class FakeFileDialogs final : public FileDialogs {
public:
    QString saveFileName(const QString& folder, const QString& defaultName, const QString& filter,
                         const QString& defaultSuffix) override
    {
        offeredFolder = folder;
        offeredName = defaultName;
        offeredFilter = filter;
        if (answers.isEmpty())
            return QString();
        QString answer = answers.takeFirst();
        if (answer.isEmpty())
            return QString();
        if (!answer.startsWith(QLatin1Char('/')))
            answer = folder + answer;
        // As the Qt dialog does with a default suffix.
        if (!defaultSuffix.isEmpty() && !answer.section(QLatin1Char('/'), -1).contains(QLatin1Char('.')))
            answer += QLatin1Char('.') + defaultSuffix;
        return answer;
    }
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        offeredTitle = title;
        offeredFolder = folder;
        offeredFilter = filter;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString existingDirectory(const QString& title, const QString& folder) override
    {
        offeredTitle = title;
        offeredFolder = folder;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void openFile(const QString& path) override { opened << path; }

    QStringList answers;
    QString offeredTitle;
    QString offeredFolder;
    QString offeredName;
    QString offeredFilter;
    QStringList opened;
};

// Records the progress reported.
class RecordingProgress final : public Progress {
public:
    void start(int max) override { maximum = max; started = true; }
    void setValue(int v) override { values << v; }
    void finish() override { finished = true; }

    int maximum = -1;
    bool started = false;
    bool finished = false;
    QList<int> values;
};

} // namespace velkin::test
