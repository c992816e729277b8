/*
 * Checks typed project data and works out derived numbers, keeping no state between calls. The
 * text checks return a list of messages or a flag, and the numeric readers write their output only
 * on success. The window functions work in plain minutes and treat a segment length of zero or
 * less as nothing to step by.
 */
#include "traffic/input/ControlliDati.h"

#include "common/vbnum.h"

#include <cmath>

namespace ControlliDati {

QString CaratteriVietati() { return QStringLiteral("\\/:*?\"<>|"); }

QString MessaggioCaratteriVietati() {
    return QStringLiteral("Attenzione, non sono permessi i caratteri: ") + CaratteriVietati();
}

QStringList ErroriNomeProgetto(const QString& nome) {
    QStringList errori;
    for (QChar c : CaratteriVietati())
        if (nome.contains(c)) errori << MessaggioCaratteriVietati();
    return errori;
}

QStringList ErroriNomeRamo(const QString& nome) {
    QStringList errori = ErroriNomeProgetto(nome);
    if (nome.isEmpty()) errori << kMessaggioNomeRamoVuoto;
    return errori;
}

bool CAPValido(const QString& cap) { return cap.isEmpty() || vb::IsNumeric(cap); }

// `valore` keeps its old content on every refusal, including text that passes as numeric but
// overflows the conversion.
bool LeggiQuota(const QString& testo, float& valore) {
    if (!vb::IsNumeric(testo)) return false;
    try {
        const float v = vb::CSng(testo);
        if (!std::isfinite(v) || v < 0) return false;
        valore = v;
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// Rounding each share to whole hundredths first avoids float residue: 33.33, 33.33, 33.34 and
// three zeros take 3333 + 3333 + 3334 from 10000 and leave exactly 0.
bool CalcolaAutovetture(const std::array<float, 6>& altre, float& autovetture) {
    long long resto = 10000;
    for (float v : altre) resto -= std::llround(static_cast<double>(v) * 100.0);
    if (resto < 0) return false;
    autovetture = static_cast<float>(static_cast<double>(resto) / 100.0);
    return true;
}

bool SegmentoAmmesso(int minuti) {
    for (int s : kSegmentiAmmessi)
        if (s == minuti) return true;
    return false;
}

// For start 480 and segment 20 the list runs 540, 560 and so on to 840; the last hour is reached
// exactly because 300 is a multiple of each admitted segment.
std::vector<int> TempiFinali(int inizio, int segmento) {
    std::vector<int> tempi;
    if (segmento <= 0) return tempi;
    const int primo = inizio + 60;
    for (int t = primo; t <= primo + 300; t += segmento) tempi.push_back(t);
    return tempi;
}

bool FinestraAmmessa(int inizio, int fine) {
    const int w = fine - inizio;
    return w >= kFinestraMinima && w <= kFinestraMassima;
}

// From 480 to 550 with segment 20 the remainder is 10, so the end moves to 560.
int FineAllineata(int inizio, int fine, int segmento) {
    if (segmento <= 0) return fine;
    const int r = (fine - inizio) % segmento;
    return r == 0 ? fine : fine + segmento - r;
}

int SegmentoMedio(int segmenti) { return vb::CInt(static_cast<double>(segmenti) / 2.0); }

int Intero(float v) { return vb::CLng(static_cast<double>(v)); }

} // namespace ControlliDati
