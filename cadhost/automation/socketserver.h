#pragma once
// KykloDraw's end of the local socket: accepts clients of the same user
// only, runs their calls on the AutomationServer, pushes its events to every
// client. Runs in the Qt event loop of the host. A client that goes away
// (closed, killed) leaves the drawing as its last complete call left it, and
// the window it disabled is enabled again.

#include "cadhost/automation/server.h"

#include <QObject>

#include <chrono>
#include <map>
#include <memory>

class QSocketNotifier;

namespace cadserver {

class SocketServer : public QObject {
public:
    explicit SocketServer(AutomationServer& server, QObject* parent = nullptr);
    ~SocketServer() override;

    // Listens on `path` (owner-only); false with a reason when it cannot.
    bool Listen(const QString& path, QString* why = nullptr);
    void Close();
    const QString& Path() const { return path_; }
    int ClientCount() const { return int(clients_.size()); }

    // Sends BeginQuit to every client and waits briefly until it is written.
    void AnnounceQuit();

    // What the host keeps in memory for its clients: the input not yet read
    // as whole messages and the output not yet taken. A client that would
    // pass a limit is dropped, with the reason in the log; the others go on.
    struct Limits {
        qint64 clientInput;
        qint64 hostInput;
        qint64 clientOutput;
        qint64 hostOutput;
    };
    static Limits DefaultLimits();
    void SetLimits(const Limits& l) { limits_ = l; }
    const QString& LastDropReason() const { return lastDrop_; }
    // Out of descriptors, accepting pauses (a second at a time, or until a
    // client goes) and says so once; empty while clients are accepted.
    const QString& AcceptPauseReason() const { return pauseReason_; }

    // How long the host waits for a client's next call before it goes back
    // to the event loop, and how long it serves one client without going back.
    struct Patience {
        std::chrono::microseconds nextCall{25};
        std::chrono::milliseconds burst{2};
    };
    void SetPatience(const Patience& p) { patience_ = p; }

private:
    struct Client;
    void Accept();
    void PauseAccepting(int err);
    void ResumeAccepting();
    static constexpr int kAcceptRetry = 1000; // ms
    bool Take(Client& c);
    void Read(Client& c);
    void Write(Client& c);
    void Handle(Client& c, const QByteArray& msg);
    void Send(Client& c, const QByteArray& msg);
    void Drop(int id);
    void Refuse(Client& c, const QString& why);
    qint64 Buffered(bool input) const;
    void Broadcast(const QString& name, const Arguments& args);

    AutomationServer& server_;
    int listenFd_ = -1;
    QString path_;
    QSocketNotifier* acceptNotifier_ = nullptr;
    std::map<int, std::unique_ptr<Client>> clients_;
    int nextClient_ = 1;
    int sink_ = 0;
    Limits limits_ = DefaultLimits();
    Patience patience_;
    QString lastDrop_;
    QString pauseReason_;
};

} // namespace cadserver
