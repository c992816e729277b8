// The roundabout's record: its three builders on the wizard's fields and the
// per-leg arrays, the check of a record read back, and the record attached to
// a circle of a drawing and read again, through the automation.

#include "progettotest.h"

#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "platform/cad/acad.h"

using namespace kyklocad;

namespace {

// A distinct value for item k of leg n.
double Valore(int n, int k) { return 100.0 * n + k + 0.25; }

class XDataTest : public ProgettoTest {
protected:
    // Fills the step-1 and ring fields and the per-leg arrays of `n` legs.
    void Compila(const QString& rami) {
        ufKykGen& g = FormufKykGen.Get();
        ufKykGEN1& r = FormufKykGEN1.Get();
        ProgettoNuovo = 0;
        {
            // Past the box's own 3..7 rule: the builder copes with any text.
            const QSignalBlocker fermo(g.tbNumRami);
            g.tbNumRami->SetText(rami);
        }
        g.tbLocalità->SetText(QStringLiteral("Borgo"));
        g.tbComune->SetText(QStringLiteral("Comune"));
        g.tbNomeProg->SetText(QStringLiteral("Prova"));
        for (int n = 1; n <= 7; ++n) g.tbDescrRamo(n)->SetText(QStringLiteral("Via %1").arg(n));
        r.tbLargCorsiaAnello->SetText(QStringLiteral("7,5"));
        r.tbLargFasciaVal->SetText(QStringLiteral("2"));
        r.tbLargBanchina->SetText(QStringLiteral("1,5"));
        r.tbNumeroCorsie->SetText(QStringLiteral("1"));
        r.tbDi->SetText(QStringLiteral("45"));
        for (int n = 1; n <= 7; ++n) {
            const int i = n - 1;
            PerRamo<double>* misure[] = {&LargIngresso, &LargAccesso, &LungSvasatura, &AngoloConflitto,
                                         &RaggioIngresso};
            for (int k = 0; k < 5; ++k) (*misure[k])[i] = Valore(n, k);
            PerRamo<double>* uscita[] = {&LargUscita,  &LargStradaUscita,  &RaggioUscita,
                                         &OffsetIsola, &RaggioSmussoIsola, &LargIsola};
            for (int k = 0; k < 6; ++k) (*uscita[k])[i] = Valore(n, 6 + k);
            CorsieUscita[i] = int16_t(n);
            CorsieIngresso[i] = int16_t(1 + n % 2);
            AsseX1[i] = Valore(n, 13);
            AsseY1[i] = Valore(n, 14);
            AsseX2[i] = Valore(n, 15);
            AsseY2[i] = Valore(n, 16);
        }
    }

    // The record describes `n` legs with the values of Compila.
    static void VerificaRecord(const std::vector<int16_t>& tipi, const std::vector<QVariant>& v, int n) {
        ASSERT_EQ(int(v.size()), 19 + 17 * n);
        ASSERT_EQ(tipi.size(), v.size());
        EXPECT_EQ(v[0].toString(), "KykloCAD - Prova");
        EXPECT_EQ(v[1].toString(), "R");
        // The legs' entry lanes, one digit each: 2, 1, 2, ...
        EXPECT_EQ(v[2].toString(), QStringLiteral("2121212").left(n));
        EXPECT_EQ(v[3].toString(), QString::number(n));
        EXPECT_EQ(v[4].toString(), "Borgo");
        EXPECT_EQ(v[5].toString(), "Comune");
        EXPECT_EQ(v[6].toString(), "Prova");
        EXPECT_DOUBLE_EQ(NumeroVoce(v[7]), 7.5);
        EXPECT_DOUBLE_EQ(NumeroVoce(v[9]), 1.5);
        EXPECT_DOUBLE_EQ(NumeroVoce(v[11]), 45);
        for (int m = 1; m <= 7; ++m) EXPECT_EQ(v[std::size_t(11 + m)].toString(), QStringLiteral("Via %1").arg(m));
        for (int i = 0; i < int(tipi.size()); ++i) {
            const int atteso = i == 0 ? 1001 : (i >= 7 && i <= 11) || i >= 19 ? 1040 : 1000;
            EXPECT_EQ(tipi[std::size_t(i)], atteso) << "item " << i;
        }
        for (int m = 1; m <= n; ++m) {
            const int b = BaseRamo(m);
            for (int k : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16})
                EXPECT_DOUBLE_EQ(NumeroVoce(v[std::size_t(b + k)]), Valore(m, k)) << "leg " << m << " item " << k;
            EXPECT_DOUBLE_EQ(NumeroVoce(v[std::size_t(b + vrDiametro)]), 45) << "leg " << m;
            EXPECT_DOUBLE_EQ(NumeroVoce(v[std::size_t(b + vrCorsieUscita)]), m) << "leg " << m;
        }
    }
};

