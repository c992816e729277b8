// Who may connect: the running-object folder and the host's socket are the
// current user's alone.

#include "cadhost/automation/server.h"
#include "cadhost/automation/socketserver.h"
#include "platform/cad/bind.h"
#include "platform/cad/errors.h"
#include "platform/cad/rot.h"
#include "platform/cad/socketwire.h"

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cad;

namespace {
int BindError(const QString& folder) {
    try {
        BindRunning(kKykloDrawClass, folder);
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}
} // namespace

TEST(RunningObjects, AnOpenFolderIsNotTrusted) {
    testsupport::TempDir dir;
    const QString folder = dir.path() + "/rot";
    RunningObjectFolder rot(folder);
    EXPECT_TRUE(rot.IsPrivate());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
    EXPECT_EQ(BindError(folder), kErrCannotCreateObject); // nobody runs
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QString why;
    EXPECT_FALSE(rot.IsPrivate(&why));
    EXPECT_TRUE(why.contains("other users"));
    EXPECT_EQ(BindError(folder), kErrCannotCreateObject);
}

TEST(RunningObjects, EntriesOfDeadHostsAreRemoved) {
    testsupport::TempDir dir;
    RunningObjectFolder rot(dir.path() + "/rot");
    // A process that has ended: its pid is free.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ::waitpid(child, nullptr, 0);
    RotEntry dead;
    dead.className = kKykloDrawClass;
    dead.pid = child;
    dead.socketPath = rot.SocketPathFor(child);
    QFile(dead.socketPath).open(QIODevice::WriteOnly);
    ASSERT_TRUE(rot.Register(dead));
    EXPECT_TRUE(rot.Find(kKykloDrawClass).empty());
    EXPECT_FALSE(QFile::exists(dead.socketPath));
    EXPECT_TRUE(QDir(rot.Path()).entryList(QDir::Files | QDir::System).isEmpty());
}

TEST(RunningObjects, ASocketOpenToOthersIsRefusedByTheClient) {
    testsupport::TempDir dir;
    const QString path = dir.path() + "/h.s";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::listen(fd, 1);
    ::chmod(p.constData(), 0666);
    try {
        ConnectSocket(path);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), err::kHostLost);
        EXPECT_TRUE(e.Description().contains("other users")) << e.Description().toStdString();
    }
    ::close(fd);
}

// Another user reaching the socket (only root can play another user here).
TEST(RunningObjects, TheHostRefusesAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    // Outside the test's private root, which the other user cannot enter.
    QTemporaryDir dir(QDir::tempPath() + "/kyklo-peer-XXXXXX");
    ::chmod(QFile::encodeName(dir.path()).constData(), 0711);
    AutomationServer server;
    SocketServer socket(server);
    const QString path = dir.path() + "/h.s";
    ASSERT_TRUE(socket.Listen(path));
    // Let the other user reach it, to see the host's own check.
    ::chmod(QFile::encodeName(path).constData(), 0666);
    const pid_t child = fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(10);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(11);
        char buf[256];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // The only message is the refusal, then the end.
        if (n < 5 || buf[4] != char(wire::kRefused)) _exit(12);
        if (::recv(fd, buf, sizeof buf, 0) != 0) _exit(13);
        _exit(0);
    }
    int status = -1;
    QElapsedTimer t;
    t.start();
    while (::waitpid(child, &status, WNOHANG) == 0 && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(socket.ClientCount(), 0);
}
