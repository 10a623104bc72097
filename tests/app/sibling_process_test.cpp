/*
 * Tests KillTask and siblingExecutable. KillTask takes a program path and returns how many
 * processes it ended. Copies of /bin/sleep with the same name in two folders show that only
 * processes of that exact path are ended, and that a bare name ends none. siblingExecutable is
 * checked against the folder of the running program, read from /proc/self/exe.
 */
#include "platform/sibling_process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using namespace velkin;

namespace {

// Copies of `sleep` under chosen paths stand in for the reminder program.
class KillTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates a QCoreApplication only when none exists. argc and argv are static because Qt
        // requires them to stay valid while the application object lives.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "velkin_core_tests";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QCoreApplication>(argc, argv);
        }
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override
    {
        // Kills and frees every started process, so no sleep copy outlives its test.
        for (QProcess* p : processes_) {
            p->kill();
            p->waitForFinished(2000);
            delete p;
        }
    }

    QString programAt(const QString& folder, const QString& name)
    {
        QDir(dir_.path()).mkpath(folder);
        const QString path = QDir(dir_.filePath(folder)).filePath(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), path));
        // Adds owner execute permission so the copy can be started.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }
    QProcess* run(const QString& path)
    {
        auto* p = new QProcess;
        // Sleeping 30 seconds keeps the process alive for the whole test.
        p->start(path, {QStringLiteral("30")});
        EXPECT_TRUE(p->waitForStarted(3000));
        processes_ << p;
        return p;
    }

    std::unique_ptr<QCoreApplication> app_;
    QTemporaryDir dir_;
    QList<QProcess*> processes_;
};

TEST_F(KillTaskTest, EndsOnlyProcessesOfExactlyThatProgram)
{
    const QString ours = programAt(QStringLiteral("install"), QStringLiteral("velkin-timer"));
    const QString namesake = programAt(QStringLiteral("elsewhere"), QStringLiteral("velkin-timer"));
    QProcess* first = run(ours);
    QProcess* second = run(ours);
    QProcess* other = run(namesake);

    // Ends both processes of the install copy and none of the copy in the other folder, even
    // though the file names are the same.
    EXPECT_EQ(KillTask(ours), 2);
    EXPECT_TRUE(first->waitForFinished(3000));
    EXPECT_TRUE(second->waitForFinished(3000));
    EXPECT_EQ(other->state(), QProcess::Running);

    EXPECT_EQ(KillTask(QStringLiteral("velkin-timer")), 0); // a bare name matches nothing
    EXPECT_EQ(other->state(), QProcess::Running);
}

TEST_F(KillTaskTest, NothingRunningEndsNothing)
{
    EXPECT_EQ(KillTask(dir_.filePath(QStringLiteral("velkin-timer"))), 0);
}

TEST(SiblingExecutable, LivesBesideTheRunningProgram)
{
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    EXPECT_EQ(siblingExecutable(QStringLiteral("velkin-timer")),
              QFileInfo(self).dir().filePath(QStringLiteral("velkin-timer")));
}

} // namespace
