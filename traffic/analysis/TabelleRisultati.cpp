/*
 * Turns a roundabout's computed results into grids of text cells and plain-text reports for the
 * simulation, the ultimate capacity and the bypass lanes. The builders read clsRotonda and fill
 * the cells, TestoGriglia lays them out in padded columns, and AnteprimaTesto writes a finished
 * text and opens it. Simulation levels and capacity totals are worked out from the figures as
 * shown, so a reader can check them against the page. The bypass view keeps its computed figures
 * in a RiepilogoDX for the run without the lane and another for the run with it, and takes the
 * percentages from these.
 */
#include "traffic/analysis/TabelleRisultati.h"

#include "common/atomicfile.h"
#include "common/logger.h"
#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "common/version.h"
#include "platform/system/shell.h"
#include "traffic/engine/modCalcoloRotonda.h"

#include <algorithm>
#include <functional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

std::function<bool(const QString&)>& ApriTesto() {
    // One opener shared by the whole program, created on first use and empty until
    // ImpostaApriFileTesto sets it.
    static std::function<bool(const QString&)> f;
    return f;
}

// A shown number read back as the views read it (the program's separators).
float LeggiTesto(const QString& t, bool* ok = nullptr) {
    double v = 0;
    const bool letto = vb::TryParse(t.trimmed(), v);
    if (ok) *ok = letto;
    // Text that is not a number counts as 0; ok tells that case from a real zero.
    return letto ? static_cast<float>(v) : 0.0f;
}

} // namespace

QString TestoNonDefinito() { return QStringLiteral("n.d."); }

void ImpostaApriFileTesto(std::function<bool(const QString&)> apri) { ApriTesto() = std::move(apri); }

bool ApriFileTesto(const QString& percorso) {
    // With no replacement set, or after an empty one is set, the file goes to the system's editor.
    if (ApriTesto()) return ApriTesto()(percorso);
    // Follows the Windows ShellExecute convention, in which a result of 32 or less is an error
    // code.
    return ShellOpenTextFile(percorso) > 32;
}

void AnteprimaTesto(const QString& percorso, const QString& testo, const QString& etichetta) {
    QString errore;
    if (!ScriviFileRisultati(percorso, testo, errore)) {
        ScriviLogErrore(75, etichetta, errore, true);
        // Going on after a failed write could open an older file at the same path as if it held
        // the new results.
        return;
    }
    if (!ApriFileTesto(percorso))
        ScriviLogErrore(53, etichetta,
                        QStringLiteral("Impossibile aprire il file %1 con l'editor di testo.").arg(percorso), true);
}

QString TestoGriglia(const RigheTesto& righe, const std::vector<bool>& vuotaPrima, const std::vector<bool>& vuotaDopo) {
    // The longest row sets the number of columns; shorter rows are filled with blank cells so that
    // the columns still line up.
    size_t colonne = 0;
    for (const auto& r : righe) colonne = std::max(colonne, r.size());
    std::vector<int> w(colonne, 0);
    for (const auto& r : righe)
        for (size_t c = 0; c < r.size(); ++c) w[c] = std::max(w[c], static_cast<int>(r[c].size()));
    // Two blanks beyond the longest text keep neighbouring columns apart: a column whose longest
    // cell has 7 characters is padded to 9, and a tab follows.
    for (int& x : w) x += 2;
    QString t;
    for (size_t i = 0; i < righe.size(); ++i) {
        // The flag vectors may be shorter than the rows or empty, and a row without a flag gets no
        // blank line.
        if (i < vuotaPrima.size() && vuotaPrima[i]) t += kCrLf;
        for (size_t c = 0; c < colonne; ++c) {
            const QString cella = c < righe[i].size() ? righe[i][c] : QString();
            t += cella.leftJustified(w[c], QLatin1Char(' ')) + QLatin1Char('\t');
        }
        t += kCrLf;
        if (i < vuotaDopo.size() && vuotaDopo[i]) t += kCrLf;
    }
    return t;
}

QString PiedeRisultati(const QString& nomeProgetto) {
    // The time is read from the clock when the text is built, so the same grid gives a different
    // footer later.
    return QStringLiteral("Output creato con Kyklo V") + QStringLiteral(KYKLO_VERSION_TEXT) + QStringLiteral(" il ") +
           vb::GeneralDate(vb::FromQDateTime(vb::Now())) + kCrLf + QStringLiteral("Nome Progetto: ") + nomeProgetto +
           kCrLf;
}

