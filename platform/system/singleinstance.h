#pragma once
// One running instance per user of a program (the system's named mutex and
// previous-instance test): a lock file in the user's runtime folder. A lock
// left by a program that crashed, or whose process id now belongs to another
// program, is stale and taken over.

#include <QString>

#include <memory>

class QLockFile;

// $XDG_RUNTIME_DIR/kyklo (created, owner only), or the desktop's runtime folder.
QString KykloRuntimeFolder();

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock (or held it already).
    bool Acquire();
    void Release();
    bool Held() const;
    // Another running instance holds the lock (VB's App.PrevInstance).
    bool PrevInstance();
    // The process that holds the lock, 0 when none does.
    qint64 OwnerPid() const;
    QString LockFilePath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
