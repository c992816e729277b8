#include "platform/system/singleinstance.h"
#include "platform/system/processes.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// The probe, holding (or failing to take) the lock `name` for a while.
struct LockHolder {
    explicit LockHolder(const QString& name) {
        p.start(QStringLiteral(SYSTEM_PROBE), {QStringLiteral("lock"), name, QStringLiteral("30000")});
        if (p.waitForStarted(5000) && p.waitForReadyRead(10000)) answer = p.readLine().trimmed();
    }
    ~LockHolder() {
        p.kill();
        p.waitForFinished(5000);
    }
    QProcess p;
    QByteArray answer;
};

QString UniqueName(const char* base) {
    return QStringLiteral("%1-%2").arg(QLatin1String(base)).arg(QCoreApplication::applicationPid());
}

TEST(SingleInstance, ASecondInstanceSeesTheFirst) {
    const QString name = UniqueName("Kyklo");
    SingleInstanceLock first(name);
    EXPECT_FALSE(first.PrevInstance());
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(first.Acquire()); // taking it again is harmless
    EXPECT_FALSE(first.PrevInstance());

    LockHolder other(name);
    EXPECT_EQ(other.answer, "busy");

    first.Release();
    EXPECT_FALSE(first.Held());
    SingleInstanceLock again(name);
    EXPECT_TRUE(again.Acquire());
}

TEST(SingleInstance, ALockHeldByAnotherRunningProcessIsRespected) {
    const QString name = UniqueName("Kyklo");
    LockHolder holder(name);
    ASSERT_EQ(holder.answer, "locked");
    SingleInstanceLock mine(name);
    EXPECT_TRUE(mine.PrevInstance());
    EXPECT_FALSE(mine.Acquire());
    EXPECT_EQ(mine.OwnerPid(), holder.p.processId());
}

TEST(SingleInstance, ALockLeftByACrashedProgramIsTakenOver) {
    const QString name = UniqueName("Kyklo");
    qint64 deadPid = 0;
    {
        LockHolder holder(name);
        ASSERT_EQ(holder.answer, "locked");
        deadPid = holder.p.processId();
        // Killed hard: the lock file stays behind.
    }
    SingleInstanceLock mine(name);
    ASSERT_TRUE(QFileInfo::exists(mine.LockFilePath()));
    EXPECT_FALSE(ProcessRunning(deadPid));
    EXPECT_EQ(mine.OwnerPid(), 0);
    EXPECT_FALSE(mine.PrevInstance());
    EXPECT_TRUE(mine.Acquire());
    EXPECT_EQ(mine.OwnerPid(), QCoreApplication::applicationPid());
}

// A program keeps its lock object while it runs; the runtime folder may be
// emptied meanwhile (a new login, a cleaner): the lock is still taken there,
// in a folder of the owner's only.
TEST(SingleInstance, TheLockIsTakenAfterItsFolderWasRemoved) {
    SingleInstanceLock lock(UniqueName("Kyklo"));
    const QString folder = QFileInfo(lock.LockFilePath()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(lock.Acquire());
    EXPECT_TRUE(QFileInfo::exists(lock.LockFilePath()));
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
    lock.Release();
}

TEST(SingleInstance, TheLockLivesInThePrivateRuntimeFolder) {
    const QString folder = KykloRuntimeFolder();
    EXPECT_TRUE(folder.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
    // A name cannot lead the lock file out of the folder.
    SingleInstanceLock odd(QStringLiteral("../../Kyklo 2014/x"));
    EXPECT_EQ(QFileInfo(odd.LockFilePath()).absolutePath(), folder);
}

} // namespace