bool ScriviFileRisultati(const QString& percorso, const QString& testo, QString& errore) {
    return WriteFileAtomic(percorso, testo.toUtf8(), &errore);
}

// ---------------------------------------------------------------- simulation

int NumeroSegmentiFinestra(const clsRotonda& r) {
    const int a = r.MinutiCampoSegmento();
    const int S = r.MinutiFine() - r.MinutiInizio();
    // Guards the division below and gives no segments for a window that is empty or ends before it
    // starts.
    if (a <= 0 || S <= 0) return 0;
    // CInt rounds halves to the even number: 50 minutes in segments of 20 is 2.5 and gives 2,
    // while 70 minutes is 3.5 and gives 4, whose last segment ends 10 minutes past the window.
    return vb::CInt(static_cast<double>(S) / a);
}

std::array<QString, 6> TestiRecord(const RisultatoSegmento& rec) {
    std::array<QString, 6> t;
    t[0] = vb::Format(rec.Flusso, QStringLiteral("#0.00"));
    t[1] = vb::Format(rec.Capacita, QStringLiteral("#0.00"));
    // Without a defined result there is no delay to grade, so the level is set to F directly. Flow
    // and capacity are still shown.
    if (rec.NonDefinito) {
        t[2] = t[3] = t[4] = TestoNonDefinito();
        t[5] = QStringLiteral("F");
        return t;
    }
    t[2] = vb::Format(rec.Saturazione, QStringLiteral("#0.000"));
    t[3] = vb::Format(rec.Coda, QStringLiteral("#0.0"));
    // Must be written before the level, which reads it back: a delay of 10.04 is shown with the
    // decimal 0 and graded as 10.
    t[4] = vb::Format(rec.Ritardo, QStringLiteral("#0.0"));
    // The level rests on the delay as shown.
    t[5] = LivelloServizio(LeggiTesto(t[4]));
    return t;
}

GrigliaSimulazione CostruisciGrigliaSimulazione(const clsRotonda& r, bool valori) {
    GrigliaSimulazione g;
    g.n = r.NumeroRami();
    g.N = NumeroSegmentiFinestra(r);
    // One heading row, then for each segment a title row and one row per leg: 4 legs and 8
    // segments give 1 + 8 * 5 = 41 rows.
    const int righe = 1 + g.N * (g.n + 1);
    g.celle.assign(righe, std::vector<QString>(7));
    g.rigaSegmento.assign(righe, false);
    // TestoSimulazione puts a blank line before the flagged rows, so the heading is set off from
    // the title in the same way as the segments.
    g.rigaSegmento[0] = true;
    static const char* titoli[6] = {"Flusso [veic. eq./min]", "Capacità [veic. eq./h]",
                                    "Coeff. saturazione",     "Coda [veic]",
                                    "Ritardo [s/veic]",       "L.O.S."};
    for (int c = 1; c <= 6; ++c) g.celle[0][c] = QString::fromUtf8(titoli[c - 1]);
    const int a = r.MinutiCampoSegmento();
    for (int j = 1; j <= g.N; ++j) {
        // Title row of segment j: with 4 legs, segment 3 starts at 2 * 5 + 1 = 11 and its legs
        // take rows 12 to 15.
        const int h = (j - 1) * (g.n + 1) + 1;
        g.rigaSegmento[h] = true;
        g.celle[h][0] = vb::FormatTimeHHNN(r.MinutiInizio() + a * (j - 1)) + QStringLiteral(" - ") +
                        vb::FormatTimeHHNN(r.MinutiInizio() + a * j);
        for (int i = 1; i <= g.n; ++i) g.celle[h + i][0] = r.Ramo(i).NomeRamo();
    }
    // Without values the frame is complete, with headings, times and leg names, and the figure
    // cells stay empty.
    if (!valori) return g;
    for (int i = 1; i <= g.n; ++i) {
        const clsDatiTraffico& dt = r.Ramo(i).theDatiTraffico();
        const int conteggio = dt.NumSegmentiTempo();
        // A leg with another number of records is reported but still filled as far as both counts
        // reach. With 6 records for 8 segments its last two rows stay blank.
        if (conteggio != g.N)
            g.avvisi << QStringLiteral("%1: %2 segmenti di tempo invece di %3")
                            .arg(r.Ramo(i).NomeRamo())
                            .arg(conteggio)
                            .arg(g.N);
        for (int k = 1; k <= std::min(conteggio, g.N); ++k) {
            const auto t = TestiRecord(dt.GetIterazione(k));
            // The same row as h + i above: leg 2 in segment 3 of 4 legs is 1 + 2 + 2 * 5 = 13.
            const int riga = 1 + i + (k - 1) * (g.n + 1);
            for (int c = 0; c < 6; ++c) g.celle[riga][c + 1] = t[c];
        }
    }
    return g;
}

