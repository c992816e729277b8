/*
 * Connects a client to an AutomationServer in the same process, which must outlive the connection:
 * calls go straight into Invoke, and events come back through a sink that puts them in the
 * connection's queue.
 */
#include "cadhost/automation/loopback.h"

#include "cadhost/automation/server.h"

namespace cadserver {

using cad::AcadApplication;
using cad::Connection;

namespace {

class LoopbackConnection : public Connection {
public:
    explicit LoopbackConnection(AutomationServer& server) : server_(server) {}
    ~LoopbackConnection() override {
        if (sink_) server_.RemoveEventSink(sink_);
    }
    void Start() {
        // weak_from_this gives a usable pointer only once a shared_ptr owns the object, so this
        // cannot move into the constructor. A strong pointer in the sink would keep the connection
        // alive and its destructor would not run.
        std::weak_ptr<Connection> self = weak_from_this();
        sink_ = server_.AddEventSink([this, self](const QString& name, const Arguments& args) {
            if (self.lock()) Queue(name, args);
        });
    }
    Variant Invoke(quint64 object, const QString& member, bool put, const Arguments& args) override {
        return server_.Invoke(object, member, put, args, 0);
    }
    ObjectRef Application() const override { return server_.Application(); }
    bool Connected() const override { return true; }

private:
    AutomationServer& server_;
    int sink_ = 0;
};

} // namespace

std::shared_ptr<Connection> ConnectLoopback(AutomationServer& server) {
    auto c = std::make_shared<LoopbackConnection>(server);
    c->Start();
    return c;
}

AcadApplication LoopbackApplication(AutomationServer& server) { return AcadApplication(ConnectLoopback(server)); }

} // namespace cadserver
