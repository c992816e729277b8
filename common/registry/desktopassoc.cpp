/*
 * Registers a file type with the desktop by writing a MIME package, a .desktop entry and a default
 * in mimeapps.list under the user's data folder. RegisterDesktopAssociation runs the steps. One
 * cleaned-up form of the class name ties the three files together, since it gives the MIME type
 * and the names of the package and the entry. The desktop's database tools run last, because they
 * read what the earlier steps wrote. The returned result covers the file writes alone.
 */
#include "common/registry/desktopassoc.h"

#include "common/atomicfile.h"
#include "common/registry/cRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Keeps a-z, digits, dot, plus and dash and turns the rest into dashes, so "Kyklo Progetto" gives
// "kyklo-progetto" and no slash reaches a file name.
QString Sanitised(const QString& className) {
    QString out;
    for (const QChar c : className.toLower()) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-';
        out += ok ? c : u'-';
    }
    return out.isEmpty() ? QStringLiteral("file") : out;
}

QString XmlEscaped(const QString& s) { return s.toHtmlEscaped(); }

// One argument of an Exec line, quoted as the desktop entry rules ask; the
// backslashes are doubled again because the file's string values escape them.
QString ExecArgument(const QString& arg) {
    QString q;
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') q += u'\\';
        q += c;
    }
    q.replace(u'%', QStringLiteral("%%"));
    // Has to follow the quoting loop, so that the backslashes added there are doubled too: a $ in
    // the path becomes \$ in the loop and \\$ here.
    q.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + q + u'"';
}

// A line of the entry holds no line break.
QString OneLine(const QString& s) {
    QString t = s;
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    return t;
}

// Sets "mime=entry" in the [Default Applications] group, keeping the rest.
bool SetDefaultApplication(const QString& listFile, const QString& mime, const QString& entry) {
    QStringList lines;
    QFile f(listFile);
    if (f.open(QIODevice::ReadOnly)) lines = QString::fromUtf8(f.readAll()).split(u'\n');
    f.close();
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    qsizetype group = -1;
    // The search does not stop at the first match, so with two such headers the last group is the
    // one edited.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == u"[Default Applications]") group = i;
    const QString line = mime + u'=' + entry + u';';
    if (group < 0) {
        if (!lines.isEmpty()) lines << QString();
        lines << QStringLiteral("[Default Applications]") << line;
    } else {
        qsizetype i = group + 1;
        bool replaced = false;
        // Ends at the next group's header, so a line for the same type in another group stays as
        // it is.
        for (; i < lines.size() && !lines[i].trimmed().startsWith(u'['); ++i)
            if (lines[i].section(u'=', 0, 0).trimmed() == mime) {
                lines[i] = line;
                replaced = true;
            }
        // Right below the header the new line is inside the group, whatever follows it.
        if (!replaced) lines.insert(group + 1, line);
    }
    return WriteFileAtomic(listFile, (lines.join(u'\n') + u'\n').toUtf8());
}

// A program that is not installed is skipped, and neither a failure nor a timeout is reported to
// the caller.
void RunIfPresent(const QString& program, const QStringList& args) {
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) return;
    QProcess p;
    p.start(exe, args);
    p.waitForFinished(15000);
}

} // namespace

QString DesktopDataFolder() {
    // An unset and an empty variable both read as empty here, and both lead to the folder under
    // the home directory.
    const QString xdg = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    return QDir::cleanPath(xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : xdg);
}

QString MimeTypeForClass(const QString& className) { return QStringLiteral("application/x-") + Sanitised(className); }

QString DesktopFileNameForClass(const QString& className) { return Sanitised(className) + QStringLiteral(".desktop"); }

bool RegisterDesktopAssociation(const QString& programPath, const QString& className, const QString& description,
                                const QString& fileExtension) {
    const QString data = DesktopDataFolder();
    const QString mime = MimeTypeForClass(className);
    // The glob below supplies the dot itself, so ".kyk" and "kyk" both end up as "*.kyk".
    const QString ext = fileExtension.startsWith(u'.') ? fileExtension.mid(1) : fileExtension;
    const QString xml = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                            "  <mime-type type=\"%1\">\n"
                            "    <comment>%2</comment>\n"
                            "    <glob pattern=\"*.%3\" case-sensitive=\"false\"/>\n"
                            "  </mime-type>\n"
                            "</mime-info>\n")
                            .arg(mime, XmlEscaped(description), XmlEscaped(ext));
    const QString mimeDir = data + QStringLiteral("/mime");
    bool ok = WriteFileAtomic(mimeDir + QStringLiteral("/packages/") + Sanitised(className) + QStringLiteral(".xml"),
                              xml.toUtf8());

    const QString appsDir = data + QStringLiteral("/applications");
    const QString entryName = DesktopFileNameForClass(className);
    // One arg call fills all the places at once, so a "%1" inside a path or description is not
    // replaced in turn.
    const QString entry =
        QStringLiteral(
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=%1\n"
            "Comment=%2\n"
            "Exec=%3 %f\n"
            "MimeType=%4;\n"
            "NoDisplay=true\n"
            "Terminal=false\n")
            .arg(OneLine(QFileInfo(programPath).fileName()), OneLine(description), ExecArgument(programPath), mime);
    // The write stands before "&& ok" so that it is still tried when an earlier one failed.
    ok = WriteFileAtomic(appsDir + u'/' + entryName, entry.toUtf8()) && ok;
    ok = SetDefaultApplication(data + QStringLiteral("/applications/mimeapps.list"), mime, entryName) && ok;

    RunIfPresent(QStringLiteral("update-mime-database"), {mimeDir});
    RunIfPresent(QStringLiteral("update-desktop-database"), {appsDir});
    return ok;
}
