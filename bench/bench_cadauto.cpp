// Automation calls as the CAD program makes them, by the thousand while it
// draws a roundabout: over the socket to a running KykloDraw, beside the same
// calls in process (loopback). The socket must carry at least 50 000 calls a
// second of wall-clock time (the client mostly waits, so CPU time would
// flatter it); "vs_loopback" is how many times slower than loopback it is.
#include "cadhost/automation/loopback.h"
#include "cadhost/automation/server.h"
#include "platform/cad/acad.h"
#include "platform/cad/bind.h"
#include "platform/cad/rot.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>

using namespace cad;
using namespace cadserver;

namespace {

// A headless KykloDraw of this benchmark's own, in a private runtime folder.
class HeadlessHost {
public:
    HeadlessHost() {
        ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()).constData(), 1);
        ::chmod(QFile::encodeName(runtime_.path()).constData(), 0700);
        // KYKLODRAW names another build of the host, to pair an old one with a new one.
        const char* host = std::getenv("KYKLODRAW");
        if (!host || !*host) host = KYKLODRAW_PATH;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl(host, host, "--headless", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 500; ++i) {
            try {
                app_ = GetObject(kKykloDrawClass);
                return;
            } catch (const vb::Error&) {
                QThread::msleep(20);
            }
        }
    }
    ~HeadlessHost() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    AcadApplication& App() { return app_; }

    // CPU seconds the host has used so far (user and system).
    double CpuSeconds() const {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid_));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        const QByteArray stat = f.readAll();
        // Fields after the command name, which may hold blanks: utime and stime are the 12th and 13th.
        const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (rest.size() < 13) return 0;
        return double(rest[11].toLongLong() + rest[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
    }

private:
    QTemporaryDir runtime_{QDir::tempPath() + "/kyklo-bench-XXXXXX"};
    pid_t pid_ = -1;
    AcadApplication app_;
};

HeadlessHost& Host() {
    static HeadlessHost host;
    return host;
}

AutomationServer& LocalServer() {
    static AutomationServer server;
    return server;
}

// Calls a second of `call` over the loopback, measured briefly.
template <class F>
double LoopbackRate(F call) {
    AcadApplication app = LoopbackApplication(LocalServer());
    AcadBlock ms = app.ActiveDocument().ModelSpace();
    const int n = 20000;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) call(ms, i);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return n / s;
}

void AddLine(AcadBlock& ms, int i) {
    AcadLine l = ms.AddLine({double(i % 1000), double(i / 1000), 0}, {double(i % 1000) + 0.8, double(i / 1000), 0});
    benchmark::DoNotOptimize(l.Id());
}

void ReadProperty(AcadBlock& ms, int) { benchmark::DoNotOptimize(ms.Count()); }

template <void (*Call)(AcadBlock&, int)>
void Socket(benchmark::State& state) {
    AcadApplication& app = Host().App();
    if (app.IsNothing()) {
        state.SkipWithError("KykloDraw did not start");
        return;
    }
    AcadBlock ms = app.ActiveDocument().ModelSpace();
    int i = 0;
    const double cpu0 = Host().CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) Call(ms, i++);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double hostCpu = Host().CpuSeconds() - cpu0;
    state.SetItemsProcessed(state.iterations());
    const double socketRate = double(state.iterations()) / s;
    state.counters["calls_per_s"] = socketRate;
    // The host's CPU time a call, in microseconds: what the load of the machine changes least.
    state.counters["host_cpu_us"] = 1e6 * hostCpu / double(state.iterations());
    state.counters["vs_loopback"] = LoopbackRate(Call) / socketRate;
}

template <void (*Call)(AcadBlock&, int)>
void Loopback(benchmark::State& state) {
    AcadApplication app = LoopbackApplication(LocalServer());
    AcadBlock ms = app.ActiveDocument().ModelSpace();
    int i = 0;
    for (auto _ : state) Call(ms, i++);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(Socket<AddLine>)->Name("BM_Socket_AddLine")->Iterations(100000)->UseRealTime();
BENCHMARK(Socket<ReadProperty>)->Name("BM_Socket_ReadCount")->Iterations(100000)->UseRealTime();
BENCHMARK(Loopback<AddLine>)->Name("BM_Loopback_AddLine")->Iterations(100000)->UseRealTime();
BENCHMARK(Loopback<ReadProperty>)->Name("BM_Loopback_ReadCount")->Iterations(100000)->UseRealTime();
