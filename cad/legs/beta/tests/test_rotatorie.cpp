// Whole roundabouts of 3 to 7 legs drawn through the leg form's button, as
// the wizard draws them: what every section of the leg leaves in the
// drawing, and the beta angles of the single and the total check against
// the construction worked out from the legs' data alone.

#include "ramitest.h"

#include "cad/legs/KykloCAD_Rami.h"
#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/legs/beta/KykloCAD_AngoliBeta.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"

#include "common/vbnum.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace kyklocad;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Geometria {
    const char* nome;
    double d;
    std::vector<double> angoli; // leg axes, degrees from the centre
    double w = 8, b = 1.5; // ring carriageway and overrunnable band
    // The entry tangent reaches the circulating circle only once lengthened.
    bool allungata = false;
    // The exit chosen for the single check of each leg (0: none).
    std::vector<int16_t> uscite = {};
    // The total check's betas as the table shows them, A>B, A>C, ... worked
    // out on paper from the legs' data (none: not written down).
    std::vector<const char*> totale = {};
    DatiRamo dati = {};
    int16_t corsie = 1, corsieUscita = 1;
    const char* foto = nullptr; // the picture's name, when it is looked at
};

// One tangent of the beta construction: from its start on the circle 3.5
// larger than the kerb arc to its end, past the island by the island's radius.
struct Tangente {
    cad::Point3 inizio, fine;
    double angolo = 0;
};

// The construction of a radial leg at `gradi` worked out from its data: the
// kerb arc's centre lies R + r from the ring centre (touching the outer
// circle from outside) and e + r from the island's end on the outer circle;
// the internal tangent from the circle of radius r + 3.5 about it to the
// island circle passes through the circles' inner centre of similitude and
// keeps the island on the driver's left (entry) or on the line's right (the
// exit's line runs from the exit towards the island).
Tangente TangenteAMano(double R, double isola, double gradi, double largIsola, double e, double r, bool ingresso) {
    const double s = ingresso ? 1 : -1;
    const double theta = gradi * kPi / 180;
    const double delta = std::asin(largIsola / 2 / R);
    const double gamma = std::acos(((R + r) * (R + r) + R * R - (e + r) * (e + r)) / (2 * R * (R + r)));
    const double a = theta + s * (delta + gamma);
    const cad::Point3 c{(R + r) * std::cos(a), (R + r) * std::sin(a), 0};
    const double r1 = r + 3.5;
    const double phi0 = std::atan2(-c.y, -c.x);
    const double h = phi0 - s * std::asin((r1 + isola) / (R + r));
    const cad::Point3 p{c.x + r1 * std::cos(h + s * kPi / 2), c.y + r1 * std::sin(h + s * kPi / 2), 0};
    const double l = std::sqrt((R + r) * (R + r) - (r1 + isola) * (r1 + isola)) + isola;
    return {p, {p.x + l * std::cos(h), p.y + l * std::sin(h), 0}, h};
}

double Giro(double x) { return std::fmod(std::fmod(x, 2 * kPi) + 2 * kPi, 2 * kPi); }
double Verso(const cad::Point3& a, const cad::Point3& b) { return Giro(std::atan2(b.y - a.y, b.x - a.x)); }
cad::Point3 Avanti(const cad::Point3& p, double a, double d) {
    return {p.x + d * std::cos(a), p.y + d * std::sin(a), 0};
}

