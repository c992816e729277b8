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
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <string>
#include <thread>

using namespace cad;
using namespace cadserver;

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

namespace {
int ConnectTo(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void Pump(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

// A client that holds a huge message half sent, or never takes its replies,
// is dropped with a reason; the host and the other clients go on.
TEST(RunningObjects, TheHostBoundsWhatItHoldsForItsClients) {
    AutomationServer server;
    SocketServer socket(server);
    socket.SetLimits({64 << 10, 96 << 10, 32 << 10, 48 << 10});
    testsupport::TempDir dir;
    const QString path = dir.path() + "/h.s";
    ASSERT_TRUE(socket.Listen(path));

    const int quiet = ConnectTo(path); // reads everything, sends nothing
    const int greedy = ConnectTo(path); // announces 10 MB and keeps sending
    ASSERT_GE(quiet, 0);
    ASSERT_GE(greedy, 0);
    Pump(100);
    ASSERT_EQ(socket.ClientCount(), 2);
    QByteArray big(4, '\0');
    const quint32 n = 10u << 20;
    for (int i = 0; i < 4; ++i) big[i] = char((n >> (8 * i)) & 0xFF);
    big += QByteArray(1, char(wire::kCall));
    big += QByteArray(200 << 10, 'x');
    qsizetype sent = 0;
    QElapsedTimer t;
    t.start();
    while (sent < big.size() && t.elapsed() < 5000) {
        const ssize_t k =
            ::send(greedy, big.constData() + sent, size_t(big.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (k > 0)
            sent += k;
        else if (k < 0 && errno != EAGAIN)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    Pump(200);
    EXPECT_EQ(socket.ClientCount(), 1);
    EXPECT_TRUE(socket.LastDropReason().contains("input")) << socket.LastDropReason().toStdString();

    // A client that never reads: events pile up in its output until it goes.
    const int deaf = ConnectTo(path);
    ASSERT_GE(deaf, 0);
    Pump(100);
    ASSERT_EQ(socket.ClientCount(), 2);
    char buf[65536];
    const QString filler(200, u'e');
    for (int i = 0; i < 5000 && socket.ClientCount() == 2; ++i) {
        server.Fire(QStringLiteral("SysVarChanged"), {Variant(filler)});
        while (::recv(quiet, buf, sizeof buf, MSG_DONTWAIT) > 0) {
        }
        QCoreApplication::processEvents();
    }
    Pump(100);
    EXPECT_EQ(socket.ClientCount(), 1);
    EXPECT_TRUE(socket.LastDropReason().contains("output")) << socket.LastDropReason().toStdString();
    // The one that behaved is still served.
    server.Fire(QStringLiteral("SysVarChanged"), {Variant(QStringLiteral("dopo"))});
    Pump(50);
    EXPECT_GT(::recv(quiet, buf, sizeof buf, MSG_DONTWAIT), 0);
    ::close(quiet);
    ::close(greedy);
    ::close(deaf);
}

// A client that calls without pause is served call by call, every call
// answered in order, and the host's event loop still runs between its calls:
// the window and the other clients are not starved while it draws. The host
// here waits long enough for each next call that it never misses one.
TEST(RunningObjects, AClientCallingWithoutPauseLeavesTheEventLoopRunning) {
    AutomationServer server;
    SocketServer socket(server);
    socket.SetPatience({std::chrono::milliseconds(50), std::chrono::milliseconds(2)});
    testsupport::TempDir dir;
    const QString path = dir.path() + "/h.s";
    ASSERT_TRUE(socket.Listen(path));

    std::atomic<bool> done{false};
    std::atomic<int> answered{0};
    std::string fault;
    std::thread client([&] {
        const int fd = ConnectTo(path);
        QByteArray in;
        const auto next = [&]() -> QByteArray {
            char buf[4096];
            for (;;) {
                const qsizetype len = wire::CompleteMessage(in);
                if (len > 0) {
                    const QByteArray msg = in.mid(4, len - 4);
                    in.remove(0, len);
                    return msg;
                }
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) return {};
                in.append(buf, n);
            }
        };
        QByteArray hello = next();
        WireReader h(hello.constData(), hello.size());
        if (fd < 0 || hello.isEmpty() || h.U8() != wire::kHello || h.U32() != wire::kVersion) {
            fault = "no greeting";
        } else {
            const quint64 app = h.Value().ToObject().id;
            QElapsedTimer t;
            t.start();
            for (quint32 seq = 1; t.elapsed() < 400; ++seq) {
                QByteArray call;
                const qsizetype at = wire::Begin(call, wire::kCall);
                WireWriter w(call);
                w.U32(seq);
                w.U64(app);
                w.U8(0);
                w.Str(QStringLiteral("ActiveDocument"));
                w.Values({});
                wire::Finish(call, at);
                if (::send(fd, call.constData(), size_t(call.size()), MSG_NOSIGNAL) != call.size()) {
                    fault = "send failed";
                    break;
                }
                const QByteArray reply = next();
                WireReader r(reply.constData(), reply.size());
                if (reply.isEmpty() || r.U8() != wire::kReply || r.U32() != seq || r.Value().ToObject().id == 0) {
                    fault = "call " + std::to_string(seq) + " not answered in turn";
                    break;
                }
                ++answered;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        if (fd >= 0) ::close(fd);
        done = true;
    });

    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    sinceTick.start();
    tick.start();
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    tick.stop();
    longest = std::max(longest, sinceTick.elapsed());
    client.join();
    EXPECT_EQ(fault, "");
    EXPECT_GT(answered.load(), 100);
    // The timer ran all along: a round of the loop every few milliseconds at
    // most (with room for a busy machine), not once the client stopped.
    EXPECT_LT(longest, 150) << answered.load() << " calls";
}

namespace {
// CPU time of this process so far, in milliseconds.
double CpuMs() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}
} // namespace

// At the descriptor limit a client waits, queued: the host pauses accepting
// and says so instead of spinning on the listener, and takes the client
// once a descriptor is free again.
TEST(RunningObjects, AtTheDescriptorLimitTheHostPausesInsteadOfSpinning) {
    testsupport::TempDir dir;
    AutomationServer server;
    SocketServer socket(server);
    const QString path = dir.path() + "/h.s";
    ASSERT_TRUE(socket.Listen(path));
    const int client = ConnectTo(path);
    ASSERT_GE(client, 0);
    rlimit keep{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &keep), 0);
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit full = keep;
    full.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &full), 0);
    // The event loop, sleeping unless something calls.
    const double before = CpuMs();
    QEventLoop loop;
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    loop.exec();
    const double spent = CpuMs() - before;
    ::setrlimit(RLIMIT_NOFILE, &keep);
    EXPECT_LT(spent, 200.0) << "the listener spun";
    EXPECT_EQ(socket.ClientCount(), 0);
    EXPECT_TRUE(socket.AcceptPauseReason().contains("new clients wait")) << socket.AcceptPauseReason().toStdString();

    QElapsedTimer t;
    t.start();
    while (socket.ClientCount() == 0 && t.elapsed() < 5000) Pump(20);
    EXPECT_EQ(socket.ClientCount(), 1);
    EXPECT_TRUE(socket.AcceptPauseReason().isEmpty());
    char buf[64];
    EXPECT_GT(::recv(client, buf, sizeof buf, 0), 4) << "the client hears the host's hello";
    ::close(client);
}
