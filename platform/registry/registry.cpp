/*
 * Keeps a registry in text files, one per root key, each mirrored in memory as a tree of keys.
 * Reads turn a handle into a root and a path, let Load refresh the tree when the file has changed,
 * and walk down to the key. Writes go through Mutate, which takes the hive's file lock, reloads,
 * applies the change in memory and writes the whole hive back if anything changed. Handles and
 * trees live in one State, so code that touches them needs a live Scope, and pointers into a tree
 * must not outlive it.
 */
#include "platform/registry/registry.h"

#include "common/atomicfile.h"
#include "common/msgbox.h"
#include "platform/registry/regformat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace winreg {

using detail::RegEntry;
using detail::RegKey;
using detail::RegValue;

namespace {

// A hive file as last seen. The change time moves with its permissions
// too: a hive made unreadable since is looked at again, not overwritten from
// what was read before.
struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{}, ctime{};
    bool exists = false;
    bool operator==(const Stamp& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// A file that cannot be examined gives the default stamp. Two looks at a missing file therefore
// compare equal, and Load keeps the tree it has instead of building a new one.
Stamp StampOf(const QString& file) {
    Stamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) == 0) {
        s.exists = true;
        s.dev = st.st_dev;
        s.ino = st.st_ino;
        s.size = st.st_size;
        s.mtime = st.st_mtim;
        s.ctime = st.st_ctim;
    }
    return s;
}

// One hive file and its tree. `stamp` tells which state of the file `root` was read from.
// `lockDepth` counts nested locks within this process; `lockFd` is open only while that count is
// above zero.
struct Hive {
    std::unique_ptr<RegKey> root = std::make_unique<RegKey>();
    Stamp stamp;
    bool loaded = false;
    bool writable = true; // false: a file we could not read, never overwritten
    int lockDepth = 0;
    int lockFd = -1;
};

// Holds a path and not a RegKey pointer, because a reload replaces the whole tree. A handle thus
// survives reloads, and one whose key was deleted works again if a key of the same path is created
// later.
struct Handle {
    HKEY root = 0;
    QStringList path;
};

// Everything here is guarded by `mu`. Entries of `hives` are never erased and std::map does not
// move its nodes, so a Hive reference stays good across nested calls to Load. `depth` counts the
// live Scopes.
struct State {
    std::recursive_mutex mu;
    std::map<QString, Hive> hives; // by file path
    std::map<HKEY, Handle> handles;
    HKEY nextHandle = 1;
    std::vector<std::pair<QString, QString>> pendingReports;
    CorruptHiveReporter reporter;
    int depth = 0;
};

State& S() {
    static State s;
    return s;
}

void DefaultReporter(const QString& file, const QString& keptAs) {
    const QString text = QStringLiteral(
                             "Il file del registro \"%1\" era danneggiato e non poteva essere letto.\r\r"
                             "È stato conservato come \"%2\" e sostituito da un registro vuoto.")
                             .arg(file, keptAs);
    std::fprintf(stderr, "kyklo registry: %s\n", text.toLocal8Bit().constData());
    MsgBox(text, vbExclamation, kTitoloAttenzione);
}

// Serialises the calls of this process; reports a corrupt hive once the
// outermost call has let go of everything.
class Scope {
public:
    // The mutex is recursive because public functions call each other while a Scope is alive, as
    // ExportKey does with SplitKeyPath's neighbours in this namespace or a reporter may do later;
    // `depth` is changed only with the mutex held.
    Scope() : lock_(S().mu) { ++S().depth; }
    ~Scope() {
        State& st = S();
        std::vector<std::pair<QString, QString>> reports;
        // An inner Scope leaves the reports queued, so they go out when the last one ends.
        if (--st.depth == 0) reports.swap(st.pendingReports);
        // Copied while the mutex is still held, since SetCorruptHiveReporter may replace it from
        // another thread as soon as the lock is released.
        const CorruptHiveReporter reporter = st.reporter ? st.reporter : CorruptHiveReporter(DefaultReporter);
        // Released before the reporter runs: the default one shows a message box, and other
        // threads would otherwise wait for the registry until it is dismissed.
        lock_.unlock();
        for (const auto& [file, kept] : reports) reporter(file, kept);
    }

private:
    std::unique_lock<std::recursive_mutex> lock_;
};

