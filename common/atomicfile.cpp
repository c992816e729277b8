#include "common/atomicfile.h"

#include "common/syserror.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {
bool gSimulatedFailure = false;
std::atomic<int> gNoDiskWait{0};
std::atomic<int> gDiskWaits{0};

bool Fail(QString* error, const QString& msg) {
    if (error) *error = msg;
    return false;
}

QString WriteError(const QString& path, int err) {
    return QStringLiteral("Impossibile scrivere il file %1: %2")
        .arg(QDir::toNativeSeparators(path), SystemErrorText(err));
}

// Temporary files of writes that a kill interrupted, older than any write
// still under way, go at the next write of the same file.
void RemoveStaleTemporaries(const QFileInfo& target) {
    const QDir dir(target.absolutePath());
    const QString pattern = QLatin1Char('.') + target.fileName() + QStringLiteral(".kyklo-*");
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-600);
    for (const QFileInfo& f : dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden))
        if (f.lastModified() < limit) QFile::remove(f.absoluteFilePath());
}
// Read without changing it: setting and restoring the mask would race
// with other threads creating files.
mode_t CurrentUmask() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint m = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return mode_t(m);
            }
    return 022;
}
} // namespace

bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error) {
    return WriteFileAtomicFrom(
        path, [&](const AtomicFileAppend& append) { append(data.constData(), static_cast<std::size_t>(data.size())); },
        error);
}

bool WriteFileAtomicFrom(const QString& path, const std::function<void(const AtomicFileAppend&)>& produce,
                         QString* error) {
    QFileInfo fi(path);
    // A link is followed: the file it names is replaced, the link stays.
    if (fi.isSymLink()) fi = QFileInfo(fi.symLinkTarget());
    if (!QDir().mkpath(fi.absolutePath()))
        return Fail(error, QStringLiteral("Impossibile creare la cartella %1").arg(fi.absolutePath()));
    if (fi.isDir()) return Fail(error, WriteError(path, EISDIR));
    RemoveStaleTemporaries(fi);

    const QByteArray target = QFile::encodeName(fi.absoluteFilePath());
    QByteArray temp = QFile::encodeName(fi.absolutePath() + QStringLiteral("/.") + fi.fileName()) + ".kyklo-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Fail(error, WriteError(path, errno));

    // The new file keeps the old one's mode, or takes the user's usual one.
    struct stat st {};
    mode_t mode = 0;
    if (::stat(target.constData(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode = 0666 & ~CurrentUmask();
    }
    int err = 0;
    if (::fchmod(fd, mode) != 0) err = errno;
    // A large file starts on its way to the disk while the rest is made, so
    // the fsync below has less to wait for; only a hint, fsync still checks.
    constexpr off_t kWriteBehind = 1 << 20;
    off_t written = 0, hinted = 0;
    const AtomicFileAppend append = [&](const char* p, std::size_t left) {
        while (!err && left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                err = errno;
            } else {
                p += n;
                left -= static_cast<std::size_t>(n);
                written += n;
            }
        }
        if (!err && gNoDiskWait.load() == 0 && written - hinted >= kWriteBehind) {
            ::sync_file_range(fd, hinted, written - hinted, SYNC_FILE_RANGE_WRITE);
            hinted = written;
        }
        return !err;
    };
    try {
        produce(append);
    } catch (...) {
        // What was made so far is no file of anybody's.
        ::close(fd);
        ::unlink(temp.constData());
        throw;
    }
    // A full disk may only show when the data reach it.
    if (!err && gNoDiskWait.load() == 0) {
        ++gDiskWaits;
        if (::fsync(fd) != 0) err = errno;
    }
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && gSimulatedFailure) {
        ::unlink(temp.constData());
        return Fail(error, QStringLiteral("Impossibile scrivere il file %1: scrittura interrotta")
                               .arg(QDir::toNativeSeparators(path)));
    }
    if (!err && ::rename(temp.constData(), target.constData()) != 0) err = errno;
    if (err) {
        ::unlink(temp.constData());
        return Fail(error, WriteError(path, err));
    }
    return true;
}

void SimulateAtomicWriteFailureForTests(bool on) { gSimulatedFailure = on; }

AtomicWritesWithoutDiskWait::AtomicWritesWithoutDiskWait() { ++gNoDiskWait; }
AtomicWritesWithoutDiskWait::~AtomicWritesWithoutDiskWait() { --gNoDiskWait; }
int AtomicDiskWaitsForTests() { return gDiskWaits.load(); }

bool WriteTextFileAtomic(const QString& path, const QString& text, QString* error) {
    return WriteFileAtomic(path, text.toUtf8(), error);
}

bool AppendToFile(const QString& path, const QByteArray& data, QString* error) {
    const QFileInfo fi(path);
    QDir().mkpath(fi.absolutePath());
    QFile f(path);
    if (f.exists() && !fi.isWritable()) {
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return Fail(error, QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, f.errorString()));
    if (f.write(data) != data.size())
        return Fail(error, QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, f.errorString()));
    return true;
}