// Beta of the manoeuvre entering on E and leaving on U, measured as a
// designer does it with the two lines on paper: where they cross as drawn,
// or else on their extensions with the ends brought to the crossing and 8
// beyond (an exit line crossed behind its start stays as drawn); the angle
// at the crossing from E's start to U's far end on the side of the text,
// which lies between the two lines' directions. Nothing when they are
// parallel; `avanti` tells whether the crossing lies ahead of E's start.
std::optional<double> BetaAMano(const Tangente& E, const Tangente& U, bool* avanti = nullptr) {
    const double ex = E.fine.x - E.inizio.x, ey = E.fine.y - E.inizio.y;
    const double ux = U.fine.x - U.inizio.x, uy = U.fine.y - U.inizio.y;
    const double den = ex * uy - ey * ux;
    if (std::abs(den) < 1e-12) return std::nullopt;
    const double dx = U.inizio.x - E.inizio.x, dy = U.inizio.y - E.inizio.y;
    const double l = (dx * uy - dy * ux) / den, m = (dx * ey - dy * ex) / den;
    const cad::Point3 p{E.inizio.x + l * ex, E.inizio.y + l * ey, 0};
    if (avanti) *avanti = l > 0;
    cad::Point3 fineE = E.fine, fineU = U.fine;
    if (!(l >= 0 && l <= 1 && m >= 0 && m <= 1)) {
        fineE = p;
        if (m >= 0) fineU = p;
        const double aE = l == 0 ? Verso(E.inizio, E.fine) : Verso(E.inizio, fineE);
        const double aU = Verso(U.inizio, fineU);
        fineE = Avanti(fineE, aE, 8);
        fineU = Avanti(fineU, aU, 8);
    }
    const double aE = Verso(E.inizio, fineE), aU = Verso(U.inizio, fineU);
    const double d = aE - aU;
    const double s = kPi - std::abs(d);
    const double t = d >= 0 ? aE - kPi + s / 2 : aE + kPi - s / 2;
    const double r1 = Verso(p, E.inizio), r2 = Verso(p, fineU);
    const double A = Giro(r2 - r1);
    return (Giro(t - r1) < A ? A : 2 * kPi - A) * 180 / kPi;
}

double Distanza(const cad::Point3& a, const cad::Point3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The distance of p from the line through a and b.
double DallaRetta(const cad::Point3& p, const cad::Point3& a, const cad::Point3& b) {
    return std::abs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / Distanza(a, b);
}

class FormBetaRotatoria : public forms::Form, public FormBeta {
public:
    FormBetaRotatoria() : Form(QStringLiteral("ufKykRami")) {
        CheckBoxDM = new forms::CheckBox(this, QStringLiteral("CheckBoxDM"), QStringLiteral("D.M."));
        CheckBoxDM->SetValue(1);
        tbNomeProg = new forms::TextBox(this, QStringLiteral("tbNomeProg"));
        lbRamoNum = new forms::Label(this, QStringLiteral("lbRamoNum"), QStringLiteral("1"));
        cBoxBeta = new forms::ComboBox(this, QStringLiteral("cBoxBeta"));
        ProprietarioTabella = this;
    }
};

struct Riga {
    QString inizio, fine, beta, note;
    bool grigia = false;
};

class Rotatorie : public RamiTest {
protected:
    void TearDown() override {
        FormKykloCADVerificaBETA.Unload();
        beta.reset();
        RamiTest::TearDown();
    }
    // Every leg through the button, then the pieces between the legs. The
    // messages of the radius search are the search's own business.
    void Disegna(const Geometria& g) {
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        AzzeraStato();
        DocCAD = DocumentoSu(doc);
        AppCAD = ApplicazioneDaAutomazione(app);
        n = int(g.angoli.size());
        Anello(g.d, n, 0, 0, g.w, g.b);
        LargBanchina = 1.5;
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(testing::Message() << "leg " << k);
            Dati(k, g.dati);
            CorsieIngresso.leg(k) = g.corsie;
            CorsieUscita.leg(k) = g.corsieUscita;
            ASSERT_TRUE(AsseRadiale(k, g.angoli[std::size_t(k - 1)]));
            ValoriXDataRamo[1] = QStringLiteral("Ramo%1").arg(k);
            risposte->Clear();
            const bool disegnato = DisegnaRamiProtetto(int16_t(k), *form);
            if (!disegnato)
                for (const MsgBoxRequest& m : risposte->Shown()) ADD_FAILURE() << m.prompt.toStdString();
            ASSERT_TRUE(disegnato);
            const QString riprova = QStringLiteral(
                                        "[Ramo %1]: Intersezione non trovata!\nImpossibile calcolare "
                                        "l'angolo di conflitto per il Ramo: %1\nPremere OK per riprovare")
                                        .arg(k);
            int riprove = 0;
            for (const MsgBoxRequest& m : risposte->Shown()) {
                if (m.prompt == riprova)
                    ++riprove;
                else
                    EXPECT_TRUE(m.prompt.contains(QStringLiteral(" era troppo "))) << m.prompt.toStdString();
            }
            EXPECT_EQ(riprove, g.allungata ? 1 : 0);
        }
        Etichetta(kProgetto, QStringLiteral("R"));
        DisegnaArchiBanchina();
    }
    // The tangents of leg k worked out by hand from its data and the radii
    // the drawing wrote back.
    Tangente Mano(const Geometria& g, int k, bool ingresso) const {
        const DatiRamo& x = g.dati;
        const double isola = raggio - g.w - g.b;
        return ingresso ? TangenteAMano(raggio, isola, g.angoli[std::size_t(k - 1)], x.isola, x.e,
                                        RaggioIngresso.leg(k), true)
                        : TangenteAMano(raggio, isola, g.angoli[std::size_t(k - 1)], x.isola, x.eu, RaggioUscita.leg(k),
                                        false);
    }
    std::optional<double> Beta(const Geometria& g, int e, int f, bool* avanti = nullptr) const {
        return BetaAMano(Mano(g, e, true), Mano(g, f, false), avanti);
    }
    // The table as it was when shown; the show is closed at once.
    void LeggiTabellaAlloShow(const QString& foto = {}) {
        righe.clear();
        QTimer::singleShot(0, [this, foto] {
            if (auto* f = FormKykloCADVerificaBETA.Peek()) {
                for (int r = 1; r < f->GRID->Rows(); ++r) {
                    Riga x{f->GRID->TextMatrix(r, 1), f->GRID->TextMatrix(r, 2), f->GRID->TextMatrix(r, 3),
                           f->GRID->TextMatrix(r, 4)};
                    f->GRID->SetRow(r);
                    f->GRID->SetCol(2);
                    x.grigia = f->GRID->CellBackColor() == forms::RGB(200, 200, 200);
                    righe.push_back(x);
                }
                if (!foto.isEmpty()) {
                    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
                    f->grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + foto);
                }
                f->Hide();
            }
        });
    }
    int n = 0;
    std::vector<Riga> righe;
    // The leg form of the checks; it owns the table.
    std::unique_ptr<FormBetaRotatoria> beta;
};