bool IsRoot(HKEY k) {
    return k == HKEY_CLASSES_ROOT || k == HKEY_CURRENT_USER || k == HKEY_LOCAL_MACHINE || k == HKEY_USERS ||
           k == HKEY_CURRENT_CONFIG;
}

// Worked out anew on each call from the environment. As `hives` is keyed by this path, a changed
// folder leads to a separate Hive and not to a stale tree.
QString HiveFile(HKEY root) { return RegistryFolder() + u'/' + RootName(root) + QStringLiteral(".reg"); }

// Builds a tree from the statements of a hive file.
void Apply(RegKey* root, const std::vector<RegEntry>& entries) {
    for (const RegEntry& e : entries) {
        if (e.kind == RegEntry::DeleteKey) {
            RegKey* parent = root;
            // Walks to the parent without creating anything: for A\B it stops at A and then
            // removes B. If a level is missing there is nothing to delete, and a statement that
            // names a root itself is ignored.
            for (qsizetype i = 0; parent && i + 1 < e.path.size(); ++i) parent = parent->Child(e.path[i]);
            if (parent && !e.path.isEmpty()) parent->RemoveChild(e.path.back());
            continue;
        }
        RegKey* k = root;
        // Missing levels are created on the way, so an entry for A\B\C needs no earlier entries
        // for A or A\B.
        for (const QString& part : e.path) k = k->EnsureChild(part);
        if (e.kind == RegEntry::Value) {
            // A repeated name overwrites type and data in place, so the last statement wins while
            // the value keeps its first position.
            if (RegValue* v = k->FindValue(e.value.name)) {
                v->type = e.value.type;
                v->data = e.value.data;
            } else {
                k->AddValue(e.value);
            }
        } else if (e.kind == RegEntry::DeleteValue) {
            k->RemoveValue(e.value.name);
        }
    }
}

QByteArray Serialise(HKEY root, const RegKey& key) {
    QByteArray out = detail::FileHeader();
    // The root's own values are copied into a temporary key without subkeys, because FormatKey
    // writes a key with everything below it and the children follow separately in the loop. A root
    // without values gets no section of its own.
    if (!key.values.empty()) {
        RegKey top;
        for (const RegValue& v : key.values) top.AddValue(v);
        detail::FormatKey(RootName(root), top, &out);
    }
    for (const auto& [folded, child] : key.subkeys)
        detail::FormatKey(RootName(root) + u'\\' + child->name, *child, &out);
    return out;
}

// The lock is taken on a separate .lock file because PutAside renames the hive file, and a lock
// held on that would move away with it. On failure the depth goes back to 0, so the next call
// tries again from the start.
bool LockHive(HKEY root, Hive& h) {
    // Mutate already holds the lock when Load meets a damaged hive and locks again. A second open
    // and flock in the same process would wait for the first one for ever, so nested calls only
    // count.
    if (h.lockDepth++ > 0) return true;
    const QString dir = RegistryFolder();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray lockPath = QFile::encodeName(dir + u'/' + RootName(root) + QStringLiteral(".lock"));
    h.lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (h.lockFd < 0) {
        h.lockDepth = 0;
        return false;
    }
    while (::flock(h.lockFd, LOCK_EX) != 0) {
        // A signal can interrupt the wait, which is simply resumed; any other error gives up and
        // closes the descriptor.
        if (errno != EINTR) {
            ::close(h.lockFd);
            h.lockFd = -1;
            h.lockDepth = 0;
            return false;
        }
    }
    return true;
}

void UnlockHive(Hive& h) {
    // Only the outermost unlock releases the file; after Load's inner pair, Mutate still holds it.
    if (--h.lockDepth > 0) return;
    if (h.lockFd >= 0) {
        ::flock(h.lockFd, LOCK_UN);
        ::close(h.lockFd);
    }
    h.lockFd = -1;
    h.lockDepth = 0;
}

