/*
 * Queues the host's events and hands them out later, so a handler does not run inside the code
 * that queued its event. Queue stores an event and posts a zero timer on the application's thread.
 * That timer, or a direct ProcessEvents or WaitForEvents, ends in Deliver, which empties the queue
 * oldest first.
 */
#include "platform/cad/connection.h"

#include "platform/cad/errors.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

namespace cad {

Connection::~Connection() = default;

int Connection::Subscribe(EventHandler h) {
    const int id = nextHandler_++;
    handlers_[id] = std::move(h);
    return id;
}

void Connection::Unsubscribe(int id) { handlers_.erase(id); }

void Connection::Queue(const QString& name, const Arguments& args) {
    pending_.push_back({name, args});
    ScheduleDelivery();
}

void Connection::ScheduleDelivery() {
    QCoreApplication* app = QCoreApplication::instance();
    if (scheduled_ || !app || QThread::currentThread() != app->thread()) return;
    scheduled_ = true;
    // Weak, so a timer still waiting does not keep a dropped connection alive.
    std::weak_ptr<Connection> self = weak_from_this();
    QTimer::singleShot(0, app, [self] {
        if (auto c = self.lock()) {
            // Cleared before delivery, so an event queued by a handler can post the next timer.
            c->scheduled_ = false;
            c->ProcessEvents();
        }
    });
}

void Connection::Deliver() {
    // One at a time: a handler may itself process events or call the host.
    while (!pending_.empty()) {
        Event e = std::move(pending_.front());
        pending_.pop_front();
        // The ids are copied because a handler may subscribe or unsubscribe others; one removed
        // meanwhile is skipped by the lookup below.
        std::vector<int> ids;
        for (const auto& [id, h] : handlers_) ids.push_back(id);
        for (int id : ids) {
            auto it = handlers_.find(id);
            if (it == handlers_.end()) continue;
            EventHandler h = it->second; // the handler may unsubscribe itself
            try {
                h(e.name, e.args);
            } catch (...) {
                // Exceptions never cross an event.
            }
        }
    }
}

void Connection::ProcessEvents() { Deliver(); }

bool Connection::WaitForEvents(int ms) {
    const bool any = !pending_.empty();
    Deliver();
    return any;
}

} // namespace cad
