#include "cadhost/automation/socketserver.h"

#include "platform/cad/errors.h"
#include "platform/cad/socketwire.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>

namespace cadserver {

namespace err = cad::err;
namespace wire = cad::wire;
using cad::WireError;
using cad::WireReader;
using cad::WireWriter;

struct SocketServer::Client {
    int id = 0;
    int fd = -1;
    QByteArray in, out;
    QSocketNotifier* readN = nullptr;
    QSocketNotifier* writeN = nullptr;
    bool busy = false; // a call of this client is running (a pick may wait for the user)
    bool dead = false;
};

SocketServer::Limits SocketServer::DefaultLimits() {
    // One whole message in flight per client; a few of them for the host.
    return {qint64(wire::kMaxMessage) + 4 + 65536, 512LL << 20, 64LL << 20, 256LL << 20};
}

qint64 SocketServer::Buffered(bool input) const {
    qint64 n = 0;
    for (const auto& [id, c] : clients_) n += input ? c->in.size() : c->out.size();
    return n;
}

// Frees what the client holds and ends it as soon as no call of its runs.
void SocketServer::Refuse(Client& c, const QString& why) {
    lastDrop_ = QStringLiteral("client %1 dropped: %2").arg(c.id).arg(why);
    qWarning("KykloDraw: %s", qPrintable(lastDrop_));
    c.dead = true;
    c.in = QByteArray();
    c.out = QByteArray();
    c.readN->setEnabled(false);
    c.writeN->setEnabled(false);
    if (!c.busy) {
        const int id = c.id;
        QTimer::singleShot(0, this, [this, id] { Drop(id); });
    }
}

SocketServer::SocketServer(AutomationServer& server, QObject* parent) : QObject(parent), server_(server) {
    sink_ = server_.AddEventSink([this](const QString& name, const Arguments& args) { Broadcast(name, args); });
}

SocketServer::~SocketServer() {
    server_.RemoveEventSink(sink_);
    Close();
}

bool SocketServer::Listen(const QString& path, QString* why) {
    Close();
    const QByteArray p = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(p.size()) >= sizeof addr.sun_path) {
        if (why) *why = QStringLiteral("socket path too long: %1").arg(path);
        return false;
    }
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    ::unlink(p.constData()); // a socket left by a host that died
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) {
        if (why) *why = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    const mode_t old = ::umask(077);
    const int rc = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::umask(old);
    if (rc != 0 || ::chmod(p.constData(), 0600) != 0 || ::listen(listenFd_, 16) != 0) {
        if (why) *why = QString::fromLocal8Bit(strerror(errno));
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    path_ = path;
    acceptNotifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(acceptNotifier_, &QSocketNotifier::activated, this, [this] { Accept(); });
    return true;
}

void SocketServer::Close() {
    std::vector<int> ids;
    for (const auto& [id, c] : clients_) ids.push_back(id);
    for (int id : ids) Drop(id);
    if (acceptNotifier_) {
        delete acceptNotifier_;
        acceptNotifier_ = nullptr;
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        QFile::remove(path_);
    }
}

void SocketServer::Accept() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            // Out of descriptors the waiting client stays queued and the
            // listener keeps calling: accepting pauses instead of spinning.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) PauseAccepting(errno);
            return;
        }
        if (!pauseReason_.isEmpty()) {
            qWarning("KykloDraw: clients accepted again");
            pauseReason_.clear();
        }
        uint uid = 0;
        if (!wire::PeerUid(fd, &uid) || uid != ::geteuid()) {
            // Only the user who runs the host may drive it.
            QByteArray msg;
            const qsizetype at = wire::Begin(msg, wire::kRefused);
            WireWriter(msg).Str(QStringLiteral("connection refused: another user"));
            wire::Finish(msg, at);
            (void)!::send(fd, msg.constData(), size_t(msg.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            continue;
        }
        auto c = std::make_unique<Client>();
        c->id = nextClient_++;
        c->fd = fd;
        const int id = c->id;
        c->readN = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        c->writeN = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        c->writeN->setEnabled(false);
        connect(c->readN, &QSocketNotifier::activated, this, [this, id] {
            auto it = clients_.find(id);
            if (it != clients_.end()) Read(*it->second);
        });
        connect(c->writeN, &QSocketNotifier::activated, this, [this, id] {
            auto it = clients_.find(id);
            if (it != clients_.end()) Write(*it->second);
        });
        Client& ref = *c;
        clients_[id] = std::move(c);
        QByteArray hello;
        const qsizetype at = wire::Begin(hello, wire::kHello);
        WireWriter w(hello);
        w.U32(wire::kVersion);
        w.Value(Variant(server_.Application()));
        w.U64(quint64(QCoreApplication::applicationPid()));
        wire::Finish(hello, at);
        Send(ref, hello);
    }
}