// Renames a damaged hive and starts an empty one in its place. The caller holds the hive's lock
// and has checked that the file is still the one it failed to parse.
void PutAside(HKEY root, Hive& h, const QString& file) {
    const QString base =
        file + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = base;
    // Two damaged files within one second would get the same name, so the later ones end in -2, -3
    // and so on.
    for (int n = 2; QFileInfo::exists(kept); ++n) kept = base + u'-' + QString::number(n);
    if (!QFile::rename(file, kept)) {
        // Cannot move it: leave the file alone and work on an empty hive in
        // memory; a write will then fail rather than overwrite it.
        kept.clear();
    }
    h.root = std::make_unique<RegKey>();
    h.writable = !kept.isEmpty();
    if (!kept.isEmpty()) {
        WriteFileAtomic(file, Serialise(root, *h.root));
        // Only queued here, because the mutex is held; the outermost Scope delivers it.
        S().pendingReports.emplace_back(file, kept);
    }
    // Taken after the new file is written, so the next Load finds a match and does not parse it
    // again.
    h.stamp = StampOf(file);
    h.loaded = true;
}

// Reads the hive again when its file changed since the last look.
Hive& Load(HKEY root) {
    const QString file = HiveFile(root);
    Hive& h = S().hives[file];
    // Taken before the file is read. If another program writes during the read, the stored stamp
    // no longer matches and the next call reads again.
    const Stamp now = StampOf(file);
    if (h.loaded && now == h.stamp) return h;
    auto tree = std::make_unique<RegKey>();
    h.writable = true;
    if (now.exists) {
        QFile f(file);
        // Stays false if the file exists but cannot be opened. The hive then reads as empty, and
        // Mutate refuses to write over contents nobody has seen.
        h.writable = false;
        if (f.open(QIODevice::ReadOnly)) {
            h.writable = true;
            const QByteArray bytes = f.readAll();
            std::vector<RegEntry> entries;
            QString error;
            bool ok = detail::ParseRegText(bytes, &entries, &error);
            // A hive may hold only keys and values of its own root. An entry for HKEY_USERS in the
            // file of HKEY_CURRENT_USER, or any delete statement, counts as damage just like a
            // syntax error.
            for (const RegEntry& e : entries)
                if (e.root != root || e.kind == RegEntry::DeleteKey || e.kind == RegEntry::DeleteValue) ok = false;
            if (!ok) {
                // Look again under the lock: another program may be mending it.
                if (LockHive(root, h)) {
                    // An unchanged stamp means nobody has replaced the file since the failed
                    // parse, so it can be put aside. Otherwise the new contents deserve a fresh
                    // look, and Load starts over once this lock is given back.
                    const bool same = StampOf(file) == now;
                    if (same) PutAside(root, h, file);
                    UnlockHive(h);
                    if (same) return h;
                    h.loaded = false;
                    return Load(root);
                }
                // Without the lock the file must not be moved. The hive reads as empty and refuses
                // writes, and the stored stamp keeps the same damaged file from being parsed on
                // every call.
                h.root = std::move(tree);
                h.stamp = now;
                h.loaded = true;
                h.writable = false;
                return h;
            }
            Apply(tree.get(), entries);
        }
    }
    h.root = std::move(tree);
    h.stamp = now;
    h.loaded = true;
    return h;
}

// Never creates a key. An empty path answers the root itself, and the first missing level answers
// null.
RegKey* Find(RegKey* root, const QStringList& path) {
    RegKey* k = root;
    for (const QString& part : path) {
        k = k->Child(part);
        if (!k) return nullptr;
    }
    return k;
}

// Applies a change under the hive's lock to the freshest copy and writes it
// back. `change` answers the status and whether it changed anything.
template <typename F>
LONG Mutate(HKEY root, F change) {
    const QString file = HiveFile(root);
    Hive& h0 = S().hives[file];
    // The lock comes before Load, so no other process using it can write between the read and the
    // write back, and its earlier changes are not lost. `h0` and `h` are the same map entry.
    if (!LockHive(root, h0)) return ERROR_CANTWRITE;
    Hive& h = Load(root);
    if (!h.writable) {
        UnlockHive(h);
        return ERROR_ACCESS_DENIED;
    }
    bool changed = false;
    LONG rc = change(*h.root, &changed);
    // A change that altered nothing costs no write, and its status is passed on as it is.
    if (changed) {
        if (!WriteFileAtomic(file, Serialise(root, *h.root))) {
            rc = ERROR_CANTWRITE;
            h.loaded = false; // forget the change that did not reach the disk
        } else {
            // Records the hive's own write, so the next Load does not take it for a foreign
            // change.
            h.stamp = StampOf(file);
        }
    }
    UnlockHive(h);
    return rc;
}

