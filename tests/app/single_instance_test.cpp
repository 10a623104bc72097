#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace velkin;

namespace {

TEST(SingleInstance, SecondCopyIsRefusedWhileTheFirstRuns)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("velkin.lock"));
    auto first = std::make_unique<SingleInstance>(lock);
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(first->acquire()); // asking again is harmless

    SingleInstance second(lock);
    EXPECT_FALSE(second.acquire());

    first.reset(); // the first copy ends
    EXPECT_TRUE(second.acquire());
}

TEST(SingleInstance, LockOfACopyThatDiedIsTakenOver)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("velkin.lock"));
    {
        QFile stale(lock);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // pid, program, host: a process id that does not exist.
        stale.write("2147483646\nvelkin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    SingleInstance instance(lock);
    EXPECT_TRUE(instance.acquire());
}

TEST(SingleInstance, DefaultLockLivesInTheRuntimeFolder)
{
    const QString path = SingleInstance::defaultLockPath(QStringLiteral("velkin"));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/velkin.lock")));
}

} // namespace
