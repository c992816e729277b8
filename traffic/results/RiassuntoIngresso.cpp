/*
 * Builds the summary grid of one leg, lays it out as tabbed text and writes that text to a file.
 * The headings must be set first, because RiempiGrigliaRiassunto writes only the value cells. The
 * text is assembled from the grid's strings, so the file shows the same rounding as the grid. The
 * caller supplies the date and time; no clock is read here.
 */
#include "traffic/results/RiassuntoIngresso.h"

#include "common/atomicfile.h"
#include "common/paths.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "common/version.h"
#include "traffic/results/modLivelloServizio.h"

namespace risultati {

namespace {
const char* const kEtichette[kRigheRiassunto] = {"",
                                                 "Flusso [veic. eq./min]",
                                                 "Capacità [veic. eq./h]",
                                                 "Coeff. saturazione",
                                                 "Coda [veic.]",
                                                 "Ritardi [sec/veic.]",
                                                 "L.O.S."};
// There is no format for row 6, which holds letters; the filling loop therefore stops at 5.
const char* const kFormati[6] = {"", "#0.00", "#0.00", "#0.000", "#0.0", "#0.0"};
// Tabs after each cell, by row; with tab stops every 8 characters they start
// the value columns at 32, 56 and 80.
const int kTab[kRigheRiassunto][kColonneRiassunto] = {{4, 2, 2, 2}, {2, 3, 3, 2}, {2, 3, 3, 2}, {2, 3, 3, 2},
                                                      {3, 3, 3, 2}, {2, 3, 3, 2}, {4, 3, 3, 2}};
} // namespace

GrigliaRiassunto ImpostaGrigliaRiassunto() {
    GrigliaRiassunto g{};
    g[0][1] = QStringLiteral("V.Minimo");
    g[0][2] = QStringLiteral("V.Massimo");
    g[0][3] = QStringLiteral("V.Medio");
    for (int r = 1; r < kRigheRiassunto; ++r) g[size_t(r)][0] = QString::fromUtf8(kEtichette[r]);
    return g;
}

void RiempiGrigliaRiassunto(GrigliaRiassunto& g, const std::array<double, 7>& minimi,
                            const std::array<double, 7>& massimi, const std::array<double, 7>& medi) {
    // The order of the tables is the order of columns 1 to 3, matching the headings minimum,
    // maximum and mean.
    const std::array<const std::array<double, 7>*, 3> tabelle{&minimi, &massimi, &medi};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c)
            g[size_t(r)][size_t(c)] =
                vb::Format((*tabelle[size_t(c - 1)])[size_t(r)], QString::fromLatin1(kFormati[r]));
    // The letter comes from the delay at position 5; position 6 of the tables is not read.
    for (int c = 1; c <= 3; ++c) g[6][size_t(c)] = LetteraLOS((*tabelle[size_t(c - 1)])[5], RegolaLOS::Riassunto);
}

QString TestoRisultati2(const GrigliaRiassunto& g, const QString& nomeRamo, const QString& nomeProgetto,
                        const QDateTime& quando) {
    const QString crlf = QStringLiteral("\r\n");
    QString s;
    s += QStringLiteral("Risultati: Dettagli riassuntivi ingresso") + crlf;
    s += crlf;
    s += QStringLiteral("DENOMINAZIONE RAMO: ") + nomeRamo + crlf;
    s += crlf;
    for (int r = 0; r < kRigheRiassunto; ++r) {
        // The tab counts depend on the text lengths. "Flusso [veic. eq./min]" has 22 characters,
        // so two tabs lead to 24 and 32. "V.Minimo" fills 32 to 40 and needs two tabs to reach 56,
        // while a value of up to seven characters needs three. A longer value pushes the rest of
        // its row to the right, and a changed label needs its count in kTab checked.
        for (int c = 0; c < kColonneRiassunto; ++c)
            s += g[size_t(r)][size_t(c)] + QString(kTab[r][c], QLatin1Char('\t'));
        s += crlf;
    }
    const QString trattini(15, QLatin1Char('-'));
    s += crlf;
    s += trattini + crlf;
    s += QStringLiteral("L.O.S. (Level of service) - HCM Americano") + crlf;
    s += trattini + crlf;
    s += RigaOutputCreato(quando) + crlf;
    s += QStringLiteral("Nome Progetto: ") + nomeProgetto + crlf;
    return s;
}

QString RigaOutputCreato(const QDateTime& quando) {
    return QStringLiteral("Output creato con Kyklo V%1.%2.%3 il %4")
        .arg(KYKLO_VERSION_MAJOR)
        .arg(KYKLO_VERSION_MINOR)
        .arg(KYKLO_VERSION_REVISION)
        .arg(vb::GeneralDate(vb::FromQDateTime(quando)));
}

QString ScriviRisultati2(const QString& cartella, const QString& testo, QString* errore) {
    const QString percorso = JoinProgramPath(cartella, NomeFileRisultati2());
    if (!WriteTextFileAtomic(percorso, testo, errore)) return QString();
    return percorso;
}

} // namespace risultati
