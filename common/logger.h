#pragma once
// The one error and trace logger of the programs. It never throws: when the
// log file cannot be written it still shows the message and writes to a log
// of the same name in the XDG state folder instead.

#include <QString>

struct LoggerConfig {
    QString logFile; // full path; empty: the state folder's "kyklo.log"
    bool traceEnabled = false;
    QString titlePrefix = QStringLiteral("KYKLO 2014");
};

void SetLoggerConfig(const LoggerConfig& cfg);
const LoggerConfig& GetLoggerConfig();

// Shows (when `show`) a critical box titled prefix + text, then appends the
// six lines of an error record to the log file.
// The record's module is the part of the text before its colon
// ("frmTreeView:LoadTreeView"); a text without one names it by itself
// ("modStampaGrafico", "InitGraphics()" gives "InitGraphics").
void ScriviLogErrore(const QString& number, const QString& text, const QString& description, bool show = true);
void ScriviLogErrore(int number, const QString& text, const QString& description, bool show = true);
// The same with the module given apart, for a text that names only the
// procedure ("Calcola_Tempo_Flusso" of "modCalcolo"); title and method stay the text.
void ScriviLogErroreModulo(const QString& module, int number, const QString& text, const QString& description,
                           bool show = true);

// Appends "[dd/mm/yyyy hh:nn:ss] - message" when tracing is on; a missing log
// file is reported once through ScriviLogErrore, which creates it.
void traceLog(const QString& message);

// Where the log went after a fallback (for messages and tests).
QString EffectiveLogFile();
