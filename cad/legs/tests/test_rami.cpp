// Whole roundabouts of 3 to 7 legs drawn leg by leg on the loopback host,
// with ordinary and awkward geometry: the frame, the entry and the exit of
// every leg where a designer expects them, the radii found or written back,
// every entity on its layer with the leg's tag and nothing left behind; the
// legs the geometry refuses end with their messages; the drawing passes the
// audit of another reader; a picture of a 4-leg roundabout.

#include "ramitest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/KykloCAD_AsseRamo.h"
#include "cad/legs/KykloCAD_Rami.h"
#include "cad/legs/KykloCAD_TestiQuote.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cadhost/automation/server.h"
#include "cadhost/dxf/drawingcommon.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"

#include "common/vbnum.h"

#include <QDir>

#include <cmath>
#include <set>

using namespace kyklocad;

namespace {

struct Caso {
    const char* nome;
    double d;
    std::vector<double> angoli; // leg axes, degrees from the centre
    DatiRamo dati;
    double cx = 0, cy = 0;
    // The radius messages the case expects (enlarged or reduced), and the
    // radius both sides end with (0: the one given).
    int messaggi = 0;
    double raggio = 0;
};

// The texts a reader sees: every dimension's and every text's box, as the
// renderer draws them with its font.
struct TestoVisto {
    QString testo;
    RiquadroTesto r;
};
QString FontDi(const cadhost::Database& db, const QString& stile) {
    const cadhost::TextStyle* s = const_cast<cadhost::Database&>(db).TextStyles().Find(stile);
    return s ? s->FontFile() : QString();
}
std::vector<TestoVisto> TestiVisti(const cadhost::Database& db) {
    using namespace cadhost;
    std::vector<TestoVisto> out;
    for (Entity* e : db.ModelSpaceEntities()) {
        if (e->IsDimension()) {
            const auto& d = static_cast<const Dimension&>(*e);
            const dxf::DimPicture p = dxf::DimensionPicture(d);
            const DimStyle* ds = const_cast<Database&>(db).DimStyles().Find(d.StyleName());
            const double w =
                render::CadPainter::TextWidth(p.text, FontDi(db, ds ? ds->TextStyleName() : "Standard"), p.textHeight);
            out.push_back({p.text, {p.textX, p.textY, w / 2, p.textHeight / 2, p.textRotation}});
        } else if (e->Type() == EntityType::Text) {
            const auto& t = static_cast<const Text&>(*e);
            if (t.TextString().trimmed().isEmpty()) continue;
            const double h = t.Height();
            const double w =
                render::CadPainter::TextWidth(t.TextString(), FontDi(db, t.StyleName()), h) * t.ScaleFactor();
            // Middle-right and middle-left labels, the only alignments the drawing uses besides the left one.
            const int a = t.Alignment();
            const Point3 at = t.AnchorPoint();
            const double dx = a == acAlignmentMiddleRight ? -w / 2 : w / 2;
            const double dy = a == acAlignmentMiddleLeft || a == acAlignmentMiddleRight ? 0 : h / 2;
            const double c = std::cos(t.Rotation()), sn = std::sin(t.Rotation());
            out.push_back(
                {t.TextString(), {at.x + dx * c - dy * sn, at.y + dx * sn + dy * c, w / 2, h / 2, t.Rotation()}});
        }
    }
    return out;
}
// The pairs of texts that lie on each other.
QStringList Sovrapposizioni(const cadhost::Database& db) {
    const std::vector<TestoVisto> t = TestiVisti(db);
    QStringList out;
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size(); ++j)
            if (Sovrapposti(t[i].r, t[j].r)) out << QStringLiteral("\"%1\" / \"%2\"").arg(t[i].testo, t[j].testo);
    return out;
}

