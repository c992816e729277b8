// The splitter island of legs drawn as the program draws them: its rounded
// corners, its hatch, and the island left out when it cannot be rounded.

#include "ramitest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/legs/isola/KykloCAD_Isola.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"
#include "platform/forms/textbox.h"

#include "cad/legs/isola/KykloCAD_BanchineRamo.h"

#include <QDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace kyklocad;

namespace {

// The fixture stops each leg just after its exit, so every test makes the IsolaRamo or
// BanchineRamo call itself and can alter the island arcs before it.
class Isola : public RamiTest {
protected:
    // An ASSERT in here ends this helper and not the test that called it. Callers therefore look
    // at HasFatalFailure() before they use r, which may be half filled.
    void Ramo(int k, double gradi, DisegnoRamo& r, const DatiRamo& dati = {}) {
        Dati(k, dati);
        ASSERT_TRUE(AsseRadiale(k, gradi));
        ASSERT_TRUE(FinoAllUscita(k, r));
        ASSERT_EQ(DisegnoFallito, 0);
    }
    // Counts the island arcs that r still holds, out of five. The corner fillets are not among
    // these fields, so a rounded island that lost both border arcs counts 3: the outer arc and the
    // two joining arcs.
    static int Presenti(const DisegnoRamo& r) {
        int n = 0;
        for (const cad::AcadArc* a : {&r.ArcoIsolaEsterno, &r.ArcoIsolaRaccordoIngresso, &r.ArcoIsolaBordoIngresso,
                                      &r.ArcoIsolaRaccordoUscita, &r.ArcoIsolaBordoUscita})
            n += a->IsNothing() ? 0 : 1;
        return n;
    }
};

TEST_F(Isola, QuattroRamiConIsolaRaccordataERetinata) {
    Anello(60, 4);
    const double angoli[] = {20, 110, 200, 290};
    for (int k = 1; k <= 4; ++k) {
        DisegnoRamo r;
        Ramo(k, angoli[k - 1], r);
        if (HasFatalFailure()) return;
        // Taken before the island is rounded, because the layer also holds the leg's other arcs;
        // the change in the count tells what IsolaRamo did, not the total.
        const std::size_t archiPrima = Su(k, QStringLiteral("KYKLO_CAD_DISEGNO"), QStringLiteral("AcDbArc")).size();
        // A border arc may be missing from the start, so the ones present are counted. With both
        // there, two go and three fillets come, and the layer ends with one arc more than before.
        const std::size_t bordi =
            (r.ArcoIsolaBordoIngresso.IsNothing() ? 0 : 1) + (r.ArcoIsolaBordoUscita.IsNothing() ? 0 : 1);
        // Drops whatever was shown while the leg was drawn, so that the check below speaks of
        // IsolaRamo alone.
        risposte->Clear();
        ASSERT_TRUE(IsolaRamo(r)) << k;
        EXPECT_TRUE(risposte->Shown().empty());

        // The nose fillet on the joining arcs: both border arcs go, three
        // fillets come, and the outline is the six arcs left.
        EXPECT_TRUE(r.ArcoIsolaBordoIngresso.IsNothing());
        EXPECT_TRUE(r.ArcoIsolaBordoUscita.IsNothing());
        EXPECT_EQ(Presenti(r), 3);
        const std::size_t archiDopo = Su(k, QStringLiteral("KYKLO_CAD_DISEGNO"), QStringLiteral("AcDbArc")).size();
        EXPECT_EQ(archiDopo + bordi, archiPrima + 3) << "border arcs of " << k << " gone, three fillets made";

        const auto retini = Su(k, QStringLiteral("KYKLO_CAD_RETINO"), QStringLiteral("AcDbHatch"));
        ASSERT_EQ(retini.size(), 1u) << k;
        const cad::AcadHatch h(retini[0]);
        EXPECT_EQ(h.PatternName(), QStringLiteral("ANSI31"));
        // The type and scale here belong to the default CAD family in a metric drawing; the
        // BricsCAD test further down expects 1 and 0.1 for the same pattern.
        EXPECT_EQ(h.PatternType(), 0);
        EXPECT_DOUBLE_EQ(h.PatternScale(), 0.2); // the template is metric
        EXPECT_EQ(h.NumberOfLoops(), 1);
        EXPECT_GT(h.Area(), 1.0);
        // The hatch must carry its leg's label, since lookups by leg such as DiRamo and Su depend
        // on it.
        EXPECT_EQ(Tag(h), QStringLiteral("Ramo%1").arg(k));
        EXPECT_EQ(CadDisegno::Attivo().doc.ActiveLayer().Name(), QStringLiteral("KYKLO_CAD_COSTRUZIONI"));
        // The shoulders are added after the island has been checked, so that the audit and the
        // picture cover legs complete with both.
        BanchineRamo(r);
    }
    Etichetta(kProgetto, QStringLiteral("R"));
    DisegnaArchiBanchina();

    // The audit runs once on the whole drawing, with all four legs in it. The newline in the
    // expected text pins the count to exactly zero.
    const QString out = Audit(QStringLiteral("isole.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    // The picture is there to be looked at: the test checks that it is saved and compares no
    // pixels.
    const QImage img = render::RenderDrawing(server->ActiveDatabase(), QSize(1200, 1200));
    EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/isole4.png")));
}

// The refusal path: one message, no island arc and no hatch left, the active layer as it was
// found, and the leg itself still counted as drawn.
TEST_F(Isola, SenzaRaccordiLIsolaNonSiDisegna) {
    Anello(60, 3);
    DisegnoRamo r;
    Ramo(1, 30, r);
    if (HasFatalFailure()) return;
    // An exit side with no arcs: no nose pair can be rounded.
    r.ArcoIsolaRaccordoUscita.Delete();
    // Delete takes the arc out of the drawing, while the empty value makes the field itself answer
    // IsNothing. The border arc below gets the same two steps, if the leg has one.
    r.ArcoIsolaRaccordoUscita = {};
    if (!r.ArcoIsolaBordoUscita.IsNothing()) {
        r.ArcoIsolaBordoUscita.Delete();
        r.ArcoIsolaBordoUscita = {};
    }
    risposte->Clear();
    // Read before the call, so the test holds whichever layer the exit left active.
    const QString attivo = CadDisegno::Attivo().doc.ActiveLayer().Name();
    EXPECT_FALSE(IsolaRamo(r));
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt,
              QStringLiteral("[Ramo 1]: Impossibile eseguire i raccordi, l'isola spartitraffico non verrà disegnata."));
    EXPECT_EQ(risposte->Shown()[0].title, QStringLiteral(" Informazione"));
    // The entry side and the outer arc were sound, yet they must go too: a refused island leaves
    // no loose arcs behind.
    EXPECT_EQ(Presenti(r), 0);
    EXPECT_TRUE(Su(1, QStringLiteral("KYKLO_CAD_RETINO"), QStringLiteral("AcDbHatch")).empty());
    EXPECT_EQ(CadDisegno::Attivo().doc.ActiveLayer().Name(), attivo);
    // An island left out is not a failed leg; the flag that would mark the whole drawing as failed
    // stays 0.
    EXPECT_EQ(DisegnoFallito, 0);
}

// A short island (a compact ring, the decree's entry and exit): a fillet
// radius it has no room for is brought down to the largest that leaves
// every side a kerb, told and written back to the leg form; with no room
// even for the smallest, the message names the offset that gives room.
TEST_F(Isola, UnIsolaCortaHaIlRaccordoCheCiStaOIlMessaggioDiceLOffset) {
    Anello(40, 4, 0, 0, 7, 1.5);
    DisegnoRamo r;
    // The last value is the island's length, 6 m here; the second half of the test changes only
    // that, to 4.
    Ramo(1, 10, r, {3.5, 3, 20, 15, 4.5, 3.5, 15, 1, 1, 6});
    if (HasFatalFailure()) return;
    risposte->Clear();
    ASSERT_TRUE(IsolaRamo(r));
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt.toStdString(),
              "[Ramo 1]: Il raggio smusso isola era troppo grande ed \u00e8 stato modificato da m. 1 a m. 0,65");
    EXPECT_EQ(risposte->Shown()[0].title, QStringLiteral(" Informazione"));
    // The reduced radius must reach both the stored value of the leg and the form's text box,
    // which shows it with a decimal comma; otherwise the next drawing would start again from 1.
    EXPECT_DOUBLE_EQ(RaggioSmussoIsola.leg(1), 0.65);
    EXPECT_EQ(form->findChild<forms::TextBox*>(QStringLiteral("tbRaggioSmussoIsola"))->Text(), "0,65");
    // Three fillets of that radius close the outline with the sides left,
    // each side keeping a kerb of its own.
    std::vector<cad::AcadArc> contorno;
    for (const cad::AcadArc* a : {&r.ArcoIsolaEsterno, &r.ArcoIsolaRaccordoIngresso, &r.ArcoIsolaBordoIngresso,
                                  &r.ArcoIsolaRaccordoUscita, &r.ArcoIsolaBordoUscita})
        if (!a->IsNothing()) {
            contorno.push_back(*a);
            // Angle times radius is the arc's length, so each side left must keep at least 0.5;
            // the small allowance absorbs rounding when the fillet is as large as it can be.
            EXPECT_GT(a->TotalAngle() * a->Radius(), 0.5 - 1e-9);
        }
    int raccordi = 0;
    // The fillets have no field in DisegnoRamo to read here, so they are picked out of the leg's
    // arcs by their radius, the reduced 0.65.
    for (const auto& e : Su(1, QStringLiteral("KYKLO_CAD_DISEGNO"), QStringLiteral("AcDbArc")))
        if (std::abs(cad::AcadArc(e).Radius() - 0.65) < 1e-9) {
            contorno.push_back(cad::AcadArc(e));
            ++raccordi;
        }
    EXPECT_EQ(raccordi, 3);
    // A closed outline has every arc end meeting exactly one other arc. A count of 0 would be a
    // gap and 2 a branch, and either would spoil the boundary the hatch needs.
    for (std::size_t i = 0; i < contorno.size(); ++i)
        for (const cad::Point3& p : {contorno[i].StartPoint(), contorno[i].EndPoint()}) {
            int incontri = 0;
            for (std::size_t j = 0; j < contorno.size(); ++j)
                if (j != i && (std::hypot(p.x - contorno[j].StartPoint().x, p.y - contorno[j].StartPoint().y) < 1e-6 ||
                               std::hypot(p.x - contorno[j].EndPoint().x, p.y - contorno[j].EndPoint().y) < 1e-6))
                    ++incontri;
            EXPECT_EQ(incontri, 1) << i;
        }
    EXPECT_EQ(Su(1, QStringLiteral("KYKLO_CAD_RETINO"), QStringLiteral("AcDbHatch")).size(), 1u);

    // A 4 m island: no fillet leaves the sides a kerb at this offset.
    for (const cad::AcadEntity& e : DiRamo(1))
        if (!Tag(e).endsWith(QStringLiteral("AsseRamo"))) e.Delete();
    // A new DisegnoRamo, because r still refers to entities erased by the loop above. The loop
    // spares the axis, whose label ends in AsseRamo.
    DisegnoRamo s;
    Ramo(1, 10, s, {3.5, 3, 20, 15, 4.5, 3.5, 15, 1, 1, 4});
    if (HasFatalFailure()) return;
    risposte->Clear();
    EXPECT_FALSE(IsolaRamo(s));
    ASSERT_EQ(risposte->Shown().size(), 1u);
    // The \r parts the usual refusal from the advice. The offset in the advice, 0,15, is worked
    // out for this leg, in place of the 1 it was drawn with.
    EXPECT_EQ(risposte->Shown()[0].prompt.toStdString(),
              "[Ramo 1]: Impossibile eseguire i raccordi, l'isola spartitraffico non verr\u00e0 disegnata.\rRidurre "
              "l'offset isola da m. 1 a m. 0,15.");
    EXPECT_EQ(Presenti(s), 0);
    EXPECT_TRUE(Su(1, QStringLiteral("KYKLO_CAD_RETINO"), QStringLiteral("AcDbHatch")).empty());
    // The leg was given a radius of 1 again when it was redrawn, and a refused island must not
    // write a smaller one back.
    EXPECT_DOUBLE_EQ(RaggioSmussoIsola.leg(1), 1);
}

} // namespace

