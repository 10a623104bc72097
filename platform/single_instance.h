#pragma once

#include <QLockFile>
#include <QString>

namespace velkin {

// One running copy of a program per user: a lock file in the user's runtime
// folder, held for the life of this object. A lock left by a copy that died
// is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath);

    // True when no other copy holds the lock (this one holds it from now on).
    bool acquire();

    // "<runtime folder>/<program>.lock".
    static QString defaultLockPath(const QString& program);

private:
    QLockFile lock_;
};

} // namespace velkin
