#pragma once

#include <QString>

#include <memory>

namespace velkin {

class Prompter;

// What a reader gets for a key (or section, or file) that is absent.
inline const QString kMissingValue = QStringLiteral("99999");

// The settings file. Section and key names match without regard to case;
// every read sees the file as it is now, including changes made by the
// reminder program or by hand.
class IniFile {
public:
    IniFile(QString path, Prompter* prompter);

    const QString& path() const { return path_; }

    // The value, "" for an empty one, kMissingValue when absent.
    QString GetIniValue(const QString& section, const QString& key) const;
    // Writes one value, creating file, section and key when absent. On
    // failure tells the user "Unable to write to <file>" and returns false;
    // the caller stops what it was doing.
    bool setIniValue(const QString& section, const QString& key, const QString& value);

private:
    struct Snapshot;

    // The parsed file, re-read only when the file on disk has changed.
    std::shared_ptr<const Snapshot> currentSnapshot() const;
    void reportWriteFailure() const;

    QString path_;
    Prompter* prompter_;
    mutable std::shared_ptr<const Snapshot> snapshot_;
};

// `fallback` when `data` equals `sentinel`, otherwise `data`.
QString isNull(const QString& data, const QString& sentinel, const QString& fallback);

} // namespace velkin
