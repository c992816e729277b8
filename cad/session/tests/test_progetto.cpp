// A project between the wizard and its file: the default project of a new
// roundabout, a file loaded into the wizard, the wizard saved, and what the
// new-roundabout command prepares in the drawing.

#include "progettotest.h"

#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Servizi.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "cadhost/automation/loopback.h"
#include "common/msgbox.h"
#include "platform/system/shutdown.h"

#include <QFile>

#include <functional>
#include <tuple>
#include <utility>

using namespace kyklocad;

namespace {

// Takes a roundabout from the wizard to its file and back, and runs the new-roundabout command on
// an automation drawing with signals and a CAD that goes away. The data lives in three places that
// must agree on the number of legs: the wizard's forms, the shared per-leg arrays and the project
// kept by RotondaCAD. Opening step 1 sets up a new project, and changing the leg count loads
// another default, so test values are filled in after both. The command needs the system drawing
// in the support folder. The program's end is caught as a FineTest.
class ProgettoCAD : public ProgettoTest {
protected:
    QString Support(const QString& f) const { return dir.path() + QStringLiteral("/KYKLOCAD 2014/support/") + f; }

    // A project of `rami` legs in the insert wizard, every value distinct.
    void Compila(ufKykGen& g, ufKykGEN1& r, int rami) {
        g.tbLocalità->SetText(QStringLiteral("Località Ponte"));
        g.tbComune->SetText(QStringLiteral("San Michele"));
        g.tbNomeProg->SetText(QStringLiteral("Rotatoria %1").arg(rami));
        // All seven descriptions are written even for fewer legs, so the boxes past the count hold
        // text that a load can be seen to leave alone.
        for (int n = 1; n <= 7; ++n) g.tbDescrRamo(n)->SetText(QStringLiteral("Via numero %1").arg(n));
        // The boxes take the decimal comma, while the arrays below hold plain numbers.
        r.tbLargCorsiaAnello->SetText(QStringLiteral("8,5"));
        r.tbLargFasciaVal->SetText(QStringLiteral("1,5"));
        r.tbLargBanchina->SetText(QStringLiteral("0,75"));
        r.tbNumeroCorsie->SetText(QStringLiteral("2"));
        r.tbDi->SetText(QStringLiteral("48,5"));
        for (int n = 1; n <= rami; ++n) {
            // The arrays count from 0 and the legs from 1.
            const int i = n - 1;
            LargIngresso[i] = 3.5 + n;
            LargAccesso[i] = 3.25 + n;
            LungSvasatura[i] = 10.5 + n;
            AngoloConflitto[i] = 20 + n;
            RaggioIngresso[i] = 12.75 + n;
            LargUscita[i] = 4.5 + n;
            // 3.7 has no exact binary form, unlike the values around it, so it shows whether a
            // number kept in single precision comes back as the nearest double.
            LargStradaUscita[i] = 3.7;
            RaggioUscita[i] = 15.25 + n;
            OffsetIsola[i] = 0.5 * n;
            RaggioSmussoIsola[i] = 0.25 * n;
            LargIsola[i] = 6 + n;
            // The lanes alternate so that exits and entries cannot be swapped unseen: leg 1 gets 2
            // exit lanes and 1 entry lane, leg 2 gets 1 and 2.
            CorsieUscita[i] = int16_t(1 + n % 2);
            CorsieIngresso[i] = int16_t(2 - n % 2);
            // Points to the next leg and wraps at the last: with 3 legs the values are 2, 3 and 1.
            UscitaBeta[i] = int16_t(n % rami + 1);
            AngoliBeta[i] = 30.5f + float(n);
            // The fractions are exact in binary, so the coordinates can be compared for equality
            // after a trip through the file.
            AsseX1[i] = 1000.125 * n;
            AsseY1[i] = -2000.5 * n;
            AsseX2[i] = 1020.0625 * n;
            AsseY2[i] = -2030.25 * n;
        }
    }
};

TEST_F(ProgettoCAD, ANewRoundaboutStartsFromTheDefaultProjectOfThreeLegs) {
    ufKykGen& g = FormufKykGen.Get(); // opening step 1 sets up the new project
    EXPECT_EQ(NumRami, 3);
    EXPECT_EQ(RotondaCAD().NumeroRami(), 3);
    // The loader's title gives way to the step's own when the form is ready.
    EXPECT_EQ(g.Caption(), "KykloCAD 2014 - Disegno assistito rotatorie   FASE 1 di 3  [Progetto_.kyk]");
    // Pointers to the shared arrays let one loop check every measure on each leg and name the one
    // that differs.
    const struct {
        const PerRamo<double>* a;
        double v;
        const char* nome;
    } attesi[] = {{&LargIngresso, 4, "LargIngresso"},
                  {&LargAccesso, 3, "LargAccesso"},
                  {&LungSvasatura, 20, "LungSvasatura"},
                  {&RaggioIngresso, 15, "RaggioIngresso"},
                  {&AngoloConflitto, 10, "AngoloConflitto"},
                  {&LargUscita, 4, "LargUscita"},
                  {&LargStradaUscita, 3, "LargStradaUscita"},
                  {&RaggioUscita, 15, "RaggioUscita"},
                  {&LargIsola, 10, "LargIsola"},
                  {&RaggioSmussoIsola, 1, "RaggioSmussoIsola"},
                  {&OffsetIsola, 1, "OffsetIsola"}};
    for (int n = 1; n <= 3; ++n) {
        for (const auto& a : attesi) EXPECT_EQ(a.a->leg(n), a.v) << a.nome << " leg " << n;
        EXPECT_EQ(CorsieUscita.leg(n), 1);
        EXPECT_EQ(CorsieIngresso.leg(n), 1);
        // The descriptions come from the project's legs, so the array and the project must tell
        // the same names.
        EXPECT_EQ(DescrRami.leg(n), RotondaCAD().Ramo(n).NomeRamo());
    }
    ufKykGEN1& r = FormufKykGEN1.Get();
    EXPECT_EQ(r.tbDi->Text(), "100");
    EXPECT_EQ(r.tbLargBanchina->Text(), "2");
    EXPECT_EQ(r.tbLargCorsiaAnello->Text(), "11");
    EXPECT_EQ(r.tbLargFasciaVal->Text(), "2");
    EXPECT_EQ(r.tbNumeroCorsie->Text(), "1");
    // The roundabout's extended data has 19 values of its own and 17 for each leg: 19 + 17 x 3 =
    // 70.
    EXPECT_EQ(ValoriXDataRotatoria.size(), 70u);
}

TEST_F(ProgettoCAD, ChangingTheLegCountOfANewProjectLoadsTheDefaultProjectOfThatCount) {
    ufKykGen& g = FormufKykGen.Get();
    // Box 6 lies beyond the count of 5 chosen next, so loading that default project must not touch
    // it.
    g.tbDescrRamo6->SetText(QStringLiteral("scritto a mano"));
    // Changing the text is enough to load the other default project; no button is pressed.
    g.tbNumRami->SetText(QStringLiteral("5"));
    EXPECT_EQ(NumRami, 5);
    EXPECT_EQ(RotondaCAD().NumeroRami(), 5);
    clsRotonda cinque;
    // The same default file is read on its own as the reference for the leg names.
    ASSERT_TRUE(cinque.Carica(Support(QStringLiteral("default5.kyk"))));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(DescrRami.leg(n), cinque.Ramo(n).NomeRamo());
        EXPECT_EQ(RaggioUscita.leg(n), 15);
    }
    EXPECT_EQ(g.tbDescrRamo6->Text(), "scritto a mano");
    // 19 + 17 x 5 = 104, so the extended data was sized again for the new count.
    EXPECT_EQ(ValoriXDataRotatoria.size(), 104u);
    // The savers' leg-count test passes for the new count.
    EXPECT_TRUE(SalvaProgettoInserimento(dir.path() + QStringLiteral("/cinque.kyk")));
}

