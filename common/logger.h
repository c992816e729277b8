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
void ScriviLogErrore(const QString& number, const QString& text, const QString& description, bool show = true);
void ScriviLogErrore(int number, const QString& text, const QString& description, bool show = true);

// Appends "[dd/mm/yyyy hh:nn:ss] - message" when tracing is on; a missing log
// file is reported once through ScriviLogErrore, which creates it.
void traceLog(const QString& message);

// Where the log went after a fallback (for messages and tests).
QString EffectiveLogFile();