TEST_F(XDataTest, EveryLegCountGivesItsLengthWithEachLegAtItsIndices) {
    const struct {
        int rami, voci, ultima;
    } casi[] = {{3, 70, 69}, {4, 87, 86}, {5, 104, 103}, {6, 121, 120}, {7, 138, 137}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.rami);
        Compila(QString::number(c.rami));
        CreaXDataRotatoria(DatiInserimento());
        EXPECT_EQ(UltimaVoceXData, c.ultima);
        EXPECT_EQ(int(ValoriXDataRotatoria.size()), c.voci);
        // The last item is the last leg's AsseY2.
        EXPECT_DOUBLE_EQ(NumeroVoce(ValoriXDataRotatoria.back()), Valore(c.rami, vrAsseY2));
        VerificaRecord(TipiXDataRotatoria, ValoriXDataRotatoria, c.rami);
    }
}

TEST_F(XDataTest, ALegCountThatIsNotThreeToSevenGivesTheNameOnly) {
    for (const QString& t :
         {QStringLiteral("8"), QStringLiteral("2"), QString(), QStringLiteral("3,0"), QStringLiteral(" 3")}) {
        SCOPED_TRACE(t.toStdString());
        Compila(t);
        CreaXDataRotatoria(DatiInserimento());
        EXPECT_EQ(UltimaVoceXData, 0);
        ASSERT_EQ(ValoriXDataRotatoria.size(), 1u);
        EXPECT_EQ(TipiXDataRotatoria, std::vector<int16_t>{1001});
        EXPECT_EQ(ValoriXDataRotatoria[0].toString(), "KykloCAD - Prova");
    }
}

TEST_F(XDataTest, TheModifyWizardRefreshesTheGeneralItemsOnly) {
    Compila(QStringLiteral("4"));
    CreaXDataRotatoria(DatiInserimento());
    const auto prima = ValoriXDataRotatoria;
    ufKykGen& g = FormufKykGen_MODIFICA.Get();
    ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
    g.tbNumRami->SetText(QStringLiteral("4"));
    g.tbComune->SetText(QStringLiteral("Altro comune"));
    g.tbNomeProg->SetText(QStringLiteral("Nome nuovo"));
    g.tbDescrRamo(2)->SetText(QStringLiteral("Viale"));
    r.tbDi->SetText(QStringLiteral("60"));
    TipiXDataRotatoria.assign(3, 0); // as read from a drawing: the codes are rebuilt
    ASSERT_TRUE(AggiornaXDataModifica(DatiModifica()));
    ASSERT_EQ(ValoriXDataRotatoria.size(), prima.size());
    EXPECT_EQ(TipiXDataRotatoria.size(), prima.size());
    EXPECT_EQ(ValoriXDataRotatoria[5].toString(), "Altro comune");
    EXPECT_EQ(ValoriXDataRotatoria[13].toString(), "Viale");
    EXPECT_EQ(ValoriXDataRotatoria[11].toString(), "60");
    // The name stays the record's own, and so do the legs (their D copy too).
    for (int i : {0, 1, 2, 6}) EXPECT_EQ(ValoriXDataRotatoria[std::size_t(i)], prima[std::size_t(i)]) << i;
    for (std::size_t i = 19; i < prima.size(); ++i) EXPECT_EQ(ValoriXDataRotatoria[i], prima[i]) << i;

    ValoriXDataRotatoria.assign(10, QVariant());
    EXPECT_FALSE(AggiornaXDataModifica(DatiModifica()));
    EXPECT_EQ(ValoriXDataRotatoria.size(), 10u);
}

TEST_F(XDataTest, RebuildingTakesTheLegsFromTheArraysAndKeepsTheGeneralItems) {
    Compila(QStringLiteral("5"));
    CreaXDataRotatoria(DatiInserimento());
    ValoriXDataRotatoria[4] = QStringLiteral("letto dal disegno");
    ValoriXDataRotatoria[3] = 5.0; // a number where the builder puts text reads the same
    LargIngresso.leg(5) = 9.75;
    AsseY2.leg(1) = -12.5;
    ASSERT_TRUE(RicostruisciXData());
    EXPECT_EQ(UltimaVoceXData, 103);
    EXPECT_EQ(ValoriXDataRotatoria[4].toString(), "letto dal disegno");
    EXPECT_DOUBLE_EQ(NumeroVoce(ValoriXDataRotatoria[BaseRamo(5) + vrLargIngresso]), 9.75);
    EXPECT_DOUBLE_EQ(NumeroVoce(ValoriXDataRotatoria[BaseRamo(1) + vrAsseY2]), -12.5);
    // D of every leg is item 11 as the record holds it.
    ValoriXDataRotatoria[11] = QStringLiteral("80");
    ASSERT_TRUE(RicostruisciXData());
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(ValoriXDataRotatoria[BaseRamo(n) + vrDiametro].toString(), "80");
}