TEST_F(ProgettoCAD, AProjectSavedFromTheWizardLoadsBackEveryMember) {
    for (int rami : {3, 7}) {
        SCOPED_TRACE(rami);
        ScopedMsgBoxAnswerer box;
        ufKykGen& g = FormufKykGen.Get();
        // The count is set before Compila: changing it loads a default project, which would
        // overwrite the values typed in.
        g.tbNumRami->SetText(QString::number(rami));
        Compila(g, FormufKykGEN1.Get(), rami);
        const QString file = dir.path() + QStringLiteral("/altrove/progetto %1.kyk").arg(rami);
        ASSERT_TRUE(SalvaProgettoInserimento(file));
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].prompt,
                  QStringLiteral("[Progetto Rotatoria %1]: Dati rotonda salvati in: ").arg(rami) + file);
        EXPECT_EQ(box.Shown()[0].title, kTitoloInformazione);
        EXPECT_EQ(box.Shown()[0].Icon(), vbExclamation);

        // What the file holds, members the wizard does not load back included.
        clsRotonda f;
        // The file is read by a separate object, so these checks do not pass on values still held
        // by the wizard.
        ASSERT_TRUE(f.Carica(file));
        EXPECT_EQ(f.NumeroRami(), rami);
        EXPECT_EQ(f.DataProgetto(), QDate::currentDate());
        EXPECT_EQ(f.ParametroAnello4(), "2");
        for (int n = 1; n <= rami; ++n) {
            const clsRamo& l = f.Ramo(n);
            // The diameter typed once, 48,5, is stored with every leg.
            EXPECT_EQ(l.MisuraRamo06(), 48.5f);
            EXPECT_EQ(l.IndiceRamo(), float(n % rami + 1));
            EXPECT_EQ(l.AngoloBeta(), 30.5f + float(n));
            // The order in the file is not that of the arrays: 1 and 2 hold the two X values, 3
            // and 4 the two Y values.
            EXPECT_EQ(l.CoordinataAsse1(), 1000.125 * n);
            EXPECT_EQ(l.CoordinataAsse2(), 1020.0625 * n);
            EXPECT_EQ(l.CoordinataAsse3(), -2000.5 * n);
            EXPECT_EQ(l.CoordinataAsse4(), -2030.25 * n);
        }

        // A fresh program opens it.
        g.Unload();
        FormufKykGEN1.Unload();
        // Forms, shared state and project are all emptied, so what is found after the load can
        // come from nowhere but the file.
        AzzeraStato();
        // Given again after the reset, since the default project that step 1 opens lies under this
        // folder.
        PercorsoProgramma = dir.path() + QStringLiteral("/KYKLOCAD 2014/");
        RotondaCAD().Azzera();
        ufKykGen& g2 = FormufKykGen.Get(); // a new project of 3 legs first
        // Opening step 1 has just started a new project; 0 marks the one to be loaded as an
        // existing project.
        ProgettoNuovo = 0;
        CaricaProgetto(file);
        ufKykGEN1& r2 = FormufKykGEN1.Get();
        EXPECT_EQ(NumRami, rami);
        EXPECT_EQ(g2.tbNumRami->Text(), QString::number(rami));
        EXPECT_EQ(g2.tbLocalità->Text(), "Località Ponte");
        EXPECT_EQ(g2.tbComune->Text(), "San Michele");
        EXPECT_EQ(g2.tbNomeProg->Text(), QStringLiteral("Rotatoria %1").arg(rami));
        EXPECT_EQ(g2.Caption(), TitoloFase1(QStringLiteral("Rotatoria %1").arg(rami)));
        EXPECT_EQ(r2.tbLargCorsiaAnello->Text(), "8,5");
        EXPECT_EQ(r2.tbLargFasciaVal->Text(), "1,5");
        EXPECT_EQ(r2.tbLargBanchina->Text(), "0,75");
        EXPECT_EQ(r2.tbNumeroCorsie->Text(), "2");
        EXPECT_EQ(r2.tbDi->Text(), "48,5");
        for (int n = 1; n <= rami; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(g2.tbDescrRamo(n)->Text(), QStringLiteral("Via numero %1").arg(n));
            EXPECT_EQ(DescrRami.leg(n), QStringLiteral("Via numero %1").arg(n));
            // The formulas of Compila are repeated with the leg number, so a value that landed on
            // another leg would differ.
            EXPECT_EQ(LargIngresso.leg(n), 3.5 + n);
            EXPECT_EQ(LargAccesso.leg(n), 3.25 + n);
            EXPECT_EQ(LungSvasatura.leg(n), 10.5 + n);
            EXPECT_EQ(AngoloConflitto.leg(n), 20 + n);
            EXPECT_EQ(RaggioIngresso.leg(n), 12.75 + n);
            EXPECT_EQ(LargUscita.leg(n), 4.5 + n);
            EXPECT_EQ(LargStradaUscita.leg(n), 3.7); // a single 3.7 loads as exactly 3.7
            EXPECT_EQ(RaggioUscita.leg(n), 15.25 + n);
            EXPECT_EQ(OffsetIsola.leg(n), 0.5 * n);
            EXPECT_EQ(RaggioSmussoIsola.leg(n), 0.25 * n);
            EXPECT_EQ(LargIsola.leg(n), 6.0 + n);
            EXPECT_EQ(CorsieUscita.leg(n), 1 + n % 2);
            EXPECT_EQ(CorsieIngresso.leg(n), 2 - n % 2);
            // The axes are drawn again, not loaded.
            EXPECT_EQ(AsseX1.leg(n), 0);
        }
        // For 3 legs 19 + 17 x 3 = 70 values, for 7 legs 19 + 17 x 7 = 138.
        EXPECT_EQ(ValoriXDataRotatoria.size(), std::size_t(19 + 17 * rami));
        EXPECT_EQ(ValoriXDataRotatoria[0].toString(), QStringLiteral("KykloCAD - Rotatoria %1").arg(rami));
        g2.Unload();
        FormufKykGEN1.Unload();
        // The next turn of the loop must open the wizard on a new project again, so that its leg
        // count loads a default.
        ProgettoNuovo = -1;
    }
}

