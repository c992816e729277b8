/*
 * Turns the computed results of a leg into a table of display texts, extremes, means, a value
 * chart and a preview text. ImpostaTabella must come first: it fixes the number of rows, and
 * RiempiTabella fills only those that exist. Row 0 holds the headings and segment i sits in row i,
 * so row numbers double as segment numbers. ValoriColonna reads a column back from the texts, so
 * numbers obtained that way carry the rounding of the display.
 */
#include "traffic/results/TabellaRisultatiRamo.h"

#include "traffic/results/RiassuntoIngresso.h"

#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "common/version.h"
#include "platform/chart/chartmodel.h"

#include <algorithm>
#include <cmath>

namespace risultati {

namespace {

const char* const kIntestazioni[kColonne] = {"",
                                             "Flusso [veic. eq./min]",
                                             "Capacità [veic. eq./h]",
                                             "Coeff. saturazione",
                                             "Coda [veic]",
                                             "Ritardo [s/veic]",
                                             "L.O.S."};
const char* const kFormati[kGrandezze + 1] = {"", "#0.00", "#0.00", "#0.000", "#0.0", "#0.0"};

// Rounding goes through the display format and back, so the number equals the text shown with two
// decimals: 0.856 becomes 0.86. This applies to every quantity, including saturation, which the
// table shows with three.
double DueDecimali(float v) { return vb::CDbl(vb::Format(static_cast<double>(v), QStringLiteral("#0.00"))); }

// Saturation, queue and delay of an undefined record are no values.
bool Definito(const RisultatoSegmento& r, int k) { return !r.NonDefinito || k <= 2; }

} // namespace

float Campo(const RisultatoSegmento& r, int k) {
    switch (k) {
    case 1: return r.Flusso;
    case 2: return r.Capacita;
    case 3: return r.Saturazione;
    case 4: return r.Coda;
    case 5: return r.Ritardo;
    default: return 0;
    }
}

TabellaRamo ImpostaTabella(int inizio, int fine, int segmento) {
    TabellaRamo t;
    const int w = fine - inizio;
    const int s = segmento;
    if (s <= 0) {
        t.avvisi << QStringLiteral("La durata del segmento di tempo è nulla: la tabella dei risultati resta vuota.");
    } else if (w > 0) {
        // One heading row is added to the segment count. A window of 120 minutes with segments of
        // 15 gives q = 8, so 9 rows with 8 coloured. Halves round to even, so the two conversions
        // can disagree: 45 minutes with segments of 30 gives 1.5, hence 2 rows from 2.5 but also 2
        // coloured ones. The limit of righe - 1 brings that down to 1.
        const double q = static_cast<double>(w) / s;
        t.righe = std::max(1, static_cast<int>(vb::CLng(q + 1)));
        // A window that is not whole segments comes only from a file.
        t.righeColorate = std::min(static_cast<int>(vb::CLng(q)), t.righe - 1);
        if (w % s != 0)
            t.avvisi << QStringLiteral(
                            "La finestra di modellazione (%1 minuti) non è un numero intero di segmenti "
                            "di %2 minuti.")
                            .arg(w)
                            .arg(s);
    }
    t.celle.assign(size_t(t.righe), {});
    for (int c = 1; c < kColonne; ++c) t.celle[0][size_t(c)] = QString::fromUtf8(kIntestazioni[c]);
    // Only segments that end inside the window get a time label: with 100 minutes and segments of
    // 15, row 7 would end at 105 and stays blank. The remainder wraps past midnight, so a 30
    // minute segment starting at 23:45 reads "23:45 - 00:15".
    for (int i = 1; i < t.righe && i * s <= w; ++i)
        t.celle[size_t(i)][0] = vb::FormatTimeHHNN((inizio + s * (i - 1)) % 1440) + QStringLiteral(" - ") +
                                vb::FormatTimeHHNN((inizio + s * i) % 1440);
    return t;
}

TabellaRamo ImpostaTabella(const clsRotonda& r) {
    return ImpostaTabella(r.MinutiInizio(), r.MinutiFine(), r.MinutiCampoSegmento());
}

Estremi RiempiTabella(TabellaRamo& t, const clsRamo& ramo) {
    Estremi e;
    const clsDatiTraffico& dt = ramo.DatiTraffico();
    const int n = dt.NumeroSegmenti();
    // Segments beyond the last row are not shown, yet they still count for the extremes. If one of
    // them holds an extreme, its row number is 0, meaning that no table row can be pointed to.
    const int righe = std::min(n, t.righe - 1);
    if (n > righe)
        t.avvisi << QStringLiteral("Il ramo \"%1\" ha %2 segmenti di tempo, la tabella ne mostra %3.")
                        .arg(ramo.NomeRamo())
                        .arg(n)
                        .arg(righe);
    // The extremes are found on the values as computed; the rounded copies
    // are what is kept for the detail form.
    // The maxima start from 0 (a quantity never above 0 has none), the minima
    // from the first value.
    std::array<float, kGrandezze + 1> massimo{}, minimo{};
    std::array<bool, kGrandezze + 1> conMinimo{};
    for (int i = 1; i <= n; ++i) {
        const RisultatoSegmento r = dt.RisultatoSegmento(i);
        if (i <= righe) {
            auto& riga = t.celle[size_t(i)];
            for (int k = 1; k <= kGrandezze; ++k)
                riga[size_t(k)] = Definito(r, k)
                                      ? vb::Format(static_cast<double>(Campo(r, k)), QString::fromLatin1(kFormati[k]))
                                      : QStringLiteral("n.d.");
            riga[6] = LivelloServizio(r);
        }
        for (int k = 1; k <= kGrandezze; ++k) {
            if (!Definito(r, k)) continue;
            const float v = Campo(r, k);
            const size_t kk = size_t(k);
            // The strict comparison keeps the first of several equal maxima, and the minima below
            // do the same. Undefined records have been skipped by now, so they cannot become an
            // extreme of saturation, queue or delay.
            if (v > massimo[kk]) {
                massimo[kk] = v;
                e.ValoriMassimi[kk] = DueDecimali(v);
                e.Massimo[kk] = static_cast<double>(v);
                e.RigaMassimo[kk] = i <= righe ? i : 0;
            }
            if (!conMinimo[kk] || v < minimo[kk]) {
                conMinimo[kk] = true;
                minimo[kk] = v;
                e.ValoriMinimi[kk] = DueDecimali(v);
                e.Minimo[kk] = static_cast<double>(v);
                e.RigaMinimo[kk] = i <= righe ? i : 0;
            }
        }
    }
    return e;
}

std::array<double, 7> CalcolaMedie(const clsRamo& ramo) {
    std::array<double, 7> medie{};
    const clsDatiTraffico& dt = ramo.DatiTraffico();
    const int n = dt.NumeroSegmenti();
    // Without segments the means are all zero and the division below is not reached.
    if (n <= 0) return medie;
    for (int k = 1; k <= kGrandezze; ++k) {
        // Sum and division stay in single precision and are widened only at the end, so
        // accumulating in double could change the last digits.
        float somma = 0;
        for (int i = 1; i <= n; ++i) somma += Campo(dt.RisultatoSegmento(i), k);
        medie[size_t(k)] = static_cast<double>(somma / static_cast<float>(n));
    }
    return medie;
}

QString IntestazioneGriglia(const QString& testo) {
    const qsizetype i = testo.lastIndexOf(QStringLiteral(" ["));
    // This covers both a text without a unit and one that starts with it. Otherwise the space
    // before the last bracket becomes the line break: "Coda [veic]" turns into "Coda" over
    // "[veic]".
    if (i <= 0) return testo;
    return testo.left(i) + QLatin1Char('\n') + testo.mid(i + 1);
}

std::vector<double> ValoriColonna(const TabellaRamo& t, int colonna) {
    std::vector<double> v;
    for (int r = 1; r < t.righe; ++r) {
        double x = 0;
        // Texts that are no number, such as "n.d.", count as 0 instead of being dropped. That
        // keeps one value per row, so the values stay aligned with the time axis.
        if (!vb::TryParse(t.Testo(r, colonna), x)) x = 0;
        v.push_back(x);
    }
    return v;
}

QStringList EtichetteOrarie(int inizio, int fine) {
    QStringList e;
    const int m = fine - inizio;
    // An hour gets a label as soon as it has started within the window: 60 minutes give one label,
    // 90 give two, and an empty window none.
    for (int k = 0; k * 60 < m; ++k) e << vb::FormatTimeHHNN((inizio + 60 * k) % 1440);
    return e;
}

int ValoriPerEtichetta(int segmento) {
    // The result is at least 1, even for a zero duration or segments longer than an hour. Segments
    // of 15 minutes give 4 values per label, 25 gives 2 by integer division, and 90 would give 0
    // but is raised to 1.
    if (segmento <= 0 || 60 % segmento != 0) return std::max(1, segmento > 0 ? 60 / segmento : 1);
    return 60 / segmento;
}

long MassimoAsse(const std::vector<double>& valori, bool saturazione) {
    float m = 0;
    for (double v : valori)
        if (static_cast<float>(v) > m) m = static_cast<float>(v);
    const long n = vb::CLng(static_cast<double>(m));
    // The top of the axis is above 0 even when all values are 0. For saturation 0.85 rounds to 1
    // and gives 2. Otherwise it is the next multiple of 5 strictly above the rounded maximum: 12
    // gives 15, and 15 gives 20, which leaves room over the highest value.
    return saturazione ? n + 1 : n + (5 - n % 5);
}

void ImpostaGraficoValori(chart::Chart& c, const std::vector<double>& valori, bool saturazione,
                          const QString& titoloAsse, int inizio, int fine, int minutiSegmento, bool barre,
                          const chart::Rgb& coloreBarre, bool mostraValori) {
    c.Clear();
    c.width = 600;
    c.height = 300;
    c.backColor = chart::colors::WhiteSmoke;
    chart::Region& reg = c.AddRegion(chart::Insets::All(5));
    reg.SetGrid(chart::colors::Lavender);
    reg.gridMargins = chart::Insets::All(5);
    chart::ValueAxis& ay = reg.AddValueAxis(chart::AxisSide::Left);
    ay.SetRange(0, static_cast<double>(MassimoAsse(valori, saturazione)));
    // Six ticks make five intervals, so a maximum that is a multiple of 5 gives whole steps: 0 to
    // 15 advances by 3.
    ay.tickCount = 6;
    ay.decimals = 2;
    ay.title = titoloAsse;
    chart::LabelAxis& ax = reg.AddLabelAxis(chart::AxisSide::Bottom);
    ax.labels = EtichetteOrarie(inizio, fine);
    ax.valuesPerLabel = ValoriPerEtichetta(minutiSegmento);
    ax.title = QStringLiteral("ora");
    chart::Series& s = reg.AddSeries(barre ? chart::SeriesKind::Bar : chart::SeriesKind::Line);
    // The caller's colour applies to bars only; a line is drawn in red.
    s.color = barre ? coloreBarre : chart::colors::Red;
    s.SetData(chart::JoinDataText(valori));
    s.valueLabels = mostraValori ? chart::ValueLabels::Outside : chart::ValueLabels::None;
}

QString TestoAnteprima(const TabellaRamo& t, const QString& nomeRamo, const QString& nomeProgetto,
                       const QDateTime& quando) {
    const QString crlf = QStringLiteral("\r\n");
    std::array<qsizetype, kColonne> larghezza{};
    // All rows are measured, headings included, before any text is written, since padding needs
    // the widest cell. A column whose longest text has 22 characters is padded to 24. Rows then
    // have equal length up to each tab, so the columns line up in a fixed-width font whatever the
    // tab stops are.
    for (int c = 0; c < kColonne; ++c) {
        qsizetype l = 0;
        for (int r = 0; r < t.righe; ++r) l = std::max(l, t.Testo(r, c).size());
        larghezza[size_t(c)] = l + 2;
    }
    QString s;
    s += QStringLiteral("Risultati: Verifiche prestazionali") + crlf + crlf;
    s += QStringLiteral("DENOMINAZIONE RAMO: ") + nomeRamo + crlf + crlf;
    for (int r = 0; r < t.righe; ++r) {
        for (int c = 0; c < kColonne; ++c) {
            const QString& x = t.celle[size_t(r)][size_t(c)];
            s += x + QString(std::max<qsizetype>(0, larghezza[size_t(c)] - x.size()), QLatin1Char(' ')) +
                 QLatin1Char('\t');
        }
        s += crlf;
    }
    const QString trattini(15, QLatin1Char('-'));
    s += crlf + trattini + crlf + QStringLiteral("L.O.S. (Level of service) - HCM Americano") + crlf + trattini + crlf;
    s += RigaOutputCreato(quando) + crlf;
    s += QStringLiteral("Nome Progetto: ") + nomeProgetto + crlf;
    return s;
}

} // namespace risultati