// Turns a root or an open handle plus a relative path into a root and a full path: a handle for
// A\B with subKey C gives A, B, C. It does not check that the key exists. The limits apply to the
// joined path, so a short subKey can still fail below a deep handle.
LONG Resolve(HKEY key, const QString& subKey, HKEY* root, QStringList* path) {
    if (IsRoot(key)) {
        *root = key;
        path->clear();
    } else {
        const auto it = S().handles.find(key);
        if (it == S().handles.end()) return ERROR_INVALID_HANDLE;
        *root = it->second.root;
        *path = it->second.path;
    }
    *path += detail::SplitPath(subKey);
    return detail::PathWithinLimits(*path) ? ERROR_SUCCESS : ERROR_BADKEY;
}

HKEY NewHandle(HKEY root, const QStringList& path) {
    State& st = S();
    while (st.handles.count(st.nextHandle) || st.nextHandle == 0) ++st.nextHandle;
    const HKEY h = st.nextHandle++;
    // The last number given out before the count restarts at 1 is 0x6FFFFFFF. After that the loop
    // above skips numbers still open, so a live handle is not reassigned.
    if (st.nextHandle >= 0x70000000u) st.nextHandle = 1;
    st.handles[h] = Handle{root, path};
    return h;
}

// The key an open handle stands for, or null (missing or deleted).
LONG KeyOf(HKEY key, RegKey** out) {
    HKEY root = 0;
    QStringList path;
    if (const LONG rc = Resolve(key, QString(), &root, &path); rc != ERROR_SUCCESS) return rc;
    *out = Find(Load(root).root.get(), path);
    // The handle itself is valid here, but its key has gone, perhaps deleted by another process.
    // The pointer is for use within the caller's Scope only.
    return *out ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

} // namespace

// KYKLO_REGISTRY_DIR wins and is used as it stands; otherwise kyklo/registry is placed below
// XDG_CONFIG_HOME or, when that is unset or empty, below .config in the home folder.
QString RegistryFolder() {
    const QString dir = QString::fromLocal8Bit(qgetenv("KYKLO_REGISTRY_DIR"));
    if (!dir.isEmpty()) return QDir::cleanPath(dir);
    QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/kyklo/registry"));
}

// These names serve as file names, lock names and section headers, so changing one would cut the
// program off from its existing hive. Anything but a root gives an empty string.
QString RootName(HKEY root) {
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    return QString();
}

// Accepts long and short root names in any case: " hkcu\Software\X " gives HKEY_CURRENT_USER and
// Software\X. A root alone gives an empty path. For an unknown root the outputs are left
// untouched.
bool SplitKeyPath(const QString& full, HKEY* root, QString* path) {
    const QString t = full.trimmed();
    const qsizetype slash = t.indexOf(u'\\');
    const QString head = (slash < 0 ? t : t.left(slash)).toUpper();
    static const std::pair<const char*, HKEY> names[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKCR", HKEY_CLASSES_ROOT},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKCU", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKLM", HKEY_LOCAL_MACHINE},
        {"HKEY_USERS", HKEY_USERS},
        {"HKU", HKEY_USERS},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {"HKCC", HKEY_CURRENT_CONFIG},
    };
    for (const auto& [name, value] : names) {
        if (head == QLatin1String(name)) {
            *root = value;
            *path = slash < 0 ? QString() : t.mid(slash + 1);
            return true;
        }
    }
    return false;
}

// Returns the former reporter so that a caller can put it back. An empty function selects
// DefaultReporter, a choice made in Scope's destructor.
CorruptHiveReporter SetCorruptHiveReporter(CorruptHiveReporter reporter) {
    Scope scope;
    CorruptHiveReporter old = std::move(S().reporter);
    S().reporter = std::move(reporter);
    return old;
}

