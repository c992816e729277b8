#include "cad/legs/KykloCAD_TestiQuote.h"

#include <algorithm>
#include <cmath>

namespace kyklocad {

namespace {

// The box's half extent along the direction (dx, dy), unit length.
double Proiezione(const RiquadroTesto& r, double dx, double dy, double margine) {
    const double ux = std::cos(r.angolo), uy = std::sin(r.angolo);
    return (r.mezzaLarghezza + margine) * std::fabs(ux * dx + uy * dy) +
           (r.mezzaAltezza + margine) * std::fabs(-uy * dx + ux * dy);
}

bool Vuoto(const RiquadroTesto& r) { return r.mezzaLarghezza <= 0 || r.mezzaAltezza <= 0; }

bool Libero(const RiquadroTesto& t, const std::vector<RiquadroTesto>& occupati, double margine) {
    for (const RiquadroTesto& o : occupati)
        if (Sovrapposti(t, o, margine)) return false;
    return true;
}

} // namespace

bool Sovrapposti(const RiquadroTesto& a, const RiquadroTesto& b, double margine) {
    if (Vuoto(a) || Vuoto(b)) return false;
    // Separating axes: the two axes of each box.
    const double cx = b.x - a.x, cy = b.y - a.y;
    for (const double angolo : {a.angolo, a.angolo + M_PI / 2, b.angolo, b.angolo + M_PI / 2}) {
        const double dx = std::cos(angolo), dy = std::sin(angolo);
        const double distanza = std::fabs(cx * dx + cy * dy);
        if (distanza >= Proiezione(a, dx, dy, margine / 2) + Proiezione(b, dx, dy, margine / 2)) return false;
    }
    return true;
}

std::optional<cad::Point3> PostoLibero(const RiquadroTesto& t, const std::vector<RiquadroTesto>& occupati,
                                       double margine) {
    if (Vuoto(t) || Libero(t, occupati, margine)) return std::nullopt;
    const double ux = std::cos(t.angolo), uy = std::sin(t.angolo);
    // Up from the text's baseline: the side away from its dimension line.
    const double vx = -uy, vy = ux;
    const double h = 2 * t.mezzaAltezza;
    const double passo = t.mezzaAltezza;
    // Along the line, nearest first, as far as beyond the extension lines
    // (the text's own length past the end on either side).
    const int lungo = int(std::ceil((4 * t.mezzaLarghezza + 3 * h) / passo));
    auto prova = [&](double lungoLinea, double via) -> std::optional<cad::Point3> {
        RiquadroTesto c = t;
        c.x = t.x + ux * lungoLinea + vx * via;
        c.y = t.y + uy * lungoLinea + vy * via;
        if (Libero(c, occupati, margine)) return cad::Point3(c.x, c.y, 0);
        return std::nullopt;
    };
    for (int k = 1; k <= lungo; ++k)
        for (const int segno : {1, -1})
            if (auto p = prova(segno * k * passo, 0)) return p;
    // Away from the line, with a leader: a line of text at a time.
    for (int m = 1; m <= 6; ++m)
        for (int k = 0; k <= lungo; ++k)
            for (const int segno : {1, -1})
                if (auto p = prova(segno * k * passo, m * 1.5 * h)) return p;
    return std::nullopt;
}

namespace {

std::optional<RiquadroTesto> Riquadro(const cad::AcadEntity& e, const QString& tipo) {
    std::vector<double> b;
    if (tipo.endsWith(QLatin1String("Dimension")))
        b = e.As<cad::AcadDimension>().TextBox();
    else if (tipo == QLatin1String("AcDbText"))
        b = e.As<cad::AcadText>().TextBox();
    else
        return std::nullopt;
    if (b.size() < 5) return std::nullopt;
    return RiquadroTesto{b[0], b[1], b[2], b[3], b[4]};
}

} // namespace

void SistemaTestiQuote(const CadDisegno& d, int primo) {
    const std::vector<cad::AcadEntity> tutte = d.ms.Items();
    struct Voce {
        cad::AcadEntity e;
        RiquadroTesto r;
        bool mobile;
    };
    std::vector<Voce> voci;
    try {
        for (int i = 0; i < int(tutte.size()); ++i) {
            const QString tipo = tutte[size_t(i)].ObjectName();
            const auto r = Riquadro(tutte[size_t(i)], tipo);
            if (r) voci.push_back({tutte[size_t(i)], *r, i >= primo && tipo.endsWith(QLatin1String("Dimension"))});
        }
    } catch (const vb::Error& e) {
        // A CAD that gives no text boxes: the texts stay as drawn.
        if (e.Number() == cad::err::kHostLost) throw;
        return;
    }
    // Between two texts, a gap a fifth of the smaller height.
    for (size_t i = 0; i < voci.size(); ++i) {
        if (!voci[i].mobile) continue;
        std::vector<RiquadroTesto> altri;
        for (size_t j = 0; j < voci.size(); ++j)
            if (j != i) altri.push_back(voci[j].r);
        const double margine = 0.4 * voci[i].r.mezzaAltezza;
        const auto posto = PostoLibero(voci[i].r, altri, margine);
        if (!posto) continue;
        voci[i].e.As<cad::AcadDimension>().SetTextPosition(*posto);
        voci[i].r.x = posto->x;
        voci[i].r.y = posto->y;
    }
}

} // namespace kyklocad
