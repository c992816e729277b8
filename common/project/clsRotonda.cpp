/*
 * Keeps a roundabout's legs, ring texts, time window and turning matrix consistent with one
 * another, and derives shares and vehicle counts from the matrix as entered. NumeroRami is the
 * centre: it grows or cuts the list of legs and resizes the matrix with it, while NuovoRamo fits a
 * new leg to the current window and binds it to the shared project state. Text keys are turned
 * into leg numbers first and then take the same path as numeric indices. Legs count from 1, but
 * matrix cells count from 0.
 */
#include "common/project/clsRotonda.h"

#include "common/vbnum.h"

namespace {
// A new project's window: 08:00 to 09:00 in 15-minute segments.
constexpr int kInizioPredefinito = 8 * 60;
constexpr int kFinePredefinita = 9 * 60;
constexpr int kSegmentoPredefinito = 15;

// Never returns, so callers can use the checked index straight after the call.
[[noreturn]] void RamoInesistente(const QString& chiave, int numeroRami) {
    throw vb::Error(9,
                    QStringLiteral("Ramo inesistente: \"%1\" (la rotatoria ha %2 rami)").arg(chiave).arg(numeroRami));
}
} // namespace

// ---- Rami

int Rami::Count() const { return rotonda_.NumeroRami(); }
clsRamo& Rami::Item(int indice) const { return rotonda_.Ramo(indice); }
clsRamo& Rami::Item(const QString& chiave) const { return rotonda_.Ramo(chiave); }

// ---- clsRotonda

clsRotonda::clsRotonda() {
    // Azzera must come first: it creates the state that NumeroRami then marks and that the new
    // legs are bound to.
    Azzera();
    NumeroRami(4);
    stato_->risultatiValidi = false;
}

// Works for a first set-up as well as for emptying a used project. It leaves no legs, a count that
// NumeroRami itself would refuse, so the caller has to add them afterwards.
void clsRotonda::Azzera() {
    // Legs handed out before stay usable but no longer belong to the project.
    stato_ = std::make_shared<StatoProgetto>();
    rami_.clear();
    ImpostaPredefiniti();
}

// Assigns the fields directly instead of through the setters, so Modificato is not called. The
// text of the last load error is not reset here.
void clsRotonda::ImpostaPredefiniti() {
    nomeProgetto_ = QStringLiteral("Rotatoria_001");
    titolo_.clear();
    note_.clear();
    localita_.clear();
    comune_.clear();
    provincia_.clear();
    statoAvanzamento_.clear();
    professionista_.clear();
    indirizzoProfessionista_.clear();
    capProfessionista_.clear();
    cittaProfessionista_.clear();
    provinciaProfessionista_.clear();
    telProfessionista_.clear();
    emailProfessionista_.clear();
    anello_[0] = QStringLiteral("11");
    anello_[1] = QStringLiteral("2");
    anello_[2] = QStringLiteral("2");
    anello_[3] = QStringLiteral("1");
    data_ = vb::Now().date();
    inizio_ = kInizioPredefinito;
    fine_ = kFinePredefinita;
    segmento_ = kSegmentoPredefinito;
    modoTraffico_ = 1;
    modoComposizione_ = 0;
    matricePercentuale_ = 0;
    condizioniNotturne_ = false;
    percentileAttivo_ = true;
    ottimizzazioneGeometrica_ = false;
    percentile_ = 95;
    riduzioneNotturna_ = 5;
    for (bool& c : corsiaDX_) c = false;
    // One row and one column is the n + 1 size for zero legs.
    matrice_ = MatriceSingle(1, 1);
    versioneCaricata_.clear();
}