TEST_F(ProgettoCAD, AFiveLegProjectLeavesTheSixthAndSeventhDescriptionsAlone) {
    ufKykGen& g = FormufKykGen.Get();
    g.tbNumRami->SetText(QStringLiteral("5"));
    Compila(g, FormufKykGEN1.Get(), 5);
    const QString file = dir.path() + QStringLiteral("/cinque.kyk");
    ASSERT_TRUE(SalvaProgettoInserimento(file));
    // The boxes are changed after the save: the fifth must go back to what the file holds, while
    // the sixth and seventh keep the text typed here.
    g.tbDescrRamo6->SetText(QStringLiteral("sei"));
    g.tbDescrRamo7->SetText(QStringLiteral("sette"));
    g.tbDescrRamo5->SetText(QStringLiteral("cinque"));
    ProgettoNuovo = 0;
    CaricaProgetto(file);
    EXPECT_EQ(g.tbDescrRamo5->Text(), "Via numero 5");
    EXPECT_EQ(g.tbDescrRamo6->Text(), "sei");
    EXPECT_EQ(g.tbDescrRamo7->Text(), "sette");
}

TEST_F(ProgettoCAD, AFileThatDoesNotLoadIsRefusedAndANewProjectTakesItsPlace) {
    ufKykGen& g = FormufKykGen.Get();
    // Four legs instead of the initial three, so the project that takes the refused file's place
    // can be seen to follow the count in the wizard.
    g.tbNumRami->SetText(QStringLiteral("4"));
    // Three ways to fail, which must end alike: markup cut short, text that is no project, and a
    // path with no file.
    const QString rotto = dir.Write(QStringLiteral("rotto.kyk"), QByteArray("<ROTONDA><NUMERO_RAMI>4"));
    const QString otto = dir.Write(QStringLiteral("altro.kyk"), QByteArray("non è un progetto"));
    for (const QString& f : {rotto, otto, dir.path() + QStringLiteral("/manca.kyk")}) {
        ScopedMsgBoxAnswerer box;
        ProgettoNuovo = 0;
        // Zeroed so that the 4 expected below must have been set again by the call.
        NumRami = 0;
        CaricaProgetto(f);
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].prompt, "Il file selezionato non è corretto!");
        EXPECT_EQ(ProgettoNuovo, -1);
        EXPECT_EQ(NumRami, 4);
        EXPECT_EQ(RotondaCAD().NumeroRami(), 4);
        // 19 + 17 x 4 = 87: the extended data belongs to the replacement project too.
        EXPECT_EQ(ValoriXDataRotatoria.size(), 87u);
    }
}

