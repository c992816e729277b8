/*
 * Turns a document path into a started program. The path gives a MIME type, the type and its
 * ancestors are looked up in the mimeapps lists and then in the installed programs' caches, and
 * the first desktop entry that can run supplies the command line. Nothing found is remembered:
 * each lookup reads the environment and the files again, so changes on disk count at once. The
 * only state kept between calls is the folder override and the launcher, both set from outside and
 * neither guarded by a lock.
 */
#include "platform/system/shell.h"

#include "common/paths.h"
#include "platform/system/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTextStream>

#include <map>
#include <optional>

namespace {

// Stands in for the system-wide folders only. The user's own folders, from XDG_CONFIG_HOME and
// XDG_DATA_HOME, are still searched, and searched first, while an override is set.
struct SystemFolders {
    QStringList configDirs;
    QStringList dataDirs;
};
// Empty means the environment decides. It is returned by reference because the set and reset
// functions at the end write through it.
std::optional<SystemFolders>& FoldersOverride() {
    static std::optional<SystemFolders> f;
    return f;
}

// A variable that is set but empty counts as unset and takes the fallback. Empty parts are
// skipped, so "/a::/b" gives "/a" and "/b".
QStringList EnvList(const char* name, const QString& fallback) {
    QString v = qEnvironmentVariable(name);
    if (v.isEmpty()) v = fallback;
    QStringList out;
    for (const QString& s : v.split(u':', Qt::SkipEmptyParts)) out << s;
    return out;
}

// `relative` must begin with a slash, since it is appended to the home folder as it stands.
QString HomeOr(const char* name, const QString& relative) {
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QDir::homePath() + relative : v;
}

// mimeapps.list files, most important first.
QStringList MimeAppsLists() {
    // Lower case because the names go into file names: "X:GNOME" looks for "x-mimeapps.list" and
    // then "gnome-mimeapps.list" in each folder.
    QStringList desktops;
    for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList configDirs{HomeOr("XDG_CONFIG_HOME", QStringLiteral("/.config"))};
    QStringList dataDirs{HomeOr("XDG_DATA_HOME", QStringLiteral("/.local/share"))};
    if (FoldersOverride()) {
        configDirs += FoldersOverride()->configDirs;
        dataDirs += FoldersOverride()->dataDirs;
    } else {
        configDirs += EnvList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
        dataDirs += EnvList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    }
    // The order here is the precedence DefaultForExactType relies on: every configuration folder
    // before any data folder, the user's folder before the system's, and within a folder the
    // desktop's own list before the plain one.
    QStringList out;
    for (const QString& c : configDirs) {
        for (const QString& d : desktops) out << c + u'/' + d + QStringLiteral("-mimeapps.list");
        out << c + QStringLiteral("/mimeapps.list");
    }
    for (const QString& dd : dataDirs) {
        for (const QString& d : desktops)
            out << dd + QStringLiteral("/applications/") + d + QStringLiteral("-mimeapps.list");
        out << dd + QStringLiteral("/applications/mimeapps.list");
    }
    return out;
}

// The user's folder comes first, so that LoadEntry meets a user's copy of an entry before the
// system's.
QStringList ApplicationFolders() {
    QStringList out{HomeOr("XDG_DATA_HOME", QStringLiteral("/.local/share")) + QStringLiteral("/applications")};
    const QStringList dataDirs = FoldersOverride()
                                     ? FoldersOverride()->dataDirs
                                     : EnvList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& d : dataDirs) out << d + QStringLiteral("/applications");
    return out;
}

// Groups of an ini-like file: group -> key -> value (first occurrence wins).
using IniGroups = std::map<QString, std::map<QString, QString>>;
// A file that cannot be opened gives an empty map, which the callers treat like a file without the
// group they want; most of the candidate lists usually don't exist.
IniGroups ReadIni(const QString& path) {
    IniGroups groups;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return groups;
    QTextStream in(&f);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without "=" and lines with nothing before it. Only the first "=" splits, so
        // "Exec=app --x=1" keeps "app --x=1" as its value. A translated key such as "Name[it]" is
        // a key of its own and never replaces "Name".
        if (eq <= 0) continue;
        auto& g = groups[group];
        const QString key = line.left(eq).trimmed();
        if (!g.count(key)) g[key] = line.mid(eq + 1).trimmed();
    }
    return groups;
}

// A desktop entry's string escapes: \s \n \t \r \\.
QString Unescape(const QString& v) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (v[i] != u'\\' || i + 1 >= v.size()) {
            out += v[i];
            continue;
        }
        const QChar c = v[++i];
        if (c == u's')
            out += u' ';
        else if (c == u'n')
            out += u'\n';
        else if (c == u't')
            out += u'\t';
        else if (c == u'r')
            out += u'\r';
        else if (c == u'\\')
            out += u'\\';
        else {
            // The backslash stays with its character so that SplitExec, which runs afterwards,
            // still sees it: \" must reach it whole to mean a quote inside a quoted word.
            out += u'\\';
            out += c;
        } // kept for the Exec quoting rules
    }
    return out;
}

