/*
 * Turns the check-up's message trees into report text and stores it. Both text builders write the
 * tree's first node as the heading, then a marked line for each later node, then the closing block
 * from Chiusura. They return text and touch no file; ScriviReport saves it under one fixed name,
 * so a new report replaces the previous one in the same folder.
 */
#include "traffic/analysis/ReportAnalisi.h"

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "common/version.h"

namespace checkup {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The date comes from the caller and not from the clock, so the same messages and date give the
// same text.
QString Chiusura(const QString& nomeProgetto, const QDate& oggi) {
    const QString riga(48, QLatin1Char('_'));
    QString s;
    s += kCrLf;
    s += riga + kCrLf;
    s += QStringLiteral("Legenda valori priorità messaggi") + kCrLf;
    s += QStringLiteral("1 = Messaggio di Errore") + kCrLf;
    s += QStringLiteral("2 = Messaggio di Verifica") + kCrLf;
    s += QStringLiteral("3 = Messaggio di Informazione") + kCrLf;
    s += riga + kCrLf;
    s += kCrLf;
    s += QStringLiteral("Output creato con Kyklo V%1.%2.%3 il ")
             .arg(KYKLO_VERSION_MAJOR)
             .arg(KYKLO_VERSION_MINOR)
             .arg(KYKLO_VERSION_REVISION) +
         vb::FormatDate(oggi) + kCrLf;
    // The name is joined with + and not through arg, so a project name containing "%1" is written
    // as it stands.
    s += QStringLiteral("Nome Progetto: ") + nomeProgetto + kCrLf;
    return s;
}

} // namespace

QString NomeFileReport() { return QStringLiteral("Report.txt"); }

QString TestoReportAnalisi(const AlberoMessaggi& principale, const QString& nomeProgetto, const QDate& oggi) {
    QString s = QStringLiteral("REPORT ANALISI ROTATORIA") + kCrLf;
    s += QStringLiteral("[+]  - ") + principale.Nodo(1).testo + kCrLf;
    s += kCrLf;
    // Nodes count from 1 and the root is already written, so messages start at 2. A tree with a
    // root alone gives a report without message lines.
    for (int i = 2; i <= principale.Count(); ++i) {
        const NodoMessaggio& n = principale.Nodo(i);
        s += QStringLiteral("[%1]  - ").arg(PrioritaChiave(n.chiave)) + n.testo + kCrLf;
    }
    return s + Chiusura(nomeProgetto, oggi);
}

QString TestoReportMessaggi(const ArchivioMessaggi& archivio, int scheda, const QString& nomeProgetto,
                            const QDate& oggi) {
    const AlberoMessaggi* albero = nullptr;
    QString segno;
    // The mark runs opposite to the tab number: it is 5 less scheda, so tab 2 gives [3] and tab 4
    // gives [1].
    switch (scheda) {
    case 2:
        albero = &archivio.verde;
        segno = QStringLiteral("[3]  - ");
        break;
    case 3:
        albero = &archivio.giallo;
        segno = QStringLiteral("[2]  - ");
        break;
    case 4:
        albero = &archivio.rosso;
        segno = QStringLiteral("[1]  - ");
        break;
    // Every other number, 1 included, raises here, so albero is not null below.
    default: throw vb::Error(35600, QStringLiteral("Indice non compreso nei limiti"));
    }
    QString s = QStringLiteral("REPORT ANALISI ROTATORIA") + kCrLf;
    s += kCrLf;
    s += QStringLiteral("[+]  - ") + albero->Nodo(1).testo + kCrLf;
    s += kCrLf;
    for (int i = 2; i <= albero->Count(); ++i) s += segno + albero->Nodo(i).testo + kCrLf;
    return s + Chiusura(nomeProgetto, oggi);
}

QString ScriviReport(const QString& cartella, const QString& testo, QString* errore) {
    const QString percorso = JoinProgramPath(cartella, NomeFileReport());
    if (!WriteTextFileAtomic(percorso, testo, errore)) return QString();
    return percorso;
}

} // namespace checkup
