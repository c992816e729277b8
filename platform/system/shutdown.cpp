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
#include <sys/file.h>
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

// Two sessions of a program ending at once (a logout) would each write the
// list over the other's.
class ListLock {
public:
    explicit ListLock(const QString& program) {
        fd_ = ::open(QFile::encodeName(ListFile(program) + QStringLiteral(".lock")).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~ListLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

private:
    int fd_ = -1;
};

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

// The listed files still on disk, each once.
QStringList OnDisk(const QStringList& list) {
    QStringList out;
    for (const QString& p : list)
        if (QFileInfo(p).isFile() && !out.contains(p)) out << p;
    return out;
}

// A recovery file reopened is kept in itself again: "Via.recupero.kyk" stays
// that, not "Via.recupero.recupero.kyk".
QString BaseName(const QString& documentPath) {
    QString base = QFileInfo(documentPath).completeBaseName();
    if (base.endsWith(QStringLiteral(".recupero"), Qt::CaseInsensitive)) base.chop(9);
    return base;
}

QString InStateFolder(const QString& program, const QString& documentPath, const QString& extension) {
    QString base = BaseName(documentPath);
    // An unnamed document never takes the place of an earlier one.
    if (base.isEmpty())
        base = QStringLiteral("senza nome ") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString folder = RecoveryFolder() + u'/' + program;
    QDir().mkpath(folder);
    return folder + u'/' + base + QStringLiteral(".recupero.") + extension;
}

// Two documents of one name (two never saved, or from two read-only
// folders), or a file still waiting to be offered: "… (2).recupero.ext".
QString Untaken(const QString& path, const QStringList& taken) {
    if (!taken.contains(path)) return path;
    const qsizetype at = path.lastIndexOf(QStringLiteral(".recupero."));
    const QString stem = at < 0 ? path : path.left(at);
    const QString tail = at < 0 ? QString() : path.mid(at);
    for (int n = 2;; ++n) {
        const QString p = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(tail);
        if (!taken.contains(p)) return p;
    }
}

std::vector<UnsavedDocument> Unsaved(const TerminateHandling& h) {
    if (h.unsavedDocuments) return h.unsavedDocuments();
    if (h.hasUnsavedWork && h.writeRecovery && h.hasUnsavedWork())
        return {UnsavedDocument{h.documentPath ? h.documentPath() : QString(), h.writeRecovery}};
    return {};
}

// Nothing on the way out may ask: a box answers its default unseen, a file dialog is cancelled.
class NoQuestions {
public:
    NoQuestions()
        : boxes_(SetMsgBoxHandler([](const MsgBoxRequest& r) {
              std::fprintf(stderr, "%s\n", qPrintable(r.prompt));
              return r.DefaultAnswer();
          })),
          files_(SetFileDialogHandler([](const FileDialogRequest&) { return FileDialogResult{}; })) {}
    ~NoQuestions() {
        SetMsgBoxHandler(boxes_);
        SetFileDialogHandler(files_);
    }
    NoQuestions(const NoQuestions&) = delete;
    NoQuestions& operator=(const NoQuestions&) = delete;

private:
    MsgBoxHandler boxes_;
    FileDialogHandler files_;
};

// Set once the work is kept: a signal on the way out writes it no second time.
bool g_kept = false;

int Keep(const Installed& in) {
    if (g_kept) return 0;
    int code = 0;
    const TerminateHandling& h = in.handling;
    try {
        const std::vector<UnsavedDocument> documents = Unsaved(h);
        if (!documents.empty()) {
            g_kept = true;
            const ListLock lock(in.program);
            const QStringList earlier = OnDisk(ReadList(in.program));
            QStringList written;
            for (const UnsavedDocument& d : documents) {
                bool ok = false;
                try {
                    QString path = Untaken(RecoveryPathFor(in.program, d.path, in.extension), earlier + written);
                    ok = d.write && d.write(path);
                    if (!ok && d.write) {
                        // A folder that looked writable and was not: the state folder then.
                        const QString other =
                            Untaken(InStateFolder(in.program, d.path, in.extension), earlier + written);
                        if (other != path) {
                            path = other;
                            ok = d.write(path);
                        }
                    }
                    if (ok) {
                        written << path;
                        std::fprintf(stderr, "%s: modifiche non salvate scritte in %s\n", qPrintable(in.program),
                                     qPrintable(path));
                    }
                } catch (...) {
                    ok = false;
                }
                if (!ok) {
                    std::fprintf(stderr, "%s: impossibile scrivere il file di recupero di %s\n", qPrintable(in.program),
                                 d.path.isEmpty() ? "un documento senza nome" : qPrintable(d.path));
                    code = 1;
                }
            }
            if (!written.isEmpty()) {
                QStringList list = written;
                for (const QString& p : earlier)
                    if (!list.contains(p)) list << p;
                WriteList(in.program, list);
            }
        }
    } catch (...) {
        code = 1;
    }
    return code;
}

int Handle(const Installed& in) {
    const NoQuestions quiet;
    const int code = Keep(in);
    try {
        if (in.handling.beforeEnd) in.handling.beforeEnd();
    } catch (...) {
    }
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
            return doc.absolutePath() + u'/' + BaseName(documentPath) + QStringLiteral(".recupero.") + extension;
    }
    return InStateFolder(program, documentPath, extension);
}

QStringList PendingRecoveryFiles(const QString& program) {
    const ListLock lock(program);
    const QStringList stored = ReadList(program);
    const QStringList out = OnDisk(stored);
    if (out != stored) WriteList(program, out);
    return out;
}

void ForgetRecoveryFile(const QString& program, const QString& path) {
    const ListLock lock(program);
    QStringList list = ReadList(program);
    if (list.removeAll(path) > 0) WriteList(program, list);
}

QStringList OfferRecoveryFiles(const QString& program, const QString& title, int atMost) {
    QStringList reopen;
    for (const QString& p : PendingRecoveryFiles(program)) {
        if (atMost >= 0 && reopen.size() >= atMost) break;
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
    g_kept = false;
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

int KeepUnsavedWork() {
    if (!g_installed) return 0;
    const NoQuestions quiet;
    return Keep(*g_installed);
}

int RunTerminateHandlingForTests() {
    g_kept = false;
    return g_installed ? Handle(*g_installed) : 0;
}