// Exec's words: blanks separate, double quotes group, and inside quotes a
// backslash escapes " ` $ and \.
QStringList SplitExec(const QString& exec) {
    QStringList words;
    QString cur;
    // `any` records that the word had quotes, so "" yields an empty argument, where plain blanks
    // yield none.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size())
                cur += exec[++i];
            else if (c == u'"')
                quoted = false;
            else
                cur += c;
        } else if (c == u'"') {
            quoted = any = true;
        } else if (c == u' ' || c == u'\t') {
            if (any || !cur.isEmpty()) words << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    // The last word has no blank after it to end it. A quote left open also ends here, with
    // everything after it in one word.
    if (any || !cur.isEmpty()) words << cur;
    return words;
}

// A name with a slash is checked as a path, a bare one is searched on PATH.
bool ProgramAvailable(const QString& program) {
    if (program.isEmpty()) return false;
    if (program.contains(u'/')) return QFileInfo(program).isExecutable();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The entry for a desktop id, installed and runnable.
bool LoadEntry(const QString& id, DesktopApplication* app) {
    if (!id.endsWith(QLatin1String(".desktop"))) return false;
    QStringList candidates{id};
    // "vendor-app.desktop" may live as vendor/app.desktop.
    if (id.contains(u'-')) {
        // Only the first hyphen becomes a folder: "kde-foo-bar.desktop" is also tried as
        // "kde/foo-bar.desktop".
        QString sub = id;
        sub.replace(sub.indexOf(u'-'), 1, u'/');
        candidates << sub;
    }
    // Folders are the outer loop, so both spellings in the user's folder win over either in a
    // system folder. Once a file is found, every failed check returns false instead of going on;
    // that is how a user's copy with Hidden=true switches off the system's entry.
    for (const QString& folder : ApplicationFolders()) {
        for (const QString& rel : candidates) {
            const QString path = folder + u'/' + rel;
            if (!QFileInfo(path).isFile()) continue;
            const IniGroups ini = ReadIni(path);
            auto g = ini.find(QStringLiteral("Desktop Entry"));
            if (g == ini.end()) return false; // the first one found shadows the others
            const auto& e = g->second;
            // A missing key reads as an empty string, so the checks below need no separate test
            // for absence.
            auto value = [&](const char* k) {
                auto it = e.find(QString::fromLatin1(k));
                return it == e.end() ? QString() : Unescape(it->second);
            };
            if (value("Type") != u"Application" || value("Hidden") == u"true") return false;
            const QString tryExec = value("TryExec");
            if (!tryExec.isEmpty() && !ProgramAvailable(tryExec)) return false;
            // Unescaping comes before splitting: \\$ inside quotes in the file becomes \$ in
            // `value`, and $ in SplitExec.
            QStringList exec = SplitExec(value("Exec"));
            if (exec.isEmpty() || !ProgramAvailable(exec.first())) return false;
            // A program that needs a terminal gets the desktop's, or cannot run.
            if (value("Terminal") == u"true") {
                const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
                if (terminal.isEmpty()) return false;
                // Done after the program itself was checked, because from here on the first word
                // is the terminal.
                exec = QStringList{terminal, QStringLiteral("-e")} + exec;
            }
            // `app` is written only once every check has passed, so a failed attempt leaves
            // nothing of itself behind.
            app->id = id;
            app->entryPath = path;
            app->name = value("Name");
            app->exec = exec;
            return true;
        }
    }
    return false;
}

QStringList Ids(const QString& value) {
    QStringList out;
    for (const QString& s : value.split(u';', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) out << s.trimmed();
    return out;
}

// Looks up one type name with no regard to its parents; DefaultApplicationForType walks those. An
// id whose entry cannot be loaded is passed over and the next one tried.
bool DefaultForExactType(const QString& type, DesktopApplication* app) {
    const QStringList lists = MimeAppsLists();
    QStringList removed;
    for (const QString& list : lists) {
        const IniGroups ini = ReadIni(list);
        auto find = [&](const char* group) -> QStringList {
            auto g = ini.find(QString::fromLatin1(group));
            if (g == ini.end()) return {};
            auto it = g->second.find(type);
            return it == g->second.end() ? QStringList() : Ids(it->second);
        };
        // Removals add up from the most important list down and are read before this list's
        // additions. They therefore hold for this list, the later ones and the caches, but not for
        // an addition in an earlier list. "Default Applications" is not filtered by them.
        removed += find("Removed Associations");
        for (const QString& id : find("Default Applications"))
            if (LoadEntry(id, app)) return true;
        for (const QString& id : find("Added Associations"))
            if (!removed.contains(id) && LoadEntry(id, app)) return true;
    }
    // What installed programs say they open.
    for (const QString& folder : ApplicationFolders()) {
        const IniGroups cache = ReadIni(folder + QStringLiteral("/mimeinfo.cache"));
        auto g = cache.find(QStringLiteral("MIME Cache"));
        if (g == cache.end()) continue;
        auto it = g->second.find(type);
        if (it == g->second.end()) continue;
        for (const QString& id : Ids(it->second))
            if (!removed.contains(id) && LoadEntry(id, app)) return true;
    }
    return false;
}

// An empty function means the normal start through LaunchEntry.
DocumentLauncher& Launcher() {
    static DocumentLauncher l;
    return l;
}

bool LaunchEntry(const DesktopApplication& app, const QString& path) {
    const QStringList args = ExpandExec(app, path);
    if (args.isEmpty()) return false;
    return StartProgram(args.first(), args.mid(1)).started;
}

int Open(const QString& path, bool text) {
    const QString file = path.trimmed();
    if (file.isEmpty() || !QFileInfo::exists(file)) return SE_ERR_FNF;
    // The program gets a path that does not depend on the current folder.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    DesktopApplication app;
    // The plain text fallback is tried only for ShellOpenTextFile, and only after the file's own
    // type and its parents gave nothing.
    if (!AssociatedApplication(absolute, &app) &&
        !(text && DefaultApplicationForType(QStringLiteral("text/plain"), &app)))
        return SE_ERR_NOASSOC;
    // Success means that the program was started, not that it could show the document. Every
    // failed start gives the same code, whatever its cause.
    const bool started = Launcher() ? Launcher()(app, absolute) : LaunchEntry(app, absolute);
    return started ? kShellOk : SE_ERR_ACCESSDENIED;
}

} // namespace

QString MimeTypeOfFile(const QString& path) { return QMimeDatabase().mimeTypeForFile(path).name(); }

// `app` may be null when only the answer matters; it is left untouched when the result is false.
bool DefaultApplicationForType(const QString& mimeType, DesktopApplication* app) {
    DesktopApplication found;
    QMimeDatabase db;
    const QMimeType type = db.mimeTypeForName(mimeType);
    // From the most specific to the most general: the name as asked, its canonical name if that
    // was an alias, then the ancestors. A name the database does not know is still looked up, but
    // alone.
    QStringList types{mimeType};
    if (type.isValid()) {
        if (type.name() != mimeType) types << type.name(); // an alias
        types += type.allAncestors();
    }
    for (const QString& t : types) {
        // Every file is an octet stream: that is no association.
        if (t == u"application/octet-stream") continue;
        if (DefaultForExactType(t, &found)) {
            if (app) *app = found;
            return true;
        }
    }
    return false;
}

bool AssociatedApplication(const QString& path, DesktopApplication* app) {
    return DefaultApplicationForType(MimeTypeOfFile(path), app);
}

// Works on words already split, so a path with blanks stays one argument: {"view", "%f"} with "/a
// b.txt" gives {"view", "/a b.txt"}.
QStringList ExpandExec(const DesktopApplication& app, const QString& path, const QString& icon) {
    QStringList out;
    for (const QString& word : app.exec) {
        if (word == u"%f" || word == u"%F" || word == u"%u" || word == u"%U") {
            out << path;
            continue;
        }
        // Alone in a word, this code becomes two arguments, or none without an icon, which is why
        // it is handled before the character loop.
        if (word == u"%i") {
            if (!icon.isEmpty()) out << QStringLiteral("--icon") << icon;
            continue;
        }
        QString w;
        bool dropped = false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] != u'%' || i + 1 >= word.size()) {
                w += word[i];
                continue;
            }
            const QChar code = word[++i];
            if (code == u'%')
                w += u'%';
            else if (code == u'f' || code == u'F' || code == u'u' || code == u'U')
                w += path;
            else if (code == u'c')
                w += app.name;
            else if (code == u'k')
                w += app.entryPath;
            else
                dropped = true; // %d %D %n %N %v %m and unknown codes
        }
        // A word that was nothing but dropped codes disappears, while "--x=%d" stays as "--x=". A
        // word empty from the start, written as "" in the entry, is kept.
        if (!w.isEmpty() || !dropped) out << w;
    }
    return out;
}

int ShellOpenDocument(const QString& path) { return Open(path, false); }

int ShellOpenTextFile(const QString& path) { return Open(path, true); }

// Returns the previous launcher so that the caller can put it back; passing an empty one restores
// the normal start.
DocumentLauncher SetDocumentLauncher(DocumentLauncher launcher) {
    DocumentLauncher old = std::move(Launcher());
    Launcher() = std::move(launcher);
    return old;
}

// Replaces both lists together, so an empty list means no system folders of that kind, not the
// defaults. The MIME database finds a file's type on its own and does not follow this.
void SetSystemAssociationFoldersForTests(const QStringList& configDirs, const QStringList& dataDirs) {
    FoldersOverride() = SystemFolders{configDirs, dataDirs};
}

// The next lookup reads the XDG variables again.
void ResetSystemAssociationFolders() { FoldersOverride().reset(); }
