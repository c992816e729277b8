#include "platform/system/singleinstance.h"

#include "platform/system/processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

QString KykloRuntimeFolder() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString folder = base + QStringLiteral("/kyklo");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

namespace {
QString SafeName(const QString& name) {
    QString out;
    for (QChar c : name)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' || c == u'_' ? c : u'_';
    return out.isEmpty() ? QStringLiteral("_") : out;
}
} // namespace

SingleInstanceLock::SingleInstanceLock(const QString& name)
    : path_(KykloRuntimeFolder() + u'/' + SafeName(name) + QStringLiteral(".lock")),
      lock_(std::make_unique<QLockFile>(path_)) {
    // A program holds the lock for hours: only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::Acquire() {
    if (lock_->isLocked()) return true;
    // The runtime folder may have been emptied since (a new login, a
    // cleaner): its folder comes back, owner only.
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // tryLock removes a lock whose owner is gone and takes it.
    return lock_->tryLock(0);
}

void SingleInstanceLock::Release() { lock_->unlock(); }

bool SingleInstanceLock::Held() const { return lock_->isLocked(); }

bool SingleInstanceLock::PrevInstance() {
    if (lock_->isLocked()) return false;
    if (lock_->tryLock(0)) {
        lock_->unlock();
        return false;
    }
    return lock_->error() == QLockFile::LockFailedError;
}

qint64 SingleInstanceLock::OwnerPid() const {
    if (lock_->isLocked()) return QCoreApplication::applicationPid();
    qint64 pid = 0;
    QString host, app;
    if (!lock_->getLockInfo(&pid, &host, &app)) return 0;
    return ProcessRunning(pid) ? pid : 0;
}
