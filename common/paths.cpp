/*
 * Turns paths written with backslashes and free letter case into the spelling found on disk, and
 * works out the folders the program uses. JoinProgramPath and ResolvePath both hand over to
 * Resolve, which walks the path component by component and asks MatchEntry for the name of each
 * one. The name helpers below them work on the text alone, while EsisteFile resolves first and
 * then asks the disk. The override string is the one piece of shared state:
 * SetProgramFolderForTests fills it and ProgramFolder looks at it first.
 */
#include "common/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& ProgramFolderOverride() {
    static QString s;
    return s;
}

// The entry of `dir` that matches `name` ignoring case; exact spelling wins.
QString MatchEntry(const QString& dir, const QString& name) {
    if (name == QLatin1String(".") || name == QLatin1String("..")) return name;
    QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
    // The exact test comes first, so the folder is listed only when it fails, and "a.kyk" and
    // "A.KYK" side by side each stay reachable.
    if (QFileInfo::exists(d.filePath(name))) return name;
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return name;
}

// With "support" on disk under "/p", base "/p" and "Support\new.kyk" give "/p/support/new.kyk". A
// leading slash in `relative` makes `base` drop out, and ".." passes through the loop to be folded
// by cleanPath.
QString Resolve(QString base, const QString& relative) {
    QString rel = relative;
    rel.replace('\\', '/');
    bool absolute = rel.startsWith('/');
    QString cur = absolute ? QStringLiteral("/") : base;
    const QStringList parts = rel.split('/', Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        if (p == QLatin1String(".")) continue;
        const QString e = MatchEntry(cur, p);
        // An empty `cur` means the current folder; a slash put in front here would make the path
        // absolute.
        if (cur.isEmpty())
            cur = e;
        else if (cur.endsWith('/'))
            cur += e;
        else
            cur += '/' + e;
    }
    if (cur.isEmpty()) return base;
    return QDir::cleanPath(cur);
}
} // namespace

QString JoinProgramPath(const QString& base, const QString& relative) {
    QString b = base;
    b.replace('\\', '/');
    return Resolve(b.isEmpty() ? QString() : ResolvePath(b), relative);
}

QString ResolvePath(const QString& path) {
    QString p = path;
    p.replace('\\', '/');
    if (p.startsWith('/')) return Resolve(QString(), p);
    return Resolve(QString(), p);
}

QString ProgramFolder() {
    if (!ProgramFolderOverride().isEmpty()) return ProgramFolderOverride();
    const QByteArray env = qgetenv("KYKLO_PROGRAM_FOLDER");
    if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
    // applicationDirPath needs an application object; without one the current folder serves.
    if (QCoreApplication::instance()) return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

void SetProgramFolderForTests(const QString& folder) { ProgramFolderOverride() = QDir::cleanPath(folder); }

QString ParentFolder(const QString& path) {
    QString p = path;
    p.replace('\\', '/');
    while (p.size() > 1 && p.endsWith('/')) p.chop(1);
    const int i = p.lastIndexOf('/');
    if (i < 0) return QString();
    if (i == 0) return QStringLiteral("/");
    return p.left(i);
}

QString FileNameOf(const QString& path) {
    QString p = path;
    p.replace('\\', '/');
    return p.mid(p.lastIndexOf('/') + 1);
}

QString WithoutExtension(const QString& name) {
    const QString n = FileNameOf(name);
    const int dot = n.lastIndexOf('.');
    // The dot must not be the first character: ".kyk" stays whole, while "a.b.kyk" gives "a.b".
    return dot > 0 ? n.left(dot) : n;
}

QString SafeFileName(const QString& name) {
    QString s = name;
    for (QChar& c : s)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    return s;
}

bool SameImageName(const QString& a, const QString& b) {
    auto strip = [](const QString& s) {
        QString n = FileNameOf(s);
        if (n.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) n.chop(4);
        return n;
    };
    return strip(a).compare(strip(b), Qt::CaseInsensitive) == 0;
}

QString WritableFolder(const QString& preferred, const QString& fallbackName) {
    if (!preferred.isEmpty()) {
        QDir d;
        // mkpath also succeeds for a folder that already stands, so its result says nothing of
        // write access; the test below does.
        if (d.mkpath(preferred)) {
            QFileInfo fi(preferred);
            if (fi.isDir() && fi.isWritable()) return QDir::cleanPath(preferred);
        }
    }
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    const QString folder = base + QStringLiteral("/kyklo/") + fallbackName;
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

QString XdgStateFolder() {
    const QByteArray env = qgetenv("XDG_STATE_HOME");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QDir::homePath() + QStringLiteral("/.local/state");
}

bool EsisteFile(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(ResolvePath(path));
    return fi.exists() && fi.isFile() && fi.isReadable();
}