void SocketServer::PauseAccepting(int err) {
    if (!acceptNotifier_ || !acceptNotifier_->isEnabled()) return;
    acceptNotifier_->setEnabled(false);
    if (pauseReason_.isEmpty()) {
        pauseReason_ = QStringLiteral("new clients wait: %1").arg(QString::fromLocal8Bit(strerror(err)));
        qWarning("KykloDraw: %s", qPrintable(pauseReason_));
    }
    QTimer::singleShot(kAcceptRetry, this, [this] { ResumeAccepting(); });
}

void SocketServer::ResumeAccepting() {
    if (acceptNotifier_ && !acceptNotifier_->isEnabled()) acceptNotifier_->setEnabled(true);
}

// Takes what the client has sent; false when it has been refused.
bool SocketServer::Take(Client& c) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            c.in.append(buf, qsizetype(n));
            if (c.in.size() > limits_.clientInput) {
                Refuse(c, QStringLiteral("more than %1 bytes of input held").arg(limits_.clientInput));
                return false;
            }
            if (Buffered(true) > limits_.hostInput) {
                Refuse(c, QStringLiteral("the host holds more than %1 bytes of input").arg(limits_.hostInput));
                return false;
            }
            // A short read took all there was: the notifier calls again when
            // more comes, so no recv only to hear EAGAIN.
            if (size_t(n) < sizeof buf) break;
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) c.dead = true;
        break;
    }
    return true;
}

void SocketServer::Read(Client& c) {
    if (!Take(c)) return;
    const int id = c.id;
    if (!c.busy) {
        c.busy = true;
        // A client drawing makes its calls one right after the other: the
        // next one is waited for briefly here rather than through the event
        // loop, whose round and wake-up cost more than the call. The loop
        // still runs every few milliseconds, so the window and the other
        // clients wait no longer than that.
        const auto burstEnd = std::chrono::steady_clock::now() + patience_.burst;
        try {
            for (;;) {
                auto it = clients_.find(id);
                if (it == clients_.end()) return;
                Client& cl = *it->second;
                const qsizetype len = wire::CompleteMessage(cl.in);
                if (len == 0) {
                    if (cl.dead) break;
                    const auto now = std::chrono::steady_clock::now();
                    if (now >= burstEnd) break;
                    const auto until = std::min(burstEnd, now + patience_.nextCall);
                    const qsizetype had = cl.in.size();
                    bool ok = true;
                    do ok = Take(cl);
                    while (ok && !cl.dead && cl.in.size() == had && std::chrono::steady_clock::now() < until);
                    if (!ok || cl.in.size() == had) break;
                    continue;
                }
                const QByteArray msg = cl.in.mid(4, len - 4);
                cl.in.remove(0, len);
                Handle(cl, msg);
            }
        } catch (const WireError&) {
            auto it = clients_.find(id);
            if (it != clients_.end()) it->second->dead = true;
        }
        auto it = clients_.find(id);
        if (it == clients_.end()) return;
        it->second->busy = false;
    }
    auto it = clients_.find(id);
    if (it != clients_.end() && it->second->dead && !it->second->busy) Drop(id);
}