const Geometria kGeometrie[] = {
    // Right, right, and a left turn the single check refuses.
    // The radius search widens every radius to 21.7.
    {"3 legs", 50, {0, 100, 220}, 8, 1.5, true, {2, 3, 2}, {"28,3", "91,7", "131,7", "8,3", "11,7", "111,7"}},
    // Straight on, right, left, none.
    // Radii 15.4, two lanes each way (the lanes move no beta tangent). The
    // left turn's lines cross beyond the island, ahead of both.
    {"4 legs",
     60,
     {20, 110, 200, 290},
     8,
     1.5,
     false,
     {3, 3, 2, 0},
     {"25,56", "64,44", "154,44", "154,44", "25,56", "64,44", "64,44", "154,44", "25,56", "25,56", "64,44", "154,44"},
     {},
     2,
     2,
     "rotatoria-intera4"},
    {"5 legs, two exit lanes", 70, {0, 72, 144, 216, 288}, 8, 1.5, false, {3, 4, 5, 1, 2}, {}, {}, 1, 2},
    {"7 legs, two entry lanes",
     120,
     {0, 51, 103, 154, 206, 257, 309},
     8,
     1.5,
     false,
     {4, 5, 6, 7, 1, 2, 3},
     {},
     {},
     2,
     1,
     "rotatoria-intera7"},
};

