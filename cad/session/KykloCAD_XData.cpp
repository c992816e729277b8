/*
 * Builds, refreshes, checks and transfers the record, kept as two parallel vectors,
 * TipiXDataRotatoria and ValoriXDataRotatoria. CreaXDataRotatoria lays both out from nothing,
 * while AggiornaXDataModifica and RicostruisciXData rewrite complementary parts of an existing
 * record in place. When both are needed, AggiornaXDataModifica has to run first, because
 * RicostruisciXData takes the number of legs from item 3 and copies item 11 into every leg.
 * ScriviXData and LeggiXData only convert between these vectors and the types of the drawing
 * interface.
 */
#include "cad/session/KykloCAD_XData.h"

#include "cad/session/DatiRotatoria.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/vbnum.h"

#include <algorithm>
#include <cmath>

namespace kyklocad {

namespace {

const QString kApp = QStringLiteral("KykloCAD - ");

// Codes of a record of `n` items: 1001, then 1000, with 1040 for the ring's
// measures and every per-leg item.
void ImpostaTipi(std::vector<int16_t>& tipi, std::size_t n) {
    tipi.assign(n, 1000);
    if (n == 0) return;
    tipi[0] = 1001;
    // The bound on n matters for the one-item record, where no index past 0 exists.
    for (std::size_t i = 7; i <= 11 && i < n; ++i) tipi[i] = 1040;
    for (std::size_t i = kVociGenerali; i < n; ++i) tipi[i] = 1040;
}

// Items 3..5 and 7..18 from one wizard's data.
void VociGenerali(std::vector<QVariant>& v, const DatiRotatoria& d) {
    v[3] = d.numeroRami;
    v[4] = d.localita;
    v[5] = d.comune;
    v[7] = d.largCorsiaAnello;
    v[8] = d.largFasciaVal;
    v[9] = d.largBanchina;
    v[10] = d.numeroCorsie;
    v[11] = d.diametro;
    for (int n = 1; n <= 7; ++n) v[std::size_t(11 + n)] = d.nomiRami[std::size_t(n - 1)];
}

// The 17 items of every leg up to `ultima`, from the per-leg arrays.
void VociRami(std::vector<QVariant>& v, int ultima) {
    // For 3 legs ultima is 69, so base takes 19, 36 and 53 and i takes 0, 1 and 2. An ultima of 0
    // writes nothing.
    for (int base = kVociGenerali; base <= ultima; base += kVociPerRamo) {
        const int i = (base - kVociGenerali) / kVociPerRamo;
        const auto at = [&](int k) -> QVariant& { return v[std::size_t(base + k)]; };
        at(vrLargIngresso) = LargIngresso[i];
        at(vrLargAccesso) = LargAccesso[i];
        at(vrLungSvasatura) = LungSvasatura[i];
        at(vrAngoloConflitto) = AngoloConflitto[i];
        at(vrRaggioIngresso) = RaggioIngresso[i];
        // Copied from the record and not from the wizard's data, so item 11 must be filled before
        // this runs.
        at(vrDiametro) = v[11];
        at(vrLargUscita) = LargUscita[i];
        at(vrLargStradaUscita) = LargStradaUscita[i];
        at(vrRaggioUscita) = RaggioUscita[i];
        at(vrOffsetIsola) = OffsetIsola[i];
        at(vrRaggioSmussoIsola) = RaggioSmussoIsola[i];
        at(vrLargIsola) = LargIsola[i];
        at(vrCorsieUscita) = int(CorsieUscita[i]);
        at(vrAsseX1) = AsseX1[i];
        at(vrAsseY1) = AsseY1[i];
        at(vrAsseX2) = AsseX2[i];
        at(vrAsseY2) = AsseY2[i];
    }
}

// Item 3 as a leg count 3..7, else 0.
int RamiDaVoce(const QVariant& v) {
    bool ok = false;
    const double d = NumeroVoce(v, &ok);
    // The floor test rejects fractions such as 3.5 before the cast could cut them down to a valid
    // count.
    if (!ok || d != std::floor(d) || d < 3 || d > 7) return 0;
    return int(d);
}

constexpr std::size_t kVoceCorsie = 2;

} // namespace

QString TestoCorsieIngresso(int numeroRami) {
    QString t;
    // Clamping keeps one character per leg, so a digit's position still names its leg: a count of
    // 0 is written as 1 and 12 as 9.
    for (int n = 1; n <= numeroRami && n <= kMaxRami; ++n)
        t += QChar(u'0' + std::clamp<int>(CorsieIngresso.leg(n), 1, 9));
    return t;
}

int16_t CorsieIngressoDaVoce(const QVariant& v, int n) {
    QString t;
    if (v.typeId() == QMetaType::QString) {
        t = v.toString().trimmed();
    } else {
        bool ok = false;
        const double d = NumeroVoce(v, &ok);
        // A number such as 2121.0 becomes "2121" again. Below 1e15 a double still holds whole
        // numbers exactly and fits qint64.
        if (ok && d >= 1 && d < 1e15 && d == std::floor(d)) t = QString::number(qint64(d));
    }
    // One bad character voids the whole text: "2021" gives 1 for every leg, not just for the
    // second.
    for (const QChar c : t)
        if (c < u'1' || c > u'9') return 1;
    return n >= 1 && n <= t.size() ? int16_t(t[n - 1].unicode() - u'0') : int16_t(1);
}

int UltimaVocePerRami(int numeroRami) {
    // For 4 legs: 19 - 1 + 17 * 4 = 86.
    return numeroRami >= 3 && numeroRami <= 7 ? kVociGenerali - 1 + kVociPerRamo * numeroRami : 0;
}

// Failure also returns 0, so a caller that must tell it from a real zero has to pass `ok`.
double NumeroVoce(const QVariant& v, bool* ok) {
    if (ok) *ok = false;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        if (ok) *ok = true;
        return v.toDouble();
    default: break;
    }
    double d = 0;
    if (!vb::TryParse(v.toString().trimmed(), d, vb::ParseMode::DotOrComma)) return 0;
    if (ok) *ok = true;
    return d;
}

