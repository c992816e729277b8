/*
 * Connects to a host over a local socket and carries calls, replies and events on that one stream.
 * Open checks the socket and its peer and reads the greeting; after that Invoke sends a call and
 * reads messages until its own reply comes, queueing the events it meets. Between calls, Drain
 * picks up events for the Qt notifier, ProcessEvents and WaitForEvents. Fill does the reading for
 * both paths and appends to one input buffer, from which whole messages are cut. BindRunning finds
 * the socket through the running-object folder and tries the hosts oldest first.
 */
#include "platform/cad/bind.h"

#include "platform/cad/errors.h"
#include "platform/cad/rot.h"
#include "platform/cad/socketwire.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>

namespace cad {

namespace {

// How long a call keeps asking for its reply before it goes to sleep in poll.
constexpr std::chrono::microseconds kReplySpin{50};

// Only throws; a caller that wants the socket closed calls Shut before it.
[[noreturn]] void Lost(const QString& why) {
    throw vb::Error(err::kHostLost, QStringLiteral("The drawing host does not answer: %1").arg(why));
}

class SocketConnection : public Connection {
public:
    ~SocketConnection() override { Shut(); }

    void Open(const QString& path) {
        const QByteArray p = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(p.constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
            Lost(QStringLiteral("no socket at %1").arg(path));
        if (st.st_uid != ::geteuid()) Lost(QStringLiteral("the socket %1 belongs to another user").arg(path));
        // Mode 0600 passes; 0660 leaves 060 under the mask and is refused.
        if (st.st_mode & 077) Lost(QStringLiteral("the socket %1 is open to other users").arg(path));
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The path must leave room for the closing zero, which the zeroed addr supplies.
        if (size_t(p.size()) >= sizeof addr.sun_path) Lost(QStringLiteral("socket path too long"));
        std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) Lost(QString::fromLocal8Bit(strerror(errno)));
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            // The text is taken before Shut, since close may change errno.
            const QString why = QString::fromLocal8Bit(strerror(errno));
            Shut();
            Lost(why);
        }
        uint uid = 0;
        qint64 pid = 0;
        // The checks above concern the file; this one asks the kernel who is really at the other
        // end.
        if (!wire::PeerUid(fd_, &uid, &pid) || uid != ::geteuid()) {
            Shut();
            Lost(QStringLiteral("the host runs as another user"));
        }
        // The host greets first; a host that does not within a few seconds is hung.
        const QByteArray hello = ReadMessage(5000);
        WireReader r(hello.constData(), hello.size());
        const quint8 type = r.U8();
        if (type == wire::kRefused) {
            const QString why = r.Str();
            Shut();
            Lost(why);
        }
        if (type != wire::kHello) {
            Shut();
            Lost(QStringLiteral("unexpected greeting"));
        }
        // Compared before the rest of the greeting is decoded, since another version may lay it
        // out differently.
        if (r.U32() != wire::kVersion) {
            Shut();
            Lost(QStringLiteral("another version of the automation"));
        }
        // From here on the connection counts as bound: Gone reports HostLost only when this id is
        // not 0.
        app_ = r.Value().ToObject();
        pid_ = qint64(r.U64());
        // Without a Qt application there is no notifier, and events are read only during Invoke,
        // ProcessEvents and WaitForEvents.
        if (QCoreApplication* qapp = QCoreApplication::instance()) {
            notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
            notifier_->moveToThread(qapp->thread());
            QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { Drain(0); });
        }
    }

    Variant Invoke(quint64 object, const QString& member, bool put, const Arguments& args) override {
        if (fd_ < 0) Lost(QStringLiteral("the connection is closed"));
        const quint32 seq = ++seq_;
        // One buffer can serve each call in turn because events are only queued here: no handler
        // runs that could start a second call in the middle of this one.
        out_.clear();
        const qsizetype at = wire::Begin(out_, wire::kCall);
        WireWriter w(out_);
        w.U32(seq);
        w.U64(object);
        w.U8(put ? 1 : 0);
        w.Str(member);
        w.Values(args);
        wire::Finish(out_, at);
        SendAll(out_);
        for (;;) {
            const QByteArray msg = ReadMessage(-1);
            WireReader r(msg.constData(), msg.size());
            const quint8 type = r.U8();
            if (type == wire::kEvent) {
                TakeEvent(r);
                continue;
            }
            if (type != wire::kReply && type != wire::kError) continue;
            if (r.U32() != seq) continue; // a reply to a call given up earlier
            if (type == wire::kReply) return r.Value();
            // Read in its own statement because the order in which arguments are evaluated is not
            // fixed, and the number comes before the text on the wire.
            const int number = r.I32();
            throw vb::Error(number, r.Str());
        }
    }

