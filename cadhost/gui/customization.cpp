/*
 * Reads command definitions from text and merges those of several folders into one list.
 * ParseCustomization handles one file's text and keeps repeated names. LoadCustomization finds the
 * files, parses each and lets later definitions replace earlier ones, so names are unique only in
 * its result.
 */
#include "cadhost/gui/customization.h"

#include "common/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kyklodraw {

CommandDefinitions ParseCustomization(const QString& text, QStringList* errors) {
    CommandDefinitions out;
    const QStringList lines = QString(text).remove(u'\r').split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        // Only the first "=" divides the line, so a macro may contain more of them. A line with
        // "=" in front has no name and is reported.
        const int eq = line.indexOf(u'=');
        const QString name = eq > 0 ? line.left(eq).trimmed() : QString();
        bool ok = !name.isEmpty();
        for (QChar c : name)
            if (!(c.isLetterOrNumber() || c == u'_' || c == u'-')) ok = false;
        QString macro = eq > 0 ? line.mid(eq + 1).trimmed() : QString();
        if (!ok || macro.isEmpty()) {
            if (errors) *errors << QStringLiteral("riga %1: \"%2\"").arg(i + 1).arg(lines[i]);
            continue;
        }
        // Trimming took any blanks at the end, so exactly one is put back: "USERI1 4" becomes
        // "USERI1 4 ".
        macro += u' ';
        out.emplace_back(name, macro);
    }
    return out;
}

CommandDefinitions LoadCustomization(const QStringList& folders, QStringList* read, QStringList* errors) {
    CommandDefinitions out;
    QStringList seen;
    for (const QString& folder : folders) {
        const QString path = JoinProgramPath(folder, kCustomizationFile);
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // The canonical path is empty when the file does not exist. It also shows when two folder
        // entries lead to the same file, which is then read once, at its first place in the order.
        if (canonical.isEmpty() || seen.contains(canonical)) continue;
        seen << canonical;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        if (read) *read << path;
        QStringList errs;
        for (auto& d : ParseCustomization(QString::fromUtf8(f.readAll()), &errs)) {
            // A later definition of the same name replaces the earlier one.
            for (auto it = out.begin(); it != out.end(); ++it)
                if (it->first.compare(d.first, Qt::CaseInsensitive) == 0) {
                    // Names in the list differ even without regard to case, so at most one entry
                    // matches. The replacement goes to the end of the list, not to the old place.
                    out.erase(it);
                    break;
                }
            out.push_back(std::move(d));
        }
        // The file's path goes in front, since the line numbers alone would not tell which file is
        // meant.
        if (errors)
            for (const QString& e : errs) *errors << path + QStringLiteral(", ") + e;
    }
    return out;
}

} // namespace kyklodraw