QString TestoSimulazione(const GrigliaSimulazione& g, const QString& nomeProgetto) {
    return QStringLiteral("Risultati: Verifiche prestazionali") + kCrLf + TestoGriglia(g.celle, g.rigaSegmento) +
           kCrLf + PiedeRisultati(nomeProgetto);
}

// ---------------------------------------------------------- ultimate capacity

GrigliaCapacitaUltima CostruisciGrigliaCapacitaUltima(const clsRotonda& r, bool valori,
                                                      const std::array<float, 7>& veicoliEquivalenti) {
    GrigliaCapacitaUltima g;
    g.n = r.NumeroRami();
    const int n = g.n;
    // Row 0 holds the headings, 1 to n the legs, n + 1 the headings of the totals, n + 2 the
    // totals and n + 3 the index. With 4 legs the totals are in row 6 and the index in row 7.
    g.celle.assign(n + 4, std::vector<QString>(3));
    g.celle[0][1] = QStringLiteral("Capacita' di saturazione [veic. eq./h]");
    g.celle[0][2] = QStringLiteral("Flusso orario [veic. eq./h]");
    g.celle[n + 1][1] = QStringLiteral("Capacita' Ultima intersezione [veic. eq./h]");
    g.celle[n + 1][2] = QStringLiteral("Flusso totale nodo [veic. eq./h]");
    g.celle[n + 3][0] = QStringLiteral("Indice di saturazione della rotatoria (I.S.R.)");
    // The engine's flows are not asked for when no values are wanted. The max keeps a negative leg
    // count from becoming a huge vector size.
    const std::vector<float> flussi = valori ? modCalcolo::FlussiOrariEquivalenti(r, veicoliEquivalenti)
                                             : std::vector<float>(static_cast<size_t>(std::max(0, n)), 0.0f);
    for (int i = 1; i <= n; ++i) {
        const clsRamo& ramo = r.Ramo(i);
        g.celle[i][0] = ramo.NomeRamo();
        if (!valori) continue;
        // This text also feeds the total: two capacities of 500.004 count as 500.00 each and give
        // 1000.00, where the unrounded sum would show 1000.01.
        g.celle[i][1] = vb::Format(ramo.CapacitaUltima(), QStringLiteral("#0.00"));
        g.celle[i][2] = vb::Format(flussi[static_cast<size_t>(i - 1)], QStringLiteral("#0.00"));
        // The sums add the values as shown.
        g.C += LeggiTesto(g.celle[i][1]);
        g.Q += LeggiTesto(g.celle[i][2]);
    }
    if (!valori) return g;
    g.celle[n + 2][1] = vb::Format(g.C, QStringLiteral("#0.00"));
    g.celle[n + 2][2] = vb::Format(g.Q, QStringLiteral("#0.00"));
    // No capacity gives a ratio of 0 in place of a division by zero, and a ratio of 0 is shown as
    // a dash. The percent format multiplies by 100: 1700 over 2000 is 0.85 and reads as 85%.
    const float rapporto = g.C == 0 ? 0.0f : g.Q / g.C;
    g.celle[n + 3][1] = rapporto == 0 ? QStringLiteral(" - ") : vb::Format(rapporto, QStringLiteral("#0.00%"));
    return g;
}

QString TestoCapacitaUltima(const GrigliaCapacitaUltima& g, const QString& nomeProgetto) {
    return QString::fromUtf8("Risultati: Capacità ultima") + kCrLf + kCrLf + TestoGriglia(g.celle) + kCrLf +
           PiedeRisultati(nomeProgetto);
}

// ------------------------------------------------------------- bypass lanes

