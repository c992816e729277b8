#include "platform/system/shutdown.h"

#include "common/atomicfile.h"
#include "common/msgbox.h"
#include "platform/system/waits.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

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

// A crash: one line said with write(2), made before anything went wrong,
// and the signal again with its own effect (a core, the exit status). No
// recovery file: nothing of a program in that state is to be trusted.
char g_crashLine[256];
size_t g_crashLength = 0;
alignas(16) char g_crashStack[64 * 1024];

void OnCrash(int sig) {
    char line[sizeof g_crashLine + 16];
    size_t n = 0;
    for (size_t i = 0; i < g_crashLength; ++i) line[n++] = g_crashLine[i];
    const char* name = sig == SIGSEGV ? "SIGSEGV" : sig == SIGBUS ? "SIGBUS" : "?";
    for (const char* c = name; *c; ++c) line[n++] = *c;
    line[n++] = ')';
    line[n++] = '\n';
    [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, line, n);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void HandleCrashes(const QString& program) {
    const QByteArray text = (program + QStringLiteral(": errore fatale, il programma termina (segnale ")).toUtf8();
    g_crashLength = std::min(size_t(text.size()), sizeof g_crashLine);
    std::memcpy(g_crashLine, text.constData(), g_crashLength);
    // A file past the size a process may write fails as a full disk does,
    // and the program goes on.
    ::signal(SIGXFSZ, SIG_IGN);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers report a crash themselves.
    static bool stackSet = false;
    if (!stackSet) {
        stack_t st{};
        st.ss_sp = g_crashStack;
        st.ss_size = sizeof g_crashStack;
        stackSet = ::sigaltstack(&st, nullptr) == 0;
    }
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER | (stackSet ? SA_ONSTACK : 0);
    sa.sa_handler = OnCrash;
    for (int sig : {SIGSEGV, SIGBUS}) ::sigaction(sig, &sa, nullptr);
#endif
}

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

QString InStateFolder(const QString& program, const QString& documentPath, const QString& extension,
                      const QString& documentName) {
    QString base = BaseName(documentPath);
    if (base.isEmpty()) {
        // A name typed by the user is a file name only without separators.
        base = documentName.trimmed();
        base.replace(u'/', u'_');
        base.remove(QChar(0));
        if (base.startsWith(u'.')) base.prepend(u'_');
    }
    // An unnamed document never takes the place of an earlier one.
    if (base.isEmpty())
        base = QStringLiteral("senza nome ") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString folder = RecoveryFolder() + u'/' + program;
    QDir().mkpath(folder);
    return folder + u'/' + base + QStringLiteral(".recupero.") + extension;
}

// The name itself, then "… (2).recupero.ext" and on; a name that is
// "… (k)" already goes on from k + 1.
QString Candidate(const QString& path, int n) {
    if (n < 2) return path;
    const qsizetype at = path.lastIndexOf(QStringLiteral(".recupero."), -1, Qt::CaseInsensitive);
    QString stem = at < 0 ? path : path.left(at);
    const QString tail = at < 0 ? QString() : path.mid(at);
    static const QRegularExpression numbered(QStringLiteral(" \\((\\d{1,6})\\)$"));
    const QRegularExpressionMatch m = numbered.match(stem);
    if (m.hasMatch()) {
        n += m.captured(1).toInt() - 1;
        stem.chop(m.capturedLength());
    }
    return QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(tail);
}

// The first name from `path` on that no file has and no other document of
// this session took, claimed with an empty file of its own so that no other
// program ending at the same moment takes it too. `claimed` says whether
// that file was made (to go again when the work cannot be written).
QString Claim(const QString& path, const QStringList& taken, bool* claimed) {
    *claimed = false;
    for (int n = 1; n < 10000; ++n) {
        const QString p = Candidate(path, n);
        if (taken.contains(p)) continue;
        const int fd = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            *claimed = true;
            return p;
        }
        if (errno == EEXIST) continue;
        // A folder that refuses files: the write fails there and the state folder is tried.
        if (!QFileInfo::exists(p)) return p;
    }
    return path;
}

void Unclaim(const QString& path, bool claimed) {
    if (!claimed) return;
    const QFileInfo fi(path);
    if (fi.isFile() && fi.size() == 0) QFile::remove(path);
}

std::vector<UnsavedDocument> Unsaved(const TerminateHandling& h) {
    if (h.unsavedDocuments) return h.unsavedDocuments();
    if (h.hasUnsavedWork && h.writeRecovery && h.hasUnsavedWork())
        return {UnsavedDocument{h.documentPath ? h.documentPath() : QString(), h.writeRecovery,
                                h.documentName ? h.documentName() : QString()}};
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

// One program of the suite asks about its recovery files at a time: two
// questions at once would stand one over the other. The turn goes with the
// process, however it ends.
class AskingTurn {
public:
    AskingTurn() {
        fd_ = ::open(QFile::encodeName(RecoveryFolder() + QStringLiteral("/domanda.lock")).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        // The windows repaint and a signal is heard while the other program asks.
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) WaitMs(100, WaitInput::Exclude);
    }
    ~AskingTurn() {
        if (fd_ >= 0) ::close(fd_);
    }
    AskingTurn(const AskingTurn&) = delete;
    AskingTurn& operator=(const AskingTurn&) = delete;

private:
    int fd_ = -1;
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
                    bool claimed = false;
                    QString path =
                        Claim(RecoveryPathFor(in.program, d.path, in.extension, d.name), earlier + written, &claimed);
                    ok = d.write && d.write(path);
                    if (!ok) Unclaim(path, claimed);
                    if (!ok && d.write) {
                        // A folder that looked writable and was not: the state folder then.
                        const QString other =
                            Claim(InStateFolder(in.program, d.path, in.extension, d.name), earlier + written, &claimed);
                        if (other != path) {
                            path = other;
                            ok = d.write(path);
                            if (!ok) Unclaim(path, claimed);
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
    // Everything must be written before the deadline, also on a busy disk.
    const AtomicWritesWithoutDiskWait quick;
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

QString RecoveryPathFor(const QString& program, const QString& documentPath, const QString& extension,
                        const QString& documentName) {
    if (!documentPath.isEmpty()) {
        const QFileInfo doc(documentPath);
        const QFileInfo folder(doc.absolutePath());
        // A recovery file reopened from the hidden folder is no file of the user's.
        if (folder.isDir() && folder.isWritable() && !InRecoveryFolder(documentPath))
            return doc.absolutePath() + u'/' + BaseName(documentPath) + QStringLiteral(".recupero.") + extension;
    }
    return InStateFolder(program, documentPath, extension, documentName);
}

bool IsRecoveryFile(const QString& path) {
    return QFileInfo(path).completeBaseName().endsWith(QStringLiteral(".recupero"), Qt::CaseInsensitive);
}

bool InRecoveryFolder(const QString& path) {
    if (path.isEmpty()) return false;
    const QString folder = QFileInfo(RecoveryFolder()).absoluteFilePath() + u'/';
    return QFileInfo(path).absoluteFilePath().startsWith(folder);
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
    if (PendingRecoveryFiles(program).isEmpty()) return reopen;
    const AskingTurn turn;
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
    HandleCrashes(program);
}

int KeepUnsavedWork() {
    if (!g_installed) return 0;
    const NoQuestions quiet;
    const AtomicWritesWithoutDiskWait quick;
    return Keep(*g_installed);
}

int RunTerminateHandlingForTests() {
    g_kept = false;
    return g_installed ? Handle(*g_installed) : 0;
}
