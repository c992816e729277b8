/*
 * Gives a test process private folders and settings, and gives tests ways to record and restore a
 * folder, run outside programs, fill a small disk and feed mutated input to a callback.
 * ProcessFolders has to exist first: it publishes its root in the environment, ProcessRoot reads
 * it back, and TempDir, and through it FullDisk, build below it. FolderSnapshot lists entries with
 * parents ahead of children; Restore walks that list forward to recreate things and backward to
 * reset folder permissions. Fuzz drives Mutate with one random generator started from a given
 * value.
 */
#include "common/testsupport/testsupport.h"

#include "common/testsupport/errorof.h"
#include "common/vbnum.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Turns a thrown vb::Error into its number, with 0 for a call that threw nothing. Other exception
// types pass through to the caller, and `text` is left untouched when there is no error.
int ErrorOf(const std::function<void()>& f, QString* text) {
    try {
        f();
    } catch (const vb::Error& e) {
        if (text) *text = e.Description();
        return e.Number();
    }
    return 0;
}

QString ProcessRoot() { return QString::fromLocal8Bit(qgetenv("KYKLO_TEST_ROOT")); }

ProcessFolders::ProcessFolders() : root_(QDir::tempPath() + QStringLiteral("/kyklo-test-XXXXXX")) {
    const QByteArray r = root_.path().toLocal8Bit();
    // Makes one folder under the root, records it in state_ and returns its path ready for
    // qputenv, so a folder added through this lambda is part of State() without further work.
    const auto sub = [&](const char* name) {
        const QByteArray p = r + '/' + name;
        QDir().mkpath(QString::fromLocal8Bit(p));
        state_ << QString::fromLocal8Bit(p);
        return p;
    };
    // ProcessRoot() reads this variable, so it must be set before the first TempDir is built.
    qputenv("KYKLO_TEST_ROOT", r);
    qputenv("KYKLO_REGISTRY_DIR", sub("registry"));
    qputenv("XDG_CONFIG_HOME", sub("config"));
    qputenv("XDG_DATA_HOME", sub("data"));
    qputenv("XDG_STATE_HOME", sub("state"));
    qputenv("XDG_CACHE_HOME", sub("cache"));
    const QByteArray run = sub("runtime");
    QFile::setPermissions(QString::fromLocal8Bit(run),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", run);
    qputenv("KYKLO_FAST_WAITS", "1");
}

namespace {

QByteArray Local(const QString& p) { return QFile::encodeName(p); }

// Uses lstat so that a symbolic link is reported as itself: a dangling link still counts as
// present, and a link to a folder is not walked into. `st` is meaningful only when the result is
// true.
bool Stat(const QString& p, struct stat& st) { return ::lstat(Local(p).constData(), &st) == 0; }

qint64 Ns(const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

// The whole listing is read before it is returned, so callers may delete entries while they loop
// over it. Hidden names are included, a folder that cannot be opened gives an empty list, and
// sorting makes the order the same from run to run.
QStringList Children(const QString& dir) {
    QStringList out;
    if (DIR* d = ::opendir(Local(dir).constData())) {
        while (const dirent* e = ::readdir(d)) {
            const QString n = QFile::decodeName(e->d_name);
            if (n != u"." && n != u"..") out << n;
        }
        ::closedir(d);
    }
    out.sort();
    return out;
}

// Whatever stands at `p` goes, a folder with all it holds, whatever its
// permissions.
void RemoveAll(const QString& p) {
    struct stat st {};
    if (!Stat(p, st)) return;
    // The owner's rights are added before listing, since a folder lacking them could be neither
    // read nor emptied. A link to a folder takes the other branch, so its target is left alone.
    if (S_ISDIR(st.st_mode)) {
        ::chmod(Local(p).constData(), (st.st_mode & 07777) | S_IRWXU);
        for (const QString& c : Children(p)) RemoveAll(p + u'/' + c);
        ::rmdir(Local(p).constData());
    } else {
        ::unlink(Local(p).constData());
    }
}

QByteArray ReadAll(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

FolderSnapshot::FolderSnapshot(const QString& root) : root_(root) {
    // An entry is stored before its children are visited. Both loops in Restore depend on that
    // order. The root itself has the empty relative path.
    std::function<void(const QString&)> walk = [&](const QString& rel) {
        const QString p = rel.isEmpty() ? root_ : root_ + u'/' + rel;
        struct stat st {};
        if (!Stat(p, st)) return;
        Entry e;
        e.relative = rel;
        e.type = st.st_mode & S_IFMT;
        e.mode = st.st_mode & 07777;
        if (S_ISREG(st.st_mode)) {
            e.content = ReadAll(p);
            e.inode = st.st_ino;
            e.size = st.st_size;
            e.mtimeNs = Ns(st.st_mtim);
            e.ctimeNs = Ns(st.st_ctim);
        } else if (S_ISLNK(st.st_mode)) {
            // readlink adds no terminator and returns the number of bytes it wrote, so the target
            // is cut to that count.
            QByteArray target(4096, '\0');
            const ssize_t n = ::readlink(Local(p).constData(), target.data(), size_t(target.size()));
            e.content = n >= 0 ? target.left(n) : QByteArray();
        }
        entries_.push_back(e);
        if (S_ISDIR(st.st_mode))
            for (const QString& c : Children(p)) walk(rel.isEmpty() ? c : rel + u'/' + c);
    };
    walk(QString());
}

void FolderSnapshot::Restore() const {
    // No entries means that nothing stood at the root when the snapshot was taken; Restore then
    // leaves the place as it finds it.
    if (entries_.empty()) return;
    QHash<QString, const Entry*> kept;
    // The map holds pointers into entries_, which stay valid because the vector does not change
    // during this call.
    for (const Entry& e : entries_) kept.insert(e.relative, &e);
    const auto path = [&](const QString& rel) { return rel.isEmpty() ? root_ : root_ + u'/' + rel; };

    // What is there now and was not, or is of another kind, goes; folders
    // open up to be walked.
    std::function<void(const QString&)> prune = [&](const QString& rel) {
        const QString p = path(rel);
        struct stat st {};
        if (!Stat(p, st)) return;
        const Entry* e = kept.value(rel);
        // Only presence and kind matter in this pass; content and permissions are compared or
        // reset later. A file that became a folder is removed here, so that the file can take its
        // name again.
        if (!e || e->type != (st.st_mode & S_IFMT)) {
            RemoveAll(p);
            return;
        }
        if (!S_ISDIR(st.st_mode)) return;
        ::chmod(Local(p).constData(), (st.st_mode & 07777) | S_IRWXU);
        for (const QString& c : Children(p)) prune(rel.isEmpty() ? c : rel + u'/' + c);
    };
    // Pruning must come before recreating: a file standing where a folder used to be would make
    // mkdir fail, and everything below that folder with it.
    prune(QString());

    // What was there comes back as it was, parents first.
    for (const Entry& e : entries_) {
        const QString p = path(e.relative);
        const QByteArray l = Local(p);
        struct stat st {};
        const bool there = Stat(p, st);
        switch (e.type) {
        case S_IFDIR:
            // The owner's rights are forced on for now, even for a folder that was read-only,
            // because its children still have to be written into it. The last loop sets the
            // recorded mode.
            if (!there) ::mkdir(l.constData(), 0700);
            ::chmod(l.constData(), e.mode | S_IRWXU);
            break;
        case S_IFREG:
            // A file whose identity, size and times all match is left alone and keeps its inode.
            // One that was written back has a new inode and change time, so a second Restore from
            // the same snapshot writes it again.
            if (there && S_ISREG(st.st_mode) && st.st_ino == e.inode && st.st_size == e.size &&
                Ns(st.st_mtim) == e.mtimeNs && Ns(st.st_ctim) == e.ctimeNs)
                break;
            {
                // A new file renamed over the old: whoever reads it sees it whole.
                const QString nuovo = p + QStringLiteral(".ripristino");
                QFile f(nuovo);
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    f.write(e.content);
                    // Closing flushes the buffered bytes, so the content and then the mode are in
                    // place before the rename makes the file visible under its real name.
                    f.close();
                    ::chmod(Local(nuovo).constData(), e.mode);
                    ::rename(Local(nuovo).constData(), l.constData());
                }
            }
            break;
        case S_IFLNK:
            if (there) {
                QByteArray target(4096, '\0');
                const ssize_t n = ::readlink(l.constData(), target.data(), size_t(target.size()));
                // A link that already has the right target is kept. Otherwise it is unlinked
                // first, because symlink refuses a name that exists.
                if (n >= 0 && target.left(n) == e.content) break;
                ::unlink(l.constData());
            }
            if (::symlink(e.content.constData(), l.constData()) != 0)
                qWarning("could not make the link %s again", l.constData());
            break;
        default: break; // a socket or pipe cannot be made again
        }
    }
    // The folders' own permissions last, children first.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->type == S_IFDIR) ::chmod(Local(path(it->relative)).constData(), it->mode);
}

TempDir::TempDir() : dir_(ProcessRoot() + QStringLiteral("/tmp-XXXXXX")) {}

QString TempDir::Write(const QString& relative, const QByteArray& content) const {
    const QString p = dir_.path() + '/' + relative;
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // The file is closed when `f` goes out of scope, so its bytes have left the buffer by the time
    // the caller gets the path.
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return p;
}

QString TempDir::Mkdir(const QString& relative) const {
    const QString p = dir_.path() + '/' + relative;
    QDir().mkpath(p);
    return p;
}

// The arguments reach the script as sys.argv[1] onward. A result of -1 stands for a timeout, a
// program that did not start, or one that ended by a crash, so it cannot be confused with an exit
// code from a normal end.
int RunPython(const QString& script, const QStringList& args, QString* output, int timeoutMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // Waiting again after the kill lets the child be collected before the QProcess object is
        // destroyed.
        p.waitForFinished();
        if (output) *output = QStringLiteral("timeout");
        return -1;
    }
    if (output) *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool PuoImpaginare() { return QFile::exists("/usr/bin/soffice") && QFile::exists("/usr/bin/pdftotext"); }

QString Impagina(const QString& documento, const QString& lavoro) {
    QDir().mkpath(lavoro);
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(
        QStringLiteral("/usr/bin/soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + lavoro + QStringLiteral("/lo"), QStringLiteral("--headless"),
         QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), lavoro, documento});
    if (!soffice.waitForFinished(180000)) {
        soffice.kill();
        soffice.waitForFinished();
        return {};
    }
    // Success is judged by the PDF being there, not by the exit code. The name drops only the last
    // suffix: a document called a.b.docx is looked for as a.b.pdf.
    const QString pdf = lavoro + u'/' + QFileInfo(documento).completeBaseName() + QStringLiteral(".pdf");
    return QFile::exists(pdf) ? pdf : QString();
}

QString TestoPdf(const QString& pdf, bool riquadri) {
    QProcess p;
    QStringList args;
    if (riquadri) args << QStringLiteral("-bbox");
    // The final "-" sends the text to standard output. The channels are not merged here, so
    // warnings on standard error stay out of the result.
    p.start(QStringLiteral("/usr/bin/pdftotext"), args << pdf << QStringLiteral("-"));
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

FullDisk::FullDisk() {
    // Without root rights nothing is mounted and ok() stays false.
    if (::geteuid() != 0) return;
    QDir().mkpath(path());
    mounted_ =
        QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=256k"), QStringLiteral("tmpfs"), path()}) == 0;
}

FullDisk::~FullDisk() {
    // This body runs before dir_ is destroyed, so the disk is unmounted before the temporary
    // folder around it is deleted. A folder that is still a mount point cannot be removed.
    if (mounted_) QProcess::execute(QStringLiteral("umount"), {path()});
}

void FullDisk::Prepare(const QString& relative, const QByteArray& content) {
    QFile f(path() + u'/' + relative);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}

void FullDisk::Fill() {
    QFile f(path() + QStringLiteral("/.riempimento"));
    if (!f.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'x');
    // The flush after each write is what finds the end of the disk: without it the bytes could sit
    // in QFile's buffer and the write would still report success.
    while (f.write(block) == block.size() && f.flush()) {
    }
    // Single bytes then try for any room too small for a whole block.
    const QByteArray byte(1, 'x');
    while (f.write(byte) == 1 && f.flush()) {
    }
}

QByteArray Mutate(const QByteArray& seed, std::mt19937& rng) {
    QByteArray d = seed;
    // Gives an index from 0 to n - 1, or 0 when n is 0. Insertions therefore ask for size() + 1,
    // which lets them land after the last byte and also work on empty data.
    auto pick = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(rng() % quint32(n)); };
    static const char* const kNumbers[] = {"2147483647", "-2147483648", "1e30",  "-1e30",
                                           "nan",        "inf",         "-0",    "99999999999999999999",
                                           "0",          "-1",          "32768", "4294967296"};
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 9) {
        case 0: // a flipped byte
            if (!d.isEmpty()) d[pick(d.size())] = char(rng());
            break;
        case 1: // bytes inserted
            d.insert(pick(d.size() + 1), QByteArray(1 + pick(8), char(rng())));
            break;
        case 2: // bytes deleted
            if (!d.isEmpty()) d.remove(pick(d.size()), 1 + pick(16));
            break;
        case 3: { // a piece repeated
            if (d.isEmpty()) break;
            const qsizetype at = pick(d.size());
            d.insert(pick(d.size()), d.mid(at, 1 + pick(64)));
            break;
        }
        case 4: // cut
            // The new length runs from 0 to the full size, so a cut may empty the data or leave it
            // whole.
            d.truncate(pick(d.size() + 1));
            break;
        case 5: { // two lines swapped
            QList<QByteArray> lines = d.split('\n');
            // Data ending in a newline splits into one extra empty piece, so "a\n" counts as two.
            // The two picks may coincide, which changes nothing.
            if (lines.size() > 2) {
                std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
                d = lines.join('\n');
            }
            break;
        }
        case 6: { // a number made extreme
            // Looks for the first digit from a random place onward, which may be inside a number:
            // in "x=1234", starting at index 4 replaces just "34", and 1e30 gives "x=121e30". With
            // no digit ahead the data stays as it is.
            qsizetype at = pick(d.size());
            while (at < d.size() && !(d[at] >= '0' && d[at] <= '9')) ++at;
            qsizetype end = at;
            while (end < d.size() && ((d[end] >= '0' && d[end] <= '9') || d[end] == '.')) ++end;
            if (at < d.size()) d.replace(at, end - at, kNumbers[rng() % std::size(kNumbers)]);
            break;
        }
        case 7: // a byte that is not UTF-8
            d.insert(pick(d.size() + 1), char(0x80 + rng() % 0x80));
            break;
        case 8: { // a line dropped
            QList<QByteArray> lines = d.split('\n');
            if (lines.size() > 1) {
                lines.removeAt(pick(lines.size()));
                d = lines.join('\n');
            }
            break;
        }
        }
    }
    return d;
}

int Fuzz(const std::vector<QByteArray>& seeds, int count, double seconds, unsigned seedValue,
         const std::function<void(const QByteArray&)>& step) {
    // The seed index below is taken modulo the number of seeds, which must not be zero.
    if (seeds.empty()) return 0;
    std::mt19937 rng(seedValue);
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    // Seeds are used in turn: with three seeds, run index 4 takes seed 1. The generator carries on
    // from run to run, so reproducing a late mutation means repeating the earlier ones too. Time
    // is checked between runs, so a slow step is not interrupted.
    for (; done < count && clock.elapsed() < seconds * 1000; ++done)
        step(Mutate(seeds[size_t(done) % seeds.size()], rng));
    return done;
}

} // namespace testsupport