RiepilogoDX RiepilogaRisultati(const clsRotonda& r) {
    RiepilogoDX rd;
    const int m = r.MinutiCampoSegmento();
    const int N = NumeroSegmentiFinestra(r);
    // The bypass grid has four leg columns, so later legs are left out; with three legs the fourth
    // column keeps the values RiepilogoDX starts with.
    for (int i = 1; i <= std::min<int>(4, r.NumeroRami()); ++i) {
        const clsDatiTraffico& dt = r.Ramo(i).theDatiTraffico();
        const int S = std::min<int>(dt.NumSegmentiTempo(), N);
        float somma = 0, cap = 0, sat = 0, coda = 0, rit = 0;
        for (int s = 1; s <= S; ++s) {
            const RisultatoSegmento rec = dt.GetIterazione(s);
            // Flow is per minute, so a 15-minute segment at 10.5 adds 157.5 vehicles. The other
            // four measures are peaks, which may come from different segments.
            somma += static_cast<float>(m) * rec.Flusso;
            if (rec.Capacita > cap) cap = rec.Capacita;
            if (rec.Saturazione > sat) sat = rec.Saturazione;
            if (rec.Coda > coda) coda = rec.Coda;
            if (rec.Ritardo > rit) rit = rec.Ritardo;
            // One undefined segment marks the leg for the whole window, and its saturation, queue
            // and delay then read as not defined even if other segments have figures.
            if (rec.NonDefinito) rd.nonDefinito[i] = true;
        }
        rd.m[1][i] = somma;
        rd.m[2][i] = cap;
        rd.m[3][i] = sat;
        rd.m[4][i] = coda;
        rd.m[5][i] = rit;
    }
    return rd;
}

RigheTesto GrigliaDXVuota() {
    // A heading row, five measures of three rows (without the lane, with it, change), and two rows
    // for the level of service, which has no change row: 1 + 15 + 2 = 18.
    RigheTesto g(18, std::vector<QString>(5));
    static const char* titoli[18] = {"",
                                     "Flusso Tot[veic. eq.]",
                                     "Flusso Tot[veic. eq.](*)",
                                     "Variazione %",
                                     "Capacità [veic. eq./h]",
                                     "Capacità [veic. eq./h](*)",
                                     "Variazione %",
                                     "Coeff. saturazione",
                                     "Coeff. saturazione(*)",
                                     "Variazione %",
                                     "Coda [veic]",
                                     "Coda [veic](*)",
                                     "Variazione %",
                                     "Ritardo [s/veic]",
                                     "Ritardo [s/veic](*)",
                                     "Variazione %",
                                     "L.O.S.",
                                     "L.O.S.(*)"};
    for (int i = 0; i < 18; ++i) g[i][0] = QString::fromUtf8(titoli[i]);
    static const char* rami[4] = {"RAMO A", "RAMO B", "RAMO C", "RAMO D"};
    for (int c = 1; c <= 4; ++c) g[0][c] = QString::fromLatin1(rami[c - 1]);
    return g;
}

void ScriviRigheDX(RigheTesto& g, const RiepilogoDX& rd, bool conCorsia) {
    // Picks the row within each measure's group: the queue goes to row 10 without the lane and to
    // row 11 with it. One call leaves the other case's rows alone, so two calls fill the grid.
    const int d = conCorsia ? 1 : 0;
    for (int i = 1; i <= 4; ++i) {
        const bool nd = rd.nonDefinito[i];
        g[1 + d][i] = vb::Format(rd.m[1][i], QStringLiteral("0.00"));
        g[4 + d][i] = vb::Format(rd.m[2][i], QStringLiteral("0.00"));
        g[7 + d][i] = nd ? TestoNonDefinito() : vb::Format(rd.m[3][i], QStringLiteral("0.0"));
        g[10 + d][i] = nd ? TestoNonDefinito() : vb::Format(rd.m[4][i], QStringLiteral("0.0"));
        g[13 + d][i] = nd ? TestoNonDefinito() : vb::Format(rd.m[5][i], QStringLiteral("0.0"));
        // Rounded to the one decimal that the delay row shows, so that the level agrees with it.
        g[16 + d][i] = nd ? QStringLiteral("F") : LivelloServizio(static_cast<float>(vb::Round(rd.m[5][i], 1)));
    }
}