    ObjectRef Application() const override { return app_; }
    bool Connected() const override { return fd_ >= 0; }
    qint64 HostPid() const override { return pid_; }

    void ProcessEvents() override {
        Drain(0);
        Connection::ProcessEvents();
    }

    // Events queued during an earlier call are delivered at once, without waiting. The queue is
    // checked before the socket, so a HostLost queued as the socket closed still gets out. Drain
    // may return early for a message that is no event: with 200 ms, a stale reply after 80 ms
    // leaves 120 ms for the next round.
    bool WaitForEvents(int ms) override {
        QDeadlineTimer deadline(ms);
        for (;;) {
            if (PendingEvents() > 0) {
                Connection::ProcessEvents();
                return true;
            }
            if (fd_ < 0 || deadline.hasExpired()) return false;
            Drain(int(std::max<qint64>(0, deadline.remainingTime())));
        }
    }

private:
    // Can be called repeatedly; fd_ at -1 is the mark of a closed connection that the other
    // methods test.
    void Shut() {
        if (notifier_) {
            notifier_->setEnabled(false);
            // Shut may run inside the notifier's own signal, by way of Drain and Fill, so the
            // notifier must not be deleted on the spot. It is disabled before its descriptor is
            // closed.
            notifier_->deleteLater();
            notifier_ = nullptr;
        }
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    // The host went away while bound: the subscribers hear it once.
    void Gone() {
        // Taken before Shut resets fd_. A second call finds -1 and queues nothing.
        const bool wasBound = fd_ >= 0 && app_.id != 0;
        Shut();
        if (wasBound) Queue(QStringLiteral("HostLost"), {});
    }

    void SendAll(const QByteArray& data) {
        qsizetype done = 0;
        while (done < data.size()) {
            // send may take only part: of 100 bytes it may accept 60, and the next round sends the
            // other 40. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that
            // would end the process.
            const ssize_t n = ::send(fd_, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                Gone();
                Lost(QStringLiteral("the connection broke"));
            }
            done += n;
        }
    }

    // Reads from the socket into the buffer; false on timeout. `ms` < 0 waits
    // for ever: that is a call waiting for its reply.
    bool Fill(int ms) {
        char buf[65536];
        ssize_t n = -1;
        bool read = false;
        if (ms < 0) {
            // Most replies come within a few microseconds. Asking again for
            // that long costs less than falling asleep and being woken, which
            // on a busy machine is most of a call's time.
            const auto until = std::chrono::steady_clock::now() + kReplySpin;
            do {
                n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
                // End of stream (0) and real errors also end the spin, and are handled by the
                // check on n below.
                read = n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
            } while (!read && std::chrono::steady_clock::now() < until);
        }
        if (!read) {
            // Wait in poll for input, never in recv: a thread asleep in recv
            // is also woken when the host takes our call off the socket (room
            // to write), one needless wake-up a call; poll for input only is not.
            pollfd p{fd_, POLLIN, 0};
            int rc;
            do rc = ::poll(&p, 1, ms < 0 ? -1 : ms);
            while (rc < 0 && errno == EINTR);
            if (rc == 0) return false;
            do n = ::recv(fd_, buf, sizeof buf, 0);
            while (n < 0 && errno == EINTR);
        }
        if (n <= 0) {
            Gone();
            Lost(QStringLiteral("the host closed the connection"));
        }
        in_.append(buf, qsizetype(n));
        return true;
    }

    // Returns one message without its four leading bytes; a len of 14 gives 10 bytes and removes
    // 14 from the buffer. What follows stays for the next read. The time limit covers the whole
    // message: of 5000 ms, a first part after 3000 leaves 2000 for the rest.
    QByteArray ReadMessage(int ms) {
        QDeadlineTimer deadline(ms < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(ms));
        for (;;) {
            qsizetype len = 0;
            try {
                len = wire::CompleteMessage(in_);
            } catch (const WireError&) {
                Shut();
                Lost(QStringLiteral("broken message"));
            }
            if (len > 0) {
                QByteArray msg = in_.mid(4, len - 4);
                in_.remove(0, len);
                return msg;
            }
            // Checked after the buffer, so a whole message that has already arrived is still
            // returned once the socket is closed.
            if (fd_ < 0) Lost(QStringLiteral("the connection is closed"));
            if (!Fill(ms < 0 ? -1 : int(std::max<qint64>(0, deadline.remainingTime()))))
                Lost(QStringLiteral("no answer"));
        }
    }

    // The caller has already read the type byte; the name and then the arguments follow.
    void TakeEvent(WireReader& r) {
        const QString name = r.Str();
        Arguments args = r.Values();
        Queue(name, args);
    }

    // Reads the events that have arrived, waiting up to `ms` for the first.
    void Drain(int ms) {
        if (fd_ < 0) return;
        try {
            bool waited = false;
            for (;;) {
                const qsizetype len = wire::CompleteMessage(in_);
                if (len > 0) {
                    QByteArray msg = in_.mid(4, len - 4);
                    in_.remove(0, len);
                    WireReader r(msg.constData(), msg.size());
                    // Other types are dropped: no call is waiting here, so a reply can only belong
                    // to one given up.
                    if (r.U8() == wire::kEvent) TakeEvent(r);
                    continue;
                }
                // Only the first read waits; later ones take what is already there. A timeout ends
                // the loop and leaves an incomplete message in the buffer.
                if (!Fill(waited ? 0 : ms)) break;
                waited = true;
            }
        } catch (const vb::Error&) {
            // The host went away: the next call says so.
        } catch (const WireError&) {
            Shut();
        }
    }

    int fd_ = -1;
    quint32 seq_ = 0;
    // in_ may hold part of a message between reads, so both readers must take from its front.
    QByteArray in_, out_;
    ObjectRef app_;
    qint64 pid_ = 0;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace

// The connection must be owned by a shared_ptr, since delivery takes a weak pointer to itself. If
// Open throws, the destructor closes the socket.
std::shared_ptr<Connection> ConnectSocket(const QString& path) {
    auto c = std::make_shared<SocketConnection>();
    c->Open(path);
    return c;
}

std::shared_ptr<Connection> BindRunning(const QString& className, const QString& folder) {
    RunningObjectFolder rot(folder);
    QString why;
    if (!rot.IsPrivate(&why))
        throw vb::Error(kErrCannotCreateObject, QStringLiteral("ActiveX component can't create object: %1").arg(why));
    for (const RotEntry& e : rot.Find(className)) {
        try {
            return ConnectSocket(e.socketPath);
        } catch (const vb::Error&) {
            // A socket nobody listens on any more: the host died and its pid came back.
            struct stat st {};
            const QByteArray p = QFile::encodeName(e.socketPath);
            if (::lstat(p.constData(), &st) == 0 && st.st_uid == ::geteuid()) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un addr{};
                addr.sun_family = AF_UNIX;
                std::memcpy(addr.sun_path, p.constData(), std::min(size_t(p.size()), sizeof addr.sun_path - 1));
                // A second, bare connect tells a dead socket from a live host that turned us down,
                // for example over its version. Only ECONNREFUSED, meaning nobody listens, removes
                // the entry; otherwise it stays and the next host is tried.
                const bool refused =
                    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno == ECONNREFUSED;
                ::close(fd);
                if (refused) rot.Unregister(e.pid);
            }
        }
    }
    // Also reached when hosts are registered but none of them accepted the connection.
    throw vb::Error(kErrCannotCreateObject,
                    QStringLiteral("ActiveX component can't create object: no %1 is running").arg(className));
}

} // namespace cad
