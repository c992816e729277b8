/*
 * Fills a Word document with a roundabout's data and results, by replacing %...% placeholders and
 * by walking tables. A table section selects its bookmark, then moves cell by cell and types at
 * Word's selection, so the order of the calls is the layout of the table. The sections share that
 * one selection, and each table section sets it anew from its bookmark. Section bodies run inside
 * Protetto, which turns an error into a log entry. The vehicle turning matrix is carried between
 * sections: riempiMatriceSvolte or LeggiMatriceSvolteVeicoli must run before
 * riempiTotaliMatriceSvolte.
 */
#include "traffic/report/SezioniRelazione.h"

#include "common/logger.h"
#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/office/wordapp.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/engine/modCalcoloRotonda.h"

#include <cmath>
#include <exception>

namespace relazione {

namespace {

constexpr int kColonneCorsiaDX = 5;
// The grid has eighteen rows, but row 0 holds the headings and is not written, which leaves
// seventeen.
constexpr int kRigheCorsiaDX = 17;
// Word takes a colour as one number with red in the low byte, then green, then blue: here
// 14277081.
constexpr long kGrigioSegmento = 217 + 217 * 256L + 217 * 65536L; // RGB(217, 217, 217)

// Runs one procedure of the report: its errors are shown and logged under its
// own name, and the report goes on.
template <class F>
void Protetto(const char* procedura, F&& corpo) {
    const QString etichetta = QStringLiteral("modStampaRelazione:") + QLatin1String(procedura);
    try {
        // Calls nest: InserisciVariabileWord has its own Protetto, so a failed replacement ends
        // there and the calling section goes on to its next placeholder.
        corpo();
    } catch (const vb::Error& e) {
        // This handler stands first so that a vb::Error is logged with its own number and
        // description.
        ScriviLogErrore(e.Number(), etichetta, e.Description(), true);
    } catch (const std::exception& e) {
        // Other standard exceptions carry no number and are logged as 5. Anything not derived from
        // std::exception passes on to the caller.
        ScriviLogErrore(5, etichetta, QString::fromUtf8(e.what()), true);
    }
}

QString F2(double v) { return vb::Format(v, QStringLiteral("0.00")); }

} // namespace

// Counts from the character before 'A' (code 65): leg 1 gives 64 + 1 = 'A', leg 7 gives 'G'. Legs
// start at 1; a 0 would print '@'.
QString LetteraRamo(int i) { return QString(QChar(64 + i)); }

QString EtichettaIngresso(int i) { return QStringLiteral("Ingresso ") + LetteraRamo(i); }

QString TotaleVeicoli(double somma) {
    // Whole vehicles, no thousands separator; "-0" never shows.
    const QString t = vb::Format(somma, QStringLiteral("0"));
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString DescrizioneCondizioni(const QString& descrizione) {
    // Trimming serves the test only: a description made of blanks becomes "-", while any other
    // text keeps its own spaces.
    return descrizione.trimmed().isEmpty() ? QStringLiteral("-") : descrizione;
}

QString TestoFlag(bool v) { return v ? QString::fromUtf8("sì") : QStringLiteral("no"); }

// With inizio 480 (08:00) and durata 15, segment k = 2 runs from 480 + 30 = 510 to 525 and reads
// "08:30 - 08:45". The end of a segment is the start of the next.
QString EtichettaSegmento(int inizio, int durata, int k) {
    return vb::FormatTimeHHNN(inizio + k * durata) + QStringLiteral(" - ") +
           vb::FormatTimeHHNN(inizio + (k + 1) * durata);
}

QString TestoIpotesi(const DatiCorsiaDX& dx, int posizione) {
    // Position 0 wraps to a huge unsigned value, so the single size test below rejects positions
    // under 1 as well as those over 4.
    const size_t p = size_t(posizione - 1);
    if (p >= dx.posizioni.size() || !dx.posizioni[p]) return QStringLiteral(" ");
    return QStringLiteral(" -") + dx.voci[p] + QStringLiteral(" ==> ") + dx.didascalie[p];
}

// Word and the roundabout are held by reference and must outlive this object. The equivalents are
// copied and the bypass data moved in, so later changes to the caller's own do not reach the
// report.
StampaRelazione::StampaRelazione(office::WordApplication& AppWord, const clsRotonda& rotonda,
                                 const std::array<float, 7>& veicoliEquivalenti, DatiCorsiaDX corsiaDX)
    : word_(AppWord), r_(rotonda), ve_(veicoliEquivalenti), dx_(std::move(corsiaDX)) {}

office::Selection& StampaRelazione::Sel() { return word_.Selection(); }

// Moves the shared selection to the named bookmark. A table section calls this before its first
// step, so it does not depend on where the previous section stopped.
void StampaRelazione::Segnalibro(const QString& nome) { word_.ActiveDocument().Bookmarks().Item(nome).Select(); }

// Same as the Tab key in a table: from the last cell of a row it goes to the next row, and from
// the last cell of the table Word appends a row formatted like the one above. The tables that grow
// with legs and segments rely on this, so one step too many leaves an empty row.
void StampaRelazione::Cella() { Sel().MoveRight(office::wdCell); }

void StampaRelazione::Scrivi(const QString& testo) { Sel().TypeText(testo); }

int StampaRelazione::Rami() const { return r_.NumeroRami(); }

// The first leg sets how many segments the tables show. Without legs the answer is 0 and Ramo(1)
// is not asked for.
int StampaRelazione::SegmentiRamo1() const { return Rami() > 0 ? r_.Ramo(1).DatiTraffico().NumeroSegmenti() : 0; }

void StampaRelazione::InserisciVariabileWord(const QString& segnaposto, const QString& valore) {
    Protetto("InserisciVariabileWord", [&] { office::ReplacePlaceholder(word_, segnaposto, valore); });
}

// ---------------------------------------------------------------- project

void StampaRelazione::riempiAnagraficaRotonda() {
    Protetto("riempiAnagraficaRotonda", [&] {
        // The whole list is built before the first replacement, so an error while reading a
        // project value leaves all these placeholders as they were.
        const std::pair<const char*, QString> voci[] = {
            {"%ComuneProgetto%", r_.Comune()},
            {"%ProvinciaProgetto%", r_.Provincia()},
            {"%LocalitaProgetto%", r_.Localita()},
            {"%StatoProgetto%", r_.StatoAvanzamento()},
            {"%TitoloProgetto%", r_.Titolo()},
            {"%NomeProfessionista%", r_.NomeProfessionista()},
            {"%IndirizzoProfessionista%", r_.IndirizzoProfessionista()},
            {"%CapProfessionista%", r_.CapProfessionista()},
            {"%ComuneProfessionista%", r_.ComuneProfessionista()},
            {"%ProvinciaProfessionista%", r_.ProvinciaProfessionista()},
            {"%TelefonoProfessionista%", r_.TelefonoProfessionista()},
            {"%EmailProfessionista%", r_.EmailProfessionista()},
            {"%DataProgetto%", vb::FormatDate(r_.DataProgetto())},
            {"%NomefileProgetto%", r_.NomeFile()},
        };
        for (const auto& [segnaposto, valore] : voci) InserisciVariabileWord(QLatin1String(segnaposto), valore);
    });
}

// The segment length is padded to two digits but never cut: 5 reads "05", 15 stays "15" and 120
// stays "120".
void StampaRelazione::riempiTempoModellazione() {
    Protetto("riempiTempoModellazione", [&] {
        InserisciVariabileWord(QStringLiteral("%TMTI%"), vb::FormatTimeHHNN(r_.MinutiInizio()));
        // The whole length in minutes: an hour-long segment reads 60, not 00.
        InserisciVariabileWord(QStringLiteral("%TMIT%"),
                               QString::number(r_.MinutiSegmento()).rightJustified(2, QLatin1Char('0')));
        InserisciVariabileWord(QStringLiteral("%TMTF%"), vb::FormatTimeHHNN(r_.MinutiFine()));
    });
}

void StampaRelazione::riempiVeicoliEquivalenti() {
    Protetto("riempiVeicoliEquivalenti", [&] {
        // The array counts from 0 and the placeholders from 1: ve_[0] goes to %VE1%, ve_[6] to
        // %VE7%.
        for (int k = 0; k < 7; ++k)
            InserisciVariabileWord(QStringLiteral("%VE%1%").arg(k + 1),
                                   vb::Format(ve_[size_t(k)], QStringLiteral("0.00")));
    });
}

void StampaRelazione::riempiCondizioniEsterne() {
    Protetto("riempiCondizioniEsterne", [&] {
        InserisciVariabileWord(QStringLiteral("%CN%"), TestoFlag(r_.CondizioniNotturne()));
        // The bookmark is selected after the replacement above, so wherever that leaves the
        // selection does not matter to the table.
        Segnalibro(QStringLiteral("CondizioniEsterne"));
        for (int i = 1; i <= Rami(); ++i) {
            const clsAnalisiMarginale& am = r_.Ramo(i).AnalisiMarginale();
            // CellaScrivi steps first and types afterwards, so the bookmarked cell itself is left
            // as it is. Each leg takes three cells.
            CellaScrivi(EtichettaIngresso(i));
            CellaScrivi(DescrizioneCondizioni(am.DescrizioneCondizioniEsterne()));
            CellaScrivi(F2(am.CondizioniEsterne()));
        }
    });
}

void StampaRelazione::riempiToponomasticaIngressi() {
    Protetto("riempiToponomasticaIngressi", [&] {
        Segnalibro(QStringLiteral("ToponomasticaIngressi"));
        // The place takes one cell of its own before the pairs of leg label and leg name.
        CellaScrivi(QString::fromUtf8("Località ") + r_.Localita());
        for (int i = 1; i <= Rami(); ++i) {
            CellaScrivi(EtichettaIngresso(i));
            CellaScrivi(r_.Ramo(i).NomeRamo());
        }
    });
}

void StampaRelazione::riempiGeometriaIngressi() {
    Protetto("riempiGeometriaIngressi", [&] {
        Segnalibro(QStringLiteral("GeometriaIngressi"));
        for (int i = 1; i <= Rami(); ++i) {
            const clsRamo& g = r_.Ramo(i);
            // Eight cells per leg, in the order of the table's columns. Dropping or adding one
            // here would shift the values of all the legs after it.
            CellaScrivi(EtichettaIngresso(i));
            CellaScrivi(F2(g.SemiLarghezza()));
            CellaScrivi(F2(g.LarghezzaIngresso()));
            CellaScrivi(F2(g.LunghezzaSvasatura()));
            CellaScrivi(F2(g.AngoloConflitto()));
            CellaScrivi(F2(g.RaggioCurvatura()));
            CellaScrivi(F2(g.DiametroInscritto()));
            CellaScrivi(TestoFlag(g.AttraversamentoPedonale()));
        }
    });
}

// ---------------------------------------------------------------- traffic

void StampaRelazione::riempiDatiTraffico() {
    Protetto("riempiDatiTraffico", [&] {
        Segnalibro(QStringLiteral("DatiTraffico"));
        for (int i = 1; i <= Rami(); ++i) {
            const clsDatiTraffico& dt = r_.Ramo(i).DatiTraffico();
            CellaScrivi(EtichettaIngresso(i));
            // Three pairs of time and flow: the times are indexed from 0, the flows are named from
            // 1, so MinutiTempo(0) goes with FlussoTempo1. With the label and the three summary
            // flows, a leg takes ten cells.
            CellaScrivi(vb::FormatTimeHHNN(dt.MinutiTempo(0)));
            CellaScrivi(F2(dt.FlussoTempo1()));
            CellaScrivi(vb::FormatTimeHHNN(dt.MinutiTempo(1)));
            CellaScrivi(F2(dt.FlussoTempo2()));
            CellaScrivi(vb::FormatTimeHHNN(dt.MinutiTempo(2)));
            CellaScrivi(F2(dt.FlussoTempo3()));
            CellaScrivi(F2(dt.FlussoTotale()));
            CellaScrivi(F2(dt.FlussoMedio()));
            CellaScrivi(F2(dt.FlussoOrario()));
        }
    });
}

// The legs across a one-cell table: a column each, centred, with its letter.
void StampaRelazione::IntestazioniColonne() {
    for (int i = 1; i <= Rami(); ++i) {
        Sel().InsertColumnsRight();
        Sel().SelectCell();
        Sel().Cells().SetVerticalAlignment(office::wdCellAlignVerticalCenter);
        Scrivi(LetteraRamo(i));
    }
}

void StampaRelazione::riempiDatiTrafficoST() {
    Protetto("riempiDatiTrafficoST", [&] {
        // The table is n + 1 columns wide: the time label, then one column per leg.
        const int m = r_.MinutiSegmento();
        const int t0 = r_.MinutiInizio();
        const int S = SegmentiRamo1();
        const int n = Rami();
        Segnalibro(QStringLiteral("DatiTrafficoST"));
        IntestazioniColonne();
        CellaScrivi(QStringLiteral("TEMPO [h]"));
        for (int i = 1; i <= n; ++i) CellaScrivi(QStringLiteral("[veicoli/min]"));
        // The first leg decides the number of rows: segments that another leg has beyond S are not
        // printed.
        for (int s = 0; s < S; ++s) {
            CellaScrivi(EtichettaSegmento(t0, m, s));
            // The step is made even when there is nothing to write, so that each leg stays under
            // its own letter.
            for (int i = 1; i <= n; ++i) {
                const clsDatiTraffico& dt = r_.Ramo(i).DatiTraffico();
                // A leg with fewer segments than the first gets empty cells.
                CellaScrivi(s < dt.NumeroSegmenti() ? vb::CStr(dt.FlussoSegmento(s, 0)) : QString());
            }
        }
        // Pointers to the getters let the three totals share one walk; a further total needs just
        // another entry here.
        const std::pair<const char*, float (clsDatiTraffico::*)() const> totali[] = {
            {"FLUSSO TOTALE", &clsDatiTraffico::FlussoTotale},
            {"FLUSSO MEDIO", &clsDatiTraffico::FlussoMedio},
            {"FLUSSO ORARIO", &clsDatiTraffico::FlussoOrario},
        };
        for (const auto& [titolo, valore] : totali) {
            CellaScrivi(QLatin1String(titolo));
            // From the title in the first column, n + 1 steps reach the first column of the next
            // row. With 4 legs that is 5 steps: 4 across the title's row and 1 down. Each total
            // thus takes two rows, title above values.
            for (int k = 0; k < n + 1; ++k) Cella();
            Scrivi(QStringLiteral("[veicoli]"));
            for (int i = 1; i <= n; ++i) CellaScrivi(vb::CStr((r_.Ramo(i).DatiTraffico().*valore)()));
        }
        // Going back to the bookmark restarts from the first column. Each pass below moves one
        // column right before it formats, so the time column is not given the 2 cm width.
        Segnalibro(QStringLiteral("DatiTrafficoST"));
        for (int i = 1; i <= n; ++i) {
            Sel().Move(office::wdColumn, 1);
            Sel().SelectColumn();
            Sel().Columns().SetPreferredWidthType(office::wdPreferredWidthPoints);
            Sel().Columns().SetPreferredWidth(word_.CentimetersToPoints(2));
        }
        // Centring and fitting to the window act on the whole table, so they come once its rows
        // and columns are all in place.
        Sel().Tables(1).Rows().SetAlignment(office::wdAlignRowCenter);
        Sel().Tables(1).Select();
        Sel().Tables(1).AutoFitBehavior(office::wdAutoFitWindow);
    });
}

void StampaRelazione::riempiComposizioneTraffico() {
    Protetto("riempiComposizioneTraffico", [&] {
        Segnalibro(QStringLiteral("ComposizioneTraffico"));
        for (int i = 1; i <= Rami(); ++i) {
            const clsComposizioneTraffico& c = r_.Ramo(i).ComposizioneTraffico();
            CellaScrivi(EtichettaIngresso(i));
            // Seven shares per leg in column order; with the label a leg takes eight cells.
            for (float v : {c.Autoarticolati(), c.Autotreni(), c.Pullman(), c.Camper(), c.Roulotte(),
                            c.VeicoliDueRuote(), c.Autovetture()})
                CellaScrivi(F2(v));
        }
    });
}

void StampaRelazione::riempiComposizioneTrafficoST() {
    Protetto("riempiComposizioneTrafficoST", [&] {
        const int m = r_.MinutiSegmento();
        const int t0 = r_.MinutiInizio();
        const int n = Rami();
        // The segment count comes from the composition data of the first leg, not from its flows
        // as in riempiDatiTrafficoST.
        const int S = n > 0 ? r_.Ramo(1).ComposizioneTraffico().NumeroSegmenti() : 0;
        Segnalibro(QStringLiteral("ComposizioneTrafficoST"));
        // Each leg gets a block of its own, nine columns wide: a heading row, a row of units, then
        // one row per segment.
        for (int i = 1; i <= n; ++i) {
            const clsComposizioneTraffico& c = r_.Ramo(i).ComposizioneTraffico();
            // Heading and units bold, segment rows regular, whatever the row
            // they were copied from.
            Sel().SelectRow();
            Sel().Font().SetBold(-1);
            Scrivi(QStringLiteral("INGRESSO"));
            CellaScrivi(QStringLiteral("TEMPO"));
            for (int k = 1; k <= 7; ++k) CellaScrivi(QStringLiteral("TIPO%1").arg(k));
            CellaScrivi(LetteraRamo(i));
            CellaScrivi(QStringLiteral("[h]"));
            for (int k = 1; k <= 7; ++k) CellaScrivi(QStringLiteral("[%]"));
            for (int s = 0; s < S; ++s) {
                // Enters the first column of a new row, which stays empty in segment rows; the
                // time goes in the second.
                Cella();
                // Done for the first segment row alone: the rows appended after it copy its
                // regular type.
                if (s == 0) {
                    Sel().SelectRow();
                    Sel().Font().SetBold(0);
                    Cella();
                }
                CellaScrivi(EtichettaSegmento(t0, m, s));
                for (int t = 0; t < 7; ++t)
                    CellaScrivi(s < c.NumeroSegmenti() ? vb::CStr(c.ValoreSegmento(s, t)) : QString());
            }
            if (i < n)
                for (int k = 0; k < 10; ++k) Cella();
        }
    });
}

void StampaRelazione::riempiMatriceSvoltePerc() {
    Protetto("riempiMatriceSvoltePerc", [&] {
        Segnalibro(QStringLiteral("MatriceSvoltePerc"));
        IntestazioniColonne();
        // Emptied before the fetch, so that an error in it cannot leave values of an earlier call
        // behind.
        matriceSvoltePercRelazione_ = MatriceSingle();
        r_.MatriceSvoltePerc(matriceSvoltePercRelazione_);
        const int n = Rami();
        for (int i = 1; i <= n; ++i) {
            CellaScrivi(LetteraRamo(i));
            for (int j = 1; j <= n; ++j) {
                Cella();
                // Cells of the first leg's row would take over the heading's type. Making them
                // regular once is enough, because later rows are copied from this one.
                if (i == 1) {
                    Sel().SelectCell();
                    Sel().Font().SetBold(0);
                }
                // The matrix holds fractions and the table percentages: 0.125 prints as 12.5000.
                // The diagonal, a leg turning back into itself, is stepped over and stays blank.
                if (i != j)
                    Scrivi(vb::Format(matriceSvoltePercRelazione_(i - 1, j - 1) * 100.0f, QStringLiteral("0.0000")));
            }
        }
    });
}

void StampaRelazione::LeggiMatriceSvolteVeicoli() {
    // The reset stands outside Protetto, so the matrix is empty if the fetch then fails.
    matriceSvolteRelazione_ = MatriceSingle();
    Protetto("LeggiMatriceSvolteVeicoli", [&] { r_.MatriceSvolteVeicoli(matriceSvolteRelazione_); });
}

void StampaRelazione::riempiMatriceSvolte() {
    Protetto("riempiMatriceSvolte", [&] {
        Segnalibro(QStringLiteral("MatriceSvolte"));
        IntestazioniColonne();
        // This matrix is kept for riempiTotaliMatriceSvolte, which reads it without fetching it
        // again.
        matriceSvolteRelazione_ = MatriceSingle();
        r_.MatriceSvolteVeicoli(matriceSvolteRelazione_);
        const int n = Rami();
        for (int i = 1; i <= n; ++i) {
            CellaScrivi(LetteraRamo(i));
            for (int j = 1; j <= n; ++j) {
                Cella();
                if (i == 1) {
                    Sel().SelectCell();
                    Sel().Font().SetBold(0);
                }
                // The diagonal is left blank here although the totals include it, so a printed row
                // can add up to less than its total.
                if (i != j) Scrivi(F2(matriceSvolteRelazione_(i - 1, j - 1)));
            }
        }
    });
}

void StampaRelazione::riempiTotaliMatriceSvolte() {
    Protetto("riempiTotaliMatriceSvolte", [&] {
        Segnalibro(QStringLiteral("TotaliMatriceSvolte"));
        const int n = Rami();
        // Rows are the legs of entry and columns the legs of exit. The section needs the matrix
        // already fetched by riempiMatriceSvolte or LeggiMatriceSvolteVeicoli.
        const MatriceSingle& m = matriceSvolteRelazione_;
        for (int i = 1; i <= n; ++i) {
            // The exact elements added, the leg's own turn included, and the sum
            // rounded once: an entry of 975 vehicles totals 975 however its
            // cells divide it.
            double entrata = 0, uscita = 0;
            CellaScrivi(LetteraRamo(i));
            // Row i gives what enters from the leg; column i, summed further down, gives what
            // leaves by it. An empty cell separates the two halves, so a leg takes seven cells.
            for (int j = 0; j < n; ++j) entrata += double(m(i - 1, j));
            CellaScrivi(TotaleVeicoli(entrata));
            CellaScrivi(QStringLiteral("[veicoli]"));
            Cella();
            CellaScrivi(LetteraRamo(i));
            for (int j = 0; j < n; ++j) uscita += double(m(j, i - 1));
            CellaScrivi(TotaleVeicoli(uscita));
            CellaScrivi(QStringLiteral("[veicoli]"));
        }
    });
}

// ---------------------------------------------------------------- results

void StampaRelazione::riempiCapacitaUltima() {
    Protetto("riempiCapacitaUltima", [&] {
        Segnalibro(QStringLiteral("CapacitaUltima"));
        double capacita = 0, flusso = 0;
        // Flows in passenger-car units, as the capacities: the index divides like by like.
        const std::vector<float> flussi = modCalcolo::FlussiOrariEquivalenti(r_, ve_);
        for (int i = 1; i <= Rami(); ++i) {
            const clsRamo& g = r_.Ramo(i);
            // The vector counts from 0 and the legs from 1.
            const float q = flussi[size_t(i - 1)];
            CellaScrivi(LetteraRamo(i));
            CellaScrivi(vb::Format(g.CapacitaUltima(), QStringLiteral("0.000")));
            CellaScrivi(vb::Format(q, QStringLiteral("0.000")));
            // The sums take the full values, not the three-decimal texts in the cells, so the
            // totals may differ in the last digit from the printed figures added up.
            capacita += g.CapacitaUltima();
            flusso += q;
        }
        // This empty step and the one after the headings keep the first cell of both rows blank,
        // so each total stands under its heading.
        Cella();
        CellaScrivi(QStringLiteral("Capacita' Ultima intersezione [veic. eq./h]"));
        CellaScrivi(QStringLiteral("Flusso totale nodo [veic. eq./h]"));
        Cella();
        CellaScrivi(F2(capacita));
        CellaScrivi(F2(flusso));
        CellaScrivi(QStringLiteral("Indice di saturazione della rotatoria (I.S.R.)"));
        // No ultimate capacity, no index: as the results view shows it.
        CellaScrivi(capacita > 0 ? vb::Format(flusso / capacita, QStringLiteral("0.00%")) : QStringLiteral(" - "));
    });
}

void StampaRelazione::riempiCapacitaCodeRitardi() {
    Protetto("riempiCapacitaCodeRitardi", [&] {
        const int m = r_.MinutiSegmento();
        const int t0 = r_.MinutiInizio();
        const int S = SegmentiRamo1();
        const int n = Rami();
        Segnalibro(QStringLiteral("CapacitaCodeRitardi"));
        // A segment takes one grey row with its time, then one row per leg: 4 legs and 3 segments
        // give 3 * 5 = 15 rows. Segments count from 1 here, as Risultato expects, hence the k - 1
        // for the label.
        for (int k = 1; k <= S; ++k) {
            Cella();
            Sel().SelectRow();
            office::Shading grigio = Sel().Cells().Shading();
            grigio.SetTexture(office::wdTextureNone);
            grigio.SetForegroundPatternColor(office::wdColorAutomatic);
            grigio.SetBackgroundPatternColor(kGrigioSegmento);
            Scrivi(EtichettaSegmento(t0, m, k - 1));
            // Six steps from the first column reach the seventh and last, so the next Cella starts
            // a new row.
            for (int c = 0; c < 6; ++c) Cella();
            for (int i = 1; i <= n; ++i) {
                const clsRamo& g = r_.Ramo(i);
                const clsDatiTraffico& dt = g.DatiTraffico();
                Cella();
                Sel().SelectRow();
                // The row of the first leg is copied from the grey one and must lose its shading.
                // The rows of the other legs are copied from a clear row and need no change.
                if (i == 1) {
                    office::Shading bianco = Sel().Cells().Shading();
                    bianco.SetTexture(office::wdTextureNone);
                    bianco.SetForegroundPatternColor(office::wdColorAutomatic);
                    bianco.SetBackgroundPatternColor(office::wdColorAutomatic);
                }
                Scrivi(g.NomeRamo());
                // A leg with fewer segments than the first: its row stays empty.
                std::array<QString, 6> testi;
                // Otherwise the six texts stay empty strings, and the loop below still steps
                // through their cells to keep the row complete.
                if (k <= dt.NumeroSegmenti()) testi = TestiRecord(dt.Risultato(k));
                for (const QString& t : testi) CellaScrivi(t);
            }
        }
    });
}

// ---------------------------------------------------------------- bypass lanes

void StampaRelazione::riempiCorsiaDX() {
    Protetto("riempiCorsiaDX", [&] {
        Segnalibro(QStringLiteral("CorsiaDX"));
        // Unlike the other tables this one types before it steps, so the first value goes into the
        // bookmarked cell itself. 17 rows of 5 make 85 cells and 84 steps.
        for (int r = 1; r <= kRigheCorsiaDX; ++r)
            for (int c = 0; c < kColonneCorsiaDX; ++c) {
                // A grid with fewer rows or columns than expected gives empty cells instead of a
                // read past its end.
                const bool c_ = size_t(r) < dx_.griglia.size() && size_t(c) < dx_.griglia[size_t(r)].size();
                Scrivi(c_ ? dx_.griglia[size_t(r)][size_t(c)] : QString());
                // No step past the last cell: it would append an empty row.
                if (r < kRigheCorsiaDX || c < kColonneCorsiaDX - 1) Cella();
            }
        // All four placeholders are replaced: a position not chosen becomes a blank, so its mark
        // does not stay in the text.
        for (int p = 1; p <= 4; ++p) InserisciVariabileWord(QStringLiteral("%Ipotesi%1%").arg(p), TestoIpotesi(dx_, p));
    });
}

// ---------------------------------------------------------------- blocks

void StampaRelazione::Nascondi(const char* procedura, const char* blocco) {
    Protetto(procedura, [&] {
        Segnalibro(QLatin1String(blocco));
        // With a range selected, Delete removes that whole range, not a single character. The
        // bookmark must therefore span the full block, and bookmarks inside it go with it: a
        // section of that block cannot be filled afterwards.
        Sel().Delete(office::wdCharacter, 1);
    });
}

void StampaRelazione::nascondiDatiTraffico() { Nascondi("nascondiDatiTraffico", "ParagrafoDatiTraffico"); }
void StampaRelazione::nascondiDatiTrafficoST() { Nascondi("nascondiDatiTrafficoST", "ParagrafoDatiTrafficoST"); }
void StampaRelazione::nascondiComposizioneTraffico() {
    Nascondi("nascondiComposizioneTraffico", "ParagrafoComposizioneTraffico");
}
void StampaRelazione::nascondiComposizioneTrafficoST() {
    Nascondi("nascondiComposizioneTrafficoST", "ParagrafoComposizioneTrafficoST");
}
void StampaRelazione::nascondiMatriceSvolte() { Nascondi("nascondiMatriceSvolte", "ParagrafoMatriceSvolte"); }
void StampaRelazione::nascondiCorsiaDX() { Nascondi("nascondiCorsiaDX", "ParagrafoCorsiaDX"); }

} // namespace relazione