TEST_F(Rotatorie, OgniRamoDisegnatoPerInteroDalPulsante) {
    for (const Geometria& g : kGeometrie) {
        SCOPED_TRACE(g.nome);
        Disegna(g);
        if (HasFatalFailure()) return;
        const double isola = raggio - g.w - g.b;
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(testing::Message() << "leg " << k);
            const double gradi = g.angoli[std::size_t(k - 1)];
            EXPECT_EQ(DisegnoFallito, 0);

            // The splitter island, rounded and hatched, on its leg beyond the ring.
            const auto retini = Su(k, QStringLiteral("KYKLO_CAD_RETINO"), QStringLiteral("AcDbHatch"));
            ASSERT_EQ(retini.size(), 1u);
            const cad::AcadHatch h(retini[0]);
            EXPECT_EQ(h.PatternName(), QStringLiteral("ANSI31"));
            EXPECT_DOUBLE_EQ(h.PatternScale(), 0.2);
            EXPECT_GT(h.Area(), 1.0);
            cad::Point3 lo, hi;
            h.GetBoundingBox(lo, hi);
            const cad::Point3 mezzo{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0};
            EXPECT_GT(Distanza(mezzo, centro), raggio);
            EXPECT_LT(Distanza(mezzo, centro), raggio + LungSvasatura.leg(k));
            EXPECT_NEAR(std::remainder(std::atan2(mezzo.y, mezzo.x) - gradi * kPi / 180, 2 * kPi), 0, 0.15);

            // The four shoulders of the entry and exit kerbs.
            EXPECT_EQ(Su(k, QStringLiteral("KYKLO_CAD_BANCHINA"), QStringLiteral("AcDbArc")).size(), 4u);

            // The visibility area: the 5 and 10 observer segments dimensioned,
            // two sight lines, the transverse line and the cross hatch.
            const auto vista = Su(k, QStringLiteral("KYKLO_CAD_VISIBILITA"), QStringLiteral("AcDbHatch"));
            ASSERT_EQ(vista.size(), 1u);
            EXPECT_EQ(cad::AcadHatch(vista[0]).PatternName(), QStringLiteral("CROSS"));
            EXPECT_DOUBLE_EQ(cad::AcadHatch(vista[0]).PatternScale(), 0.2);
            EXPECT_GT(cad::AcadHatch(vista[0]).Area(), 1.0);
            EXPECT_EQ(Su(k, QStringLiteral("KYKLO_CAD_VISIBILITA"), QStringLiteral("AcDbLine")).size(), 5u);
            std::vector<double> osservatori;
            for (const auto& e : Su(k, QStringLiteral("KYKLO_CAD_VISIBILITA")))
                if (e.ObjectName().contains(QStringLiteral("Dimension")))
                    osservatori.push_back(e.As<cad::AcadDimension>().Measurement());
            std::sort(osservatori.begin(), osservatori.end());
            ASSERT_EQ(osservatori.size(), 2u);
            EXPECT_NEAR(osservatori[0], 5, 1e-6);
            EXPECT_NEAR(osservatori[1], 10, 1e-6);

            // The lines between the lanes: two arcs each.
            EXPECT_EQ(Su(k, QStringLiteral("KYKLO_CAD_CORSIE"), QStringLiteral("AcDbArc")).size(),
                      std::size_t(2 * (g.corsie - 1 + g.corsieUscita - 1)));

            // The conflict angle: path, two tangents and the dimension; the
            // value stored is the dimension's, to one decimal.
            const auto conflitto = Su(k, QStringLiteral("KYKLO_CAD_ANGOLOCONFLITTO"));
            ASSERT_EQ(conflitto.size(), 4u);
            double misura = -1;
            for (const auto& e : conflitto)
                if (e.ObjectName().contains(QStringLiteral("Dimension")))
                    misura = e.As<cad::AcadDimension>().Measurement() * 180 / kPi;
            ASSERT_GT(misura, 0);
            EXPECT_NEAR(AngoloConflitto.leg(k), vb::Round(std::min(misura, 360 - misura), 1), 1e-9);
            EXPECT_GT(AngoloConflitto.leg(k), 0.1); // measured, not the fall-back
            EXPECT_LT(AngoloConflitto.leg(k), 60);

            // The beta construction: two arcs and two tangents to the island
            // circle, where the hand construction puts them.
            EXPECT_EQ(Su(k, QStringLiteral("KYKLO_CAD_ANGOLOBETA")).size(), 4u);
            for (bool ingresso : {true, false}) {
                SCOPED_TRACE(ingresso ? "entry" : "exit");
                const CadRef& rif = ingresso ? TangentiBetaIngresso.leg(k) : TangentiBetaUscita.leg(k);
                ASSERT_TRUE(rif);
                const cad::AcadLine t = EntitaDi(rif).As<cad::AcadLine>();
                const cad::AcadArc a =
                    EntitaDi(ingresso ? ArchiBetaIngresso.leg(k) : ArchiBetaUscita.leg(k)).As<cad::AcadArc>();
                EXPECT_NEAR(DallaRetta(centro, t.StartPoint(), t.EndPoint()), isola, 1e-6);
                EXPECT_NEAR(DallaRetta(a.Center(), t.StartPoint(), t.EndPoint()), a.Radius(), 1e-6);
                EXPECT_NEAR(a.Radius(), (ingresso ? RaggioIngresso.leg(k) : RaggioUscita.leg(k)) + 3.5, 1e-9);
                const Tangente m = Mano(g, k, ingresso);
                EXPECT_NEAR(Distanza(t.StartPoint(), m.inizio), 0, 1e-6);
                EXPECT_NEAR(std::remainder(t.Angle() - m.angolo, 2 * kPi), 0, 1e-9);
                // Lengthened past the island point by the island's radius.
                EXPECT_NEAR(Distanza(t.EndPoint(), m.fine), 0, 1e-6);
            }
        }
        // The outer circle carries the record as the last leg left it.
        std::vector<int> tipi;
        std::vector<cad::Variant> valori;
        EntitaDi(CerchioEsterno).GetXData(QStringLiteral("KykloCAD - ") + kProgetto, tipi, valori);
        ASSERT_EQ(valori.size(), ValoriXDataRotatoria.size());
        for (std::size_t i = 0; i < valori.size(); ++i)
            if (tipi[i] == 1000 || tipi[i] == 1001) {
                EXPECT_EQ(valori[i].ToString(), ValoriXDataRotatoria[i].toString()) << i;
            }
        // An edge and a shoulder piece between each pair of legs.
        int pezzi = 0;
        for (const auto& e : Entita())
            if (Tag(e) == QStringLiteral("R") && e.Layer() == QStringLiteral("KYKLO_CAD_BANCHINA") &&
                e.ObjectName() == QStringLiteral("AcDbArc"))
                ++pezzi;
        EXPECT_EQ(pezzi, n);
        // Nothing of the construction stays behind.
        for (const cad::AcadEntity& e : SenzaEtichetta()) ADD_FAILURE() << e.ObjectName().toStdString();

        const QString nome = g.foto ? QString::fromLatin1(g.foto) : QStringLiteral("rotatoria%1").arg(n);
        const QString out = Audit(nome + QStringLiteral(".dxf"));
        EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
        if (g.foto) {
            // The visibility area shows as the leg step's visibility view shows it.
            doc.Layers().Item(QStringLiteral("KYKLO_CAD_VISIBILITA")).SetLayerOn(true);
            QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
            // The drawing itself, for a look with another program.
            const QString copia = QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + nome + QStringLiteral(".dxf");
            QFile::remove(copia);
            QFile::copy(dir.path() + QLatin1Char('/') + nome + QStringLiteral(".dxf"), copia);
            const QImage img = render::RenderDrawing(server->ActiveDatabase(), QSize(1400, 1400));
            EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + nome + ".png"));
            // Leg 1 close up, as a designer checks its island and kerbs.
            const double a = g.angoli[0] * kPi / 180, m = raggio + 8;
            QImage vicino(1200, 1200, QImage::Format_ARGB32);
            vicino.fill(Qt::white);
            QPainter pittore(&vicino);
            pittore.setRenderHint(QPainter::Antialiasing);
            render::DrawModelSpace(pittore, server->ActiveDatabase(),
                                   QRectF(m * std::cos(a) - 24, m * std::sin(a) - 24, 48, 48), vicino.size());
            pittore.end();
            EXPECT_TRUE(render::SavePng(vicino, QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + nome + "-ramo1.png"));
        }
    }
}