TEST_F(ProgettoCAD, TheSaversRefuseALegCountThatIsNotTheProjectsAndAFileThatCannotBeWritten) {
    ufKykGen& g = FormufKykGen.Get();
    Compila(g, FormufKykGEN1.Get(), 3);
    {
        ScopedMsgBoxAnswerer box;
        // The shared count is changed directly, not through the box, so the project keeps its 3
        // legs and the two disagree.
        NumRami = 4;
        const QString file = dir.path() + QStringLiteral("/quattro.kyk");
        EXPECT_FALSE(SalvaProgettoInserimento(file));
        // The refusal comes before anything is written, so no half-made project is left on disk.
        EXPECT_FALSE(QFile::exists(file));
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_TRUE(box.Shown()[0].prompt.startsWith("[Progetto Rotatoria 3]: "))
            << box.Shown()[0].prompt.toStdString();
        EXPECT_EQ(box.Shown()[0].Icon(), vbCritical);
    }
    {
        ScopedMsgBoxAnswerer box;
        NumRami = 3;
        // An ordinary file used as a folder makes the path impossible to write, whatever
        // permissions the test runs with.
        const QString bloccante = dir.Write(QStringLiteral("file"), QByteArray("x"));
        EXPECT_FALSE(SalvaProgettoInserimento(bloccante + QStringLiteral("/dentro.kyk")));
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_TRUE(
            box.Shown()[0].prompt.startsWith("[Progetto Rotatoria 3]: Errore durante il salvataggio dei dati!"));
    }
}

TEST_F(ProgettoCAD, TheModifySaverReadsTheModifyWizard) {
    // Opening the insert wizard sets up the three-leg project that the saver needs. Its own boxes
    // keep their defaults, so a saver that read them would miss the changed Comune.
    FormufKykGen.Get();
    ufKykGen& g = FormufKykGen_MODIFICA.Get();
    ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
    Compila(g, r, 3);
    g.tbComune->SetText(QStringLiteral("Comune modificato"));
    const QString file = dir.path() + QStringLiteral("/modifica.kyk");
    ASSERT_TRUE(SalvaProgettoModifica(file));
    clsRotonda f;
    ASSERT_TRUE(f.Carica(file));
    EXPECT_EQ(f.Comune(), "Comune modificato");
    EXPECT_EQ(f.Ramo(2).MisuraRamo06(), 48.5f);
}

