/*
 * Turns a requested time into a scaled one and spends it in a local event loop, so timers and
 * repaints go on. WaitMs makes one such turn, while WaitUntil alternates short turns with its
 * condition. DoEvents handles pending events without any waiting.
 */
#include "platform/system/waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
double& ScaleOverride() {
    static double s = -1.0;
    return s;
}

double Scale() {
    if (ScaleOverride() >= 0.0) return ScaleOverride();
    return qEnvironmentVariableIntValue("KYKLO_FAST_WAITS") > 0 ? 0.001 : 1.0;
}

QEventLoop::ProcessEventsFlags Flags(WaitInput input) {
    return input == WaitInput::Exclude ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
}

// Runs the event loop for `ms` real milliseconds (or sleeps without one).
void RunLoopFor(int ms, WaitInput input) {
    if (ms <= 0) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(Flags(input));
        return;
    }
    // Only the application's own thread turns the loop; another thread, or a program without an
    // application object, just sleeps.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QThread::msleep(ulong(ms));
        return;
    }
    QEventLoop loop;
    // The loop is the timer's receiver, so a timer still pending when the loop ends early dies
    // with it.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(Flags(input));
}
} // namespace

int ScaledWaitMs(int ms) {
    if (ms <= 0) return 0;
    const double s = Scale();
    if (s >= 1.0) return ms;
    // 100 ms at 0.001 is 0.1, which rounds to 0 and is raised to 1.
    return std::max(1, int(std::lround(ms * s)));
}

void SetWaitScaleForTests(double scale) { ScaleOverride() = scale; }

void DoEvents(WaitInput input) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(Flags(input));
}

void WaitMs(int ms, WaitInput input) { RunLoopFor(ScaledWaitMs(ms), input); }

bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs, WaitInput input) {
    const int timeout = ScaledWaitMs(timeoutMs);
    const int poll = std::max(1, ScaledWaitMs(std::max(1, pollMs)));
    QElapsedTimer clock; // monotonic: a wait across midnight ends on time
    clock.start();
    while (true) {
        if (done()) return true;
        const qint64 left = timeout - clock.elapsed();
        if (left <= 0) return done();
        // The last turn is cut to the time left: 60 ms polled every 25 gives 25, 25 and 10.
        RunLoopFor(int(std::min<qint64>(left, poll)), input);
    }
}