LONG RegConnectRegistry(const QString& machine, HKEY root, HKEY* result) {
    if (!IsRoot(root) || !result) return ERROR_INVALID_HANDLE;
    // Only the local registry is served, so a machine name is refused. The result is the root
    // itself and takes no entry in the handle table.
    if (!machine.trimmed().isEmpty()) return ERROR_BAD_NETPATH;
    *result = root;
    return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD, DWORD, HKEY* result) {
    Scope scope;
    if (!result) return ERROR_INVALID_PARAMETER;
    HKEY root = 0;
    QStringList path;
    if (const LONG rc = Resolve(key, subKey, &root, &path); rc != ERROR_SUCCESS) return rc;
    if (!Find(Load(root).root.get(), path)) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(root, path);
    return ERROR_SUCCESS;
}

// Creates every missing level: with A present, A\B\C adds B and C and reports a new key. It goes
// through Mutate even if the key exists, so it needs the lock and a writable hive, but the file is
// rewritten only when a level was added.
LONG RegCreateKeyEx(HKEY key, const QString& subKey, DWORD, DWORD, HKEY* result, DWORD* disposition) {
    Scope scope;
    if (!result) return ERROR_INVALID_PARAMETER;
    HKEY root = 0;
    QStringList path;
    if (const LONG rc = Resolve(key, subKey, &root, &path); rc != ERROR_SUCCESS) return rc;
    bool createdAny = false;
    const LONG rc = Mutate(root, [&](RegKey& top, bool* changed) {
        RegKey* k = &top;
        for (const QString& part : path) {
            bool created = false;
            k = k->EnsureChild(part, &created);
            createdAny = createdAny || created;
        }
        *changed = createdAny;
        return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) return rc;
    if (disposition) *disposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(root, path);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    Scope scope;
    // Roots have no table entry, so closing one does nothing and may be repeated.
    if (IsRoot(key)) return ERROR_SUCCESS;
    return S().handles.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// With null `data` this only reports the size. If 6 bytes are stored and the buffer holds 4,
// *cbData becomes 6, the answer is ERROR_MORE_DATA and the buffer is untouched, though `type` is
// already set.
LONG RegQueryValueEx(HKEY key, const QString& name, DWORD* type, uint8_t* data, DWORD* cbData) {
    if (data && !cbData) return ERROR_INVALID_PARAMETER;
    QByteArray value;
    if (const LONG rc = RegQueryValueEx(key, name, type, &value); rc != ERROR_SUCCESS) return rc;
    const DWORD size = DWORD(value.size());
    if (!cbData) return ERROR_SUCCESS;
    if (data) {
        if (*cbData < size) {
            *cbData = size;
            return ERROR_MORE_DATA;
        }
        std::copy(value.begin(), value.end(), data);
    }
    *cbData = size;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const QString& name, DWORD* type, QByteArray* data) {
    Scope scope;
    RegKey* k = nullptr;
    if (const LONG rc = KeyOf(key, &k); rc != ERROR_SUCCESS) return rc;
    const RegValue* v = k->FindValue(name);
    if (!v) return ERROR_FILE_NOT_FOUND;
    if (type) *type = v->type;
    // Copied out while the Scope lives, because a later reload may destroy the value `v` points
    // to.
    if (data) *data = v->data;
    return ERROR_SUCCESS;
}

namespace {
// A change to one existing key (`subKey` below `key`) under the hive's lock;
// `missing` is the answer when that key is not there.
template <typename F>
LONG ChangeKey(HKEY key, const QString& subKey, LONG missing, F change) {
    Scope scope;
    HKEY root = 0;
    QStringList path;
    if (const LONG rc = Resolve(key, subKey, &root, &path); rc != ERROR_SUCCESS) return rc;
    return Mutate(root, [&](RegKey& top, bool* changed) -> LONG {
        // Looked up inside Mutate, after the lock and reload, so a key deleted meanwhile by
        // another process is noticed before the change.
        RegKey* k = Find(&top, path);
        if (!k) return missing;
        return change(top, *k, path, changed);
    });
}

LONG DeleteKeyImpl(HKEY key, const QString& subKey, bool tree) {
    return ChangeKey(key, subKey, ERROR_FILE_NOT_FOUND,
                     [&](RegKey& top, RegKey& k, const QStringList& path, bool* changed) -> LONG {
                         // A tree deletion with a blank subKey removes the contents but keeps the
                         // key, so the caller's handle stays usable. This is also how a root can
                         // be emptied.
                         if (tree && subKey.trimmed().isEmpty()) {
                             // Empty the key itself.
                             *changed = !k.values.empty() || !k.subkeys.empty();
                             k.ClearValues();
                             k.ClearChildren();
                             return ERROR_SUCCESS;
                         }
                         if (path.isEmpty()) return ERROR_ACCESS_DENIED; // a root is never deleted
                         if (!tree && !k.subkeys.empty()) return ERROR_ACCESS_DENIED;
                         // The parent must exist, since `k` was just found along the same path.
                         // For A\B\C the shortened path is A\B. `k` is destroyed here and must not
                         // be used afterwards.
                         Find(&top, path.mid(0, path.size() - 1))->RemoveChild(path.back());
                         *changed = true;
                         return ERROR_SUCCESS;
                     });
}
} // namespace

LONG RegSetValueEx(HKEY key, const QString& name, DWORD type, const QByteArray& data) {
    return ChangeKey(key, QString(), ERROR_KEY_DELETED, [&](RegKey&, RegKey& k, const QStringList&, bool* changed) {
        // Storing the same type and bytes again leaves `changed` false, so the hive file is not
        // rewritten.
        if (RegValue* v = k.FindValue(name)) {
            *changed = v->type != type || v->data != data;
            v->type = type;
            v->data = data;
        } else {
            k.AddValue(RegValue{name, type, data});
            *changed = true;
        }
        return ERROR_SUCCESS;
    });
}

LONG RegSetValueEx(HKEY key, const QString& name, DWORD type, const uint8_t* data, DWORD cbData) {
    // Null with a length of zero is allowed and stores an empty value.
    if (!data && cbData) return ERROR_INVALID_PARAMETER;
    return RegSetValueEx(key, name, type, QByteArray(reinterpret_cast<const char*>(data), qsizetype(cbData)));
}

LONG RegDeleteKey(HKEY key, const QString& subKey) { return DeleteKeyImpl(key, subKey, false); }
LONG RegDeleteTree(HKEY key, const QString& subKey) { return DeleteKeyImpl(key, subKey, true); }

LONG RegDeleteValue(HKEY key, const QString& name) {
    return ChangeKey(key, QString(), ERROR_KEY_DELETED,
                     [&](RegKey&, RegKey& k, const QStringList&, bool* changed) -> LONG {
                         if (!k.RemoveValue(name)) return ERROR_FILE_NOT_FOUND;
                         *changed = true;
                         return ERROR_SUCCESS;
                     });
}

LONG RegEnumKey(HKEY key, DWORD index, QString* name) {
    Scope scope;
    RegKey* k = nullptr;
    if (const LONG rc = KeyOf(key, &k); rc != ERROR_SUCCESS) return rc;
    // Positions follow the case-folded names and shift when a key is added or removed. To delete
    // while enumerating, go from the last index down or keep asking for index 0.
    const RegKey* child = k->ChildAt(index);
    if (!child) return ERROR_NO_MORE_ITEMS;
    if (name) *name = child->name;
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, QString* name, DWORD* type, QByteArray* data) {
    Scope scope;
    RegKey* k = nullptr;
    if (const LONG rc = KeyOf(key, &k); rc != ERROR_SUCCESS) return rc;
    if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
    const RegValue& v = k->values[index];
    if (name) *name = v.name;
    if (type) *type = v.type;
    if (data) *data = v.data;
    return ERROR_SUCCESS;
}

LONG RegQueryInfoKey(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* values, DWORD* maxValueNameLen,
                     DWORD* maxValueLen) {
    Scope scope;
    RegKey* k = nullptr;
    if (const LONG rc = KeyOf(key, &k); rc != ERROR_SUCCESS) return rc;
    // Name lengths count UTF-16 units and data lengths count bytes. No terminator is added to a
    // name, so a caller with a C buffer must allow for it.
    DWORD maxSub = 0, maxName = 0, maxData = 0;
    for (const auto& [folded, child] : k->subkeys) maxSub = std::max<DWORD>(maxSub, DWORD(child->name.size()));
    for (const RegValue& v : k->values) {
        maxName = std::max<DWORD>(maxName, DWORD(v.name.size()));
        maxData = std::max<DWORD>(maxData, DWORD(v.data.size()));
    }
    if (subKeys) *subKeys = DWORD(k->subkeys.size());
    if (maxSubKeyLen) *maxSubKeyLen = maxSub;
    if (values) *values = DWORD(k->values.size());
    if (maxValueNameLen) *maxValueNameLen = maxName;
    if (maxValueLen) *maxValueLen = maxData;
    return ERROR_SUCCESS;
}

bool ReadStringValue(HKEY root, const QString& key, const QString& name, QString* value) {
    HKEY h = 0;
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    QByteArray data;
    const LONG rc = RegQueryValueEx(h, name, &type, &data);
    // Closed before the status is examined, so a failed query does not leave an entry in the
    // handle table.
    RegCloseKey(h);
    if (rc != ERROR_SUCCESS) return false;
    if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
        // Removes the one terminator that WriteStringValue appends; zeros inside a REG_MULTI_SZ
        // remain in the string.
        if (data.endsWith('\0')) data.chop(1);
        if (value) *value = QString::fromUtf8(data);
        return true;
    }
    if (type == REG_DWORD && data.size() == 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
        // The bytes are little-endian and the number is signed: 2A 00 00 00 reads as "42", FF FF
        // FF FF as "-1".
        if (value) *value = QString::number(qint32(b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24)));
        return true;
    }
    return false;
}

