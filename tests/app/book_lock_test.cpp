/*
 * Checks BookLock, a lock on one file that can be held shared or exclusive, by opening two
 * BookLock objects on the same lock path within one process. Shared holds can coexist. Any pairing
 * with an exclusive hold fails for the second taker until the first calls release(). A failed
 * upgrade leaves the earlier hold in place. waitFor() is checked both when it runs out its time
 * and when another holder lets go from a second thread.
 */
#include "platform/book_lock.h"

#include "support/file_mode.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace velkin;

namespace {

using Hold = BookLock::Hold;

// Each object stands for a process: the lock belongs to its open file.
TEST(BookLock, ReadersShareTheBookAndAWriterIsAlone)
{
    QTemporaryDir dir;
    // pathFor turns the book's database path into the lock file path. The database folder does not
    // exist yet, so taking the lock has to create it.
    const QString path = BookLock::pathFor(dir.filePath(QStringLiteral("database/book.db")));
    const struct {
        Hold first;
        Hold second;
        bool both;
    } cases[] = {
        {Hold::Shared, Hold::Shared, true},
        {Hold::Shared, Hold::Exclusive, false},
        {Hold::Exclusive, Hold::Shared, false},
        {Hold::Exclusive, Hold::Exclusive, false},
    };
    for (const auto& c : cases) {
        // Folds the two holds into one number, so a failing case shows which pairing it was.
        SCOPED_TRACE(int(c.first) * 10 + int(c.second));
        BookLock first(path);
        BookLock second(path);
        ASSERT_TRUE(first.take(c.first));
        EXPECT_EQ(second.take(c.second), c.both);
        // A refused take must leave the second object holding nothing at all.
        EXPECT_EQ(second.hold(), c.both ? c.second : Hold::None);
        first.release();
        EXPECT_TRUE(second.take(c.second));
    }
    // The lock file is owner-only (0600), and so is the folder made for it (0700).
    EXPECT_EQ(test::fileMode(path), 0600);
    EXPECT_EQ(test::fileMode(dir.filePath(QStringLiteral("database"))), 0700);
}

TEST(BookLock, AFailedChangeToAloneKeepsTheSharedHold)
{
    QTemporaryDir dir;
    const QString path = BookLock::pathFor(dir.filePath(QStringLiteral("book.db")));
    BookLock program(path);
    BookLock script(path);
    ASSERT_TRUE(program.take(Hold::Shared));
    ASSERT_TRUE(script.take(Hold::Shared));
    // Upgrading from Shared to Exclusive fails while the script also holds Shared.
    EXPECT_FALSE(program.take(Hold::Exclusive));
    EXPECT_EQ(program.hold(), Hold::Shared);
    // The program still counts: the script cannot be alone either.
    EXPECT_FALSE(script.take(Hold::Exclusive));
    script.release();
    // Once the program is alone it can upgrade. Taking Shared again then steps it back down, so
    // the script can share once more.
    EXPECT_TRUE(program.take(Hold::Exclusive));
    EXPECT_TRUE(program.take(Hold::Shared));
    EXPECT_TRUE(script.take(Hold::Shared));
}

TEST(BookLock, WaitingEndsWhenTheOtherLetsGoOrTheTimeIsUp)
{
    QTemporaryDir dir;
    const QString path = BookLock::pathFor(dir.filePath(QStringLiteral("book.db")));
    BookLock program(path);
    ASSERT_TRUE(program.take(Hold::Shared));
    BookLock script(path);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(script.waitFor(Hold::Exclusive, 300));
    // A wait that times out returns false, and not before its 300 ms limit.
    EXPECT_GE(waited.elapsed(), 300);

    std::thread ending([&program] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        program.release();
    });
    // A limit of -1 means no limit: the wait returns true once the thread releases the program's
    // hold after about 200 ms.
    EXPECT_TRUE(script.waitFor(Hold::Exclusive, -1));
    ending.join();
}

} // namespace
