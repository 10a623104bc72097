#pragma once

#include <QString>

namespace velkin {

// Who else has the book open: a lock file beside the book that every
// process opening the book holds, whatever session or runtime folder it
// runs in. Readers share it (the program, a backup, an export); a process
// that must be alone with the book (restore, import, posting run from a
// script) holds it exclusively. The lock belongs to this object's open
// file, so a second object in the same process counts as another process,
// and it ends with the process however that ends.
class BookLock {
public:
    enum class Hold { None, Shared, Exclusive };

    explicit BookLock(QString lockPath);
    ~BookLock();
    BookLock(const BookLock&) = delete;
    BookLock& operator=(const BookLock&) = delete;

    // Changes this object's hold at once, without waiting. A shared hold
    // becomes exclusive only when nobody else holds the book; when that
    // fails the shared hold stays. False when the hold cannot be had.
    bool take(Hold hold);
    // Repeats take() until it succeeds or `timeoutMs` has passed
    // (a negative timeout waits as long as it takes).
    bool waitFor(Hold hold, int timeoutMs);
    void release();
    Hold hold() const { return hold_; }

    // "<folder of the book>/<book file name>.inuse".
    static QString pathFor(const QString& bookPath);

private:
    QString path_;
    int fd_ = -1;
    Hold hold_ = Hold::None;
};

} // namespace velkin