// Creates the key if needed, then sets the value. These are two separate changes, each with its
// own lock and, where something changed, its own write.
bool WriteStringValue(HKEY root, const QString& key, const QString& name, const QString& value) {
    HKEY h = 0;
    if (RegCreateKeyEx(root, key, 0, KEY_WRITE, &h) != ERROR_SUCCESS) return false;
    QByteArray data = value.toUtf8();
    data.append('\0');
    const LONG rc = RegSetValueEx(h, name, REG_SZ, data);
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

bool KeyExists(HKEY root, const QString& key) {
    HKEY h = 0;
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

bool DeleteKeyTree(HKEY root, const QString& key) {
    // An empty path is refused because RegDeleteTree would take it as an order to empty the whole
    // root. A key that is already missing counts as success below.
    if (detail::SplitPath(key).isEmpty()) return false;
    const LONG rc = RegDeleteTree(root, key);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

bool ExportKey(const QString& file, const QString& fullKey, QString* error) {
    Scope scope;
    HKEY root = 0;
    QString path;
    if (!SplitKeyPath(fullKey, &root, &path)) {
        if (error) *error = QStringLiteral("Chiave non valida: %1").arg(fullKey);
        return false;
    }
    const QStringList parts = detail::SplitPath(path);
    RegKey* k = Find(Load(root).root.get(), parts);
    if (!k) {
        if (error) *error = QStringLiteral("Chiave non trovata: %1").arg(fullKey);
        return false;
    }
    // The header names every component as stored.
    QString header = RootName(root);
    RegKey* walk = Load(root).root.get();
    for (const QString& part : parts) {
        walk = walk->Child(part);
        header += u'\\' + walk->name;
    }
    QByteArray out = detail::FileHeader();
    detail::FormatKey(header, *k, &out);
    return WriteFileAtomic(file, out, error);
}

bool ImportRegFile(const QString& file, QString* error) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Impossibile leggere il file %1").arg(file);
        return false;
    }
    std::vector<RegEntry> entries;
    QString why;
    // The whole text is parsed before the registry is touched, so an unreadable line anywhere
    // means nothing is imported.
    if (!detail::ParseRegText(f.readAll(), &entries, &why)) {
        if (error) *error = QStringLiteral("%1: %2").arg(file, why);
        return false;
    }
    Scope scope;
    // Grouping by root lets each hive be locked and written once. The order within a root is kept,
    // as a delete followed by new values gives another result than the reverse.
    std::map<HKEY, std::vector<RegEntry>> byRoot;
    for (RegEntry& e : entries) byRoot[e.root].push_back(std::move(e));
    for (const auto& [root, list] : byRoot) {
        const LONG rc = Mutate(root, [&](RegKey& top, bool* changed) {
            Apply(&top, list);
            *changed = true;
            return ERROR_SUCCESS;
        });
        // Roots already handled stay imported when a later one fails; there is no rollback across
        // hives.
        if (rc != ERROR_SUCCESS) {
            if (error) *error = QStringLiteral("Impossibile scrivere il registro %1").arg(RootName(root));
            return false;
        }
    }
    return true;
}

} // namespace winreg