void SocketServer::Handle(Client& c, const QByteArray& msg) {
    WireReader r(msg.constData(), msg.size());
    if (r.U8() != wire::kCall) throw WireError("unexpected message");
    const quint32 seq = r.U32();
    const quint64 object = r.U64();
    const bool put = r.U8() != 0;
    const QString member = r.Str();
    const Arguments args = r.Values();
    QByteArray out;
    qsizetype at = 0;
    try {
        const Variant result = server_.Invoke(object, member, put, args, c.id);
        at = wire::Begin(out, wire::kReply);
        WireWriter w(out);
        w.U32(seq);
        w.Value(result);
    } catch (const vb::Error& e) {
        out.clear();
        at = wire::Begin(out, wire::kError);
        WireWriter w(out);
        w.U32(seq);
        w.I32(e.Number());
        w.Str(e.Description());
    } catch (const std::exception& e) {
        out.clear();
        at = wire::Begin(out, wire::kError);
        WireWriter w(out);
        w.U32(seq);
        w.I32(err::kInvalidInput);
        w.Str(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Nothing a call throws may end the host.
        out.clear();
        at = wire::Begin(out, wire::kError);
        WireWriter w(out);
        w.U32(seq);
        w.I32(err::kInvalidInput);
        w.Str(QStringLiteral("internal error"));
    }
    wire::Finish(out, at);
    // The call may have run the event loop (a pick): the client may be gone.
    auto it = clients_.find(c.id);
    if (it != clients_.end()) Send(*it->second, out);
}

void SocketServer::Send(Client& c, const QByteArray& msg) {
    if (c.dead) return;
    // A client that does not take its replies and events cannot make the
    // host hold them without end.
    if (c.out.size() + msg.size() > limits_.clientOutput) {
        Refuse(c, QStringLiteral("more than %1 bytes of output not taken").arg(limits_.clientOutput));
        return;
    }
    if (Buffered(false) + msg.size() > limits_.hostOutput) {
        Refuse(c, QStringLiteral("the host holds more than %1 bytes of output").arg(limits_.hostOutput));
        return;
    }
    c.out.append(msg);
    Write(c);
}

void SocketServer::Write(Client& c) {
    while (!c.out.isEmpty()) {
        const ssize_t n = ::send(c.fd, c.out.constData(), size_t(c.out.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.out.remove(0, qsizetype(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        c.dead = true;
        c.out.clear();
        break;
    }
    c.writeN->setEnabled(!c.out.isEmpty());
    if (c.dead && !c.busy) {
        const int id = c.id;
        // Not while a notifier of this client is on the stack.
        QTimer::singleShot(0, this, [this, id] { Drop(id); });
    }
}

void SocketServer::Drop(int id) {
    auto it = clients_.find(id);
    if (it == clients_.end()) return;
    std::unique_ptr<Client> c = std::move(it->second);
    clients_.erase(it);
    c->readN->setEnabled(false);
    c->writeN->setEnabled(false);
    c->readN->deleteLater();
    c->writeN->deleteLater();
    ::close(c->fd);
    server_.ClientGone(id);
    // A descriptor is free again: a client waiting for one is taken.
    if (!pauseReason_.isEmpty()) ResumeAccepting();
}

void SocketServer::Broadcast(const QString& name, const Arguments& args) {
    QByteArray msg;
    const qsizetype at = wire::Begin(msg, wire::kEvent);
    WireWriter w(msg);
    w.Str(name);
    w.Values(args);
    wire::Finish(msg, at);
    for (auto& [id, c] : clients_) Send(*c, msg);
}

void SocketServer::AnnounceQuit() {
    server_.FireBeginQuit();
    // Give the clients' sockets a moment to take what is queued.
    QDeadlineTimer deadline(2000);
    for (;;) {
        std::vector<pollfd> fds;
        for (auto& [id, c] : clients_)
            if (!c->out.isEmpty() && !c->dead) fds.push_back({c->fd, POLLOUT, 0});
        if (fds.empty() || deadline.hasExpired()) break;
        ::poll(fds.data(), nfds_t(fds.size()), int(std::max<qint64>(1, deadline.remainingTime())));
        for (auto& [id, c] : clients_) Write(*c);
    }
}

} // namespace cadserver