int NumeroRamiRecord(const std::vector<int16_t>& tipi, const std::vector<QVariant>& valori) {
    // The size is checked first because items 0 and 3 are indexed below.
    if (valori.size() < std::size_t(kVociGenerali) || tipi.size() != valori.size()) return 0;
    if (tipi[0] != 1001 || !valori[0].toString().startsWith(kApp)) return 0;
    const int n = RamiDaVoce(valori[3]);
    if (n == 0 || valori.size() != std::size_t(UltimaVocePerRami(n) + 1)) return 0;
    return n;
}

void CreaXDataRotatoria(const DatiRotatoria& d) {
    static const QStringList conteggi = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                         QStringLiteral("6"), QStringLiteral("7")};
    // The match is on the exact text, so "4" gives pos 1 and 4 legs, while " 4" or "4,0" gives -1.
    const int pos = conteggi.indexOf(d.numeroRami);
    UltimaVoceXData = pos < 0 ? 0 : UltimaVocePerRami(pos + 3);

    const std::size_t n = std::size_t(UltimaVoceXData) + 1;
    ValoriXDataRotatoria.assign(n, QVariant());
    ImpostaTipi(TipiXDataRotatoria, n);
    ValoriXDataRotatoria[0] = kApp + d.nomeProgetto;
    // An unrecognised count leaves a record of item 0 alone, with nothing further to index.
    if (n < std::size_t(kVociGenerali)) return;
    ValoriXDataRotatoria[1] = QStringLiteral("R");
    ValoriXDataRotatoria[kVoceCorsie] = TestoCorsieIngresso(pos + 3);
    ValoriXDataRotatoria[6] = d.nomeProgetto;
    VociGenerali(ValoriXDataRotatoria, d);
    // Runs after VociGenerali, which fills the item 11 it copies.
    VociRami(ValoriXDataRotatoria, UltimaVoceXData);
}

bool AggiornaXDataModifica(const DatiRotatoria& d) {
    if (ValoriXDataRotatoria.size() < std::size_t(kVociGenerali)) return false;
    ImpostaTipi(TipiXDataRotatoria, ValoriXDataRotatoria.size());
    VociGenerali(ValoriXDataRotatoria, d);
    return true;
}

bool RicostruisciXData() {
    if (ValoriXDataRotatoria.size() < std::size_t(kVociGenerali)) return false;
    const int rami = RamiDaVoce(ValoriXDataRotatoria[3]);
    const int ultima = UltimaVocePerRami(rami);
    // Tested before anything is written: "5" in item 3 needs index 103, so a record of 87 items is
    // refused. A longer record passes and keeps its extra items.
    if (std::size_t(ultima) >= ValoriXDataRotatoria.size()) return false;
    ImpostaTipi(TipiXDataRotatoria, ValoriXDataRotatoria.size());
    UltimaVoceXData = ultima;
    // With an invalid count ultima is 0, so item 2 and the per-leg items all stay as they were.
    if (rami > 0) ValoriXDataRotatoria[kVoceCorsie] = TestoCorsieIngresso(rami);
    VociRami(ValoriXDataRotatoria, ultima);
    return true;
}

void ScriviXData(const cad::AcadEntity& e, const std::vector<int16_t>& tipi, const std::vector<QVariant>& valori) {
    std::vector<int> t(tipi.begin(), tipi.end());
    std::vector<cad::Variant> v;
    v.reserve(valori.size());
    for (const QVariant& q : valori) {
        switch (q.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: v.emplace_back(q.toDouble()); break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::LongLong: v.emplace_back(q.toInt()); break;
        // Everything else goes out as text, an unset item as an empty one.
        default: v.emplace_back(q.toString());
        }
    }
    e.SetXData(t, v);
}

void LeggiXData(const cad::AcadEntity& e, const QString& app, std::vector<int16_t>& tipi,
                std::vector<QVariant>& valori) {
    std::vector<int> t;
    std::vector<cad::Variant> v;
    e.GetXData(app, t, v);
    tipi.assign(t.begin(), t.end());
    valori.clear();
    valori.reserve(v.size());
    for (const cad::Variant& x : v) valori.push_back(x.IsString() ? QVariant(x.ToString()) : QVariant(x.ToDouble()));
}

} // namespace kyklocad