namespace {

// What the last call to the give-way hook received, together with the number of calls so far.
struct Marcatura {
    int chiamate = 0;
    cad::Point3 P1, P2, D1, D2;
    int16_t modo = 0;
};
// Registra is a plain function with nowhere else to keep its result, so the record lives here and
// the test clears it before use.
Marcatura marcatura;

void Registra(cad::Point3& P1, cad::Point3& P2, cad::Point3& D1, cad::Point3& D2, int16_t modo) {
    // The count goes up first and is then copied into the new record, so replacing the points does
    // not lose it: a second call leaves 2 and the second call's points.
    ++marcatura.chiamate;
    marcatura = {marcatura.chiamate, P1, P2, D1, D2, modo};
}

// Distance in plan: z is left out, which is why the test checks the z of P2 separately.
double Distanza(const cad::Point3& a, const cad::Point3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Checks both results of BanchineRamo: the four shoulder arcs, and the points it hands to the
// give-way hook.
TEST_F(Isola, BanchineDentroIBordiEDarePrecedenzaAttraversoLIngresso) {
    Anello(60, 3);
    DisegnoRamo r;
    Ramo(1, 30, r);
    if (HasFatalFailure()) return;
    // The entry hands its centre line on to this section.
    ASSERT_FALSE(r.LineaCentroIngresso.IsNothing());
    // The handle is kept because the field is emptied by the call; with it the test can still
    // search the drawing for the line afterwards.
    const QString centro = r.LineaCentroIngresso.Handle();
    LargBanchina = 0.10; // the narrowest shoulder the ring step takes
    // A value other than the usual 0, so that the hook's last argument can be seen to come from
    // here. It is set back after the call, as the hook is, because both are shared with the other
    // tests.
    ModalitaModifica = -1;
    marcatura = {};
    DarePrecedenzaRami = &Registra;
    BanchineRamo(r);
    DarePrecedenzaRami = nullptr;
    ModalitaModifica = 0;

    const auto banchine = Su(1, QStringLiteral("KYKLO_CAD_BANCHINA"), QStringLiteral("AcDbArc"));
    ASSERT_EQ(banchine.size(), 4u);
    // Paired with the shoulders by position: entry arc, entry flare, exit arc, exit flare. A
    // change in the order BanchineRamo draws them would break the comparison.
    const cad::AcadArc* bordi[] = {&r.ArcoIngresso, &r.ArcoSvasaturaIngresso, &r.ArcoUscita, &r.ArcoSvasaturaUscita};
    for (std::size_t i = 0; i < 4; ++i) {
        const cad::AcadArc b(banchine[i]);
        // Each shoulder is its edge arc moved inwards: same centre and angles, radius less by the
        // shoulder width of 0.10.
        EXPECT_NEAR(b.Radius(), bordi[i]->Radius() - 0.10, 1e-9) << i;
        EXPECT_NEAR(Distanza(b.Center(), bordi[i]->Center()), 0, 1e-9) << i;
        EXPECT_DOUBLE_EQ(b.StartAngle(), bordi[i]->StartAngle()) << i;
        EXPECT_DOUBLE_EQ(b.EndAngle(), bordi[i]->EndAngle()) << i;
    }

    // Across the entry: from the island's entry end to the entry shoulder on
    // the centre line, turned along the axis end -> entry arc start.
    ASSERT_EQ(marcatura.chiamate, 1);
    EXPECT_NEAR(Distanza(marcatura.P1, r.PuntoIsolaIngresso), 0, 1e-9);
    // Measured from the entry arc's centre, P2 must lie on the shoulder's circle and not on the
    // edge's, hence the 0.10 taken off.
    EXPECT_NEAR(Distanza(marcatura.P2, r.CentroArcoIngresso), r.ArcoIngresso.Radius() - 0.10, 1e-6);
    const double a = std::atan2(r.O.y - r.CentroArcoIngresso.y, r.O.x - r.CentroArcoIngresso.x);
    const double b = std::atan2(marcatura.P2.y - r.CentroArcoIngresso.y, marcatura.P2.x - r.CentroArcoIngresso.x);
    // The remainder folds the difference into the range from -pi to pi. Directions of pi and -pi
    // are the same but differ by 2 pi; folded, that gives 0.
    EXPECT_NEAR(std::remainder(a - b, 2 * M_PI), 0, 1e-9) << "on the centre line";
    EXPECT_EQ(marcatura.P2.z, 0);
    EXPECT_NEAR(Distanza(marcatura.D1, r.PuntoFineAsse), 0, 1e-9);
    EXPECT_NEAR(Distanza(marcatura.D2, r.ArcoIngresso.StartPoint()), 0, 1e-9);
    EXPECT_EQ(marcatura.modo, -1);

    // The centre line has served its turn.
    EXPECT_TRUE(r.LineaCentroIngresso.IsNothing());
    // An empty field alone would not prove the line erased, so the whole drawing is searched for
    // its handle.
    for (const auto& e : Entita()) EXPECT_NE(e.Handle(), centro);

    const QString out = Audit(QStringLiteral("banchine.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
}

// No give-way hook is set here: BanchineRamo must treat it as optional and still draw the four
// shoulders.
TEST_F(Isola, SenzaMarcaturaCollegataLeBanchineSiDisegnanoLoStesso) {
    Anello(60, 3);
    DisegnoRamo r;
    Ramo(1, 30, r);
    if (HasFatalFailure()) return;
    LargBanchina = 1.5;
    BanchineRamo(r);
    EXPECT_EQ(Su(1, QStringLiteral("KYKLO_CAD_BANCHINA"), QStringLiteral("AcDbArc")).size(), 4u);
}

} // namespace

namespace {

TEST_F(Isola, UnRetinoRifiutatoNonLasciaMezziRetiniEIlLayerTornaCostruzioni) {
    Anello(60, 3);
    DisegnoRamo r;
    Ramo(1, 30, r);
    if (HasFatalFailure()) return;
    // Without the temporary layer the CAD refuses the hatch's first step.
    r.d.doc.Layers().Item(QStringLiteral("KYKLO_CAD_TEMP")).SetName(QStringLiteral("ALTRO"));
    risposte->Clear();
    EXPECT_TRUE(IsolaRamo(r));
    EXPECT_TRUE(risposte->Shown().empty());
    // A hatch dropped halfway might not have its label yet, so both the leg's entities and the
    // unlabelled ones are searched.
    for (const auto& e : DiRamo(1)) EXPECT_NE(e.ObjectName(), QStringLiteral("AcDbHatch"));
    for (const auto& e : SenzaEtichetta()) EXPECT_NE(e.ObjectName(), QStringLiteral("AcDbHatch"));
    EXPECT_EQ(Presenti(r), 3); // the rounded outline stays
    EXPECT_EQ(r.d.doc.ActiveLayer().Name(), QStringLiteral("KYKLO_CAD_COSTRUZIONI"));
}

} // namespace

namespace {

// The nose can fall on either the joining or the border arc of each side, which makes four
// combinations. Each row's measures lead to one of them, and the outline must close in all.
TEST_F(Isola, LaPuntaSuGliArchiCheLaRaggiungono) {
    struct Caso {
        const char* nome;
        DatiRamo dati;
        bool bordoIngresso, bordoUscita; // the border arcs the island keeps
    };
    // l, island, offset and the radii decide where the nose falls.
    const Caso casi[] = {
        {"on both joining arcs, the border arcs go", {4, 3, 20, 15, 4, 3, 15, 0.5, 1, 6}, false, false},
        {"on both border arcs, a long flare", {4, 3, 40, 15, 4, 3, 15, 1, 1, 10}, true, true},
        {"exit's joining arc, entry's border", {3.5, 3, 26, 8, 3.5, 3, 15, 0.5, 1, 6}, true, false},
        {"exit's border, entry's joining arc", {3.5, 3, 26, 15, 3.5, 3, 8, 0.5, 1, 6}, false, true},
    };
    Anello(60, 3);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const cad::AcadEntity& e : DiRamo(1))
            if (!Tag(e).endsWith(QStringLiteral("AsseRamo"))) e.Delete();
        DisegnoRamo r;
        Ramo(1, 30, r, c.dati);
        if (HasFatalFailure()) return;
        // Both border arcs must exist beforehand; only then does a missing one afterwards show
        // that IsolaRamo removed it.
        ASSERT_FALSE(r.ArcoIsolaBordoIngresso.IsNothing());
        ASSERT_FALSE(r.ArcoIsolaBordoUscita.IsNothing());
        risposte->Clear();
        ASSERT_TRUE(IsolaRamo(r));
        EXPECT_TRUE(risposte->Shown().empty());
        EXPECT_EQ(!r.ArcoIsolaBordoIngresso.IsNothing(), c.bordoIngresso);
        EXPECT_EQ(!r.ArcoIsolaBordoUscita.IsNothing(), c.bordoUscita);
        EXPECT_FALSE(r.ArcoIsolaRaccordoIngresso.IsNothing());
        EXPECT_FALSE(r.ArcoIsolaRaccordoUscita.IsNothing());

        // The island arcs left and the three fillets close one outline: every
        // end meets exactly one other end.
        std::vector<cad::AcadArc> contorno;
        for (const cad::AcadArc* a : {&r.ArcoIsolaEsterno, &r.ArcoIsolaRaccordoIngresso, &r.ArcoIsolaBordoIngresso,
                                      &r.ArcoIsolaRaccordoUscita, &r.ArcoIsolaBordoUscita})
            if (!a->IsNothing()) contorno.push_back(*a);
        int raccordi = 0;
        for (const auto& e : Su(1, QStringLiteral("KYKLO_CAD_DISEGNO"), QStringLiteral("AcDbArc"))) {
            const cad::AcadArc a(e);
            // Fillets are recognised by the radius the case asked for. No message was shown, so
            // that radius was not brought down.
            if (std::abs(a.Radius() - c.dati.smusso) < 1e-9) {
                contorno.push_back(a);
                ++raccordi;
            }
        }
        EXPECT_EQ(raccordi, 3);
        // Six arcs are always there: three fillets, the outer arc and the two joining arcs. Each
        // border arc kept adds one, so the rows give 6, 8, 7 and 7.
        EXPECT_EQ(contorno.size(), std::size_t(6 + c.bordoIngresso + c.bordoUscita));
        std::vector<cad::Point3> estremi;
        for (const cad::AcadArc& a : contorno) {
            estremi.push_back(a.StartPoint());
            estremi.push_back(a.EndPoint());
        }
        for (std::size_t i = 0; i < estremi.size(); ++i) {
            int incontri = 0;
            // Ends are compared one by one, so only the end itself is skipped, unlike the
            // arc-by-arc check of the short island.
            for (std::size_t j = 0; j < estremi.size(); ++j)
                if (j != i && Distanza(estremi[i], estremi[j]) < 1e-6) ++incontri;
            EXPECT_EQ(incontri, 1) << "end " << i;
        }
        const auto retini = Su(1, QStringLiteral("KYKLO_CAD_RETINO"), QStringLiteral("AcDbHatch"));
        ASSERT_EQ(retini.size(), 1u);
        EXPECT_GT(cad::AcadHatch(retini[0]).Area(), 1.0);
    }
    // An imperial drawing gets the coarser hatch.
    for (const cad::AcadEntity& e : DiRamo(1))
        if (!Tag(e).endsWith(QStringLiteral("AsseRamo"))) e.Delete();
    doc.SetVariable(QStringLiteral("MEASUREMENT"), int16_t(0));
    DisegnoRamo r;
    Ramo(1, 30, r);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(IsolaRamo(r));
    const auto retini = Su(1, QStringLiteral("KYKLO_CAD_RETINO"), QStringLiteral("AcDbHatch"));
    ASSERT_EQ(retini.size(), 1u);
    // The same pattern takes 3.0 here against 0.2 in a metric drawing.
    EXPECT_DOUBLE_EQ(cad::AcadHatch(retini[0]).PatternScale(), 3.0);
    doc.SetVariable(QStringLiteral("MEASUREMENT"), int16_t(1));

    const QString out = Audit(QStringLiteral("punte.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
}

} // namespace

namespace {

// The BricsCAD family hatches the island through a region of its outline,
// with its own pattern type and a scale that ignores the drawing's units;
// the region does not stay.
TEST_F(Isola, NellaFamigliaBricsCADIlRetinoPassaPerUnaRegioneCheNonResta) {
    Anello(60, 3);
    FamigliaProgramma = FamigliaCAD::BricsCAD;
    // Set to imperial on purpose: the scale of 0.1 expected below then shows that the units play
    // no part in this family.
    doc.SetVariable(QStringLiteral("MEASUREMENT"), int16_t(0));
    DisegnoRamo r;
    Ramo(1, 30, r);
    ASSERT_FALSE(HasFatalFailure());
    risposte->Clear();
    ASSERT_TRUE(IsolaRamo(r));
    EXPECT_TRUE(risposte->Shown().empty());
    const auto retini = Su(1, QStringLiteral("KYKLO_CAD_RETINO"), QStringLiteral("AcDbHatch"));
    ASSERT_EQ(retini.size(), 1u);
    const cad::AcadHatch h(retini[0]);
    EXPECT_EQ(h.PatternName(), QStringLiteral("ANSI31"));
    EXPECT_EQ(h.PatternType(), 1);
    EXPECT_DOUBLE_EQ(h.PatternScale(), 0.1);
    EXPECT_EQ(h.NumberOfLoops(), 1);
    EXPECT_GT(h.Area(), 1.0);
    int regioni = 0;
    for (const cad::AcadEntity& e : DiRamo(1)) regioni += e.ObjectName() == QStringLiteral("AcDbRegion");
    // The region may be left with or without the leg's label, so both groups are counted; each
    // comparison adds 0 or 1.
    for (const cad::AcadEntity& e : SenzaEtichetta()) regioni += e.ObjectName() == QStringLiteral("AcDbRegion");
    EXPECT_EQ(regioni, 0);
    EXPECT_EQ(r.d.doc.ActiveLayer().Name(), QStringLiteral("KYKLO_CAD_COSTRUZIONI"));
    doc.SetVariable(QStringLiteral("MEASUREMENT"), int16_t(1));
    const QString out = Audit(QStringLiteral("isola_brics.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
}

} // namespace