TEST_F(XDataTest, RebuildingWritesTheEntryLanesOfTheRecordsLegs) {
    Compila(QStringLiteral("5"));
    CreaXDataRotatoria(DatiInserimento());
    ASSERT_EQ(ValoriXDataRotatoria[2].toString(), "21212");
    CorsieIngresso.leg(2) = 2;
    CorsieIngresso.leg(5) = 0; // a leg never stored counts one lane
    CorsieIngresso.leg(6) = 2; // past the record's legs
    ASSERT_TRUE(RicostruisciXData());
    EXPECT_EQ(ValoriXDataRotatoria[2].toString(), "22211");
    // The modify wizard's refresh of the general items leaves them alone.
    CorsieIngresso.leg(1) = 1;
    ASSERT_TRUE(AggiornaXDataModifica(DatiModifica()));
    EXPECT_EQ(ValoriXDataRotatoria[2].toString(), "22211");
}

// Item 2 read back for each leg: what an older version wrote there (an empty
// text), a number where a text was written, and anything that is no list of
// counts.
TEST_F(XDataTest, TheEntryLanesReadFromItemTwoOrOneLane) {
    const struct {
        const char* caso;
        QVariant voce;
        std::vector<int> corsie; // legs 1..4
    } casi[] = {
        {"as written", QStringLiteral("2121"), {2, 1, 2, 1}},
        {"with blanks around", QStringLiteral(" 1222 "), {1, 2, 2, 2}},
        {"a number", 2112.0, {2, 1, 1, 2}},
        {"a whole number", 1212, {1, 2, 1, 2}},
        {"fewer digits than legs", QStringLiteral("22"), {2, 2, 1, 1}},
        {"more digits than legs", QStringLiteral("2221222"), {2, 2, 2, 1}},
        {"an older drawing's empty text", QString(), {1, 1, 1, 1}},
        {"no value", QVariant(), {1, 1, 1, 1}},
        {"a zero", QStringLiteral("2021"), {1, 1, 1, 1}},
        {"a letter", QStringLiteral("2x21"), {1, 1, 1, 1}},
        {"separated", QStringLiteral("2,1,2,1"), {1, 1, 1, 1}},
        {"a fraction", 21.5, {1, 1, 1, 1}},
        {"a negative number", -2121.0, {1, 1, 1, 1}},
        {"a number as text with a decimal", QStringLiteral("2121,0"), {1, 1, 1, 1}},
    };
    for (const auto& c : casi) {
        std::vector<int> letto;
        for (int n = 1; n <= 4; ++n) letto.push_back(CorsieIngressoDaVoce(c.voce, n));
        EXPECT_EQ(letto, c.corsie) << c.caso;
    }
    EXPECT_EQ(CorsieIngressoDaVoce(QStringLiteral("2121"), 0), 1);
    EXPECT_EQ(CorsieIngressoDaVoce(QStringLiteral("2121"), 8), 1);
}

TEST_F(XDataTest, ARecordShorterThanItsLegCountIsRefusedUnchanged) {
    Compila(QStringLiteral("3"));
    CreaXDataRotatoria(DatiInserimento());
    ValoriXDataRotatoria[3] = QStringLiteral("7"); // claims 7 legs in 70 items
    const auto prima = ValoriXDataRotatoria;
    LargIngresso.leg(1) = 1;
    EXPECT_FALSE(RicostruisciXData());
    EXPECT_EQ(ValoriXDataRotatoria, prima);
    ValoriXDataRotatoria.assign(5, QVariant());
    EXPECT_FALSE(RicostruisciXData());
    // A count outside 3..7 rebuilds no leg.
    Compila(QStringLiteral("3"));
    CreaXDataRotatoria(DatiInserimento());
    ValoriXDataRotatoria[3] = QStringLiteral("9");
    const auto nove = ValoriXDataRotatoria;
    LargIngresso.leg(1) = 1;
    EXPECT_TRUE(RicostruisciXData());
    EXPECT_EQ(UltimaVoceXData, 0);
    EXPECT_EQ(ValoriXDataRotatoria, nove);
}

