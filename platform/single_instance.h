#pragma once

#include <QLockFile>
#include <QString>

namespace velkin {

// One running copy of a program per data home: a lock file beside the
// book, held for the life of this object, whatever session or runtime
// folder the copy runs in. A lock left by a copy that died is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath);

    // True when no other copy holds the lock (this one holds it from now on).
    bool acquire();

    // "<appDir>database/<program>.lock": copies on other data homes never
    // see it.
    static QString lockPathFor(const QString& appDir, const QString& program);

private:
    QString path_;
    QLockFile lock_;
};

} // namespace velkin