QString Variazione(float a, float b) {
    // Zero on both sides is no change, but a change from zero has no percentage and is given as
    // not defined.
    if (a == 0 && b == 0) return QStringLiteral("0%");
    if (a == 0) return TestoNonDefinito();
    const float v = (a - b) / a * 100.0f;
    // The sign is turned so that a drop reads as negative: from 200 to 150 v is 25 and the text is
    // -25%.
    const float arrotondato = -vb::Round(v, 2);
    // Negating a zero float gives minus zero; the test replaces it with a plain 0 before it is
    // turned into text.
    return vb::CStr(arrotondato == 0 ? 0.0f : arrotondato) + QStringLiteral("%");
}

void CalcolaVariazioni(RigheTesto& g, const RiepilogoDX& senza, const RiepilogoDX& con) {
    // From the figures as computed: the one-decimal texts above would make
    // 0,94 against 0,52 read as 0,9 against 0,5.
    for (int misura = 1; misura <= 5; ++misura) {
        // First row of the measure's group: measure 4, the queue, starts at row 10 and its change
        // goes to row 12.
        const int w = 1 + 3 * (misura - 1);
        for (int i = 1; i <= 4; ++i) {
            // Saturation, queue and delay of a leg with no capacity have no figure.
            const bool nd = misura >= 3 && (senza.nonDefinito[i] || con.nonDefinito[i]);
            // The run without the lane is the base of the percentage. One undefined side is enough
            // to leave no figure.
            g[w + 2][i] = nd ? TestoNonDefinito() : Variazione(senza.m[misura][i], con.m[misura][i]);
        }
    }
}

QString TestoPosizioneDX(int p) {
    static const char* t[4] = {"Posizione 1: (svolta Ramo A-->Ramo B)", "Posizione 2: (svolta Ramo B-->Ramo C)",
                               "Posizione 3: (svolta Ramo C-->Ramo D)", "Posizione 4: (svolta Ramo D-->Ramo A)"};
    return p >= 1 && p <= 4 ? QString::fromLatin1(t[p - 1]) : QString();
}

QString DidascaliaPosizioneDX(const clsRotonda& r, int p) {
    const int n = r.NumeroRami();
    if (n != 4 || p < 1 || p > 4) return QString();
    // Matrix indices start at 0 and the turn goes to the next leg. The remainder wraps the last
    // one: position 4 gives row 3 and column 0, from leg D to leg A.
    const int o = p - 1, d = p % 4;
    MatriceSingle m;
    if (r.TipoMatriceSvolte() == 1) {
        r.MatriceSvoltePercentuali(m);
        // This kind of matrix holds fractions, so 0.25 is shown as 25[%].
        return vb::CStr(m(o, d) * 100.0f) + QStringLiteral("[%]");
    }
    r.MatriceSvolteVeicoli(m);
    return vb::CStr(m(o, d)) + QStringLiteral("[veic.]");
}

QString TestoRisultatiDX(const RigheTesto& griglia, const clsRotonda& r) {
    QString t = QStringLiteral("ANALISI CORSIA PREFERENZIALE SVOLTA IN DESTRA: ") + kCrLf + kCrLf;
    t += QStringLiteral("IPOTESI:") + kCrLf + kCrLf;
    // The lanes are read from r when the text is made, so r must still hold the ones the grid was
    // computed with.
    for (int p = 1; p <= 4; ++p)
        if (r.CorsiaDX(p)) t += TestoPosizioneDX(p) + QStringLiteral(" ==> ") + DidascaliaPosizioneDX(r, p) + kCrLf;
    t += kCrLf + kCrLf + kCrLf;
    t += QStringLiteral("CONFRONTO VALORI PRESTAZIONALI") + kCrLf;
    std::vector<bool> dopo(griglia.size(), false);
    // These are the change rows that close the five measures, and a blank line after them
    // separates the groups. The size test lets a shorter grid through.
    for (int w : {3, 6, 9, 12, 15})
        if (w < static_cast<int>(dopo.size())) dopo[w] = true;
    t += TestoGriglia(griglia, {}, dopo);
    const QString linea = QStringLiteral("---------------");
    t += kCrLf + linea + kCrLf + QStringLiteral("L.O.S. (Level of service) - HCM Americano") + kCrLf +
         QStringLiteral("(*) Valore dovuto all'introduzione della corsia preferenziale di svolta in destra") + kCrLf +
         linea + kCrLf;
    t += PiedeRisultati(r.NomeProgetto());
    return t;
}