std::shared_ptr<clsRamo> clsRotonda::NuovoRamo(int numero) const {
    auto r = std::make_shared<clsRamo>(numero);
    // A new leg's traffic fits the project's window: N segments and the
    // curve through the start, the middle segment boundary and the end.
    const int n = segmento_ > 0 ? vb::CInt(static_cast<double>(fine_ - inizio_) / segmento_) : 0;
    // Clamped before the narrowing, so a very long window or a negative one (end before start)
    // still gives a count within the traffic object's limits.
    const int16_t segmenti = static_cast<int16_t>(std::clamp(n, 0, static_cast<int>(clsDatiTraffico::kMaxSegmenti)));
    r->DatiTraffico().NumeroSegmenti(segmenti);
    r->ComposizioneTraffico().NumeroSegmenti(segmenti);
    r->DatiTraffico().MinutiTempo(0, inizio_);
    // With 08:00 to 09:00 in steps of 15 there are 4 segments, so the middle point is 480 + 2 * 15
    // = 510, or 08:30. With 3 segments of 20 the half, 1.5, is rounded to 2, giving 520, which
    // keeps the point on a segment boundary.
    r->DatiTraffico().MinutiTempo(1, inizio_ + vb::CInt(segmenti / 2.0) * segmento_);
    r->DatiTraffico().MinutiTempo(2, fine_);
    // Bound last, so that filling in the defaults above happens while the leg has no project to
    // mark as changed.
    r->Collega(stato_);
    return r;
}

// An invalid count is refused before anything changes, and an equal count returns without marking
// the project. Existing legs within the new count keep their data.
void clsRotonda::NumeroRami(int16_t n) {
    if (n < kMinRami || n > kMaxRami)
        throw vb::Error(
            380, QStringLiteral("Numero di rami non valido: %1 (da %2 a %3)").arg(n).arg(kMinRami).arg(kMaxRami));
    const int prima = static_cast<int>(rami_.size());
    if (n == prima) return;
    // Cutting releases the project's hold on the legs beyond n; one obtained through RamoCondiviso
    // lives on with its holder. When growing, the new slots are null until the next loop fills
    // them.
    rami_.resize(static_cast<size_t>(n));
    for (int i = prima; i < n; ++i) rami_[static_cast<size_t>(i)] = NuovoRamo(i + 1);
    matrice_.Ridimensiona(n + 1, n + 1);
    // The top row and column hold nothing.
    for (int i = 0; i <= n; ++i) {
        // After a cut from 5 legs to 4, index 4 no longer belongs to a leg, so its row and column
        // are cleared.
        matrice_(n, i) = 0;
        matrice_(i, n) = 0;
    }
    Modificato();
}

// Reads only the text and does not check the range: "12" gives 12, so callers must compare the
// result with the legs they accept.
int clsRotonda::NumeroDaChiave(const QString& chiave) {
    const QString t = chiave.trimmed();
    if (t.isEmpty() || !t.back().isDigit()) return 0;
    const int cifra = t.back().digitValue();
    // "Ramo1" or a node key ends in the single digit; a plain number may be "07".
    bool ok = false;
    const int tutto = t.toInt(&ok);
    if (ok) return tutto;
    // Two digits at the end of a longer text name no leg: "Ramo12" gives 0 and is not taken for
    // leg 2, while "Ramo3" goes on to give 3.
    if (t.size() >= 2 && t[t.size() - 2].isDigit()) return 0;
    return cifra;
}

int clsRotonda::IndiceDaChiave(const QString& chiave) const {
    const int n = NumeroDaChiave(chiave);
    if (n < 1 || n > NumeroRami()) RamoInesistente(chiave, NumeroRami());
    return n;
}

clsRamo& clsRotonda::Ramo(int indice) const {
    if (indice < 1 || indice > NumeroRami()) RamoInesistente(QString::number(indice), NumeroRami());
    return *rami_[static_cast<size_t>(indice - 1)];
}

clsRamo& clsRotonda::Ramo(const QString& chiave) const { return Ramo(IndiceDaChiave(chiave)); }

std::shared_ptr<clsRamo> clsRotonda::RamoCondiviso(int indice) const {
    // Called only for its range check, which raises error 9 before the vector is indexed.
    Ramo(indice);
    return rami_[static_cast<size_t>(indice - 1)];
}

clsRamo& clsRotonda::AggiungiRamo(const QString& chiave) {
    const int n = NumeroDaChiave(chiave);
    if (n < 1 || n > kMaxRami) RamoInesistente(chiave, NumeroRami());
    // Only ever grows the project. On an empty one "Ramo1" creates 3 legs, because NumeroRami
    // accepts no fewer.
    if (n > NumeroRami()) NumeroRami(static_cast<int16_t>(std::max(n, kMinRami)));
    return Ramo(n);
}

QString clsRotonda::ParametroAnello(int indice) const {
    if (indice < 1 || indice > 4)
        throw vb::Error(9, QStringLiteral("Parametro dell'anello inesistente: %1").arg(indice));
    return anello_[indice - 1];
}

