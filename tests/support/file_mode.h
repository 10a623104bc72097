#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace velkin::test {

// Permission bits of a file or folder; -1 when it is not there.
inline int fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The usual desktop umask for the life of the object, so that a test sees
// what the program itself sets rather than what the test runner's umask
// happens to give.
class UsualUmask {
public:
    UsualUmask() : saved_(::umask(022)) {}
    ~UsualUmask() { ::umask(saved_); }
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;

private:
    mode_t saved_;
};

} // namespace velkin::test
