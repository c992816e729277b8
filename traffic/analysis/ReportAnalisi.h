#pragma once
// The check-up's text report "Report.txt": the whole report tree with each
// message's priority, or one priority tree. Lines end with CR LF.

#include "traffic/analysis/modERRORI.h"

#include <QDate>
#include <QString>

namespace checkup {

QString NomeFileReport(); // "Report.txt"

// The whole report from the report tree (root first); raises 35600 when the
// tree has no root (no run yet).
QString TestoReportAnalisi(const AlberoMessaggi& principale, const QString& nomeProgetto, const QDate& oggi);
// One priority: `scheda` 2 information (marked 3), 3 verification (2),
// 4 errors (1), from that priority's tree.
QString TestoReportMessaggi(const ArchivioMessaggi& archivio, int scheda, const QString& nomeProgetto,
                            const QDate& oggi);

// Writes the report into `cartella` through a temporary file; the path
// written, or "" with the reason in `errore` (the old file stays).
QString ScriviReport(const QString& cartella, const QString& testo, QString* errore);

} // namespace checkup