TEST_F(Rotatorie, VerificheDiDeflessioneComeIlCalcoloAMano) {
    beta = std::make_unique<FormBetaRotatoria>();
    beta->tbNomeProg->SetText(kProgetto);
    for (const Geometria& g : kGeometrie) {
        SCOPED_TRACE(g.nome);
        Disegna(g);
        if (HasFatalFailure()) return;
        if (!g.totale.empty()) {
            for (int k = 1; k <= n; ++k) {
                EXPECT_EQ(RaggioIngresso.leg(k), n == 3 ? 21.7 : 15.4);
                EXPECT_EQ(RaggioUscita.leg(k), RaggioIngresso.leg(k));
            }
        }

        // The total check: every manoeuvre, in order, against the hand value.
        LeggiTabellaAlloShow(g.foto && n == 7 ? QStringLiteral("verificabeta_totale7.png") : QString());
        int16_t c = 2;
        TabellaBeta(c);
        c = 4;
        TabellaBeta(c);
        ASSERT_EQ(righe.size(), std::size_t(n * (n - 1)));
        std::size_t r = 0;
        for (int e = 1; e <= n; ++e) {
            for (int f = 1; f <= n; ++f) {
                if (f == e) continue;
                const Riga& x = righe[r++];
                SCOPED_TRACE(x.inizio.toStdString() + " > " + x.fine.toStdString());
                EXPECT_EQ(x.inizio, NomeRamoBeta(e));
                EXPECT_EQ(x.fine, NomeRamoBeta(f));
                const std::optional<double> b = Beta(g, e, f);
                ASSERT_TRUE(b);
                const double arrotondato = vb::Round(*b, 2);
                EXPECT_NEAR(vb::CDbl(x.beta), arrotondato, 0.0051) << x.beta.toStdString() << " by hand " << *b;
                EXPECT_EQ(x.note, arrotondato >= 45 ? QStringLiteral("VERIFICATA") : QStringLiteral("NON VERIFICATA"));
                EXPECT_EQ(x.grigia, arrotondato < 45);
                if (!g.totale.empty()) {
                    EXPECT_EQ(x.beta, QString::fromLatin1(g.totale[r - 1]));
                }
            }
        }
        for (int k = 1; k <= n; ++k) EXPECT_EQ(BetaRami.leg(k), 0);

        // The single check with the exits chosen, on the roundabout drawn
        // again as the check's button does (the total check has moved the
        // lines' ends to its crossings).
        Disegna(g);
        if (HasFatalFailure()) return;
        for (int k = 1; k <= n; ++k) UscitaBeta.leg(k) = g.uscite[std::size_t(k - 1)];
        risposte->Clear();
        LeggiTabellaAlloShow(g.foto && n == 4 ? QStringLiteral("verificabeta_singola4.png") : QString());
        int16_t modo = 1;
        DisegnaAngoliBeta(modo, *beta);
        ASSERT_EQ(righe.size(), std::size_t(n));
        std::vector<QString> attesi;
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(testing::Message() << "leg " << k);
            const int f = UscitaBeta.leg(k);
            const Riga& x = righe[std::size_t(k - 1)];
            EXPECT_EQ(x.inizio, NomeRamoBeta(k));
            bool avanti = false;
            const std::optional<double> b = f ? Beta(g, k, f, &avanti) : std::nullopt;
            if (f && !avanti)
                attesi.push_back(
                    QStringLiteral("[Ramo %1]: Impossibile disegnare l'angolo BETA tra i rami: %1 e %2").arg(k).arg(f));
            if (!b || !avanti) {
                // Nothing chosen, or the crossing behind the entry: not measured.
                EXPECT_EQ(BetaRami.leg(k), 0);
                EXPECT_EQ(x.fine, QStringLiteral("Non selezionata"));
                EXPECT_EQ(x.beta, QStringLiteral("-"));
                EXPECT_FALSE(TangentiBetaIngresso.leg(k));
                continue;
            }
            EXPECT_NEAR(BetaRami.leg(k), *b, 1e-6);
            EXPECT_EQ(x.fine, NomeRamoBeta(f));
            EXPECT_EQ(x.note, *b >= 45 ? QStringLiteral("VERIFICATA") : QStringLiteral("NON VERIFICATA"));
            EXPECT_EQ(x.grigia, *b < 45);
        }
        std::vector<QString> dette;
        for (const MsgBoxRequest& m : risposte->Shown()) dette.push_back(m.prompt);
        EXPECT_EQ(dette, attesi);
        const QString out = Audit(QStringLiteral("deflessione%1.dxf").arg(n));
        EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    }
}

} // namespace