class Rami : public RamiTest {
protected:
    void Vicino(const cad::Point3& p, const cad::Point3& q, double tol) {
        EXPECT_NEAR(p.x, q.x, tol);
        EXPECT_NEAR(p.y, q.y, tol);
    }
    // A leg drawn to the end, as a designer expects it.
    void ControllaRamo(const DisegnoRamo& r, const DatiRamo& x, double tol) {
        const int n = r.n;
        const double R = raggio;
        EXPECT_EQ(DisegnoFallito, 0);
        EXPECT_FALSE(form->frmOpzioni->isHidden());
        // The axis: from the outer circle, as long as the flare.
        const cad::AcadLine asse(EntitaDi(AssiRami.leg(n)));
        EXPECT_NEAR(DistanzaPunti(asse.StartPoint(), centro), R, tol);
        EXPECT_NEAR(asse.Length(), x.l, tol);
        // The island base: a chord of the outer circle as wide as the island.
        EXPECT_NEAR(DistanzaPunti(r.PuntoIsolaIngresso, r.PuntoIsolaUscita), x.isola, tol);
        EXPECT_NEAR(r.ArcoIsolaEsterno.Radius(), R + 2 * x.o, tol);
        EXPECT_LT(r.ArcoIsolaAnello.TotalAngle(), M_PI);

        struct Lato {
            const char* nome;
            cad::AcadArc arco, svasatura, raccordo;
            cad::AcadLine larghezza;
            cad::Point3 centro, isola, cordolo;
            double raggio, e;
            QString casella;
            bool ingresso;
        };
        const Lato lati[] = {
            {"entry", r.ArcoIngresso, r.ArcoSvasaturaIngresso, r.ArcoRaccordoIngresso, r.LineaLarghezzaIngresso,
             r.CentroArcoIngresso, r.PuntoIsolaIngresso, r.LineaAccesso.EndPoint(), RaggioIngresso.leg(n), x.e,
             form->tbRaggioIngresso->Text(), true},
            {"exit", r.ArcoUscita, r.ArcoSvasaturaUscita, r.ArcoRaccordoUscita, r.LineaLarghezzaUscita,
             r.CentroArcoUscita, r.PuntoIsolaUscita, r.LineaStradaUscita.EndPoint(), RaggioUscita.leg(n), x.eu,
             form->tbRaggioUscita->Text(), false},
        };
        for (const Lato& l : lati) {
            SCOPED_TRACE(l.nome);
            // The radius arc touches the outer circle from outside, at the
            // island's end is as far as the entry (exit) width.
            EXPECT_NEAR(l.arco.Radius(), l.raggio, tol);
            EXPECT_NEAR(DistanzaPunti(l.centro, centro), R + l.raggio, tol);
            EXPECT_NEAR(DistanzaPunti(l.centro, l.isola), l.e + l.raggio, tol);
            const cad::Point3 suAnello = l.ingresso ? l.arco.StartPoint() : l.arco.EndPoint();
            EXPECT_NEAR(DistanzaPunti(suAnello, centro), R, tol);
            // Radius arc and flare arc join; the flare ends on the kerb.
            Vicino(l.ingresso ? l.arco.EndPoint() : l.arco.StartPoint(),
                   l.ingresso ? l.svasatura.StartPoint() : l.svasatura.EndPoint(), tol);
            Vicino(l.ingresso ? l.svasatura.EndPoint() : l.svasatura.StartPoint(), l.cordolo, tol);
            EXPECT_LE(l.arco.TotalAngle(), M_PI);
            EXPECT_LE(l.svasatura.TotalAngle(), M_PI);
            // The width line, as long as the width, to the island's end.
            EXPECT_NEAR(l.larghezza.Length(), l.e, tol);
            Vicino(l.larghezza.EndPoint(), l.isola, tol);
            // The island side joins the island's end.
            const cad::Point3 a = l.raccordo.StartPoint(), b = l.raccordo.EndPoint();
            EXPECT_NEAR(std::min(DistanzaPunti(a, l.isola), DistanzaPunti(b, l.isola)), 0, tol);
            // The form shows the radius drawn.
            EXPECT_EQ(l.casella, vb::CStr(l.raggio));
        }
        EXPECT_NEAR(AngoliIngressoRami.leg(n),
                    std::atan2(r.ArcoIngresso.StartPoint().y - centro.y, r.ArcoIngresso.StartPoint().x - centro.x) +
                        (r.ArcoIngresso.StartPoint().y < centro.y ? 2 * M_PI : 0),
                    1e-6);

        // Every entity of the leg on one of its layers, with its tag.
        const std::set<QString> layer = {
            "KYKLO_CAD_ASSI",    "KYKLO_CAD_TESTO",           "KYKLO_CAD_QUOTE",     "KYKLO_CAD_COSTRUZIONI",
            "KYKLO_CAD_DISEGNO", "KYKLO_CAD_RETINO",          "KYKLO_CAD_BANCHINA",  "KYKLO_CAD_VISIBILITA",
            "KYKLO_CAD_CORSIE",  "KYKLO_CAD_ANGOLOCONFLITTO", "KYKLO_CAD_ANGOLOBETA"};
        int archi = 0, quote = 0;
        for (const cad::AcadEntity& e : DiRamo(n)) {
            EXPECT_TRUE(layer.count(e.Layer())) << e.Layer().toStdString() << " " << e.ObjectName().toStdString();
            if (e.Layer() != "KYKLO_CAD_DISEGNO" && e.Layer() != "KYKLO_CAD_QUOTE") continue;
            if (e.ObjectName() == "AcDbArc") ++archi;
            if (e.ObjectName().endsWith("Dimension")) ++quote;
        }
        // Island base and outer side, radius and flare arcs, the island-side
        // edge (one or two arcs) and its kerb on both sides.
        EXPECT_GE(archi, 2 + 4 + 4);
        // Axis, approach, exit road, two widths, two radii, island base.
        EXPECT_EQ(quote, 8);
    }
};

