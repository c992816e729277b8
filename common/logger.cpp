/*
 * Formats error records and trace lines and appends them to one log file. The public error
 * functions settle the module name and pass through one writer, which shows the box first and then
 * builds the record. Records and trace lines share the append step, which turns to the state
 * folder when the configured path cannot be written. The configuration and the path last written
 * are state of the whole process.
 */
#include "common/logger.h"

#include "common/atomicfile.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// Built at first use, so logging already works while other globals are being constructed.
LoggerConfig& Cfg() {
    static LoggerConfig c;
    return c;
}
// Empty until a write succeeds, then the path that took the latest text.
QString& Effective() {
    static QString s;
    return s;
}

QString Two(int v) { return QString::number(v).rightJustified(2, '0'); }

QString StateFolder() { return XdgStateFolder() + QStringLiteral("/kyklo"); }

QString LogPath() {
    if (!Cfg().logFile.isEmpty()) return Cfg().logFile;
    return StateFolder() + QStringLiteral("/kyklo.log");
}

// Appends to the configured log, falling back to the state folder.
void Append(const QString& text) {
    const QByteArray data = text.toUtf8();
    const QString path = LogPath();
    if (AppendToFile(path, data)) {
        Effective() = path;
        return;
    }
    // When the log already is the state folder's file, the two paths are equal and the failed
    // write is not tried again. If both writes fail, the text is dropped and the effective path
    // stays as it was.
    const QString fallback = StateFolder() + '/' + QFileInfo(path).fileName();
    if (fallback != path && AppendToFile(fallback, data)) Effective() = fallback;
}

// The module part of "modulo:metodo" texts; a text without one gives its
// leading name.
QString ModuleOf(const QString& text) {
    const int colon = text.indexOf(':');
    // A colon in first place names no module: ":x" goes on to the pattern, fails to match and
    // comes back whole.
    if (colon > 0) return text.left(colon).trimmed();
    static const QRegularExpression nome(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)"));
    const QRegularExpressionMatch m = nome.match(text);
    return m.hasMatch() ? m.captured(1) : text.trimmed();
}

void Scrivi(const QString& number, const QString& module, const QString& text, const QString& description, bool show) {
    // Callers are often handling an error already, so nothing thrown by the box or the formatting
    // may leave here.
    try {
        if (show) MsgBox(description, vbCritical | vbOKOnly, Cfg().titlePrefix + text);
        // Taken after the box returns, so the record bears the time at which the box was answered.
        const QDateTime now = vb::Now();
        const QDate d = now.date();
        const QTime t = now.time();
        const QString head = QStringLiteral("SCRITTURA FILELOGERROR.TXT: ") + vb::FormatDate(d) + ' ' + Two(t.hour()) +
                             '.' + Two(t.minute()) + '.' + Two(t.second());
        const QString line4 = QStringLiteral("Errore nel modulo: ") + module + QStringLiteral(" - Metodo: ") + text +
                              QStringLiteral(" - Descrizione: ") + description;
        const QString crlf = QStringLiteral("\r\n");
        // Six lines: the head, a blank, the number, the details and two blanks.
        Append(head + crlf + crlf + number + crlf + line4 + crlf + crlf + crlf);
    } catch (...) {
    }
}
} // namespace

void SetLoggerConfig(const LoggerConfig& cfg) {
    Cfg() = cfg;
    // The old path belongs to the old configuration; until the next write the new one answers.
    Effective().clear();
}
const LoggerConfig& GetLoggerConfig() { return Cfg(); }
QString EffectiveLogFile() { return Effective().isEmpty() ? LogPath() : Effective(); }

void ScriviLogErrore(const QString& number, const QString& text, const QString& description, bool show) {
    Scrivi(number, ModuleOf(text), text, description, show);
}

void ScriviLogErrore(int number, const QString& text, const QString& description, bool show) {
    ScriviLogErrore(QString::number(number), text, description, show);
}

void ScriviLogErroreModulo(const QString& module, int number, const QString& text, const QString& description,
                           bool show) {
    Scrivi(QString::number(number), module.isEmpty() ? ModuleOf(text) : module, text, description, show);
}

void traceLog(const QString& message) {
    try {
        if (!Cfg().traceEnabled) return;
        const QDateTime now = vb::Now();
        const QString line = '[' + vb::FormatDate(now.date()) + ' ' + vb::FormatTime(now.time()) +
                             QStringLiteral("] - ") + message + QStringLiteral("\r\n");
        // The test is on the configured path, not on the fallback. The error record written here
        // can create the file, but this call's message is not logged.
        if (!QFileInfo(LogPath()).isFile()) {
            ScriviLogErrore(QStringLiteral("53"), QStringLiteral("modCommonModule:traceLog()"),
                            QStringLiteral("3 : File not found"), true);
            return;
        }
        Append(line);
    } catch (...) {
    }
}
