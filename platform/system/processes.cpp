#include "platform/system/processes.h"

#include "common/paths.h"
#include "platform/system/waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

QByteArray ReadSmallFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(64 * 1024);
}

// Fields of /proc/<pid>/stat after the short name, which may itself hold
// blanks and parentheses: state, ppid, ...
QList<QByteArray> StatFields(qint64 pid) {
    const QByteArray stat = ReadSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return {};
    return stat.mid(close + 1).simplified().split(' ');
}

QString ExecutablePath(qint64 pid) {
    const QString link = QStringLiteral("/proc/%1/exe").arg(pid);
    QString target = QFile::symLinkTarget(link);
    if (target.isEmpty()) {
        // symLinkTarget gives nothing for a link it cannot follow; readlink can.
        char buf[4096];
        const ssize_t n = ::readlink(link.toLocal8Bit().constData(), buf, sizeof buf - 1);
        if (n > 0) target = QString::fromLocal8Bit(buf, int(n));
    }
    // A program replaced while it runs keeps running under its old name.
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted)) target.chop(deleted.size());
    return target;
}

// The first word of the command line, for processes whose executable link
// cannot be read (other users' processes).
QString CommandName(qint64 pid) {
    const QByteArray cmd = ReadSmallFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
    const qsizetype nul = cmd.indexOf('\0');
    const QString first = QString::fromLocal8Bit(nul < 0 ? cmd : cmd.left(nul));
    return FileNameOf(first);
}

bool ReadProcess(qint64 pid, ProcessInfo* out) {
    const QList<QByteArray> fields = StatFields(pid);
    if (fields.size() < 2) return false;
    if (fields[0] == "Z" || fields[0] == "X") return false; // ended, not yet reaped
    struct stat st {};
    if (::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &st) != 0) return false;
    out->pid = pid;
    out->parentPid = fields[1].toLongLong();
    out->uid = uint(st.st_uid);
    out->exePath = ExecutablePath(pid);
    out->imageName = out->exePath.isEmpty() ? CommandName(pid) : FileNameOf(out->exePath);
    return true;
}

bool Ours(const ProcessInfo& p) { return p.uid == uint(::getuid()); }

// What tells one desktop session from another; ":0" and ":0.0" are one display.
QByteArray SessionValue(const QByteArray& key, const QByteArray& value) {
    if (key != "DISPLAY") return value;
    const qsizetype colon = value.lastIndexOf(':');
    const qsizetype dot = value.lastIndexOf('.');
    return colon >= 0 && dot > colon ? value.left(dot) : value;
}

const char* const kSessionKeys[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};

// Where `program` is, with the image-name rules: folders and names in any
// case, a Windows extension optional; a bare name is looked up on PATH.
QString LocateProgram(const QString& program) {
    if (!program.contains(u'/')) {
        QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty() && program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            found = QStandardPaths::findExecutable(program.chopped(4));
        return found;
    }
    QString path = ResolvePath(program);
    if (!QFileInfo(path).isFile() && program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString bare = ResolvePath(program.chopped(4));
        if (QFileInfo(bare).isFile()) path = bare;
    }
    return QFileInfo(path).isFile() ? path : QString();
}

// A signal handler may only write to a descriptor; the event loop reads it.
int g_terminatePipe[2] = {-1, -1};

void OnTerminateSignal(int) {
    const char c = 1;
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = ::write(g_terminatePipe[1], &c, 1);
    errno = saved;
}

} // namespace

void HandleTerminateRequests(std::function<void()> onRequest) {
    static std::function<void()> handler;
    static QSocketNotifier* notifier = nullptr;
    handler = std::move(onRequest);
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = SIG_DFL; // no handler: the request ends the process as usual
    if (handler && QCoreApplication::instance()) {
        if (!notifier) {
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_terminatePipe) != 0) return;
            ::fcntl(g_terminatePipe[1], F_SETFL, O_NONBLOCK);
            notifier =
                new QSocketNotifier(qintptr(g_terminatePipe[0]), QSocketNotifier::Read, QCoreApplication::instance());
            QObject::connect(notifier, &QSocketNotifier::activated, [] {
                char buf[16];
                [[maybe_unused]] const ssize_t n = ::read(g_terminatePipe[0], buf, sizeof buf);
                if (handler) handler();
            });
        }
        sa.sa_handler = OnTerminateSignal;
    }
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

std::vector<ProcessInfo> ProcessSnapshot(bool* ok) {
    std::vector<ProcessInfo> out;
    QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (ok) *ok = !entries.isEmpty();
    for (const QString& e : entries) {
        bool numeric = false;
        const qint64 pid = e.toLongLong(&numeric);
        if (!numeric || pid <= 0) continue;
        ProcessInfo p;
        if (ReadProcess(pid, &p)) out.push_back(std::move(p));
    }
    std::sort(out.begin(), out.end(), [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; });
    return out;
}

