/*
 * Compares the arms of a roundabout on one traffic variable, as a single bar chart or as a
 * playback through the time segments. The variable travels as its label text, which
 * VariabileDaEtichetta turns into an enum wherever a value or a colour is chosen. PreparaGrafico
 * collects one value per arm for an instant and an axis maximum taken over the whole window, and
 * ImpostaGrafico lays the result out on a chart. Riproduzione knows nothing of the data: it counts
 * steps and drives drawing and clock through callbacks.
 */
#include "traffic/analysis/ConfrontoIngressi.h"

#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "traffic/results/modLivelloServizio.h"

#include <algorithm>
#include <cmath>

namespace confronti {

namespace {

// These texts are shown to the user and are also the keys that VariabileDaEtichetta compares, so
// both sides must go on using the same constants.
const QString kFlussoOra = QStringLiteral("Flusso di traffico [veic. eq./h]");
const QString kFlussoMinuto = QStringLiteral("Flusso di traffico [veic. eq./min]");
const QString kCapacitaOra = QStringLiteral("Capacità [veic. eq./h]");
const QString kCapacitaMinuto = QStringLiteral("Capacità [veic. eq./min]");
const QString kSaturazione = QStringLiteral("Coefficiente di Saturazione");
const QString kCoda = QStringLiteral("Lunghezza coda [veic]");
const QString kRitardo = QStringLiteral("Ritardo [s/veic]");
const QString kLOS = QStringLiteral("Livello di Servizio (L.O.S.)");

// The blanks between the title's colon and the label.
const QString kSpazi(36, QLatin1Char(' '));

// Any value of decimali other than 2 gives one decimal. The patterns have no thousands separator,
// so a comma can only be the decimal mark, and it is turned into a dot.
QString Testo(double x, int decimali) {
    QString t = vb::Format(x, decimali == 2 ? QStringLiteral("#0.00") : QStringLiteral("#0.0"));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

} // namespace

// The order matters: UnitaAbilitate takes positions 0 and 1 to be flow and capacity, the two
// variables whose label depends on the chosen unit.
QStringList EtichetteVariabili(bool veicoliMinuto) {
    return {veicoliMinuto ? kFlussoMinuto : kFlussoOra,
            veicoliMinuto ? kCapacitaMinuto : kCapacitaOra,
            kSaturazione,
            kCoda,
            kRitardo,
            kLOS};
}

QString EtichettaLOS() { return kLOS; }

// The match is exact, including case and the unit in brackets. An unknown label gives Nessuna,
// which the functions below turn into an empty list or a maximum of 0.
Variabile VariabileDaEtichetta(const QString& e) {
    if (e == kFlussoOra) return Variabile::FlussoOra;
    if (e == kFlussoMinuto) return Variabile::FlussoMinuto;
    if (e == kCapacitaOra) return Variabile::CapacitaOra;
    if (e == kCapacitaMinuto) return Variabile::CapacitaMinuto;
    if (e == kSaturazione) return Variabile::Saturazione;
    if (e == kCoda) return Variabile::Coda;
    if (e == kRitardo) return Variabile::Ritardo;
    if (e == kLOS) return Variabile::LOS;
    return Variabile::Nessuna;
}

bool UnitaAbilitate(int posizione) { return posizione == 0 || posizione == 1; }

int DurataSegmentoMinuti(const clsRotonda& r) { return r.MinutiSegmento(); }

// Start, end and segment are in minutes, and both ends of the window get a label, so there is one
// more label than segments: 480 to 540 by 15 gives the five times at 480, 495, 510, 525 and 540.
// When the window is not a whole number of segments, the last label falls at start + count *
// segment and not at the end. The first test also keeps the division away from a zero segment.
QStringList IstantiTempo(int inizio, int fine, int segmento) {
    QStringList l;
    if (segmento <= 0 || fine <= inizio) return l;
    const int count = vb::CInt(static_cast<double>(fine - inizio) / segmento);
    if (count <= 0) return l;
    for (int i = 0; i <= count; ++i) l << vb::FormatTimeHHNN(inizio + i * segmento);
    return l;
}

QStringList IstantiTempo(const clsRotonda& r) {
    return IstantiTempo(r.MinutiInizio(), r.MinutiFine(), DurataSegmentoMinuti(r));
}

// The record holds flow per minute and capacity per hour, hence the opposite conversions: a flow
// of 12.5 becomes 750 per hour, a capacity of 900 becomes 15 per minute. Queue and delay keep one
// decimal, the others two.
Valore ValoreRecord(const RisultatoSegmento& r, Variabile v) {
    double x = 0;
    int decimali = 2;
    switch (v) {
    case Variabile::FlussoOra: x = r.Flusso * 60.0f; break;
    case Variabile::FlussoMinuto: x = r.Flusso; break;
    case Variabile::CapacitaOra: x = r.Capacita; break;
    case Variabile::CapacitaMinuto: x = static_cast<double>(r.Capacita) / 60.0; break;
    case Variabile::Saturazione: x = r.Saturazione; break;
    case Variabile::Coda:
        x = r.Coda;
        decimali = 1;
        break;
    case Variabile::Ritardo:
        x = r.Ritardo;
        decimali = 1;
        break;
    case Variabile::LOS: {
        // An undefined record (no capacity for its demand) is F.
        const int b = r.NonDefinito ? 60 : risultati::ValoreBandaConfronto(r.Ritardo);
        return {static_cast<double>(b), QString::number(b)};
    }
    case Variabile::Nessuna: return {};
    }
    // Rounding comes before formatting, so the length of a bar and the text beside it stem from
    // the same number.
    const double arrotondato = vb::RoundHalfAway(x, decimali);
    return {arrotondato, Testo(arrotondato, decimali)};
}

// Arms and instants both count from 1. An instant past the arm's last segment gives a default
// record; the arm number itself is not checked here.
RisultatoSegmento RecordIstante(const clsRotonda& r, int ramo, int istante) {
    const clsDatiTraffico& dt = r.Ramo(ramo).DatiTraffico();
    // The window's start lies in its first segment, of which the engine
    // writes the only record there is: the window opens on values, not zeros.
    if (istante == 0) istante = 1;
    if (istante < 1 || istante > dt.NumeroSegmenti()) return {};
    return dt.Risultato(istante);
}

// One value per arm in arm order, the order EtichetteRami uses for the names, so the two lists
// match by position. An unknown label gives an empty list.
std::vector<Valore> ValoriRami(const clsRotonda& r, int istante, const QString& etichetta) {
    std::vector<Valore> out;
    const Variabile v = VariabileDaEtichetta(etichetta);
    if (v == Variabile::Nessuna) return out;
    for (int i = 1; i <= r.NumeroRami(); ++i) out.push_back(ValoreRecord(RecordIstante(r, i, istante), v));
    return out;
}

QString ValoriIstante(const clsRotonda& r, int istante, const QString& etichetta) {
    QStringList t;
    for (const Valore& v : ValoriRami(r, istante, etichetta)) t << v.testo;
    return t.join(QLatin1Char('*'));
}

// Looks at every segment of every arm and not at one instant, so the axis keeps the same length
// through a playback. The search starts from 0, so the result is never negative.
double ValoreMassimo(const clsRotonda& r, const QString& etichetta) {
    const Variabile v = VariabileDaEtichetta(etichetta);
    double m = 0;
    if (v == Variabile::Nessuna) return m;
    for (int i = 1; i <= r.NumeroRami(); ++i) {
        const clsDatiTraffico& dt = r.Ramo(i).DatiTraffico();
        for (int j = 1; j <= dt.NumeroSegmenti(); ++j) m = std::max(m, ValoreRecord(dt.Risultato(j), v).numero);
    }
    return m;
}

// Adds 5% of headroom above the highest value: 200 becomes 210.
float MassimoVariabile(const clsRotonda& r, const QString& etichetta) {
    const float m = static_cast<float>(ValoreMassimo(r, etichetta));
    return static_cast<float>(static_cast<double>(m) * 1.05);
}

// Raises the maximum to a rounder axis end. With a step of 5, 212.1 has remainder 2, and 212.1 + 3
// rounds to 215; a maximum whose whole part is already a multiple of 5 is just rounded.
float ArrotondaMassimo(float m, int passo, double valoreMassimo) {
    const int intero = vb::CLng(static_cast<double>(m));
    const int resto = intero % 5;
    double top = resto != 0 ? vb::Round(static_cast<double>(m + static_cast<float>(passo - resto)))
                            : vb::Round(static_cast<double>(m));
    // The bars never run past the axis, and the axis always has a length.
    if (passo > 0) {
        // The remainder is always taken by 5, so a step of 2 can lower the value: a highest
        // saturation of 2.9 gives m = 3.045, remainder 3 and a top of 2, which the loop raises to
        // 4. The enclosing test on the step matters, as a step of 0 would never end the loop.
        if (top <= 0) top = passo;
        while (top < valoreMassimo) top += passo;
    }
    return static_cast<float>(top);
}

QStringList EtichetteRami(const clsRotonda& r) {
    QStringList l;
    for (int i = 1; i <= r.NumeroRami(); ++i) l << r.Ramo(i).NomeRamo();
    return l;
}

// Takes the smallest segment count among the arms, so that each step of a playback has a record
// for every arm: 8, 8 and 6 segments give 6 steps.
int SegmentiRiproduzione(const clsRotonda& r) {
    if (r.NumeroRami() < 1) return 0;
    int n = r.Ramo(1).DatiTraffico().NumeroSegmenti();
    for (int i = 2; i <= r.NumeroRami(); ++i) n = std::min<int>(n, r.Ramo(i).DatiTraffico().NumeroSegmenti());
    return std::max(n, 0);
}

// During a playback the bars stay grey until the last step, which alone takes the colour of the
// variable.
chart::Rgb ColoreBarre(const QString& etichetta, TipoGrafico tipo, bool ultimo) {
    if (tipo == TipoGrafico::Riproduzione && !ultimo) return chart::colors::SlateGray;
    switch (VariabileDaEtichetta(etichetta)) {
    case Variabile::FlussoOra:
    case Variabile::FlussoMinuto: return {153, 204, 51};
    case Variabile::CapacitaOra:
    case Variabile::CapacitaMinuto: return chart::colors::Brown;
    case Variabile::Saturazione: return {204, 204, 51};
    case Variabile::Coda: return {102, 153, 255};
    case Variabile::Ritardo: return chart::colors::Khaki;
    case Variabile::LOS: return {255, 102, 51};
    case Variabile::Nessuna: break;
    }
    return tipo == TipoGrafico::Singolo ? chart::colors::Orange : chart::colors::SlateGray;
}

QString TitoloAsseValori(const QString& etichetta, TipoGrafico tipo) {
    const QString testa = tipo == TipoGrafico::Singolo ? QStringLiteral("Grafico Confronto Rami:")
                                                       : QStringLiteral("Simulazione Confronto Rami:");
    QString t = testa + kSpazi + etichetta;
    if (tipo == TipoGrafico::Singolo && etichetta == kLOS) t += QStringLiteral("(*)");
    return t;
}

// Clears the chart first, so it can be called again on the same chart for every step of a
// playback.
void ImpostaGrafico(chart::Chart& c, const DatiGrafico& d) {
    const bool los = d.etichetta == kLOS;
    c.Clear();
    c.backColor = chart::colors::Beige;
    c.height = kAltezzaGrafico;
    chart::Region& reg = c.AddRegion(chart::Insets::All(5));
    if (los) reg.footer = QStringLiteral("(*) L.O.S. (Level of service) - HCM Americano");
    reg.SetGrid(chart::colors::Lavender);
    reg.gridMargins = chart::Insets::All(5);

    chart::ValueAxis& asse = reg.AddValueAxis(chart::AxisSide::Bottom);
    // The level of service has a fixed axis from 0 to 60 with seven ticks, one for each of the
    // labels 0 and A to F. A value of 10 thus lies at A and 60 at F, and the prepared maximum is
    // not used.
    asse.SetRange(0, los ? 60.0 : static_cast<double>(d.massimo));
    asse.tickCount = los ? 7 : 11;
    asse.decimals = 2;
    asse.text = {7, chart::colors::MidnightBlue, false};
    asse.lineColor = chart::colors::Silver;
    asse.title = TitoloAsseValori(d.etichetta, d.tipo);
    if (los) {
        asse.SetTickLabels(QStringLiteral("0*A*B*C*D*E*F"));
        asse.unit.clear();
    }

    chart::LabelAxis& etichette = reg.AddLabelAxis(chart::AxisSide::Left);
    etichette.labels = d.rami;
    etichette.text = {7, chart::colors::MidnightBlue, false};
    etichette.lineColor = chart::colors::Silver;

    chart::Series& s = reg.AddSeries(chart::SeriesKind::HorizontalBar);
    s.translucent = true;
    s.color = ColoreBarre(d.etichetta, d.tipo, d.ultimo);
    std::vector<double> numeri;
    QStringList testi;
    for (const Valore& v : d.valori) {
        numeri.push_back(v.numero);
        testi << v.testo;
    }
    s.SetData(numeri);
    s.valueTexts = testi;
    // Level of service bars keep the series' default setting, as their texts are band numbers such
    // as 60 while the axis shows letters.
    if (!los) s.valueLabels = d.tipo == TipoGrafico::Singolo ? chart::ValueLabels::Outside : chart::ValueLabels::Inside;
}

DatiGrafico PreparaGrafico(const clsRotonda& r, int istante, const QString& etichetta, TipoGrafico tipo, bool ultimo) {
    DatiGrafico d;
    d.etichetta = etichetta;
    d.valori = ValoriRami(r, istante, etichetta);
    d.rami = EtichetteRami(r);
    d.tipo = tipo;
    d.ultimo = ultimo;
    if (etichetta == kLOS) {
        d.massimo = 60;
    } else {
        // Saturation values are small, so the single chart uses a finer step: a highest value of
        // 0.9 gives an axis end of 2, where the step of 5 used in a playback gives 5.
        const int passo = tipo == TipoGrafico::Singolo && etichetta == kSaturazione ? 2 : 5;
        d.massimo = ArrotondaMassimo(MassimoVariabile(r, etichetta), passo, ValoreMassimo(r, etichetta));
    }
    return d;
}

// ---------------------------------------------------------------- playback

Riproduzione::Riproduzione(Orologio orologio, Disegna disegna, Fine fine)
    : orologio_(std::move(orologio)), disegna_(std::move(disegna)), fine_(std::move(fine)) {}

// Draws step 1 at once and leaves the rest to Scaduto. A call during a running playback is
// ignored. With nothing to play, the end is reported straight away as complete at step 0, without
// drawing or starting the clock.
void Riproduzione::Avvia(int n) {
    if (inCorso_) return;
    n_ = std::max(n, 0);
    passo_ = 0;
    attesaFinale_ = false;
    if (n_ == 0) {
        if (fine_) fine_(true, passo_);
        return;
    }
    // Set before the drawing, so that a call to Ferma from inside it finds a running playback and
    // can end it.
    inCorso_ = true;
    passo_ = 1;
    if (disegna_) disegna_(passo_, n_);
    // The drawing may have stopped us (a window that went away).
    if (!inCorso_) return;
    attesaFinale_ = passo_ == n_;
    if (orologio_.avvia) orologio_.avvia(pausa_);
}

// Called when the clock runs out. With three steps, Avvia draws 1, two calls draw 2 and 3, and a
// third call ends the playback, so the last picture stays up for a full pause. A call that arrives
// after the end does nothing.
void Riproduzione::Scaduto() {
    if (!inCorso_) return;
    if (attesaFinale_) {
        Termina(true);
        return;
    }
    ++passo_;
    if (disegna_) disegna_(passo_, n_);
    // Without this test, a stop from inside the drawing would be followed by a fresh start of the
    // clock.
    if (!inCorso_) return;
    attesaFinale_ = passo_ == n_;
    // The clock is started again after each step with the current pause, so a change of speed
    // takes effect from here on.
    if (orologio_.avvia) orologio_.avvia(pausa_);
}

bool Riproduzione::Ferma() {
    if (!inCorso_) return false;
    Termina(false);
    return true;
}

// The state is reset and the clock stopped before the end is reported, so the callback may start a
// new playback without having it stopped again.
void Riproduzione::Termina(bool completa) {
    inCorso_ = false;
    attesaFinale_ = false;
    if (orologio_.ferma) orologio_.ferma();
    if (fine_) fine_(completa, passo_);
}

// Shortens the pause by one step, down to kPausaMinima. The pause is not reset by Avvia, so the
// chosen speed carries over to the next playback.
void Riproduzione::Accelera() {
    if (pausa_ != kPausaMinima) pausa_ = std::max(kPausaMinima, pausa_ - kPassoPausa);
}

void Riproduzione::Rallenta() {
    if (pausa_ != kPausaMassima) pausa_ = std::min(kPausaMassima, pausa_ + kPassoPausa);
}

} // namespace confronti
