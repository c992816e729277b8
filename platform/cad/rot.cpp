/*
 * Keeps the register of running hosts as one JSON file and one socket per process id in a single
 * folder. A host calls Register and Unregister; a client checks IsPrivate first, then calls Find,
 * which filters the result of All. Looking up also cleans up: All deletes entries and sockets
 * whose process is gone, so even a read changes the folder.
 */
#include "platform/cad/rot.h"

#include "platform/system/singleinstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace cad {

namespace {
bool ProcessAlive(qint64 pid) {
    // kill takes 0 and negative numbers as process groups, so they must not reach it.
    if (pid <= 0) return false;
    // Signal 0 only tests for existence; EPERM means the process exists but may not be signalled
    // by us.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
} // namespace

QString RunningObjectFolder::DefaultPath() { return KykloRuntimeFolder() + QStringLiteral("/rot"); }

// The parents are made with default rights, the folder itself with 0700 from the start. An
// existing folder keeps its mode and a failure is not reported here; IsPrivate tells both.
RunningObjectFolder::RunningObjectFolder(const QString& folder) : folder_(folder.isEmpty() ? DefaultPath() : folder) {
    const QByteArray p = QFile::encodeName(folder_);
    if (!QFileInfo(folder_).isDir()) {
        QDir().mkpath(QFileInfo(folder_).absolutePath());
        ::mkdir(p.constData(), 0700);
    }
}

bool RunningObjectFolder::IsPrivate(QString* why) const {
    struct stat st {};
    const QByteArray p = QFile::encodeName(folder_);
    // lstat does not follow links, so a symbolic link in the folder's place is refused too.
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (why) *why = QStringLiteral("the folder %1 is missing").arg(folder_);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        if (why) *why = QStringLiteral("the folder %1 belongs to another user").arg(folder_);
        return false;
    }
    // Any right for group or others refuses the folder: 0700 & 077 is 0 and passes, 0755 & 077 is
    // 055 and does not.
    if (st.st_mode & 077) {
        if (why) *why = QStringLiteral("the folder %1 is open to other users").arg(folder_);
        return false;
    }
    return true;
}

QString RunningObjectFolder::SocketPathFor(qint64 pid) const { return folder_ + QStringLiteral("/%1.s").arg(pid); }

bool RunningObjectFolder::Register(const RotEntry& e) {
    QJsonObject o;
    o["class"] = e.className;
    o["pid"] = e.pid;
    o["socket"] = e.socketPath;
    o["window"] = e.window;
    o["title"] = e.title;
    o["enabled"] = e.enabled;
    // A host that rewrites its entry must pass its first time again to keep its place in the
    // order; 0 takes the current time.
    o["registered"] = e.registeredMs ? e.registeredMs : QDateTime::currentMSecsSinceEpoch();
    // QSaveFile replaces the entry on commit, so a reader finds the old one or the new one, never
    // half of it.
    QSaveFile f(folder_ + QStringLiteral("/%1.json").arg(e.pid));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return f.commit();
}

void RunningObjectFolder::Unregister(qint64 pid) {
    QFile::remove(folder_ + QStringLiteral("/%1.json").arg(pid));
    QFile::remove(SocketPathFor(pid));
}

std::vector<RotEntry> RunningObjectFolder::All() {
    std::vector<RotEntry> out;
    const QStringList files = QDir(folder_).entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString& name : files) {
        const QString path = folder_ + u'/' + name;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        f.close();
        RotEntry e;
        e.className = o["class"].toString();
        e.pid = o["pid"].toInteger();
        e.socketPath = o["socket"].toString();
        e.window = o["window"].toInteger();
        e.title = o["title"].toString();
        e.enabled = o["enabled"].toBool(true);
        e.registeredMs = o["registered"].toInteger();
        e.entryPath = path;
        // An entry that is not valid JSON reads as pid 0 and is therefore removed here as well.
        if (!ProcessAlive(e.pid) || !QFileInfo::exists(e.socketPath)) {
            // A host that died without cleaning up.
            QFile::remove(path);
            // The socket is deleted only if it lies directly in this folder, as the entry could
            // name a path anywhere.
            if (!e.socketPath.isEmpty() &&
                QFileInfo(e.socketPath).absolutePath() == QFileInfo(folder_).absoluteFilePath())
                QFile::remove(e.socketPath);
            continue;
        }
        out.push_back(e);
    }
    // Sockets left without an entry.
    for (const QString& name : QDir(folder_).entryList({QStringLiteral("*.s")}, QDir::System | QDir::Files)) {
        bool ok = false;
        // "4242.s" gives 4242; a name that is not a number is left alone.
        const qint64 pid = name.chopped(2).toLongLong(&ok);
        if (ok && !ProcessAlive(pid)) QFile::remove(folder_ + u'/' + name);
    }
    // Equal times fall back to the pid, so the order is the same at each lookup.
    std::sort(out.begin(), out.end(), [](const RotEntry& a, const RotEntry& b) {
        return a.registeredMs != b.registeredMs ? a.registeredMs < b.registeredMs : a.pid < b.pid;
    });
    return out;
}

std::vector<RotEntry> RunningObjectFolder::Find(const QString& className) {
    std::vector<RotEntry> out;
    for (RotEntry& e : All())
        if (e.className.compare(className, Qt::CaseInsensitive) == 0) out.push_back(e);
    return out;
}

} // namespace cad