TEST_F(Rami, RotatorieDaTreASetteRamiConGeometriaOrdinariaEScomoda) {
    const Caso casi[] = {
        // On a small ring the default radius is enlarged, on both sides of each leg.
        {"3 legs, the default leg", 60, {0, 120, 240}, {}, 0, 0, 6, 15.4},
        {"4 legs on a large ring", 100, {10, 100, 190, 280}, {}},
        {"5 legs, narrow entries", 50, {0, 72, 144, 216, 288}, {3.5, 2.75, 20, 15, 3.5, 2.75, 15, 0.5, 1, 6}},
        {"7 legs in national grid coordinates", 120, {0, 51, 103, 154, 206, 257, 309}, {}, 1512345.25, 4987654.5},
        {"4 legs with a long flare", 80, {45, 135, 225, 315}, {4, 3, 80, 15, 4, 3, 15, 1, 1, 10}},
        {"4 legs close together", 80, {0, 35, 70, 200}, {4, 3, 20, 12, 4, 3, 12, 1, 1, 8}},
        // Reduced on both sides; only the entry's reduction is told.
        {"4 legs, radii too large for the kerb",
         100,
         {0, 90, 180, 270},
         {4, 3, 20, 60, 4, 3, 60, 1, 1, 10},
         0,
         0,
         4,
         18.5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        AzzeraStato();
        DocCAD = DocumentoSu(doc);
        AppCAD = ApplicazioneDaAutomazione(app);
        const int rami = int(c.angoli.size());
        Anello(c.d, rami, c.cx, c.cy);
        int messaggi = 0;
        const double tol = 1e-6 * std::max(1.0, std::abs(c.cx) + std::abs(c.cy)) * 10;
        for (int n = 1; n <= rami; ++n) {
            SCOPED_TRACE(testing::Message() << "leg " << n);
            Dati(n, c.dati);
            ASSERT_TRUE(AsseRadiale(n, c.angoli[std::size_t(n - 1)]));
            risposte->Clear();
            DisegnoRamo r;
            Disegna(n, r);
            ControllaRamo(r, c.dati, tol);
            EXPECT_DOUBLE_EQ(RaggioIngresso.leg(n), c.raggio ? c.raggio : c.dati.r);
            EXPECT_DOUBLE_EQ(RaggioUscita.leg(n), c.raggio ? c.raggio : c.dati.ru);
            for (const MsgBoxRequest& m : risposte->Shown()) {
                ++messaggi;
                EXPECT_TRUE(m.prompt.contains(QStringLiteral(" era troppo "))) << m.prompt.toStdString();
            }
        }
        EXPECT_EQ(messaggi, c.messaggi);
        // Nothing of the construction stays behind.
        for (const cad::AcadEntity& e : SenzaEtichetta()) ADD_FAILURE() << e.ObjectName().toStdString();
        const QString out = Audit(QStringLiteral("rami%1.dxf").arg(rami));
        EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    }
}

TEST_F(Rami, LeGeometrieCheIlDisegnoRifiutaFinisconoColLoroMessaggio) {
    const QString pavimento = QStringLiteral(
        "Il raggio di %1 anche se ricalcolato non può essere inferiore a 4 m.\rNon è stato possibile disegnare "
        "l'%1 con questi parametri.\rVerificare i dati geometrici e la posizione dell'asse ingresso.");
    struct Rifiuto {
        const char* nome;
        double d;
        DatiRamo dati;
        QString messaggio; // after "[Ramo 1]: "
        int icona;
        bool uscitaDisegnata; // the exit's arcs were drawn before the end
    };
    const Rifiuto casi[] = {
        {"an entry arc over half a turn",
         70,
         {7, 3.5, 30, 20, 6, 3.5, 25, 1, 1, 12},
         "Impossibile trovare un raggio di ingresso con questi parametri\rRidurre la larghezza dell'isola "
         "spartitraffico da m. 12 a m. 11.",
         vbCritical,
         false},
        {"an approach too wide for any entry radius",
         60,
         {4, 12, 20, 15, 4, 3, 15, 1, 1, 10},
         pavimento.arg("ingresso"),
         vbExclamation,
         false},
        {"an exit road too wide for any exit radius",
         60,
         {4, 3, 20, 15, 4, 12, 15, 1, 1, 10},
         pavimento.arg("uscita"),
         vbExclamation,
         false},
        {"an island as wide as the ring",
         60,
         {4, 3, 20, 15, 4, 3, 15, 1, 1, 60},
         "La larghezza dell'isola spartitraffico deve essere maggiore di 0 e minore del diametro inscritto della "
         "rotatoria.",
         vbExclamation,
         false},
    };
    for (const Rifiuto& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        AzzeraStato();
        DocCAD = DocumentoSu(doc);
        AppCAD = ApplicazioneDaAutomazione(app);
        Anello(c.d, 3);
        Dati(1, c.dati);
        ASSERT_TRUE(AsseRadiale(1, 30));
        risposte->Clear();
        DisegnoRamo r;
        Disegna(1, r);
        ASSERT_FALSE(risposte->Shown().empty());
        const MsgBoxRequest& m = risposte->Shown().back();
        EXPECT_EQ(m.prompt.toStdString(), ("[Ramo 1]: " + c.messaggio).toStdString());
        EXPECT_EQ(m.Icon(), c.icona);
        EXPECT_EQ(DisegnoFallito, -1);
        EXPECT_TRUE(form->frmOpzioni->isHidden());
        EXPECT_EQ(r.ArcoUscita.IsNothing(), !c.uscitaDisegnata);
        // The entry's centre line is gone, and so is every construction entity.
        for (const cad::AcadEntity& e : SenzaEtichetta()) ADD_FAILURE() << e.ObjectName().toStdString();
    }
}

TEST_F(Rami, UnAsseCheSfioraLAnelloRifiutaIlRamoSenzaBloccarsi) {
    Anello(60, 3);
    const QString pavimento = QStringLiteral(
        "[Ramo 1]: Il raggio di ingresso anche se ricalcolato non può essere inferiore a 4 m.\rNon è stato "
        "possibile disegnare l'ingresso con questi parametri.\rVerificare i dati geometrici e la posizione "
        "dell'asse ingresso.");
    for (double scarto : {0.0, 0.01, 0.5}) {
        SCOPED_TRACE(scarto);
        for (const cad::AcadEntity& e : Entita())
            if (TagDi(e, kProgetto).startsWith("Ramo")) e.Delete();
        Dati(1, {});
        // An axis leaving the ring almost along it, 30 - scarto from the centre.
        ASSERT_TRUE(Asse(1, {30 - scarto, -1}, {30 - scarto + 10, 40}));
        risposte->Clear();
        DisegnoRamo r;
        Disegna(1, r);
        // The entry has no room between the ring and its kerb.
        ASSERT_EQ(risposte->Shown().size(), 1u);
        EXPECT_EQ(risposte->Shown()[0].prompt, pavimento);
        EXPECT_EQ(DisegnoFallito, -1);
        EXPECT_DOUBLE_EQ(RaggioIngresso.leg(1), 4);
        for (const cad::AcadEntity& e : SenzaEtichetta()) ADD_FAILURE() << e.ObjectName().toStdString();
    }
}

TEST_F(Rami, UnErroreDelCADNeiPulsantiSiMostraEFermaIlRamo) {
    Anello(100, 3);
    Dati(1, {});
    ASSERT_TRUE(AsseRadiale(1, 0));
    TipiXDataRamo = {1001, 1000};
    ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo1")};
    // The axis erased under the leg: the leg ends with the reason.
    CancellaRotatoria(NomeProgettoInserimento(), 1);
    risposte->Clear();
    EXPECT_FALSE(DisegnaRamiProtetto(1, *form));
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_TRUE(risposte->Shown()[0].prompt.startsWith("[Ramo 1]: ")) << risposte->Shown()[0].prompt.toStdString();
    EXPECT_EQ(DisegnoFallito, -1);
    EXPECT_TRUE(form->frmOpzioni->isHidden());
    // A lost CAD ends the program.
    ASSERT_TRUE(AsseRadiale(1, 0));
    PerdiHost();
    EXPECT_THROW(DisegnaRamiProtetto(1, *form), FineTest);
}

// Whole roundabouts of 3, 4, 5 and 7 legs: no dimension or label text lies
// on another; the texts that had to move stayed by their dimension.
TEST_F(Rami, NessunTestoDiQuotaSiSovrapponeAUnAltro) {
    const std::vector<std::vector<double>> casi = {
        {0, 120, 240}, {20, 110, 200, 290}, {0, 72, 144, 216, 288}, {0, 51, 103, 154, 206, 257, 309}};
    for (const auto& angoli : casi) {
        SCOPED_TRACE(testing::Message() << angoli.size() << " legs");
        ASSERT_NO_FATAL_FAILURE(RotatoriaIntera(angoli));
        const cadhost::Database& db = server->ActiveDatabase();
        const QStringList sovrapposti = Sovrapposizioni(db);
        EXPECT_TRUE(sovrapposti.isEmpty()) << sovrapposti.join(", ").toStdString();
        // A moved text stays within reach of its dimension: a few text lengths.
        for (cadhost::Entity* e : db.ModelSpaceEntities()) {
            if (!e->IsDimension()) continue;
            const auto& d = static_cast<const cadhost::Dimension&>(*e);
            if (!d.TextMoved()) continue;
            cadhost::Point3 lo, hi;
            ASSERT_TRUE(e->GetBoundingBox(lo, hi));
            const double lato = std::max(hi.x - lo.x, hi.y - lo.y);
            EXPECT_LT(lato, 60) << d.DisplayText().toStdString();
        }
    }
}

// Boxes that overlap and that do not, at angles; a text with no room moves
// along its line first, and a lone text stays.
TEST(TestiQuote, SovrappostiEPostoLibero) {
    struct Caso {
        const char* cosa;
        RiquadroTesto a, b;
        bool sovrapposti;
    } casi[] = {
        {"side by side, apart", {0, 0, 2, 0.5, 0}, {4.1, 0, 2, 0.5, 0}, false},
        {"side by side, touching over", {0, 0, 2, 0.5, 0}, {3.9, 0, 2, 0.5, 0}, true},
        {"one above the other", {0, 0, 2, 0.5, 0}, {0, 0.9, 2, 0.5, 0}, true},
        {"crossed at right angles", {0, 0, 2, 0.5, 0}, {0, 0, 2, 0.5, M_PI / 2}, true},
        {"diagonal neighbours clear of each other", {0, 0, 2, 0.5, M_PI / 4}, {2.2, -2.2, 2, 0.5, M_PI / 4}, false},
        {"an empty text", {0, 0, 0, 0.5, 0}, {0, 0, 2, 0.5, 0}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        EXPECT_EQ(Sovrapposti(c.a, c.b), c.sovrapposti);
        EXPECT_EQ(Sovrapposti(c.b, c.a), c.sovrapposti);
    }
    const RiquadroTesto t{0, 0, 2, 0.5, 0};
    EXPECT_FALSE(PostoLibero(t, {{10, 0, 2, 0.5, 0}}, 0.2));
    const auto p = PostoLibero(t, {{1, 0, 2, 0.5, 0}}, 0.2);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0, 1e-12) << "along its line";
    EXPECT_FALSE(Sovrapposti({p->x, p->y, 2, 0.5, 0}, {1, 0, 2, 0.5, 0}, 0.2));
    // Boxed in along the line: away from it.
    const auto q = PostoLibero(t, {{0, 0, 40, 0.5, 0}}, 0.2);
    ASSERT_TRUE(q);
    EXPECT_GT(q->y, 1);
}

TEST_F(Rami, UnaFiguraDiUnaRotatoriaAQuattroRami) {
    Anello(60, 4);
    for (int n = 1; n <= 4; ++n) {
        Dati(n, {});
        ASSERT_TRUE(AsseRadiale(n, 20 + 90 * (n - 1)));
        DisegnoRamo r;
        Disegna(n, r);
        ASSERT_EQ(DisegnoFallito, 0);
    }
    const QImage img = render::RenderDrawing(server->ActiveDatabase(), QSize(1200, 1200));
    ASSERT_FALSE(img.isNull());
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/rami4.png")));
    const QString out = Audit(QStringLiteral("rami-figura.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    // The drawing beside the picture, for a look in another CAD program.
    server->SaveDocument(server->ActiveDatabase(), QStringLiteral(KYKLO_BINARY_ROOT "/looks/rami4.dxf"));
}

TEST_F(Rami, IlRamoRidisegnatoDopoLaCancellazioneRiusaAsseEdEtichette) {
    Anello(100, 4);
    struct Caso {
        double gradi;
        QString testo;
        int allineamento;
        double rotazione; // degrees
    };
    // Beyond the axis end the pairing is the reverse of the axis' own.
    const Caso casi[] = {
        {0, "< : Ramo 1", 11, 0},  {45, "< : Ramo 1", 11, 45}, {90, "Ramo 1 : >", 9, 270},
        {180, "Ramo 1 : >", 9, 0}, {270, "Ramo 1 : >", 9, 90}, {330, "< : Ramo 1", 11, 330},
    };
    Dati(1, {});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.gradi);
        ASSERT_TRUE(AsseRadiale(1, c.gradi));
        const cad::AcadEntity asse = EntitaDi(AssiRami.leg(1));
        const cad::AcadText et(EntitaDi(EtichetteRami.leg(1))), de(EntitaDi(EtichetteDescrRami.leg(1)));
        DisegnoRamo r;
        Disegna(1, r);
        ASSERT_EQ(DisegnoFallito, 0);
        const std::size_t quante = Entita().size();
        // The preview again: the leg's drawing erased but its axis and texts.
        CancellaRotatoria(NomeProgettoInserimento(), 10);
        DisegnoRamo di;
        Disegna(1, di);
        ASSERT_EQ(DisegnoFallito, 0);
        EXPECT_EQ(Entita().size(), quante);
        EXPECT_EQ(EntitaDi(AssiRami.leg(1)), asse);
        EXPECT_NEAR(cad::AcadLine(asse).Length(), 20, 1e-9);

        const double a = c.gradi * M_PI / 180;
        const cad::Point3 u(std::cos(a), std::sin(a), 0);
        const cad::Point3 fine = centro + u * (raggio + 20);
        Vicino(cad::AcadLine(asse).EndPoint(), fine, 1e-9);
        EXPECT_EQ(et.TextString(), c.testo);
        EXPECT_EQ(de.TextString(), "Via 1");
        Vicino(et.TextAlignmentPoint(), fine + u * 20, 1e-9);
        // The description 2 above the label as it reads.
        const double su = AssePuntaADestra(std::fmod(a + 2 * M_PI, 2 * M_PI)) ? M_PI / 2 : -M_PI / 2;
        Vicino(de.TextAlignmentPoint(), fine + u * 20 + cad::Point3(std::cos(a + su), std::sin(a + su), 0) * 2, 1e-9);
        for (const cad::AcadText& t : {et, de}) {
            EXPECT_EQ(t.Alignment(), c.allineamento);
            EXPECT_EQ(t.Layer(), "KYKLO_CAD_TESTO");
            EXPECT_EQ(Tag(t), "Ramo1AsseRamo");
            EXPECT_NEAR(std::remainder(t.Rotation() - c.rotazione * M_PI / 180, 2 * M_PI), 0, 1e-9);
        }
        CancellaTesti = -1;
        CancellaRotatoria(NomeProgettoInserimento(), 1);
        CancellaTesti = 0;
        EXPECT_TRUE(DiRamo(1).empty());
    }
}

} // namespace