TEST_F(ProgettoCAD, PreparingTheLayersActsOnTheProgramsLayersOnly) {
    ApriDisegno();
    const cad::AcadLayers layers = doc.Layers();
    for (const char* n :
         {"KYKLO_CAD_ASSI", "KYKLO_CAD_COSTRUZIONI", "KYKLO_CAD_VISIBILITA", "KYKLO_CAD_RETINO", "ALTRO"}) {
        // Every layer starts frozen, locked and off, so any attribute that differs afterwards was
        // changed by PreparaLayer.
        cad::AcadLayer l = layers.Add(QString::fromLatin1(n));
        l.SetFreeze(true);
        l.SetLock(true);
        l.SetLayerOn(false);
    }
    // The name is in mixed case and the layer is merely off; it must be found all the same and
    // switched on.
    layers.Add(QStringLiteral("Kyklo_cad_Testo")).SetLayerOn(false);
    PreparaLayer();
    // The layers are not treated alike: the construction layer stays frozen though it is unlocked
    // and turned on, the visibility layer stays off, and the hatch layer is left as it was, like a
    // layer that is not the program's.
    const struct {
        const char* nome;
        bool gelato, bloccato, acceso;
    } attesi[] = {
        {"KYKLO_CAD_ASSI", false, false, true},
        {"KYKLO_CAD_COSTRUZIONI", true, false, true},
        {"KYKLO_CAD_VISIBILITA", false, false, false},
        {"KYKLO_CAD_RETINO", true, true, false},
        {"ALTRO", true, true, false},
        {"KYKLO_CAD_TESTO", false, false, true},
    };
    for (const auto& a : attesi) {
        const cad::AcadLayer l = layers.Item(QString::fromLatin1(a.nome));
        EXPECT_EQ(l.Freeze(), a.gelato) << a.nome;
        EXPECT_EQ(l.Lock(), a.bloccato) << a.nome;
        EXPECT_EQ(l.LayerOn(), a.acceso) << a.nome;
    }
    // A drawing without them keeps what it has.
    const int prima = layers.Count();
    // With no drawing bound the call must do nothing and must not fail; the count is read through
    // the test's own link to the drawing.
    DocCAD.reset();
    PreparaLayer();
    EXPECT_EQ(layers.Count(), prima);
}

TEST_F(ProgettoCAD, TheNewRoundaboutCommandPreparesTheDrawingAndShowsStepOne) {
    ApriDisegno();
    {
        // The system drawing: a block and a layer that stay in the drawing.
        cadserver::AutomationServer altro;
        // A second server with a database of its own builds the system drawing, and is gone before
        // the command runs; what the command finds is the saved file.
        cad::AcadApplication a = cadserver::LoopbackApplication(altro);
        cad::AcadDocument d = a.ActiveDocument();
        d.Layers().Add(QStringLiteral("KYKLO_CAD_DISEGNO"));
        cad::AcadBlock b = d.Blocks().Add(QStringLiteral("KYKLO_FRECCIA"));
        b.AddLine({0, 0, 0}, {1, 0, 0});
        altro.SaveDocument(altro.ActiveDatabase(), Support(QStringLiteral("_000_KykloCAD_sys.dwg")));
    }
    doc.Layers().Add(QStringLiteral("KYKLO_CAD_COSTRUZIONI")).SetFreeze(true);
    // The lines from here leave traces of an earlier project with seven legs, 19 + 17 x 7 = 138
    // values, which the command has to replace.
    UscitaBeta.leg(2) = 3;
    ProgettoNuovo = 0;
    ValoriXDataRotatoria.assign(138, QVariant(1.0));

    NuovaRotatoria();
    EXPECT_EQ(ProgettoNuovo, -1);
    EXPECT_EQ(CancellaTesti, -1);
    EXPECT_EQ(UscitaBeta.leg(2), 0);
    // 44 is the character code of the comma, the decimal sign that the wizard's boxes take.
    EXPECT_EQ(SeparatoreTasto, 44);
    // Extended data opens with group 1001, which carries the name of the registered application;
    // the value in the same position is "KykloCAD".
    EXPECT_EQ(TipiXDataRamo[0], 1001);
    EXPECT_EQ(ValoriXDataRamo[0].toString(), "KykloCAD");
    // The layer that was current is noted before the construction layer takes its place; noted
    // later, it would be the wrong one.
    EXPECT_EQ(LayerAttivoIniziale, "0");
    EXPECT_EQ(doc.ActiveLayer().Name(), "KYKLO_CAD_COSTRUZIONI");
    // A frozen layer cannot be made current, so the command has to thaw it first.
    EXPECT_FALSE(doc.Layers().Item(QStringLiteral("KYKLO_CAD_COSTRUZIONI")).Freeze());
    // The system drawing's definitions stay, its reference does not.
    EXPECT_NO_THROW(doc.Blocks().Item(QStringLiteral("KYKLO_FRECCIA")));
    EXPECT_NO_THROW(doc.Layers().Item(QStringLiteral("KYKLO_CAD_DISEGNO")));
    EXPECT_EQ(doc.ModelSpace().Count(), 0);
    // Step 1 is up with the new project of three legs.
    ASSERT_TRUE(FormufKykGen.IsLoaded());
    EXPECT_TRUE(FormufKykGen->Visible());
    EXPECT_TRUE(FormufKykGen->IsTopmost());
    EXPECT_EQ(ValoriXDataRotatoria.size(), 70u);

    // A second insert while the wizard is open is refused.
    ScopedMsgBoxAnswerer box;
    // A mark: an accepted command sets this to -1, so the 0 found afterwards shows that the
    // refusal came before any state was changed.
    ProgettoNuovo = 0;
    NuovaRotatoria();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, kTitoloAttenzione);
    EXPECT_EQ(ProgettoNuovo, 0);
}

