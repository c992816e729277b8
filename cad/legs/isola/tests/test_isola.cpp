// The splitter island of legs drawn as the program draws them: its rounded
// corners, its hatch, and the island left out when it cannot be rounded.

#include "ramitest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/archi/KykloCAD_Archi.h"
#include "cad/legs/isola/KykloCAD_Isola.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kyklocad;

namespace {

class Isola : public RamiTest {
protected:
    void Ramo(int k, double gradi, DisegnoRamo& r, const DatiRamo& dati = {}) {
        Dati(k, dati);
        ASSERT_TRUE(AsseRadiale(k, gradi));
        TipiXDataRamo = {1001, 1000};
        ValoriXDataRamo = {QStringLiteral("KykloCAD - ") + kProgetto, QStringLiteral("Ramo%1").arg(k)};
        DisegnaRamoIn(r, int16_t(k), *form);
        ASSERT_EQ(DisegnoFallito, 0);
    }
    std::vector<cad::AcadEntity> Su(int k, const QString& layer, const QString& tipo) const {
        std::vector<cad::AcadEntity> out;
        for (const auto& e : DiRamo(k))
            if (e.Layer().compare(layer, Qt::CaseInsensitive) == 0 && e.ObjectName() == tipo) out.push_back(e);
        return out;
    }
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
        const std::size_t archiPrima = Su(k, QStringLiteral("KYKLO_CAD_DISEGNO"), QStringLiteral("AcDbArc")).size();
        const std::size_t bordi = (r.ArcoIsolaBordoIngresso.IsNothing() ? 0 : 1) + (r.ArcoIsolaBordoUscita.IsNothing() ? 0 : 1);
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
        EXPECT_EQ(h.PatternType(), 0);
        EXPECT_DOUBLE_EQ(h.PatternScale(), 0.2);   // the template is metric
        EXPECT_EQ(h.NumberOfLoops(), 1);
        EXPECT_GT(h.Area(), 1.0);
        EXPECT_EQ(Tag(h), QStringLiteral("Ramo%1").arg(k));
        EXPECT_EQ(CadDisegno::Attivo().doc.ActiveLayer().Name(), QStringLiteral("KYKLO_CAD_COSTRUZIONI"));
    }
    Etichetta(kProgetto, QStringLiteral("R"));
    DisegnaArchiBanchina();

    const QString out = Audit(QStringLiteral("isole.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    const QImage img = render::RenderDrawing(server->ActiveDatabase(), QSize(1200, 1200));
    EXPECT_TRUE(render::SavePng(img, QStringLiteral(KYKLO_BINARY_ROOT "/looks/isole4.png")));
}

TEST_F(Isola, SenzaRaccordiLIsolaNonSiDisegna) {
    Anello(60, 3);
    DisegnoRamo r;
    Ramo(1, 30, r);
    if (HasFatalFailure()) return;
    // An exit side with no arcs: no nose pair can be rounded.
    r.ArcoIsolaRaccordoUscita.Delete();
    r.ArcoIsolaRaccordoUscita = {};
    if (!r.ArcoIsolaBordoUscita.IsNothing()) {
        r.ArcoIsolaBordoUscita.Delete();
        r.ArcoIsolaBordoUscita = {};
    }
    risposte->Clear();
    const QString attivo = CadDisegno::Attivo().doc.ActiveLayer().Name();
    EXPECT_FALSE(IsolaRamo(r));
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt,
              QStringLiteral("[Ramo 1]: Impossibile eseguire i raccordi, l'isola spartitraffico non verrà disegnata."));
    EXPECT_EQ(risposte->Shown()[0].title, QStringLiteral(" Informazione"));
    EXPECT_EQ(Presenti(r), 0);
    EXPECT_TRUE(Su(1, QStringLiteral("KYKLO_CAD_RETINO"), QStringLiteral("AcDbHatch")).empty());
    EXPECT_EQ(CadDisegno::Attivo().doc.ActiveLayer().Name(), attivo);
    EXPECT_EQ(DisegnoFallito, 0);
}

} // namespace
