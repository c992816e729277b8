#pragma once
// A client's line to the drawing host: one late-bound call,
// Invoke(object, member, arguments) -> Variant, and the events the host
// pushes back. Two kinds: a local socket to a running KykloDraw
// (platform/cad/bind.h), and in-process loopback over the drawing host's
// AutomationServer (cadhost/automation/loopback.h).
//
// Events are queued as they arrive (and "HostLost", made by the client, when
// the host goes away) and handed to the subscribers by
// ProcessEvents (or WaitForEvents), or by the Qt event loop when one runs, never in
// the middle of a call.

#include "platform/cad/variant.h"

#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace cad {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    virtual ~Connection();

    // Throws vb::Error with the host's number and description; a host that
    // is gone raises err::kHostLost.
    virtual Variant Invoke(quint64 object, const QString& member, bool put, const Arguments& args) = 0;
    virtual ObjectRef Application() const = 0;
    virtual bool Connected() const = 0;
    // The process of the host (0 for loopback).
    virtual qint64 HostPid() const { return 0; }

    using EventHandler = std::function<void(const QString& name, const Arguments& args)>;
    int Subscribe(EventHandler h);
    void Unsubscribe(int id);
    // Hands the events received so far to the subscribers.
    virtual void ProcessEvents();
    // Waits up to `ms` for an event; true when any was delivered.
    virtual bool WaitForEvents(int ms);
    int PendingEvents() const { return int(pending_.size()); }

protected:
    struct Event {
        QString name;
        Arguments args;
    };
    void Queue(const QString& name, const Arguments& args);
    void Deliver();
    // Asks the Qt event loop (if any) to deliver soon.
    void ScheduleDelivery();

private:
    std::deque<Event> pending_;
    std::map<int, EventHandler> handlers_;
    int nextHandler_ = 1;
    bool scheduled_ = false;
};

} // namespace cad