bool ProcessRunning(qint64 pid) {
    if (pid <= 0) return false;
    ProcessInfo p;
    return ReadProcess(pid, &p);
}

bool InThisSession(const ProcessInfo& p) {
    if (!Ours(p)) return false;
    QFile f(QStringLiteral("/proc/%1/environ").arg(p.pid));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray environ = f.read(4 * 1024 * 1024);
    if (environ.isEmpty()) return false;
    // What this process's children get, not what it was started with.
    for (const char* key : kSessionKeys) {
        const QByteArray k(key);
        QByteArray theirs;
        for (const QByteArray& entry : environ.split('\0'))
            if (entry.startsWith(k + '=')) {
                theirs = entry.mid(k.size() + 1);
                break;
            }
        if (SessionValue(k, theirs) != SessionValue(k, qgetenv(key))) return false;
    }
    return true;
}

std::vector<ProcessInfo> FindProcessesByImageName(const QString& imageName) {
    std::vector<ProcessInfo> out;
    if (imageName.trimmed().isEmpty()) return out;
    const qint64 self = QCoreApplication::applicationPid();
    for (ProcessInfo& p : ProcessSnapshot()) {
        if (p.pid == self || !Ours(p)) continue;
        if (SameImageName(p.imageName, imageName.trimmed()) && InThisSession(p)) out.push_back(std::move(p));
    }
    return out;
}

ShowStyle RequestedShowStyle() {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue("KYKLO_SHOW_STYLE", &ok);
    switch (v) {
    case 0: return ok ? ShowStyle::Hidden : ShowStyle::Normal;
    case 2: return ShowStyle::Minimized;
    case 3: return ShowStyle::Maximized;
    case 4: return ShowStyle::NormalNoFocus;
    case 6: return ShowStyle::MinimizedNoFocus;
    default: return ShowStyle::Normal;
    }
}

StartResult StartProgram(const QString& program, const QStringList& arguments, ShowStyle style,
                         const QString& workingFolder) {
    StartResult r;
    const QString path = LocateProgram(program.trimmed());
    if (path.isEmpty()) {
        r.error = 53;
        return r;
    }
    if (!QFileInfo(path).isExecutable()) {
        r.error = 5;
        return r;
    }
    QProcess p;
    p.setProgram(path);
    p.setArguments(arguments);
    if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KYKLO_SHOW_STYLE"), QString::number(int(style)));
    p.setProcessEnvironment(env);
    // The started program is on its own: nothing waits for it or reaps it here.
    p.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!p.startDetached(&pid)) {
        r.error = 5;
        return r;
    }
    r.started = true;
    r.pid = pid;
    return r;
}

bool WaitForProcess(const std::function<bool(const ProcessInfo&)>& match, int timeoutMs, ProcessInfo* found) {
    const qint64 self = QCoreApplication::applicationPid();
    return WaitUntil(
        [&] {
            for (const ProcessInfo& p : ProcessSnapshot()) {
                if (p.pid == self || !Ours(p) || !match(p)) continue;
                if (found) *found = p;
                return true;
            }
            return false;
        },
        timeoutMs, 250);
}

bool WaitForProcessByImageName(const QString& imageName, int timeoutMs, ProcessInfo* found) {
    return WaitForProcess([&](const ProcessInfo& p) { return SameImageName(p.imageName, imageName.trimmed()); },
                          timeoutMs, found);
}

bool WaitForProcessEnd(qint64 pid, int timeoutMs) {
    return WaitUntil([pid] { return !ProcessRunning(pid); }, timeoutMs, 100);
}

bool EndProcess(qint64 pid, const EndOptions& options) {
    ProcessInfo p;
    if (pid <= 1 || !ReadProcess(pid, &p) || !Ours(p)) return false;
    if (::kill(pid_t(pid), SIGTERM) != 0) return false;
    if (WaitForProcessEnd(pid, options.graceMs)) return true;
    if (!options.forceAfterGrace) return false;
    if (::kill(pid_t(pid), SIGKILL) != 0) return errno == ESRCH;
    // The kernel takes it down: real time, whatever tests shorten the waits to.
    QElapsedTimer killed;
    killed.start();
    while (ProcessRunning(pid)) {
        if (killed.elapsed() > 5000) return false;
        ::usleep(10000);
    }
    return true;
}

bool IsOfficeProgram(const QString& imageName) {
    static const char* const office[] = {"winword",  "excel",   "powerpnt", "soffice",  "soffice.bin", "libreoffice",
                                         "oosplash", "swriter", "scalc",    "lowriter", "localc"};
    for (const char* name : office)
        if (SameImageName(imageName.trimmed(), QString::fromLatin1(name))) return true;
    return false;
}

bool EndProcessByImageName(const QString& imageName, const EndOptions& options) {
    if (IsOfficeProgram(imageName)) return false;
    const std::vector<ProcessInfo> found = FindProcessesByImageName(imageName);
    if (found.empty()) return false;
    return EndProcess(found.front().pid, options);
}
