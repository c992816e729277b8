/*
 * Draws the sign library from code and writes it to disk: signs, road markings and construction
 * details as drawing files, plus an HTML page describing the signs. Each entry of the lists pairs
 * its data with a drawing function, composed from a few shape helpers that add entities to a
 * block. ScriviLibreria walks the lists and gives each function the model space or database of a
 * new, empty drawing, which is then saved under a name derived from the entry. The page is built
 * from the same sign list, so names, figures and articles agree in both. Within a drawing the
 * order of calls matters, as later shapes are meant to lie over earlier ones.
 */
#include "cad/tools/LibreriaSegnali.h"

#include "cadhost/dxf/drawingfile.h"
#include "cadhost/engine/database.h"
#include "cadhost/engine/entities.h"
#include "cadhost/engine/tables.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <map>
#include <stdexcept>

namespace kyklocad {

using cadhost::BlockRecord;
using cadhost::Entity;
using cadhost::Point3;

namespace {

constexpr double kPi = 3.14159265358979;
// Sign faces are white (255) on any background; markings take 7, white on
// the screen and black on paper, as CAD programs print them.
constexpr int kRosso = 1, kGiallo = 2, kVerde = 3, kBlu = 5, kBianco = 255, kSegnoBianco = 7, kNero = 250;

// ---- drawing helpers -------------------------------------------------------

void Riempi(BlockRecord& b, const std::vector<Entity*>& esterno, int colore, const std::vector<Entity*>& interno = {}) {
    // The final false makes the hatch non-associative, so it does not follow later edits of its
    // boundary. The outer loop has to be appended before the inner one, and both before Evaluate,
    // which works out the fill from them. An inner loop leaves a hole.
    auto& h = b.AddHatch(1, QStringLiteral("SOLID"), false);
    h.AppendOuterLoop(esterno);
    if (!interno.empty()) h.AppendInnerLoop(interno);
    h.Evaluate();
    h.SetColor(colore);
}

// Takes a flat list x0, y0, x1, y1 and so on. The first vertex is not repeated at the end, because
// SetClosed joins the last one back to it. The pointer returned refers to an entity that belongs
// to the block; callers use it as a hatch boundary and do not delete it.
Entity* Poligono(BlockRecord& b, const std::vector<double>& xy, int colore) {
    auto& p = b.AddLightWeightPolyline(xy);
    p.SetClosed(true);
    p.SetColor(colore);
    return &p;
}

// The outline stays in the drawing in the same colour as the fill, so the shape keeps a visible
// edge even where fills are switched off.
void PoligonoPieno(BlockRecord& b, const std::vector<double>& xy, int colore) {
    Riempi(b, {Poligono(b, xy, colore)}, colore);
}

void Disco(BlockRecord& b, double x, double y, double r, int colore) {
    auto& c = b.AddCircle({x, y, 0}, r);
    c.SetColor(colore);
    Riempi(b, {&c}, colore);
}

// A ring around the origin, with r1 the outer radius and r2 the hole. For the prohibition signs
// these are 0.6 and 0.48, which gives a red band 0.12 wide.
void Corona(BlockRecord& b, double r1, double r2, int colore) {
    auto& e = b.AddCircle({0, 0, 0}, r1);
    auto& i = b.AddCircle({0, 0, 0}, r2);
    e.SetColor(colore);
    i.SetColor(colore);
    Riempi(b, {&e}, colore, {&i});
}

// Vertices lie on a circle of radius r, the first at angle `fase`, in radians. With 8 sides and a
// phase of pi/8 they fall at 22.5, 67.5, 112.5 degrees and so on, so the top edge is level, as on
// a stop sign; with 4 sides and phase 0 the square stands on its corner.
std::vector<double> PoligonoRegolare(int lati, double r, double fase) {
    std::vector<double> xy;
    for (int k = 0; k < lati; ++k) {
        const double a = fase + 2 * kPi * k / lati;
        xy.push_back(r * std::cos(a));
        xy.push_back(r * std::sin(a));
    }
    return xy;
}

void Testo(BlockRecord& b, const QString& s, double x, double y, double h, int colore) {
    auto& t = b.AddText(s, {x, y, 0}, h);
    // Once the alignment is not the default left one, the text is placed by its alignment point
    // and no longer by its insertion point. Both calls are therefore needed, in this order, to
    // centre the text on (x, y).
    t.SetAlignment(cadhost::acAlignmentMiddleCenter);
    t.SetTextAlignmentPoint({x, y, 0});
    t.SetColor(colore);
}

// A filled arrow from (x, y) along `gradi`, of length l and shaft width w.
void Freccia(BlockRecord& b, double x, double y, double gradi, double l, double w, int colore) {
    const double a = gradi / 180 * kPi;
    const double c = std::cos(a), s = std::sin(a);
    // The head takes 2.2 shaft widths, but at most 45% of the length, so a short arrow still shows
    // a shaft. With l = 0.64 and w = 0.14 the limit applies: 0.288 instead of 0.308. With l = 1
    // and w = 0.15 the head is 0.33.
    const double punta = std::min(l * 0.45, w * 2.2);
    // The outline in the arrow's own axes, u along it and v across, going round from the lower
    // tail corner. The head spreads 1.3 widths to each side against half a width for the shaft.
    const std::vector<std::pair<double, double>> loc = {{0, -w / 2}, {l - punta, -w / 2},  {l - punta, -w * 1.3},
                                                        {l, 0},      {l - punta, w * 1.3}, {l - punta, w / 2},
                                                        {0, w / 2}};
    std::vector<double> xy;
    // Each point is turned by the angle and then moved to (x, y), so (x, y) is the middle of the
    // tail and not the centre of the arrow.
    for (auto [u, v] : loc) {
        xy.push_back(x + u * c - v * s);
        xy.push_back(y + u * s + v * c);
    }
    PoligonoPieno(b, xy, colore);
}

// A straight stroke as a filled rectangle: (ux, uy) is the unit vector along it and (nx, ny) half
// the width at right angles. The two ends must differ, since the length is a divisor. A stroke
// from (0, 0) to (0, 2.5) with w = 0.15 has n = (-0.075, 0) and covers x from -0.075 to 0.075.
void Barra(BlockRecord& b, double x0, double y0, double x1, double y1, double w, int colore) {
    const double l = std::hypot(x1 - x0, y1 - y0);
    const double ux = (x1 - x0) / l, uy = (y1 - y0) / l;
    const double nx = -uy * w / 2, ny = ux * w / 2;
    PoligonoPieno(b, {x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}, colore);
}

// `s` scales the whole figure and (x, y) is a point near the hips, not the middle. The figure
// reaches from about 0.4 s below it to 0.51 s above, where the head ends. With s = 0.9 on a
// mandatory sign that is -0.36 to 0.46, inside the white circle of radius 0.576.
void Pedone(BlockRecord& b, double x, double y, double s, int colore) {
    Disco(b, x + 0.02 * s, y + 0.42 * s, 0.09 * s, colore);
    Barra(b, x, y + 0.3 * s, x - 0.04 * s, y - 0.02 * s, 0.12 * s, colore); // body
    Barra(b, x - 0.04 * s, y - 0.02 * s, x - 0.2 * s, y - 0.4 * s, 0.08 * s, colore); // legs
    Barra(b, x - 0.04 * s, y - 0.02 * s, x + 0.16 * s, y - 0.4 * s, 0.08 * s, colore);
    Barra(b, x, y + 0.25 * s, x - 0.2 * s, y + 0.02 * s, 0.06 * s, colore); // arms
    Barra(b, x, y + 0.25 * s, x + 0.2 * s, y + 0.05 * s, 0.06 * s, colore);
}

// The wheels are plain circles without a fill, so that they read as rims, while the frame is made
// of filled bars. With s = 2 at y = 1 the wheels have radius 0.32 and centres at x = -0.5 and 0.5,
// y = 0.8.
void Bicicletta(BlockRecord& b, double x, double y, double s, int colore) {
    for (double dx : {-0.25, 0.25}) {
        auto& c = b.AddCircle({x + dx * s, y - 0.1 * s, 0}, 0.16 * s);
        c.SetColor(colore);
    }
    Barra(b, x - 0.25 * s, y - 0.1 * s, x, y + 0.12 * s, 0.04 * s, colore);
    Barra(b, x, y + 0.12 * s, x + 0.25 * s, y - 0.1 * s, 0.04 * s, colore);
    Barra(b, x - 0.05 * s, y - 0.1 * s, x + 0.1 * s, y + 0.2 * s, 0.04 * s, colore);
}

// A side view whose body is 0.6 s long and centred on x. The no-overtaking sign relies on this:
// two cars with s = 0.6 at x = -0.18 and 0.18 are each 0.36 long and meet exactly at the centre.
void Automobile(BlockRecord& b, double x, double y, double s, int colore) {
    PoligonoPieno(
        b,
        {x - 0.3 * s, y - 0.05 * s, x + 0.3 * s, y - 0.05 * s, x + 0.3 * s, y + 0.08 * s, x + 0.15 * s, y + 0.08 * s,
         x + 0.08 * s, y + 0.2 * s, x - 0.12 * s, y + 0.2 * s, x - 0.2 * s, y + 0.08 * s, x - 0.3 * s, y + 0.08 * s},
        colore);
    Disco(b, x - 0.17 * s, y - 0.07 * s, 0.06 * s, colore);
    Disco(b, x + 0.17 * s, y - 0.07 * s, 0.06 * s, colore);
}

// Three arrows turning anticlockwise about the centre: the roundabout.
void SimboloRotatoria(BlockRecord& b, double r, int colore) {
    // Each arrow is a band between two arcs of 70 degrees, starting at 90, 210 and 330 degrees. Of
    // the 120 degrees available to each arrow, the remaining 50 hold the head and a gap before the
    // next.
    for (int k = 0; k < 3; ++k) {
        const double a0 = (90 + 120 * k) / 180.0 * kPi, a1 = a0 + 70 / 180.0 * kPi;
        auto& arco = b.AddArc({0, 0, 0}, r, a0, a1);
        arco.SetColor(colore);
        auto& arco2 = b.AddArc({0, 0, 0}, r * 0.7, a0, a1);
        arco2.SetColor(colore);
        // The head stands on the radius where the arcs end. Its base runs from 0.58 r to 1.12 r,
        // overhanging the band on both sides, and its point lies 0.35 r further along the tangent
        // from 0.85 r, the middle of the band. Reversing the direction of travel would need the
        // tangent and the arc angles changed together.
        const double xe = std::cos(a1), ye = std::sin(a1);
        const double tx = -ye, ty = xe; // tangent, anticlockwise
        const double rm = r * 0.85;
        PoligonoPieno(b,
                      {xe * r * 1.12, ye * r * 1.12, xe * r * 0.58, ye * r * 0.58, xe * rm + tx * r * 0.35,
                       ye * rm + ty * r * 0.35},
                      colore);
    }
}

// ---- sign faces --------------------------------------------------------------

constexpr double R = 0.6;

// The disc stops at 0.48, where the red ring begins, so the two fills meet without overlapping.
// Callers draw their symbol after this, or the white disc would cover it.
void FacciaDivieto(BlockRecord& b) {
    Disco(b, 0, 0, R * 0.8, kBianco);
    Corona(b, R, R * 0.8, kRosso);
}

void FacciaObbligo(BlockRecord& b) {
    Disco(b, 0, 0, R, kBlu);
    auto& c = b.AddCircle({0, 0, 0}, R * 0.96);
    c.SetColor(kBianco);
}

// A triangle about the centre, point up (pericolo) or down (precedenza).
void FacciaTriangolo(BlockRecord& b, bool giu) {
    // Multiplying the y values by -1 turns the triangle over while x stays the same. Point up, the
    // corners are (-0.6, -0.3), (0.6, -0.3) and (0, 0.6); point down, the base is at y = 0.3 and
    // the tip at y = -0.6.
    const double f = giu ? -1 : 1;
    const std::vector<double> est = {-R, -0.5 * R * f, R, -0.5 * R * f, 0, R * f};
    const std::vector<double> in = {-0.62 * R, -0.32 * R * f, 0.62 * R, -0.32 * R * f, 0, 0.6 * R * f};
    Entity* e = Poligono(b, est, kRosso);
    Entity* i = Poligono(b, in, kRosso);
    // The red border is a hatch with the inner triangle left out as a hole, and the white field
    // then fills exactly that hole from the same coordinates.
    Riempi(b, {e}, kRosso, {i});
    PoligonoPieno(b, in, kBianco);
}

void FacciaRettangolo(BlockRecord& b, double w, double h, int fondo, int bordo) {
    // The rectangle is centred on the origin. The border is a thin line set 0.04 inside the edge
    // and not a filled band, so `bordo` shows just where it differs from `fondo`.
    PoligonoPieno(b, {-w / 2, -h / 2, w / 2, -h / 2, w / 2, h / 2, -w / 2, h / 2}, fondo);
    const double m = 0.04;
    Poligono(b, {-w / 2 + m, -h / 2 + m, w / 2 - m, -h / 2 + m, w / 2 - m, h / 2 - m, -w / 2 + m, h / 2 - m}, bordo);
}

std::function<void(BlockRecord&)> Limite(const QString& km) {
    // The text is captured by value because the returned function is kept in the list and runs
    // long after this call has ended. The other functions here that return a drawing function do
    // the same with their arguments.
    return [km](BlockRecord& b) {
        FacciaDivieto(b);
        Testo(b, km, 0, 0, 0.42, kNero);
    };
}

std::function<void(BlockRecord&)> Obbligo(double gradi) {
    return [gradi](BlockRecord& b) {
        FacciaObbligo(b);
        const double a = gradi / 180 * kPi;
        // The arrow is 0.64 long and starts 0.32 behind the centre, so it is centred at whatever
        // angle. At 90 degrees it runs from (0, -0.32) to (0, 0.32); at -45 it points down to the
        // right, as the keep-right sign needs.
        Freccia(b, -0.32 * std::cos(a), -0.32 * std::sin(a), gradi, 0.64, 0.14, kBianco);
    };
}

std::function<void(BlockRecord&)> Pericolo(std::function<void(BlockRecord&)> simbolo) {
    return [simbolo](BlockRecord& b) {
        // The face comes first because its white field would otherwise hide the symbol.
        FacciaTriangolo(b, false);
        simbolo(b);
    };
}

std::function<void(BlockRecord&)> Indicazione(const QString& testo, int fondo, double frecciaGradi) {
    return [=](BlockRecord& b) {
        FacciaRettangolo(b, 1.4, 0.7, fondo, kBianco);
        // An angle above 500 stands for "no arrow", and callers pass 1000: the text is then
        // centred instead of moved 0.15 to the left to make room. With an arrow, its tail is at x
        // = 0.25 and, at 0 degrees, its tip at 0.63, just inside the border line at 0.66. Text and
        // arrow turn black on a white ground and white on the others.
        Testo(b, testo, frecciaGradi > 500 ? 0 : -0.15, 0, 0.2, fondo == kBianco ? kNero : kBianco);
        if (frecciaGradi < 500) Freccia(b, 0.25, 0, frecciaGradi, 0.38, 0.1, fondo == kBianco ? kNero : kBianco);
    };
}

// ---- markings (metres, along +y from the start point) --------------------------

void Triangolo(BlockRecord& b) {
    // Base across the lane at the insertion point, the point towards the
    // traffic coming in.
    PoligonoPieno(b, {-0.3, 0, 0.3, 0, 0, -0.6}, kSegnoBianco);
}

std::function<void(BlockRecord&)> FrecciaCorsia(std::vector<double> rami) {
    return [rami](BlockRecord& b) {
        // One common shaft of 2.5 m, with every branch starting from its upper end.
        Barra(b, 0, 0, 0, 2.5, 0.15, kSegnoBianco);
        for (double g : rami) {
            const double a = g / 180 * kPi;
            // The length depends on the direction: a branch straight ahead, at 90 degrees, is 1 +
            // 1 = 2 m long, and a side branch at 0 or 180 degrees about 1 m. A straight arrow
            // therefore reaches 4.5 m from the insertion point.
            Freccia(b, 0, 2.5, g, 1.0 + 1.0 * std::abs(std::sin(a)), 0.15, kSegnoBianco);
        }
    };
}

// Draws whole stripes, starting from the left edge and stopping before one would pass the right
// edge. The 1e-9 keeps a last stripe that ends exactly on the edge from being lost to rounding. A
// width of 4 with step 1 and stripe 0.5 gives four stripes, at x = -2, -1, 0 and 1. `passo` must
// be positive, or the loop would not end.
void Strisce(BlockRecord& b, double larghezza, double lunghezza, double passo, double pieno) {
    // Stripes parallel to the axis, across a carriageway `larghezza` wide.
    for (double x = -larghezza / 2; x + pieno <= larghezza / 2 + 1e-9; x += passo)
        PoligonoPieno(b, {x, 0, x + pieno, 0, x + pieno, lunghezza, x, lunghezza}, kSegnoBianco);
}

std::function<void(BlockRecord&)> Iscrizione(const QString& t) {
    return [t](BlockRecord& b) {
        // Letters 1.6 m high centred at y = 1.2, so they cover roughly 0.4 to 2.0. The scale
        // factor of 0.5 halves their width and leaves the height alone, giving the narrow letters
        // painted on roads.
        auto& s = b.AddText(t, {0, 1.2, 0}, 1.6);
        s.SetAlignment(cadhost::acAlignmentMiddleCenter);
        s.SetTextAlignmentPoint({0, 1.2, 0});
        s.SetScaleFactor(0.5);
        s.SetColor(kSegnoBianco);
    };
}

void Zebratura(BlockRecord& b, double larghezza, double lunghezza) {
    Poligono(b, {-larghezza / 2, 0, larghezza / 2, 0, larghezza / 2, lunghezza, -larghezza / 2, lunghezza},
             kSegnoBianco);
    // A stripe starts every 1.5 m as long as at least 1 m of length is left. For 3 x 12 m that
    // gives y = 0 to 10.5, eight stripes.
    for (double y = 0; y + 1.0 <= lunghezza; y += 1.5) {
        // A stripe climbs as much as the area is wide, which makes it a 45 degree line. Near the
        // far end the rise is limited to the length left, so the stripe still ends on the outline
        // but is flatter: in the 3 x 12 m area the one from y = 10.5 rises 1.5 instead of 3.
        const double y1 = std::min(lunghezza, y + larghezza);
        b.AddLine({-larghezza / 2, y, 0}, {larghezza / 2, y1 - y >= larghezza ? y + larghezza : y1, 0})
            .SetColor(kSegnoBianco);
    }
}

} // namespace

// Gives for example "1DIVIETO DI ACCESSO - Fig.II 47 Art.116.dwg", with the article padded to
// three digits, so that 86 becomes 086. Name and figure enter as they are and must hold just
// characters allowed in file names, hence "KM-H" in the speed limits. Two entries alike in
// category, name, figure and article would write to the same file.
QString VoceLibreria::NomeFile() const {
    // The pole has no figure, and its file goes by a fixed name instead of a composed one.
    if (categoria == 9) return kFilePalina;
    return QString::number(categoria) + nome + QStringLiteral(" - ") + figura + QStringLiteral(" Art.") +
           QStringLiteral("%1").arg(articolo, 3, 10, QLatin1Char('0')) + QStringLiteral(".dwg");
}

// The list is built at the first call and then lives as long as the program, so references and
// pointers to its entries stay valid; PaginaCodiceStrada relies on that. Each entry holds the
// category, name, figure, article, description and drawing function, in this order. Changing any
// of the first four changes the name of the drawing file.
const std::vector<VoceLibreria>& VociSegnali() {
    static const std::vector<VoceLibreria> v = {
        // 1 Divieto
        {1, QStringLiteral("DIVIETO DI ACCESSO"), QStringLiteral("Fig.II 47"), 116,
         QStringLiteral("Vieta l'ingresso a tutti i veicoli nel tratto che segue: si pone all'uscita di una strada a "
                        "senso unico, per esempio sui rami in uscita dalla rotatoria."),
         [](BlockRecord& b) {
             // Does not use FacciaDivieto, as this sign is red all over, with a white bar of 0.84
             // x 0.18.
             Disco(b, 0, 0, R, kRosso);
             PoligonoPieno(b, {-0.42, -0.09, 0.42, -0.09, 0.42, 0.09, -0.42, 0.09}, kBianco);
         }},
        {1, QStringLiteral("DIVIETO DI TRANSITO"), QStringLiteral("Fig.II 46"), 116,
         QStringLiteral("Vieta il transito in entrambi i sensi a tutti i veicoli."), FacciaDivieto},
        {1, QStringLiteral("DIVIETO DI SORPASSO"), QStringLiteral("Fig.II 48"), 116,
         QStringLiteral("Vieta di sorpassare i veicoli a motore che non siano motocicli senza carrozzetta."),
         [](BlockRecord& b) {
             FacciaDivieto(b);
             Automobile(b, -0.18, 0, 0.6, kRosso);
             Automobile(b, 0.18, 0, 0.6, kNero);
         }},
        {1, QStringLiteral("LIMITE MASSIMO DI VELOCITA 30 KM-H"), QStringLiteral("Fig.II 50"), 116,
         QStringLiteral("Indica la velocità massima consentita, qui 30 km/h, valida fino al successivo segnale di fine "
                        "limite o alla prossima intersezione."),
         Limite(QStringLiteral("30"))},
        {1, QStringLiteral("LIMITE MASSIMO DI VELOCITA 50 KM-H"), QStringLiteral("Fig.II 50"), 116,
         QStringLiteral("Indica la velocità massima consentita, qui 50 km/h."), Limite(QStringLiteral("50"))},
        {1, QStringLiteral("LIMITE MASSIMO DI VELOCITA 70 KM-H"), QStringLiteral("Fig.II 50"), 116,
         QStringLiteral("Indica la velocità massima consentita, qui 70 km/h, tipico dell'avvicinamento a una "
                        "rotatoria extraurbana."),
         Limite(QStringLiteral("70"))},
        {1, QStringLiteral("DIVIETO DI SOSTA"), QStringLiteral("Fig.II 74"), 120,
         QStringLiteral("Vieta la sosta dei veicoli; la fermata resta consentita."),
         [](BlockRecord& b) {
             // The ring is laid over the outer part of a full blue disc, leaving blue up to radius
             // 0.48. The bar ends at (0.34, 0.34), about 0.48 from the centre, so it just touches
             // the ring.
             Disco(b, 0, 0, R, kBlu);
             Corona(b, R, R * 0.8, kRosso);
             Barra(b, -0.34, -0.34, 0.34, 0.34, 0.1, kRosso);
         }},
        {1, QStringLiteral("DIVIETO DI FERMATA"), QStringLiteral("Fig.II 75"), 120,
         QStringLiteral("Vieta anche la fermata, cioè la breve sospensione della marcia."),
         [](BlockRecord& b) {
             Disco(b, 0, 0, R, kBlu);
             Corona(b, R, R * 0.8, kRosso);
             Barra(b, -0.34, -0.34, 0.34, 0.34, 0.1, kRosso);
             // The second diagonal is what tells this sign from the no-parking one; the rest is
             // drawn alike.
             Barra(b, -0.34, 0.34, 0.34, -0.34, 0.1, kRosso);
         }},
        // 2 Obbligo
        {2, QStringLiteral("DIREZIONE OBBLIGATORIA A DESTRA"), QStringLiteral("Fig.II 80-b"), 122,
         QStringLiteral("Obbliga a proseguire soltanto verso destra."), Obbligo(0)},
        {2, QStringLiteral("DIREZIONE OBBLIGATORIA A SINISTRA"), QStringLiteral("Fig.II 80-c"), 122,
         QStringLiteral("Obbliga a proseguire soltanto verso sinistra."), Obbligo(180)},
        {2, QStringLiteral("DIREZIONE OBBLIGATORIA DIRITTO"), QStringLiteral("Fig.II 80-a"), 122,
         QStringLiteral("Obbliga a proseguire soltanto diritto."), Obbligo(90)},
        {2, QStringLiteral("PASSAGGIO OBBLIGATORIO A DESTRA"), QStringLiteral("Fig.II 82-a"), 122,
         QStringLiteral("Obbliga a passare a destra di un ostacolo, come la testata dell'isola spartitraffico "
                        "all'ingresso della rotatoria."),
         Obbligo(-45)},
        {2, QStringLiteral("PASSAGGIO OBBLIGATORIO A SINISTRA"), QStringLiteral("Fig.II 82-b"), 122,
         QStringLiteral("Obbliga a passare a sinistra di un ostacolo."), Obbligo(225)},
        {2, QStringLiteral("ROTATORIA"), QStringLiteral("Fig.II 84"), 122,
         QStringLiteral("Obbliga a circolare attorno all'isola centrale nel senso delle frecce, cioè in senso "
                        "antiorario; si pone di fronte a ogni ingresso della rotatoria."),
         [](BlockRecord& b) {
             FacciaObbligo(b);
             SimboloRotatoria(b, 0.36, kBianco);
         }},
        {2, QStringLiteral("PERCORSO PEDONALE"), QStringLiteral("Fig.II 88"), 122,
         QStringLiteral("Indica un percorso riservato ai pedoni."),
         [](BlockRecord& b) {
             FacciaObbligo(b);
             Pedone(b, 0, 0, 0.9, kBianco);
         }},
        {2, QStringLiteral("PISTA CICLABILE"), QStringLiteral("Fig.II 90"), 122,
         QStringLiteral("Indica una pista riservata ai velocipedi."),
         [](BlockRecord& b) {
             FacciaObbligo(b);
             Bicicletta(b, 0, 0, 1.0, kBianco);
         }},
        // 3 Pericolo
        {3, QStringLiteral("CIRCOLAZIONE ROTATORIA"), QStringLiteral("Fig.II 14"), 86,
         QStringLiteral("Avverte che più avanti c'è un'intersezione a circolazione rotatoria; si pone prima della "
                        "rotatoria, a una distanza adatta alla velocità della strada."),
         Pericolo([](BlockRecord& b) { SimboloRotatoria(b, 0.18, kNero); })},
        {3, QStringLiteral("ATTRAVERSAMENTO PEDONALE"), QStringLiteral("Fig.II 18"), 88,
         QStringLiteral("Avverte della vicinanza di un attraversamento pedonale."),
         Pericolo([](BlockRecord& b) { Pedone(b, 0, 0.02, 0.5, kNero); })},
        {3, QStringLiteral("ATTRAVERSAMENTO CICLABILE"), QStringLiteral("Fig.II 19"), 88,
         QStringLiteral("Avverte della vicinanza di un attraversamento ciclabile."),
         Pericolo([](BlockRecord& b) { Bicicletta(b, 0, 0.02, 0.55, kNero); })},
        {3, QStringLiteral("ALTRI PERICOLI"), QStringLiteral("Fig.II 35"), 103,
         QStringLiteral("Avverte di un pericolo che nessun altro segnale descrive; un pannello integrativo ne dice "
                        "la natura."),
         Pericolo([](BlockRecord& b) { Testo(b, QStringLiteral("!"), 0, 0.02, 0.45, kNero); })},
        // 4 Indicazione
        {4, QStringLiteral("ATTRAVERSAMENTO PEDONALE"), QStringLiteral("Fig.II 303"), 135,
         QStringLiteral("Indica il punto esatto dell'attraversamento pedonale; si pone su entrambi i lati della "
                        "carreggiata, su due facce dello stesso sostegno."),
         [](BlockRecord& b) {
             FacciaRettangolo(b, 1.0, 1.0, kBlu, kBianco);
             // The layers are stacked from the back: blue panel, white triangle, black figure. The
             // figure is drawn at s = 0.4 to stay within the triangle.
             PoligonoPieno(b, {-0.38, -0.3, 0.38, -0.3, 0, 0.36}, kBianco);
             Pedone(b, 0, -0.04, 0.4, kNero);
         }},
        {4, QStringLiteral("PREAVVISO DI ROTATORIA"), QStringLiteral("Fig.II 249"), 127,
         QStringLiteral("Anticipa lo schema della rotatoria con le direzioni raggiungibili da ciascuna uscita."),
         [](BlockRecord& b) {
             FacciaRettangolo(b, 1.2, 1.2, kBlu, kBianco);
             // A circle of radius 0.22 about (0, 0.05) stands for the ring. The approach bar ends
             // at y = -0.17 and the upper arrow starts at y = 0.27, the lowest and highest points
             // of that circle, so moving or resizing it means moving them too.
             auto& c = b.AddCircle({0, 0.05, 0}, 0.22);
             c.SetColor(kBianco);
             Barra(b, 0, -0.55, 0, -0.17, 0.08, kBianco);
             Freccia(b, 0.2, 0.05, 0, 0.3, 0.08, kBianco);
             Freccia(b, 0, 0.27, 90, 0.25, 0.08, kBianco);
             Freccia(b, -0.2, 0.05, 180, 0.3, 0.08, kBianco);
         }},
        {4, QStringLiteral("DIREZIONE CENTRO"), QStringLiteral("Fig.II 245"), 128,
         QStringLiteral("Indica la direzione da seguire per raggiungere il centro dell'abitato."),
         Indicazione(QStringLiteral("CENTRO"), kBianco, 0)},
        {4, QStringLiteral("DIREZIONE EXTRAURBANA"), QStringLiteral("Fig.II 243"), 128,
         QStringLiteral("Indica la direzione per una località fuori dall'abitato, su fondo blu."),
         Indicazione(QStringLiteral("LOCALITA'"), kBlu, 0)},
        {4, QStringLiteral("DIREZIONE AUTOSTRADA"), QStringLiteral("Fig.II 244"), 128,
         QStringLiteral("Indica la direzione per l'autostrada, su fondo verde."),
         Indicazione(QStringLiteral("A"), kVerde, 0)},
        {4, QStringLiteral("INIZIO CENTRO ABITATO"), QStringLiteral("Fig.II 274"), 133,
         QStringLiteral("Indica il nome della località e l'inizio del centro abitato, dove valgono le regole di "
                        "comportamento dei centri abitati."),
         Indicazione(QStringLiteral("LOCALITA'"), kBianco, 1000)},
        {4, QStringLiteral("FINE CENTRO ABITATO"), QStringLiteral("Fig.II 275"), 133,
         QStringLiteral("Indica la fine del centro abitato."),
         [](BlockRecord& b) {
             // Drawn by hand instead of through Indicazione, because the border is black here and
             // a red bar has to go over the text.
             FacciaRettangolo(b, 1.4, 0.7, kBianco, kNero);
             Testo(b, QStringLiteral("LOCALITA'"), 0, 0, 0.2, kNero);
             Barra(b, -0.6, -0.28, 0.6, 0.28, 0.06, kRosso);
         }},
        // 5 Precedenza
        {5, QStringLiteral("DARE PRECEDENZA"), QStringLiteral("Fig.II 36"), 106,
         QStringLiteral("Obbliga a dare la precedenza ai veicoli che circolano sulla strada in cui ci si immette: "
                        "all'ingresso di una rotatoria, a quelli che già percorrono l'anello."),
         [](BlockRecord& b) { FacciaTriangolo(b, true); }},
        {5, QStringLiteral("FERMARSI E DARE PRECEDENZA - STOP"), QStringLiteral("Fig.II 37"), 107,
         QStringLiteral("Obbliga a fermarsi alla linea di arresto e a dare la precedenza prima di impegnare "
                        "l'intersezione."),
         [](BlockRecord& b) {
             PoligonoPieno(b, PoligonoRegolare(8, R, kPi / 8), kRosso);
             // The white line is an outline without a fill, at 92% of the radius. Filling it would
             // hide the red.
             Poligono(b, PoligonoRegolare(8, R * 0.92, kPi / 8), kBianco);
             Testo(b, QStringLiteral("STOP"), 0, 0, 0.3, kBianco);
         }},
        {5, QStringLiteral("PREAVVISO DI DARE PRECEDENZA"), QStringLiteral("Fig.II 39"), 106,
         QStringLiteral("Annuncia, con un pannello della distanza, il segnale di dare precedenza che segue."),
         [](BlockRecord& b) {
             FacciaTriangolo(b, true);
             // The tip of the triangle is at y = -0.6, so text 0.18 high centred at -0.75 sits
             // clear below it.
             Testo(b, QStringLiteral("150 m"), 0, -0.75, 0.18, kNero);
         }},
        {5, QStringLiteral("DIRITTO DI PRECEDENZA"), QStringLiteral("Fig.II 44"), 109,
         QStringLiteral("Indica che la strada percorsa ha la precedenza alle intersezioni che seguono."),
         [](BlockRecord& b) {
             PoligonoPieno(b, PoligonoRegolare(4, R, 0), kBianco);
             // The yellow square is laid over the white one with a radius of 0.42 against 0.6,
             // leaving a white frame around it. The end-of-priority sign repeats both and adds the
             // black bar last.
             PoligonoPieno(b, PoligonoRegolare(4, R * 0.7, 0), kGiallo);
         }},
        {5, QStringLiteral("FINE DIRITTO DI PRECEDENZA"), QStringLiteral("Fig.II 45"), 109,
         QStringLiteral("Indica la fine della strada con diritto di precedenza."),
         [](BlockRecord& b) {
             PoligonoPieno(b, PoligonoRegolare(4, R, 0), kBianco);
             PoligonoPieno(b, PoligonoRegolare(4, R * 0.7, 0), kGiallo);
             Barra(b, -0.4, -0.4, 0.4, 0.4, 0.08, kNero);
         }},
        // 6 Orizzontale: the list index picks the routine (0 the overview, 14
        // the triangle row), so the names sort in this order.
        {6, QStringLiteral("ABACO SEGNALETICA ORIZZONTALE"), QStringLiteral("Fig.II 400"), 137,
         QStringLiteral("Raccolta dei segni orizzontali della libreria; non si inserisce."),
         [](BlockRecord& b) {
             // The stripes occupy y from 0 to 2.5 and the triangle y from 0 down to -0.6, so the
             // two samples do not overlap.
             Strisce(b, 3.0, 2.5, 1.0, 0.5);
             Triangolo(b);
         }},
        {6, QStringLiteral("ATTRAVERSAMENTO CICLABILE"), QStringLiteral("Fig.II 435"), 146,
         QStringLiteral("Due file di quadrati bianchi delimitano il passaggio dei velocipedi attraverso la "
                        "carreggiata."),
         [](BlockRecord& b) {
             // Two rows of 0.5 m squares, one every metre. The centres at x = -0.25 and 2.25 leave
             // a clear passage of 2 m, from x = 0 to x = 2, and the length of 7 m holds seven
             // squares per row.
             for (double x : {-0.25, 2.25})
                 for (double y = 0; y + 0.5 <= 7.0; y += 1.0)
                     PoligonoPieno(b, {x - 0.25, y, x + 0.25, y, x + 0.25, y + 0.5, x - 0.25, y + 0.5}, kSegnoBianco);
         }},
        {6, QStringLiteral("ATTRAVERSAMENTO PEDONALE ZEBRATO"), QStringLiteral("Fig.II 434"), 145,
         QStringLiteral("Strisce bianche parallele all'asse della strada, larghe 50 cm e distanti 50 cm, segnano "
                        "l'attraversamento pedonale."),
         [](BlockRecord& b) { Strisce(b, 4.0, 7.0, 1.0, 0.5); }},
        {6, QStringLiteral("FRECCIA A DESTRA"), QStringLiteral("Fig.II 438"), 147,
         QStringLiteral("Freccia direzionale sulla corsia: la corsia porta a destra."), FrecciaCorsia({0})},
        {6, QStringLiteral("FRECCIA A SINISTRA"), QStringLiteral("Fig.II 438"), 147,
         QStringLiteral("Freccia direzionale sulla corsia: la corsia porta a sinistra."), FrecciaCorsia({180})},
        {6, QStringLiteral("FRECCIA DIRITTA"), QStringLiteral("Fig.II 438"), 147,
         QStringLiteral("Freccia direzionale sulla corsia: la corsia prosegue diritto."), FrecciaCorsia({90})},
        {6, QStringLiteral("FRECCIA DIRITTA E DESTRA"), QStringLiteral("Fig.II 438"), 147,
         QStringLiteral("Freccia direzionale a due punte: diritto e a destra."), FrecciaCorsia({90, 0})},
        {6, QStringLiteral("FRECCIA DIRITTA E SINISTRA"), QStringLiteral("Fig.II 438"), 147,
         QStringLiteral("Freccia direzionale a due punte: diritto e a sinistra."), FrecciaCorsia({90, 180})},
        {6, QStringLiteral("ISCRIZIONE BUS"), QStringLiteral("Fig.II 443"), 148,
         QStringLiteral("Iscrizione sulla corsia riservata ai mezzi pubblici."), Iscrizione(QStringLiteral("BUS"))},
        {6, QStringLiteral("ISCRIZIONE STOP"), QStringLiteral("Fig.II 441"), 148,
         QStringLiteral("Iscrizione STOP prima della linea di arresto."), Iscrizione(QStringLiteral("STOP"))},
        {6, QStringLiteral("LINEA DI ARRESTO"), QStringLiteral("Fig.II 431"), 144,
         QStringLiteral("Linea bianca continua trasversale, larga 50 cm, dove ci si ferma al segnale di stop."),
         [](BlockRecord& b) {
             PoligonoPieno(b, {-1.75, 0, 1.75, 0, 1.75, 0.5, -1.75, 0.5}, kSegnoBianco);
         }},
        {6, QStringLiteral("SIMBOLO BICICLETTA"), QStringLiteral("Fig.II 442"), 148,
         QStringLiteral("Simbolo della bicicletta sulla pista ciclabile."),
         [](BlockRecord& b) { Bicicletta(b, 0, 1.0, 2.0, kSegnoBianco); }},
        {6, QStringLiteral("SIMBOLO DARE PRECEDENZA"), QStringLiteral("Fig.II 432A"), 148,
         QStringLiteral("Triangolo allungato sulla corsia, che ripete a terra il segnale di dare precedenza."),
         [](BlockRecord& b) {
             // The point of the triangle is at the insertion point and the base 3.5 m further on.
             PoligonoPieno(b, {-0.7, 3.5, 0.7, 3.5, 0, 0}, kSegnoBianco);
         }},
        {6, QStringLiteral("STALLO DI SOSTA"), QStringLiteral("Fig.II 444"), 149,
         QStringLiteral("Strisce che delimitano uno stallo di sosta di 2,50 × 5,00 m."),
         [](BlockRecord& b) {
             // Three strips 0.12 m wide: two sides and the far end. The side at y = 0 stays open
             // for the vehicle to enter. The outer edges give the full 2.50 x 5.00 m.
             for (auto xy : std::vector<std::vector<double>>{{-1.25, 0, -1.13, 0, -1.13, 5, -1.25, 5},
                                                             {1.13, 0, 1.25, 0, 1.25, 5, 1.13, 5},
                                                             {-1.25, 4.88, 1.25, 4.88, 1.25, 5, -1.25, 5}})
                 PoligonoPieno(b, xy, kSegnoBianco);
         }},
        {6, QStringLiteral("TRIANGOLI DARE PRECEDENZA"), QStringLiteral("Fig.II 432C"), 144,
         QStringLiteral("Fila di triangoli bianchi con la punta verso chi arriva: segna il limite dove dare la "
                        "precedenza, come all'ingresso di una rotatoria."),
         [](BlockRecord& b) {
             // Five triangles, at x = -1.6, -0.8, 0, 0.8 and 1.6. The limit is 1.61 because adding
             // 0.8 repeatedly can come out slightly above 1.6 and drop the last one. Each has the
             // shape of the single one in Triangolo, so the two should be changed together.
             for (double x = -1.6; x <= 1.61; x += 0.8)
                 PoligonoPieno(b, {x - 0.3, 0, x + 0.3, 0, x, -0.6}, kSegnoBianco);
         }},
        {6, QStringLiteral("ZEBRATURA DI RACCORDO"), QStringLiteral("Fig.II 446"), 150,
         QStringLiteral("Strisce oblique che segnano una zona di raccordo dove non si circola."),
         [](BlockRecord& b) { Zebratura(b, 1.5, 10.0); }},
        {6, QStringLiteral("ZEBRATURA ISOLA DI TRAFFICO"), QStringLiteral("Fig.II 445"), 150,
         QStringLiteral("Isola di traffico segnata a terra con strisce oblique, da non percorrere."),
         [](BlockRecord& b) { Zebratura(b, 3.0, 12.0); }},
        // 7 Altri
        {7, QStringLiteral("PANNELLO INTEGRATIVO DISTANZA"), QStringLiteral("Fig.II 1"), 83,
         QStringLiteral("Pannello integrativo che dice a quale distanza si trova ciò che il segnale sopra annuncia."),
         Indicazione(QStringLiteral("150 m"), kBianco, 1000)},
        {7, QStringLiteral("DELINEATORE DI ROTATORIA"), QStringLiteral("Fig.II 472"), 174,
         QStringLiteral("Delineatore con frecce bianche su fondo rosso, posto sull'isola centrale di fronte agli "
                        "ingressi per indicare il senso di circolazione."),
         [](BlockRecord& b) {
             PoligonoPieno(b, {-0.7, -0.3, 0.7, -0.3, 0.7, 0.3, -0.7, 0.3}, kRosso);
             // Each arrow has its point at x + 0.08 and a notch at x - 0.02, which turns the
             // triangle into a chevron. They point to the right, towards +x.
             for (double x : {-0.45, 0.0, 0.45})
                 PoligonoPieno(b, {x - 0.12, -0.2, x + 0.08, 0, x - 0.12, 0.2, x - 0.02, 0}, kBianco);
         }},
        {7, QStringLiteral("DELINEATORE NORMALE DI MARGINE"), QStringLiteral("Fig.II 463"), 173,
         QStringLiteral("Paletto bianco con fascia nera e catadiottro che segna il margine della carreggiata."),
         [](BlockRecord& b) {
             PoligonoPieno(b, {-0.1, -0.6, 0.1, -0.6, 0.1, 0.6, -0.1, 0.6}, kBianco);
             // The black band is drawn after the white post and covers its part from y = 0.2 to
             // 0.45.
             PoligonoPieno(b, {-0.1, 0.2, 0.1, 0.2, 0.1, 0.45, -0.1, 0.45}, kNero);
         }},
        // 9: the pole, in plan: the post and the plate across the view, whose
        // face looks towards -y.
        {9, QStringLiteral("SOSTEGNO PALINA"), QString(), 3, QString(),
         [](BlockRecord& b) {
             // The plate is 0.6 wide and touches the post, whose radius is 0.03, at y = -0.03. The
             // small triangle in front of it points towards -y and so marks the face side in plan.
             Disco(b, 0, 0, 0.03, kNero);
             PoligonoPieno(b, {-0.3, -0.06, 0.3, -0.06, 0.3, -0.03, -0.3, -0.03}, kNero);
             PoligonoPieno(b, {-0.05, -0.09, 0.05, -0.09, 0, -0.14}, kNero);
         }},
    };
    return v;
}

// These entries go through the same naming, but into the support folder. They carry no description
// because the road-code page is made from VociSegnali alone.
const std::vector<VoceLibreria>& VociSupporto() {
    static const std::vector<VoceLibreria> v = {
        {6, QStringLiteral("DARE PRECEDENZA"), QStringLiteral("Fig.II 432C"), 144, QString(), Triangolo},
    };
    return v;
}

namespace {

// Must run before Quota and Titolo, which refer to the "Particolari" styles by name. The text
// style is created first, as the dimension style refers to it. The sizes are in drawing units,
// millimetres in the details, and `scala` multiplies them for larger drawings: at 4 the dimension
// text goes from 12 to 48. No decimals are shown.
void StileParticolari(cadhost::Database& db, double scala = 1) {
    auto& stile = db.TextStyles().Add(QStringLiteral("Particolari"));
    stile.SetFontFile(QStringLiteral("romans.shx"));
    auto& quote = db.DimStyles().Add(QStringLiteral("Particolari"));
    quote.SetTextHeight(12);
    quote.SetArrowSize(8);
    quote.SetExtensionOffset(4);
    quote.SetExtensionExtend(6);
    quote.SetTextGap(3);
    quote.SetDecimals(0);
    quote.SetScaleFactor(scala);
    quote.SetTextStyleName(QStringLiteral("Particolari"));
    db.SetActiveDimStyle(quote);
}

// `a` and `b` are the points measured and `t` the place of the text, which also sets how far the
// dimension line stands from them.
void Quota(BlockRecord& ms, Point3 a, Point3 b, Point3 t) {
    ms.AddDimAligned(a, b, t).SetStyleName(QStringLiteral("Particolari"));
}

void Titolo(BlockRecord& ms, const QString& s, double x, double y, double h = 18) {
    auto& t = ms.AddText(s, {x, y, 0}, h);
    t.SetStyleName(QStringLiteral("Particolari"));
}

// The contour stays visible as the edge of the hatched part. `scala` spaces the hatch lines: the
// patterns are too fine for drawings in millimetres, so callers pass values of 10 and more.
void Sezione(BlockRecord& ms, const std::vector<double>& xy, const QString& motivo, double scala) {
    auto& p = ms.AddLightWeightPolyline(xy);
    p.SetClosed(true);
    auto& h = ms.AddHatch(1, motivo, false);
    h.AppendOuterLoop({&p});
    h.SetPatternScale(scala);
    h.Evaluate();
}

// A precast kerb of top width `a`, base `b` and height `h` (mm), on its
// concrete bed.
void Cordolo(cadhost::Database& db, double a, double b, double h, const QString& titolo) {
    StileParticolari(db);
    auto& ms = db.ModelSpace();
    // The section has a chamfer of 20 on the right and a slanted face on the left. For a = 120, b
    // = 150, h = 250 it runs (0, 0), (150, 0), (150, 230), (130, 250), (30, 250), (0, 220). The
    // top width is counted to the outer edge, chamfer included: 150 - 30 = 120.
    Sezione(ms, {0, 0, b, 0, b, h - 20, b - 20, h, b - a, h, 0, h - 30}, QStringLiteral("ANSI31"), 10);
    // The bed is 150 deep with its top at y = 0, where the kerb rests, and extends 100 to the left
    // and 150 to the right of it.
    Sezione(ms, {-100, -150, b + 150, -150, b + 150, 0, -100, 0}, QStringLiteral("ANSI37"), 10);
    Quota(ms, {0, -150, 0}, {b, -150, 0}, {b / 2, -200, 0});
    Quota(ms, {b - a, h, 0}, {b, h, 0}, {b - a / 2, h + 50, 0});
    Quota(ms, {b, 0, 0}, {b, h, 0}, {b + 220, h / 2, 0});
    Quota(ms, {b + 150, -150, 0}, {b + 150, 0, 0}, {b + 260, -75, 0});
    Titolo(ms, titolo, -100, h + 120);
}

// `strati` lists the layers from the surface downwards, each with its thickness in millimetres and
// its label.
void Pavimentazione(cadhost::Database& db, const std::vector<std::pair<double, QString>>& strati,
                    const QString& titolo) {
    StileParticolari(db);
    auto& ms = db.ModelSpace();
    const double l = 1200;
    double y = 0;
    // `y` is the top of the current layer and goes down by its thickness each time. Layers of 40,
    // 60, 100 and 300 thus begin at 0, -40, -100 and -200, and the last ends at -500.
    for (const auto& [s, nome] : strati) {
        // A label starting with a capital C selects the concrete hatch, so the wording of a label
        // also decides how its layer is drawn. A new layer whose name begins with C would take it
        // too.
        Sezione(ms, {0, y - s, l, y - s, l, y, 0, y},
                nome.startsWith(u'C') ? QStringLiteral("ANSI37") : QStringLiteral("ANSI31"),
                nome.startsWith(u'C') ? 10 : 20);
        Quota(ms, {l, y - s, 0}, {l, y, 0}, {l + 120, y - s / 2, 0});
        // The label is 12 high and starts 6 below the middle of the layer, which centres it there.
        auto& t = ms.AddText(nome, {l + 220, y - s / 2 - 6, 0}, 12);
        t.SetStyleName(QStringLiteral("Particolari"));
        y -= s;
    }
    Titolo(ms, titolo, 0, 60);
}

} // namespace

// Unlike the signs, these functions receive the whole database, because they have to create text
// and dimension styles before drawing. Their file names are given in full and not composed.
// Dimensions are in millimetres.
const std::vector<Particolare>& Particolari() {
    static const std::vector<Particolare> v = {
        {QStringLiteral("Cordolo prefabbricato 12-15x25.dwg"),
         [](cadhost::Database& db) { Cordolo(db, 120, 150, 250, QStringLiteral("CORDOLO PREFABBRICATO 12/15 x 25")); }},
        {QStringLiteral("Cordolo isola centrale 15-18x30.dwg"),
         [](cadhost::Database& db) {
             Cordolo(db, 150, 180, 300, QStringLiteral("CORDOLO ISOLA CENTRALE 15/18 x 30"));
         }},
        {QStringLiteral("Cordolo sormontabile fascia valicabile.dwg"),
         [](cadhost::Database& db) {
             StileParticolari(db);
             auto& ms = db.ModelSpace();
             // The top slopes from 30 on one side to 80 on the other over a width of 300, which is
             // what lets wheels climb it. The dimensions below repeat these values and must follow
             // them.
             Sezione(ms, {0, 0, 300, 0, 300, 80, 0, 30}, QStringLiteral("ANSI31"), 10);
             Sezione(ms, {-100, -150, 450, -150, 450, 0, -100, 0}, QStringLiteral("ANSI37"), 10);
             Quota(ms, {0, 0, 0}, {300, 0, 0}, {150, -60, 0});
             Quota(ms, {0, 0, 0}, {0, 30, 0}, {-60, 15, 0});
             Quota(ms, {300, 0, 0}, {300, 80, 0}, {360, 40, 0});
             Quota(ms, {450, -150, 0}, {450, 0, 0}, {540, -75, 0});
             Titolo(ms, QStringLiteral("CORDOLO SORMONTABILE - FASCIA VALICABILE"), -100, 200);
         }},
        {QStringLiteral("Testata isola spartitraffico.dwg"),
         [](cadhost::Database& db) {
             // This plan is some 3.5 m long, so the dimension style is scaled by 4, and the title
             // is given as 72, four times the usual 18.
             StileParticolari(db, 4);
             auto& ms = db.ModelSpace();
             // The nose in plan: two kerbs meeting in a rounded head of radius 500.
             auto& a = ms.AddLine({0, 500, 0}, {3000, 900, 0});
             auto& b = ms.AddLine({0, -500, 0}, {3000, -900, 0});
             // From 90 to 270 degrees anticlockwise, hence through the left side: the arc joins
             // (0, 500) to (0, -500), where the two kerb lines start, and its foremost point is
             // (-500, 0).
             auto& c = ms.AddArc({0, 0, 0}, 500, 3.14159265358979 / 2, 3 * 3.14159265358979 / 2);
             auto& d = ms.AddLine({3000, 900, 0}, {3000, -900, 0});
             auto& h = ms.AddHatch(1, QStringLiteral("ANSI31"), false);
             // The pieces are listed in the order in which they meet around the outline: upper
             // kerb, head, lower kerb, closing side. Their ends must coincide for the loop to be
             // closed.
             h.AppendOuterLoop({&a, &c, &b, &d});
             h.SetPatternScale(40);
             h.Evaluate();
             // The second point lies on the head at 135 degrees: 500 times the cosine of 45
             // degrees is 353.55. It has to be changed along with the radius.
             ms.AddDimRadial({0, 0, 0}, {-353.55, 353.55, 0}, 300);
             Quota(ms, {3000, 900, 0}, {3000, -900, 0}, {3400, 0, 0});
             Quota(ms, {-500, -900, 0}, {3000, -900, 0}, {1250, -1300, 0});
             Titolo(ms, QStringLiteral("TESTATA ISOLA SPARTITRAFFICO - PIANTA"), -500, 1300, 72);
         }},
        {QStringLiteral("Sezione pavimentazione anello.dwg"),
         [](cadhost::Database& db) {
             Pavimentazione(db,
                            {{40, QStringLiteral("Tappeto d'usura 4 cm")},
                             {60, QStringLiteral("Binder 6 cm")},
                             {100, QStringLiteral("Base bitumata 10 cm")},
                             {300, QStringLiteral("Misto granulare stabilizzato 30 cm")}},
                            QStringLiteral("SEZIONE TIPO PAVIMENTAZIONE ANELLO"));
         }},
        {QStringLiteral("Sezione pavimentazione fascia valicabile.dwg"),
         [](cadhost::Database& db) {
             // Thicknesses are in millimetres while the labels speak of centimetres, so 80 goes
             // with "8 cm" and the two must be kept in step. The third label begins with C and
             // therefore gets the concrete hatch.
             Pavimentazione(db,
                            {{80, QStringLiteral("Masselli autobloccanti 8 cm")},
                             {50, QStringLiteral("Sabbia di allettamento 5 cm")},
                             {150, QStringLiteral("Calcestruzzo C25/30 15 cm")},
                             {250, QStringLiteral("Misto granulare stabilizzato 25 cm")}},
                            QStringLiteral("SEZIONE TIPO FASCIA VALICABILE"));
         }},
    };
    return v;
}

// Groups the signs by article. The map yields the articles in ascending order, and within one
// article the signs keep the order of the list.
QString PaginaCodiceStrada() {
    std::map<int, std::vector<const VoceLibreria*>> perArticolo;
    // Pointers are enough here because the list is a static one and does not change. The pole is
    // left out: it has no figure or description, and category 9 lies beyond the end of kCategorie.
    for (const auto& v : VociSegnali())
        if (v.categoria != 9) perArticolo[v.articolo].push_back(&v);
    // Indexed directly by category, 1 to 7; the empty first element makes up for there being no
    // category 0. A new category needs its name here.
    static const char* kCategorie[] = {"",           "Divieto",     "Obbligo", "Pericolo", "Indicazione",
                                       "Precedenza", "Orizzontale", "Altri"};
    QString h = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Segnali stradali - estratto ragionato</title>\n</head>\n<body>\n"
        "<h2>Segnali della libreria KykloCAD</h2>\n"
        "<p>Note di consultazione redatte per KykloCAD: descrivono in breve ciascun segnale della libreria e "
        "l'articolo del regolamento di esecuzione del Codice della Strada (D.P.R. 16 dicembre 1992, n. 495) che "
        "lo tratta. Non sostituiscono il testo ufficiale.</p>\n");
    for (const auto& [art, voci] : perArticolo) {
        // The anchor uses the same three digits as the file names, so article 86 gives "Art086",
        // matching "Art.086" in the name of a drawing. The heading shows the number without
        // padding.
        const QString numero = QStringLiteral("%1").arg(art, 3, 10, QLatin1Char('0'));
        h += QStringLiteral("<hr>\n<h3><a name=\"Art%1\"></a>Art. %2</h3>\n<ul>\n").arg(numero).arg(art);
        for (const VoceLibreria* v : voci) {
            // The four values go in with a single arg call, which replaces them all at once;
            // chained calls would read a percent sign followed by a digit inside a name or
            // description as another placeholder.
            h += QStringLiteral("<li><b>%1</b> (%2, %3): %4</li>\n")
                     .arg(v->nome.toHtmlEscaped(), v->figura, QString::fromLatin1(kCategorie[v->categoria]),
                          v->descrizione.toHtmlEscaped());
        }
        h += QStringLiteral("</ul>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h;
}

namespace {

// Each file gets a database of its own, so styles and entities of one drawing do not end up in
// another. It is destroyed on return, which means a drawing function must not hold on to what it
// adds. The name stored in the drawing is the file name without its folder.
void Scrivi(const QString& file, const std::function<void(cadhost::Database&)>& disegna) {
    cadhost::Database db;
    disegna(db);
    db.SetName(QFileInfo(file).fileName());
    dxf::WriteDrawingFile(db, file);
}

} // namespace

// The subfolders come first because the drawings are written straight into them. Folders already
// there are left as they are. The page is written last, so if it fails the exception leaves the
// drawings already on disk.
void ScriviLibreria(const QString& cartella) {
    const QDir out(cartella);
    for (const char* sub : {"dwg/segnali", "dwg/support", "dwg/particolari", "Help"})
        out.mkpath(QString::fromLatin1(sub));
    for (const auto& v : VociSegnali())
        Scrivi(out.filePath(QStringLiteral("dwg/segnali/") + v.NomeFile()),
               [&](cadhost::Database& db) { v.disegna(db.ModelSpace()); });
    for (const auto& v : VociSupporto())
        Scrivi(out.filePath(QStringLiteral("dwg/support/") + v.NomeFile()),
               [&](cadhost::Database& db) { v.disegna(db.ModelSpace()); });
    for (const auto& p : Particolari()) Scrivi(out.filePath(QStringLiteral("dwg/particolari/") + p.file), p.disegna);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure leaves an
    // earlier page as it was. Checking commit matters because that is where errors from the write
    // itself come out.
    QSaveFile f(out.filePath(QStringLiteral("Help/") + kPaginaCodiceStrada));
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("pagina del codice della strada non scritta");
    f.write(PaginaCodiceStrada().toUtf8());
    if (!f.commit()) throw std::runtime_error("pagina del codice della strada non scritta");
}

} // namespace kyklocad