TEST_F(XDataTest, ARecordReadBackIsAcceptedOnlyWhenItsLengthFitsItsLegCount) {
    Compila(QStringLiteral("6"));
    CreaXDataRotatoria(DatiInserimento());
    EXPECT_EQ(NumeroRamiRecord(TipiXDataRotatoria, ValoriXDataRotatoria), 6);
    const struct {
        const char* caso;
        std::function<void(std::vector<int16_t>&, std::vector<QVariant>&)> guasto;
    } casi[] = {
        {"one item short", [](auto& t, auto& v) { t.pop_back(), v.pop_back(); }},
        {"one item more", [](auto& t, auto& v) { t.push_back(1040), v.push_back(1.0); }},
        {"claims 7", [](auto&, auto& v) { v[3] = QStringLiteral("7"); }},
        {"claims 8", [](auto&, auto& v) { v[3] = QStringLiteral("8"); }},
        {"claims 6.5", [](auto&, auto& v) { v[3] = 6.5; }},
        {"no count", [](auto&, auto& v) { v[3] = QStringLiteral("sei"); }},
        {"another application", [](auto&, auto& v) { v[0] = QStringLiteral("ACAD"); }},
        {"codes of another length", [](auto& t, auto&) { t.pop_back(); }},
    };
    for (const auto& c : casi) {
        auto t = TipiXDataRotatoria;
        auto v = ValoriXDataRotatoria;
        c.guasto(t, v);
        EXPECT_EQ(NumeroRamiRecord(t, v), 0) << c.caso;
    }
    auto v = ValoriXDataRotatoria;
    v[3] = 6; // a number is as good as its text
    EXPECT_EQ(NumeroRamiRecord(TipiXDataRotatoria, v), 6);
}

// Through the automation the record goes onto the outer circle and comes
// back with the ring's measures as numbers, after a save and a reopen too.
TEST_F(XDataTest, TheRecordOnACircleOfTheDrawingReadsBackItemForItem) {
    ApriDisegno();
    for (int rami : {3, 7}) {
        SCOPED_TRACE(rami);
        Compila(QString::number(rami));
        CreaXDataRotatoria(DatiInserimento());
        cad::AcadCircle cerchio = doc.ModelSpace().AddCircle({1000, 2000, 0}, 22.5);
        ScriviXData(cerchio, TipiXDataRotatoria, ValoriXDataRotatoria);

        const QString file = dir.path() + QStringLiteral("/rotatoria%1.dxf").arg(rami);
        server->SaveDocument(server->ActiveDatabase(), file);
        const QString handle = cerchio.Handle();
        server->OpenDocument(file);
        const cad::AcadDocument riaperto = app.ActiveDocument();
        const cad::AcadEntity letto = riaperto.HandleToObject(handle).As<cad::AcadEntity>();

        std::vector<int16_t> t;
        std::vector<QVariant> q;
        LeggiXData(letto, QStringLiteral("KykloCAD - Prova"), t, q);
        VerificaRecord(t, q, rami);
        EXPECT_EQ(NumeroRamiRecord(t, q), rami);
        // The ring's measures given as text are numbers in the drawing.
        EXPECT_EQ(q[7].typeId(), QMetaType::Double);
        EXPECT_DOUBLE_EQ(q[7].toDouble(), 7.5);
        // Another reader finds the record, and the file is clean.
        QString uscita;
        ASSERT_EQ(testsupport::RunPython(QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
c = doc.entitydb[sys.argv[2]]
tags = c.get_xdata("KykloCAD - Prova")
print(len(auditor.errors), len(tags), tags[2].value, tags[10].value, tags[-1].value, tags[1].value)
)"),
                                         {file, handle}, &uscita),
                  0)
            << uscita.toStdString();
        const QStringList campi = uscita.trimmed().split(u' ');
        ASSERT_EQ(campi.size(), 6) << uscita.toStdString();
        EXPECT_EQ(campi[0], "0");
        EXPECT_EQ(campi[1].toInt(), 18 + 17 * rami); // the items after the application name
        EXPECT_EQ(campi[2], QString::number(rami));
        EXPECT_EQ(campi[3].toDouble(), 45);
        EXPECT_EQ(campi[4].toDouble(), Valore(rami, vrAsseY2));
        EXPECT_EQ(campi[5], QStringLiteral("2121212").left(rami)); // a text, as written
        doc = riaperto;
    }
}

} // namespace