void clsRotonda::ParametroAnello(int indice, const QString& v) {
    if (indice < 1 || indice > 4)
        throw vb::Error(9, QStringLiteral("Parametro dell'anello inesistente: %1").arg(indice));
    anello_[indice - 1] = v;
    Modificato();
}

// A bad index still raises error 9; only an unreadable text is reported through `ok`, with 0 as
// the value. "3,5" reads as 3.5, but "1.234,5" becomes "1.234.5" and is refused.
double clsRotonda::ValoreParametroAnello(int indice, bool* ok) const {
    QString t = ParametroAnello(indice).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool letto = false;
    const double v = t.toDouble(&letto);
    if (ok) *ok = letto;
    return letto ? v : 0.0;
}

vb::Date clsRotonda::Data() const { return vb::DateSerial(data_.year(), data_.month(), data_.day()); }

void clsRotonda::Data(vb::Date d) {
    data_ = vb::ToQDate(d);
    Modificato();
}

bool clsRotonda::CorsiaDX(int posizione) const {
    if (posizione < 1 || posizione > kPosizioniDX)
        throw vb::Error(9, QStringLiteral("Posizione della corsia di svolta inesistente: %1").arg(posizione));
    return corsiaDX_[posizione - 1];
}

void clsRotonda::CorsiaDX(int posizione, bool v) {
    if (posizione < 1 || posizione > kPosizioniDX)
        throw vb::Error(9, QStringLiteral("Posizione della corsia di svolta inesistente: %1").arg(posizione));
    corsiaDX_[posizione - 1] = v;
    Modificato();
}

void clsRotonda::MatriceSvolteImposta(float valore, int origine, int destinazione) {
    const int n = NumeroRami();
    // With 4 legs the valid indices are 0 to 3; index 4 exists in the storage but is the empty top
    // one, so it is refused.
    if (origine < 0 || origine >= n || destinazione < 0 || destinazione >= n)
        throw vb::Error(9, QStringLiteral("Indice non compreso nell'intervallo: origine %1, destinazione %2")
                               .arg(origine)
                               .arg(destinazione));
    matrice_(origine, destinazione) = valore;
    Modificato();
}

void clsRotonda::MatriceSvoltePercentuali(MatriceSingle& s) const {
    const int n = NumeroRami();
    s = MatriceSingle(n, n);
    for (int o = 0; o < n; ++o) {
        if (matricePercentuale_ == 1) {
            // Percentages are only scaled, 25 to 0.25; a row that does not add up to 100 is not
            // normalised.
            for (int d = 0; d < n; ++d) s(o, d) = matrice_(o, d) / 100.0f;
        } else {
            float totale = 0;
            for (int d = 0; d < n; ++d) totale += matrice_(o, d);
            // Skips the division by zero for an entry without vehicles. Otherwise a row 0, 50,
            // 100, 50 has a total of 200 and gives 0, 0.25, 0.5, 0.25.
            if (totale == 0) continue;
            for (int d = 0; d < n; ++d) s(o, d) = matrice_(o, d) / totale;
        }
    }
}

void clsRotonda::MatriceSvolteVeicoli(MatriceSingle& m) const {
    const int n = NumeroRami();
    m = MatriceSingle(n, n);
    for (int o = 0; o < n; ++o) {
        // Needed only in percent mode: 25 percent of a total of 800 gives 200 vehicles. Cells
        // entered as vehicles are copied as they are, even if their sum differs from this total.
        const float totale = rami_[static_cast<size_t>(o)]->DatiTraffico().FlussoTotale();
        for (int d = 0; d < n; ++d)
            m(o, d) = matricePercentuale_ == 1 ? matrice_(o, d) / 100.0f * totale : matrice_(o, d);
    }
}

// Unlike the overload without arguments, this one gives shares with the indices swapped: 0.5 at
// s(0, 2) ends up at t(2, 0). The caller's matrix is replaced, whatever its size was.
void clsRotonda::MatriceSvolte(MatriceSingle& t) const {
    MatriceSingle s;
    MatriceSvoltePercentuali(s);
    const int n = NumeroRami();
    t = MatriceSingle(n, n);
    for (int o = 0; o < n; ++o)
        for (int d = 0; d < n; ++d) t(d, o) = s(o, d);
}