// A signal while the insert wizard is open: its roundabout goes to a
// recovery file, asking nothing; the next start opens it in the wizard.
TEST_F(ProgettoCAD, AnOpenWizardEndedByASignalIsReopenedAtTheNextStart) {
    ApriDisegno();
    {
        cadserver::AutomationServer altro;
        // An empty system drawing is enough here, because without the file the command ends the
        // program.
        altro.SaveDocument(altro.ActiveDatabase(), Support(QStringLiteral("_000_KykloCAD_sys.dwg")));
    }
    // The list of recovery files outlasts a test, so leftovers would spoil the counts below.
    for (const QString& p : PendingRecoveryFiles(QStringLiteral("KykloCAD 2014")))
        ForgetRecoveryFile(QStringLiteral("KykloCAD 2014"), p);
    RegistraComandiProgramma();
    RegistraComandiWizard();
    InstallaFineSuSegnale();
    // No project file is current, so the recovery file has no project to be placed beside.
    FileProgetto.clear();
    // Nothing open: nothing to keep.
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    EXPECT_TRUE(PendingRecoveryFiles(QStringLiteral("KykloCAD 2014")).isEmpty());

    NuovaRotatoria();
    ASSERT_TRUE(FormufKykGen.IsLoaded());
    Compila(FormufKykGen.Get(), FormufKykGEN1.Get(), 3);
    {
        ScopedMsgBoxAnswerer box;
        // Runs the handling of a signal inside the test, without sending one; 0 is the result both
        // with and without a wizard open.
        ASSERT_EQ(RunTerminateHandlingForTests(), 0);
        // A program that is being ended cannot wait for an answer, so no box may appear.
        EXPECT_TRUE(box.Shown().empty());
    }
    const QStringList pending = PendingRecoveryFiles(QStringLiteral("KykloCAD 2014"));
    ASSERT_EQ(pending.size(), 1);
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(pending.front()));
    EXPECT_EQ(letto.Comune(), QStringLiteral("San Michele"));
    EXPECT_EQ(letto.Ramo(QStringLiteral("Ramo2")).NomeRamo(), QStringLiteral("Via numero 2"));

    // The next start, once the CAD is bound: no wizard open, the offer taken.
    for (forms::Form* f : std::initializer_list<forms::Form*>{FormufKykGen.Peek(), FormufKykGEN1.Peek()})
        if (f) {
            // The forms are unloaded and deleted, so that the wizard found loaded after the offer
            // is a new one.
            f->Unload();
            delete f;
        }
    // With the project emptied as well, the names read below must come from the recovery file.
    RotondaCAD().Azzera();
    ScopedMsgBoxAnswerer box({vbYes});
    OffriRecuperoWizard();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, kTitoloRichiesta);
    ASSERT_TRUE(FormufKykGen.IsLoaded());
    EXPECT_EQ(FormufKykGen->tbComune->Text(), QStringLiteral("San Michele"));
    EXPECT_EQ(FormufKykGen->tbDescrRamo(2)->Text(), QStringLiteral("Via numero 2"));
    // An offer that was taken leaves the list, so the following start does not ask again.
    EXPECT_TRUE(PendingRecoveryFiles(QStringLiteral("KykloCAD 2014")).isEmpty());
}

