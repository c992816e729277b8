#include "platform/system/shutdown.h"

#include "common/atomicfile.h"
#include "common/msgbox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

struct Installed {
    QString program;
    QString extension;
    TerminateHandling handling;
};
Installed* g_installed = nullptr;
QSocketNotifier* g_notifier = nullptr;
int g_pipe[2] = {-1, -1};
int g_deadlineMs = 1500;
volatile sig_atomic_t g_requested = 0;

// The deadline holds even when the main thread never reads the pipe.
void OnDeadline(int) { ::_exit(1); }

void OnSignal(int) {
    const int saved = errno;
    if (!g_requested) {
        g_requested = 1;
        itimerval t{};
        t.it_value.tv_sec = g_deadlineMs / 1000;
        t.it_value.tv_usec = (g_deadlineMs % 1000) * 1000;
        ::setitimer(ITIMER_REAL, &t, nullptr);
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &c, 1);
    }
    errno = saved;
}

QString ListFile(const QString& program) { return RecoveryFolder() + u'/' + program + QStringLiteral(".elenco"); }

QStringList ReadList(const QString& program) {
    QFile f(ListFile(program));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void WriteList(const QString& program, const QStringList& paths) {
    if (paths.isEmpty()) {
        QFile::remove(ListFile(program));
        return;
    }
    WriteFileAtomic(ListFile(program), paths.join(u'\n').toUtf8() + '\n');
}

void Remember(const QString& program, const QString& path) {
    QStringList list = ReadList(program);
    list.removeAll(path);
    list.prepend(path);
    WriteList(program, list);
}

QString InStateFolder(const QString& program, const QString& documentPath, const QString& extension) {
    QString base = QFileInfo(documentPath).completeBaseName();
    // An unnamed document never takes the place of an earlier one.
    if (base.isEmpty())
        base = QStringLiteral("senza nome ") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString folder = RecoveryFolder() + u'/' + program;
    QDir().mkpath(folder);
    return folder + u'/' + base + QStringLiteral(".recupero.") + extension;
}

int Handle(const Installed& in) {
    int code = 0;
    const TerminateHandling& h = in.handling;
    // Nothing on the way out may ask: a box answers its default unseen, a file dialog is cancelled.
    const MsgBoxHandler boxes = SetMsgBoxHandler([](const MsgBoxRequest& r) {
        std::fprintf(stderr, "%s\n", qPrintable(r.prompt));
        return r.DefaultAnswer();
    });
    const FileDialogHandler files = SetFileDialogHandler([](const FileDialogRequest&) { return FileDialogResult{}; });
    try {
        if (h.hasUnsavedWork && h.hasUnsavedWork() && h.writeRecovery) {
            const QString document = h.documentPath ? h.documentPath() : QString();
            QString path = RecoveryPathFor(in.program, document, in.extension);
            bool written = h.writeRecovery(path);
            if (!written) {
                // A folder that looked writable and was not: the state folder then.
                const QString other = InStateFolder(in.program, document, in.extension);
                if (other != path) {
                    path = other;
                    written = h.writeRecovery(path);
                }
            }
            if (written) {
                Remember(in.program, path);
                std::fprintf(stderr, "%s: modifiche non salvate scritte in %s\n", qPrintable(in.program),
                             qPrintable(path));
            } else {
                std::fprintf(stderr, "%s: impossibile scrivere il file di recupero\n", qPrintable(in.program));
                code = 1;
            }
        }
    } catch (...) {
        code = 1;
    }
    try {
        if (h.beforeEnd) h.beforeEnd();
    } catch (...) {
    }
    SetMsgBoxHandler(boxes);
    SetFileDialogHandler(files);
    return code;
}

} // namespace

QString RecoveryFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty()) state = QDir::homePath() + QStringLiteral("/.local/state");
    const QString folder = state + QStringLiteral("/kyklo/recupero");
    QDir().mkpath(folder);
    return folder;
}

QString RecoveryPathFor(const QString& program, const QString& documentPath, const QString& extension) {
    if (!documentPath.isEmpty()) {
        const QFileInfo doc(documentPath);
        const QFileInfo folder(doc.absolutePath());
        if (folder.isDir() && folder.isWritable())
            return doc.absolutePath() + u'/' + doc.completeBaseName() + QStringLiteral(".recupero.") + extension;
    }
    return InStateFolder(program, documentPath, extension);
}

QStringList PendingRecoveryFiles(const QString& program) {
    QStringList out;
    for (const QString& p : ReadList(program))
        if (QFileInfo(p).isFile() && !out.contains(p)) out << p;
    return out;
}

void ForgetRecoveryFile(const QString& program, const QString& path) {
    QStringList list = ReadList(program);
    if (list.removeAll(path) > 0) WriteList(program, list);
}

QStringList OfferRecoveryFiles(const QString& program, const QString& title) {
    QStringList reopen;
    for (const QString& p : PendingRecoveryFiles(program)) {
        const int r = MsgBox(QStringLiteral("Alla chiusura precedente del programma le modifiche non salvate sono "
                                            "state scritte nel file di recupero:") +
                                 QStringLiteral("\r\r") + QDir::toNativeSeparators(p) + QStringLiteral("\r\r") +
                                 QStringLiteral("Riaprirlo? (Rispondendo No il file resta su disco.)"),
                             vbQuestion | vbYesNo, title.isEmpty() ? kTitoloRichiesta : title);
        ForgetRecoveryFile(program, p);
        if (r == vbYes) reopen << p;
    }
    return reopen;
}

void EndOnTerminate(const QString& program, const QString& extension, TerminateHandling handling, int deadlineMs) {
    delete g_installed;
    g_installed = new Installed{program, extension, std::move(handling)};
    g_deadlineMs = deadlineMs > 0 ? deadlineMs : 1500;
    if (!g_notifier && QCoreApplication::instance()) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
        ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
        g_notifier = new QSocketNotifier(qintptr(g_pipe[0]), QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(g_notifier, &QSocketNotifier::activated, [] {
            char buf[16];
            [[maybe_unused]] const ssize_t n = ::read(g_pipe[0], buf, sizeof buf);
            g_notifier->setEnabled(false);
            const int code = g_installed ? Handle(*g_installed) : 0;
            std::fflush(nullptr);
            ::_exit(code);
        });
    }
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = OnDeadline;
    ::sigaction(SIGALRM, &sa, nullptr);
    sa.sa_handler = OnSignal;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

int RunTerminateHandlingForTests() { return g_installed ? Handle(*g_installed) : 0; }
