/*
 * Carries one leg's marker limits between the stored tables and the texts of the input frame,
 * checks them, and finds the result cells that break them. The tables are indexed by leg 1 to 7
 * and quantity 1 to 6, with index 0 unused. VerificaMarker has to run before MemorizzaMarker,
 * because storing does no range or order check. Quantity 6, the level of service, takes its own
 * path throughout, since its limits are chosen as list entries and compared as letters.
 */
#include "traffic/results/MarkerRisultati.h"

#include "common/vbnum.h"
#include "traffic/results/modLivelloServizio.h"

namespace risultati {

namespace {

const char* const kNomiIntervallo[6] = {"",        "il FLUSSO", "la CAPACITA'", "il COEFF. SATURAZIONE",
                                        "la CODA", "il RITARDO"};

QString MessaggioOrdine(int q) {
    if (q == 1) return QStringLiteral("Attenzione! valore MASSIMO FLUSSO non coerente con valore MINIMO");
    if (q == 2) return QStringLiteral("Attenzione! valore MASSIMO CAPACITA non coerente con valore MINIMO");
    return QStringLiteral("Attenzione! valore MASSIMO non coerente con valore MINIMO");
}

float Campo(const RisultatoSegmento& r, int q) {
    switch (q) {
    case 1: return r.Flusso;
    case 2: return r.Capacita;
    case 3: return r.Saturazione;
    case 4: return r.Coda;
    default: return r.Ritardo;
    }
}

} // namespace

// Every box starts as a readable number, so the inputs returned for a leg outside 1 to 7 still
// pass NumeroMarker.
IngressiMarker::IngressiMarker() {
    for (int q = 1; q <= 6; ++q) {
        minimo[size_t(q)] = QStringLiteral("0");
        massimo[size_t(q)] = QStringLiteral("0");
    }
}

bool NumeroMarker(const QString& testo, double& valore) {
    // The point is refused before parsing, whatever the regional rules would make of it; valore is
    // then left untouched.
    if (testo.contains(QLatin1Char('.'))) return false;
    return vb::TryParse(testo.trimmed(), valore, vb::ParseMode::Regional);
}

QString TestoMarker(double valore) { return vb::CStr(valore); }

IngressiMarker CaricaMarker(int n, const TabellaMarker& minimi, const TabellaMarker& massimi,
                            const TabellaAttivi& attivi) {
    IngressiMarker in;
    if (n < 1 || n > 7) return in;
    const size_t l = size_t(n);
    for (int q = 1; q <= 6; ++q) {
        in.attivi[size_t(q)] = attivi[l][size_t(q)];
        in.minimo[size_t(q)] = TestoMarker(minimi[l][size_t(q)]);
        in.massimo[size_t(q)] = TestoMarker(massimi[l][size_t(q)]);
    }
    // A stored number that matches no list entry gives an empty text, and the entry then keeps its
    // initial "-", which VerificaMarker refuses if the quantity is ticked.
    const QString vMax = VoceLimiteLOS(massimi[l][6]);
    const QString vMin = VoceLimiteLOS(minimi[l][6]);
    if (!vMax.isEmpty()) in.voceMassimo = vMax;
    if (!vMin.isEmpty()) in.voceMinimo = vMin;
    return in;
}

EsitoVerifica VerificaMarker(const IngressiMarker& in, const std::array<double, 7>& rMin,
                             const std::array<double, 7>& rMax) {
    EsitoVerifica e;
    for (int q = 1; q <= 5; ++q) {
        const size_t k = size_t(q);
        // Only ticked quantities are parsed here. Bad text in an unticked box gets through and is
        // met in MemorizzaMarker, which then returns false.
        if (!in.attivi[k]) continue;
        double lo = 0, hi = 0;
        if (!NumeroMarker(in.minimo[k], lo) || !NumeroMarker(in.massimo[k], hi)) {
            e.tipo = EsitoVerifica::TestoNonNumerico;
            e.grandezza = q;
            return e;
        }
        // A zero in either box counts as out of range even when the results themselves start at 0.
        // With results from 2 to 10, limits 1 and 8 are out of range, 8 and 4 are inverted, and 5
        // and 5 are accepted.
        const bool fuori = lo < rMin[k] || hi > rMax[k] || lo == 0 || hi == 0;
        // The bands are compared as typed: 12,4 over 12,3 is inverted.
        const bool invertito = !fuori && hi < lo;
        if (!fuori && !invertito) continue;
        e.tipo = fuori ? EsitoVerifica::Intervallo : EsitoVerifica::Ordine;
        e.grandezza = q;
        e.messaggio =
            fuori ? QStringLiteral("Attenzione! valori ammessi per %1: MINIMO = %2; MASSIMO = %3")
                        .arg(QString::fromLatin1(kNomiIntervallo[q]), TestoMarker(rMin[k]), TestoMarker(rMax[k]))
                  : MessaggioOrdine(q);
        // The proposed limits lie a quarter of the range inside each end: results from 2 to 10
        // give a quarter of 2, hence 4 and 8.
        const double quarto = (rMax[k] - rMin[k]) / 4;
        e.nuovoMinimo = TestoMarker(vb::Round(rMin[k] + quarto, 2));
        e.nuovoMassimo = TestoMarker(vb::Round(rMax[k] - quarto, 2));
        return e;
    }
    if (in.attivi[6] && (in.voceMinimo == QLatin1String("-") || in.voceMassimo == QLatin1String("-"))) {
        e.tipo = EsitoVerifica::LOSMancante;
        e.grandezza = 6;
        e.messaggio = QStringLiteral("Attenzione! Selezionare un valore corretto per i livelli di servizio (L.O.S.)");
    }
    return e;
}

bool MemorizzaMarker(int n, const IngressiMarker& in, TabellaMarker& minimi, TabellaMarker& massimi) {
    if (n < 1 || n > 7) return false;
    const size_t l = size_t(n);
    // Maxima are written before minima and directly into the tables, so a failure among the minima
    // leaves the leg's new maxima in place.
    for (auto [tabella, testi] : {std::pair{&massimi, &in.massimo}, std::pair{&minimi, &in.minimo}}) {
        for (int q = 1; q <= 5; ++q) {
            double v = 0;
            if (!NumeroMarker((*testi)[size_t(q)], v)) return false;
            (*tabella)[l][size_t(q)] = v;
        }
        double v = 0;
        if (!NumeroMarker((*testi)[6], v)) return false;
        // Zero stands for no bound chosen, and skipping it keeps the bound stored earlier. For
        // quantities 1 to 5 a zero is stored, and a zero maximum switches the marker off in
        // CelleFuoriMarker.
        if (v != 0) (*tabella)[l][6] = v;
    }
    return true;
}

void SalvaAttivi(int n, const IngressiMarker& in, TabellaAttivi& attivi) {
    if (n < 1 || n > 7) return;
    for (int q = 1; q <= 6; ++q) attivi[size_t(n)][size_t(q)] = in.attivi[size_t(q)];
}

QString VerificaOrdineLOS(const QString& limiteMinimo, const QString& limiteMassimo) {
    if (limiteMassimo < limiteMinimo) return QStringLiteral("Selezionare un LOS coerente!");
    return QString();
}

std::vector<CellaMarker> CelleFuoriMarker(const std::vector<RisultatoSegmento>& segmenti, const QStringList& lettere,
                                          const std::array<bool, 7>& attivi, const std::array<double, 7>& minimi,
                                          const std::array<double, 7>& massimi) {
    std::vector<CellaMarker> celle;
    const int n = int(segmenti.size());
    for (int q = 1; q <= 6; ++q) {
        const size_t k = size_t(q);
        if (!attivi[k] || massimi[k] == 0) continue;
        if (q <= 5) {
            // The limits are narrowed to the precision of the results so that equal values compare
            // equal. A result of 0.1 held as float is slightly above 0.1 as double and would be
            // coloured although it sits on the limit.
            const float alto = static_cast<float>(massimi[k]);
            const float basso = static_cast<float>(minimi[k]);
            for (int i = 1; i <= n; ++i)
                if (Campo(segmenti[size_t(i - 1)], q) > alto) celle.push_back({i, q, kColoreSuperiore});
            for (int i = 1; i <= n; ++i)
                if (Campo(segmenti[size_t(i - 1)], q) < basso) celle.push_back({i, q, kColoreInferiore});
            continue;
        }
        const int alto = RangoLettera(VoceLimiteLOS(massimi[k]));
        const int basso = RangoLettera(VoceLimiteLOS(minimi[k]));
        // The grid may hold fewer letters than there are segments; those without a letter are not
        // judged in this column. A limit of rank 0 switches off its own side only.
        const int righe = std::min(n, int(lettere.size()));
        if (alto > 0)
            for (int i = 1; i <= righe; ++i)
                if (RangoLettera(lettere[i - 1]) > alto) celle.push_back({i, q, kColoreSuperiore});
        if (basso > 0)
            for (int i = 1; i <= righe; ++i)
                if (RangoLettera(lettere[i - 1]) < basso) celle.push_back({i, q, kColoreInferiore});
    }
    return celle;
}

} // namespace risultati