// The recovery file is named after the roundabout in the wizard, not after
// the project file loaded or saved last, and never takes the place of a
// file that is there already (the traffic program's recovery file of that
// project, say).
TEST_F(ProgettoCAD, TheRecoveryFileIsNamedAfterTheRoundaboutInTheWizardAndReplacesNothing) {
    ApriDisegno();
    {
        cadserver::AutomationServer altro;
        altro.SaveDocument(altro.ActiveDatabase(), Support(QStringLiteral("_000_KykloCAD_sys.dwg")));
    }
    const QString programma = QStringLiteral("KykloCAD 2014");
    for (const QString& p : PendingRecoveryFiles(programma)) ForgetRecoveryFile(programma, p);
    const QString progetto = dir.Write(QStringLiteral("progetti/Rotatoria_4rami.kyk"), "progetto salvato");
    // The place that the recovery file of this project would take is already filled, with contents
    // that can be recognised later.
    const QString altrui = dir.Write(QStringLiteral("progetti/Rotatoria_4rami.recupero.kyk"), "di Kyklo 2014");
    RegistraComandiProgramma();
    RegistraComandiWizard();
    InstallaFineSuSegnale();
    // The current project file is Rotatoria_4rami, while the wizard will first hold a roundabout
    // of another name.
    FileProgetto = progetto;
    NuovaRotatoria();
    ASSERT_TRUE(FormufKykGen.IsLoaded());
    Compila(FormufKykGen.Get(), FormufKykGEN1.Get(), 3);
    FormufKykGen->tbNomeProg->SetText(QStringLiteral("Rotatoria_errori"));
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    // The two names differ, so the file goes to the recovery folder under the wizard's name and
    // not beside a project it does not belong to.
    EXPECT_EQ(PendingRecoveryFiles(programma),
              QStringList{RecoveryFolder() + QStringLiteral("/KykloCAD 2014/Rotatoria_errori.recupero.kyk")});

    // The roundabout of that file: beside it, under the next free name.
    for (const QString& p : PendingRecoveryFiles(programma)) ForgetRecoveryFile(programma, p);
    // Now the name in the wizard is that of the project file, so the recovery file goes into the
    // project's folder. Rotatoria_4rami.recupero.kyk exists there, which leads to "Rotatoria_4rami
    // (2).recupero.kyk".
    FormufKykGen->tbNomeProg->SetText(QStringLiteral("Rotatoria_4rami"));
    ASSERT_EQ(RunTerminateHandlingForTests(), 0);
    const QStringList pending = PendingRecoveryFiles(programma);
    ASSERT_EQ(pending, QStringList{dir.path() + QStringLiteral("/progetti/Rotatoria_4rami (2).recupero.kyk")});
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(pending.front()));
    EXPECT_EQ(letto.Comune(), QStringLiteral("San Michele"));
    // Both files that were there first are read back byte for byte: neither the other recovery
    // file nor the project may change.
    QFile f(altrui);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "di Kyklo 2014");
    QFile p(progetto);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_EQ(p.readAll(), "progetto salvato");
    // The entries are removed, because they would otherwise be offered to the tests that run
    // later.
    for (const QString& k : PendingRecoveryFiles(programma)) ForgetRecoveryFile(programma, k);
}

// KykloDraw quits, or goes without a word, while the insert wizard holds a
// roundabout typed in: the program ends as it always did, and the roundabout
// is kept as a signal keeps it, said in one line, for the next start to
// offer. With no wizard open nothing is kept.
TEST_F(ProgettoCAD, AnOpenWizardIsKeptWhenTheCadGoesAway) {
    ApriDisegno();
    {
        cadserver::AutomationServer altro;
        altro.SaveDocument(altro.ActiveDatabase(), Support(QStringLiteral("_000_KykloCAD_sys.dwg")));
    }
    const QString programma = QStringLiteral("KykloCAD 2014");
    RegistraComandiProgramma();
    RegistraComandiWizard();
    // Two ways for the CAD to go: it announces that it quits, or the link to it is lost. Both must
    // keep the roundabout in the same manner.
    const struct {
        const char* come;
        std::function<void()> fine;
    } modi[] = {
        {"quit",
         [] {
             bool annulla = false;
             SinkEventi()->BeginQuit(annulla);
         }},
        {"host lost", [] { SinkEventi()->HostLost(); }},
    };
    // The code the program ends with and what it wrote on the standard error.
    const auto termina = [](const std::function<void()>& fine) {
        // -1 stays when the call returns without ending the program, so it cannot be mistaken for
        // a clean end with 0. The end arrives as an exception, which leaves the test running.
        int codice = -1;
        // The capture is closed after the catch, so it ends on both paths and holds what was
        // written before the throw.
        testing::internal::CaptureStderr();
        try {
            fine();
        } catch (const FineTest& f) {
            codice = f.codice;
        }
        return std::pair{codice, QString::fromStdString(testing::internal::GetCapturedStderr())};
    };
    for (const auto& modo : modi) {
        SCOPED_TRACE(modo.come);
        for (const QString& p : PendingRecoveryFiles(programma)) ForgetRecoveryFile(programma, p);
        InstallaFineSuSegnale();
        FileProgetto.clear();

        // The first run has no wizard open: the program ends with the same code, keeps nothing and
        // says nothing about a recovery.
        auto [codice, errori] = termina(modo.fine);
        EXPECT_EQ(codice, 0);
        EXPECT_TRUE(PendingRecoveryFiles(programma).isEmpty());
        EXPECT_FALSE(errori.contains(u"recupero")) << errori.toStdString();

        NuovaRotatoria();
        ASSERT_TRUE(FormufKykGen.IsLoaded());
        Compila(FormufKykGen.Get(), FormufKykGEN1.Get(), 3);
        // No answer is queued, because no question is expected while the program ends.
        ScopedMsgBoxAnswerer nessuna;
        std::tie(codice, errori) = termina(modo.fine);
        EXPECT_EQ(codice, 0);
        EXPECT_TRUE(nessuna.Shown().empty());
        const QStringList pending = PendingRecoveryFiles(programma);
        ASSERT_EQ(pending.size(), 1);
        // Other lines on the standard error are allowed; of this message there must be exactly
        // one, with the full path of the file.
        const QStringList detto = errori.split(u'\n').filter(QStringLiteral("modifiche non salvate"));
        EXPECT_EQ(detto,
                  QStringList{programma + QStringLiteral(": modifiche non salvate scritte in ") + pending.front()})
            << errori.toStdString();
        clsRotonda letto;
        ASSERT_TRUE(letto.Carica(pending.front()));
        EXPECT_EQ(letto.Comune(), QStringLiteral("San Michele"));
        EXPECT_EQ(letto.Ramo(QStringLiteral("Ramo2")).NomeRamo(), QStringLiteral("Via numero 2"));

        // The next start offers it and opens the wizard on it.
        for (forms::Form* f : std::initializer_list<forms::Form*>{FormufKykGen.Peek(), FormufKykGEN1.Peek()})
            if (f) {
                f->Unload();
                delete f;
            }
        // The project is emptied before the offer, so the texts checked below must have been read
        // from the file.
        RotondaCAD().Azzera();
        ScopedMsgBoxAnswerer box({vbYes});
        OffriRecuperoWizard();
        ASSERT_EQ(box.Shown().size(), 1u);
        ASSERT_TRUE(FormufKykGen.IsLoaded());
        EXPECT_EQ(FormufKykGen->tbComune->Text(), QStringLiteral("San Michele"));
        EXPECT_EQ(FormufKykGen->tbDescrRamo(2)->Text(), QStringLiteral("Via numero 2"));
        EXPECT_TRUE(PendingRecoveryFiles(programma).isEmpty());
        // The wizard must be closed before the next turn: that turn first checks an end with no
        // wizard open, and the command refuses a second insert.
        for (forms::Form* f : std::initializer_list<forms::Form*>{FormufKykGen.Peek(), FormufKykGEN1.Peek()})
            if (f) {
                f->Unload();
                delete f;
            }
        RotondaCAD().Azzera();
    }
}

