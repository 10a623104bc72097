#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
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

// A cron job and the desktop have different runtime folders but the same
// data home; two data homes are two households.
TEST(SingleInstance, TheLockBelongsToTheDataHomeNotTheSession)
{
    QTemporaryDir home;
    QTemporaryDir otherHome;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir firstRuntime;
    qputenv("XDG_RUNTIME_DIR", firstRuntime.path().toUtf8());
    SingleInstance first(SingleInstance::lockPathFor(home.path(), QStringLiteral("velkin")));
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("database/velkin.lock"))));

    QTemporaryDir secondRuntime;
    qputenv("XDG_RUNTIME_DIR", secondRuntime.path().toUtf8());
    SingleInstance sameHome(SingleInstance::lockPathFor(home.path(), QStringLiteral("velkin")));
    EXPECT_FALSE(sameHome.acquire());
    SingleInstance elsewhere(SingleInstance::lockPathFor(otherHome.path(), QStringLiteral("velkin")));
    EXPECT_TRUE(elsewhere.acquire());
    qputenv("XDG_RUNTIME_DIR", runtime);
}

} // namespace
