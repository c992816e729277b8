#pragma once
// The running-object folder: where a running drawing host announces itself
// by class name, so that clients bind to it (VB's GetObject(, class)).
//
// $XDG_RUNTIME_DIR/kyklo/rot, owner only. Each host has a socket "<pid>.s"
// and an entry "<pid>.json": class name, pid, socket, window handle and
// title, registration time. Entries whose process is gone or whose socket
// answers no more are stale and removed by the next lookup.

#include <QString>
#include <optional>
#include <vector>

namespace cad {

struct RotEntry {
    QString className;
    qint64 pid = 0;
    QString socketPath;
    qint64 window = 0;
    QString title;
    bool enabled = true;
    qint64 registeredMs = 0;
    QString entryPath;
};

class RunningObjectFolder {
public:
    // The folder (created owner-only); an empty folder argument takes the default.
    explicit RunningObjectFolder(const QString& folder = QString());
    const QString& Path() const { return folder_; }
    static QString DefaultPath();

    // Whether the folder is ours alone: owned by this user, no access for others.
    bool IsPrivate(QString* why = nullptr) const;

    // The socket path a host of this process listens on.
    QString SocketPathFor(qint64 pid) const;
    // Writes (or rewrites) the entry of a host; false when it cannot.
    bool Register(const RotEntry& entry);
    void Unregister(qint64 pid);

    // Live entries of the class (any case), oldest first; stale ones are removed.
    std::vector<RotEntry> Find(const QString& className);
    std::vector<RotEntry> All();

private:
    QString folder_;
};

} // namespace cad