TEST_F(ProgettoCAD, TheNewRoundaboutCommandMakesTheConstructionLayerWhereTheDrawingLacksIt) {
    ApriDisegno();
    {
        cadserver::AutomationServer altro;
        altro.SaveDocument(altro.ActiveDatabase(), Support(QStringLiteral("_000_KykloCAD_sys.dwg")));
    }
    // A layer of the user's is current and neither drawing has the construction layer, so the
    // command must create it and still remember MIO as the one to go back to.
    doc.SetActiveLayer(doc.Layers().Add(QStringLiteral("MIO")));
    NuovaRotatoria();
    EXPECT_EQ(LayerAttivoIniziale, "MIO");
    EXPECT_EQ(doc.ActiveLayer().Name(), "KYKLO_CAD_COSTRUZIONI");
}

// The insert command of the CAD's menu, through the program's own link to
// the automation: USERI1 set to 4 in the drawing opens step 1.
TEST_F(ProgettoCAD, TheInsertCommandOfTheMenuOpensStepOneOverTheAutomation) {
    ApriDisegno();
    {
        // The system drawing must be in place before the event is handled, because the command
        // runs from inside ProcessEvents.
        cadserver::AutomationServer altro;
        altro.SaveDocument(altro.ActiveDatabase(), Support(QStringLiteral("_000_KykloCAD_sys.dwg")));
    }
    RegistraComandiProgramma();
    RegistraComandiWizard();
    // From here the program sees the CAD through its automation wrapper, while the test keeps app
    // and doc to act as the CAD's side.
    AppCAD = ApplicazioneDaAutomazione(app);
    DocCAD = AppCAD->ActiveDocument();
    // The sink is attached before the variable changes; a change made earlier would find nobody
    // listening.
    AppCAD->SetEventSink(SinkEventi());
    doc.SetVariable(QStringLiteral("USERI1"), 4);
    // Setting the variable is not enough: the pending event is delivered here, and the command it
    // stands for runs before this returns.
    app.ProcessEvents();
    ASSERT_TRUE(FormufKykGen.IsLoaded());
    EXPECT_TRUE(FormufKykGen->Visible());
    EXPECT_EQ(doc.ActiveLayer().Name(), "KYKLO_CAD_COSTRUZIONI");
    // The variable goes back to 0 once the command is taken, so choosing the same entry again is a
    // change once more.
    EXPECT_EQ(doc.GetVariable(QStringLiteral("USERI1")).ToInt(), 0);
    // The wizard is open over the CAD: its window waits.
    EXPECT_FALSE(app.MainWindowEnabled());
    // The sink is detached before the application is let go, so no event can reach the program
    // through a link that is being closed.
    AppCAD->SetEventSink(nullptr);
    AppCAD.reset();
}

TEST_F(ProgettoCAD, WithoutTheSystemDrawingTheProgramEnds) {
    // This test writes no system drawing, so the command has nothing to load. It must end the
    // program, seen here as FineTest, before step 1 is opened.
    ApriDisegno();
    ScopedMsgBoxAnswerer box;
    EXPECT_THROW(NuovaRotatoria(), FineTest);
    EXPECT_FALSE(FormufKykGen.IsLoaded());
}

} // namespace
