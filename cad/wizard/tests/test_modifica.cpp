// The modify wizard opened on a drawn roundabout: the working copy read back
// into its forms and the per-leg data, and the layers made ready for the
// redraw.

#include "modifica.h"
#include "ringtest.h"

#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "common/msgbox.h"
#include "platform/testsupport/formtestutil.h"

#include <QFile>
#include <QRegularExpression>

using namespace kyklocad;
using namespace wizardmodifica;

namespace {

TEST_F(ModificaCaricata, LaCopiaDiLavoroRiempieIFormEIDatiDeiRami) {
    ScriviCopia();
    // Old values are put in all seven legs beforehand. They must be overwritten for the four legs
    // of the copy and must survive for legs 5 to 7, which is checked further down.
    for (int n = 1; n <= 7; ++n) DescrRami[n - 1] = QStringLiteral("vecchio");
    CorsieIngressoRami.Fill(3);
    // Getting the form for the first time loads it, and that load reads the working copy into the
    // boxes and the per-leg arrays. The copy and the old values must therefore be in place before
    // this line.
    ufKykGen& g = FormufKykGen_MODIFICA.Get();
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_EQ(NumRami, 4);
    EXPECT_EQ(g.tbNumRami->Text(), "4");
    EXPECT_EQ(g.tbNomeProg->Text(), "Piazza Nord");
    EXPECT_EQ(g.tbLocalità->Text(), "Borgo");
    EXPECT_EQ(g.tbComune->Text(), "Cremona");
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // The arrays count legs from 0, the form's rows from 1.
        const int i = n - 1;
        EXPECT_EQ(g.tbDescrRamo(n)->Text(), QStringLiteral("Via %1").arg(n));
        EXPECT_EQ(DescrRami[i], QStringLiteral("Via %1").arg(n));
        EXPECT_DOUBLE_EQ(LargIngressoRami[i], 3.46);
        EXPECT_DOUBLE_EQ(LargAccessoRami[i], 12);
        EXPECT_DOUBLE_EQ(LungSvasaturaRami[i], 20 + n);
        EXPECT_DOUBLE_EQ(AngoloConflittoRami[i], 30.12);
        EXPECT_DOUBLE_EQ(RaggioIngressoRami[i], 15);
        EXPECT_DOUBLE_EQ(LargUscitaRami[i], 4);
        EXPECT_DOUBLE_EQ(LargStradaUscitaRami[i], 3.5);
        EXPECT_DOUBLE_EQ(RaggioUscitaRami[i], 18);
        EXPECT_DOUBLE_EQ(OffsetIsolaRami[i], 0.5);
        EXPECT_DOUBLE_EQ(RaggioSmussoIsolaRami[i], 1);
        EXPECT_DOUBLE_EQ(LargIsolaRami[i], 3);
        EXPECT_EQ(CorsieUscitaRami[i], 2);
        EXPECT_EQ(CorsieIngressoRami[i], 2); // as the copy holds
        // The axis points keep their third decimal, as 400.125 shows. Adding n gives each leg its
        // own coordinates, so swapped legs would be noticed.
        EXPECT_DOUBLE_EQ(AsseX1Rami[i], 100.25 + n);
        EXPECT_DOUBLE_EQ(AsseX2Rami[i], 200.5 + n);
        EXPECT_DOUBLE_EQ(AsseY1Rami[i], 300.75 + n);
        EXPECT_DOUBLE_EQ(AsseY2Rami[i], 400.125 + n);
    }
    // Rows past the leg count keep their texts and the legs past it their data.
    for (int n = 5; n <= 7; ++n) {
        EXPECT_EQ(DescrRami[n - 1], "vecchio") << n;
        EXPECT_EQ(CorsieIngressoRami[n - 1], 3) << n;
        EXPECT_FALSE(g.tbDescrRamo(n)->Text().startsWith(u"Via")) << n;
    }
    // The ring form has its own load, and its measures appear as text with the program's comma.
    ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
    EXPECT_EQ(r.tbDi->Text(), "48,5"); // leg 1's diameter stands for the ring
    EXPECT_EQ(r.tbLargCorsiaAnello->Text(), "6,5");
    EXPECT_EQ(r.tbLargFasciaVal->Text(), "1,5");
    EXPECT_EQ(r.tbLargBanchina->Text(), "0,5");
    EXPECT_EQ(r.tbNumeroCorsie->Text(), "2");
}

// The entry lanes each leg's file holds, 1 where it holds none: the modify
// wizard's loader and the project loader read the same.
TEST_F(ModificaCaricata, LeCorsieDIngressoSonoQuelleDelFileInEntrambiICaricatori) {
    ScriviCopia();
    clsRotonda p;
    // The lane counts are changed through the project class and saved again, so the file keeps the
    // program's own format and differs only in these values.
    ASSERT_TRUE(p.Carica(PercorsoCopiaLavoro()));
    // Leg 2 alone holds 1. Leg 4 gets a 2 that is then cut out of the file, so the 1 expected for
    // it can only come from the default.
    const int16_t memorizzate[] = {2, 1, 2, 2};
    for (int n = 1; n <= 4; ++n) p.Ramo(n).CorsieIngresso(memorizzate[n - 1]);
    ASSERT_TRUE(p.Salva(PercorsoCopiaLavoro()));
    // Leg 4 of an older file: no entry-lane count at all.
    QFile f(PercorsoCopiaLavoro());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString testo = QString::fromUtf8(f.readAll());
    f.close();
    const QRegularExpression corsie(QStringLiteral("<CORSIE_INGRESSO>[^<]*</CORSIE_INGRESSO>"));
    QRegularExpressionMatch ultima;
    // The loop keeps the last match, which is taken as leg 4's element; this relies on the legs
    // being written in ascending order.
    for (auto it = corsie.globalMatch(testo); it.hasNext();) ultima = it.next();
    // Without a match the captured start would be -1, and the removal below would not mean what it
    // should.
    ASSERT_TRUE(ultima.hasMatch());
    testo.remove(ultima.capturedStart(), ultima.capturedLength());
    // Three elements left show that there was one for each of the four legs and that exactly one
    // went.
    ASSERT_EQ(testo.count(QStringLiteral("<CORSIE_INGRESSO>")), 3);
    // The new text is shorter than the old, so the file must be emptied first or the old tail
    // would remain behind it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo.toUtf8());
    f.close();
    const int attese[] = {2, 1, 2, 1};

    // 3 is neither a stored count nor the default, so a leg the loader fails to write is noticed.
    CorsieIngressoRami.Fill(3);
    ASSERT_TRUE(LeggiDatiFileKYK_MODIFICA());
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(CorsieIngressoRami.leg(n), attese[n - 1]) << "modify, leg " << n;

    // Both loaders fill the same array. Without this second fill the project loader could pass on
    // the values left by the modify loader.
    CorsieIngressoRami.Fill(3);
    ProgettoNuovo = 0;
    DatiRotatoria d;
    ASSERT_EQ(LeggiProgetto(PercorsoCopiaLavoro(), d), ProgettoLetto::Letto);
    ProgettoNuovo = -1;
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(CorsieIngressoRami.leg(n), attese[n - 1]) << "project, leg " << n;
}

TEST_F(ModificaCaricata, UnaCopiaDanneggiataLoDiceENonCambiaIForm) {
    QFile f(PercorsoCopiaLavoro());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An unclosed tag, so the file cannot be parsed at all.
    f.write("<non un progetto");
    f.close();
    // Set to a value the form does not bring itself, to show that a failed read leaves the leg
    // count alone. The form still opens, with its usual starting texts and a single message.
    NumRami = 5;
    ufKykGen& g = FormufKykGen_MODIFICA.Get();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith(u"Il file selezionato non è corretto!"));
    EXPECT_EQ(NumRami, 5);
    EXPECT_EQ(g.tbNomeProg->Text(), "Progetto_"); // as the form opens
}

TEST_F(ModificaCaricata, IlLayer0DiventaCorrenteEILayerDelProgrammaSiRendonoVisibili) {
    ScriviCopia();
    // The current layer cannot be frozen in AutoCAD. With the text layer current, it is left out
    // of the loop below and is only locked and switched off afterwards.
    doc.SetActiveLayer(Layer("KYKLO_CAD_TESTO"));
    // Four layers the redraw uses and three it must not touch are put in the same state, so any
    // difference afterwards comes from opening the wizard.
    for (const char* n : {"KYKLO_CAD_ASSI", "KYKLO_CAD_DISEGNO", "KYKLO_CAD_QUOTE", "KYKLO_CAD_COSTRUZIONI",
                          "KYKLO_CAD_VISIBILITA", "KYKLO_CAD_BAK", "Utente"}) {
        cad::AcadLayer l = Layer(n);
        l.SetFreeze(true);
        l.SetLock(true);
        l.SetLayerOn(false);
    }
    cad::AcadLayer testo = Layer("KYKLO_CAD_TESTO");
    testo.SetLock(true);
    testo.SetLayerOn(false);

    FormufKykGen_MODIFICA.Get();
    EXPECT_EQ(doc.ActiveLayer().Name(), "0");
    for (const char* n : {"KYKLO_CAD_ASSI", "KYKLO_CAD_DISEGNO", "KYKLO_CAD_QUOTE", "KYKLO_CAD_TESTO"}) {
        cad::AcadLayer l = Layer(n);
        EXPECT_FALSE(l.Freeze()) << n;
        EXPECT_FALSE(l.Lock()) << n;
        EXPECT_TRUE(l.LayerOn()) << n;
    }
    cad::AcadLayer costruzioni = Layer("KYKLO_CAD_COSTRUZIONI");
    EXPECT_TRUE(costruzioni.Freeze()); // its freezing is left as found
    EXPECT_FALSE(costruzioni.Lock());
    EXPECT_TRUE(costruzioni.LayerOn());
    // Two of these carry the program's prefix and are still left as found: the layers to prepare
    // are not chosen by prefix.
    for (const char* n : {"KYKLO_CAD_VISIBILITA", "KYKLO_CAD_BAK", "Utente"}) {
        cad::AcadLayer l = Layer(n);
        EXPECT_TRUE(l.Freeze()) << n;
        EXPECT_TRUE(l.Lock()) << n;
        EXPECT_FALSE(l.LayerOn()) << n;
    }
}

} // namespace

namespace {

TEST_F(SceltaRotatoria, IlRecordDelCerchioSceltoVaNelProgettoNelBackupENellaCopiaDiLavoro) {
    // The picks are answered in the order they are queued. The first is refused with a message and
    // the command asks again, so the second one counts.
    Scegli(gamba); // a leg's tag: not a roundabout
    Scegli(cerchio);
    ModalitaRecupero = 0;
    ASSERT_TRUE(ModificaRotatoria());
    EXPECT_EQ(Testi(), QStringList{"Attenzione! Entità grafica selezionata non corretta"});
    // These flags use 0 for false and -1 for true.
    EXPECT_EQ(SelezioneFallita, 0);
    EXPECT_EQ(ModificaDaBackup, 0);
    EXPECT_EQ(NumRami, 4);
    // The record has 87 values, numbered from 0, so the last index is 86.
    EXPECT_EQ(ValoriXDataRotatoria.size(), 87u);
    EXPECT_EQ(UltimaVoceXData, 86);
    EXPECT_DOUBLE_EQ(CentroCerchio[0], 30);
    // The picked circle itself becomes the backup by moving to this layer, which is switched off
    // but not frozen.
    EXPECT_EQ(cerchio.Layer(), "KYKLO_CAD_BAK");
    EXPECT_FALSE(Layer("KYKLO_CAD_BAK").LayerOn());
    EXPECT_FALSE(Layer("KYKLO_CAD_BAK").Freeze());
    EXPECT_TRUE(Layer("KYKLO_CAD_DISEGNO").LayerOn());

    // The copy is read back from disk with the project class, so these checks cover what was
    // really written and not just what is in memory.
    clsRotonda copia;
    ASSERT_TRUE(copia.Carica(PercorsoCopiaLavoro()));
    EXPECT_EQ(copia.NumeroRami(), 4);
    EXPECT_EQ(copia.NomeProgetto(), "Piazza Nord");
    EXPECT_EQ(copia.Localita(), "Borgo");
    EXPECT_EQ(copia.ParametroAnello1(), "6,5");
    EXPECT_EQ(copia.ParametroAnello4(), "2");
    // The ring's diameter is kept with leg 1; the ring form shows it as "48,5" further down.
    EXPECT_FLOAT_EQ(copia.Ramo(1).MisuraRamo06(), 48.5f);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const clsRamo& r = copia.Ramo(n);
        EXPECT_EQ(r.NomeRamo(), QStringLiteral("Via %1").arg(n));
        EXPECT_FLOAT_EQ(r.MisuraRamo01(), 3.456f);
        EXPECT_FLOAT_EQ(r.MisuraRamo02(), 11.0f);
        EXPECT_FLOAT_EQ(r.MisuraRamo13(), 2.0f);
        EXPECT_EQ(r.CorsieIngresso(), 1); // item 2 holds no lane counts
        // The four values do not follow the numbering of the coordinates: the third comes before
        // the second. For leg 2 the values 213, 214, 215 and 216 go to coordinates 1, 3, 2 and 4.
        // Treating them as 1, 2, 3, 4 would mix up the ends of the axis.
        EXPECT_DOUBLE_EQ(r.CoordinataAsse1(), 100.0 * n + 13);
        EXPECT_DOUBLE_EQ(r.CoordinataAsse3(), 100.0 * n + 14);
        EXPECT_DOUBLE_EQ(r.CoordinataAsse2(), 100.0 * n + 15);
        EXPECT_DOUBLE_EQ(r.CoordinataAsse4(), 100.0 * n + 16);
    }

    // The wizard opened on it shows the picked roundabout.
    ufKykGen& g = FormufKykGen_MODIFICA.Get();
    EXPECT_EQ(g.tbNomeProg->Text(), "Piazza Nord");
    EXPECT_EQ(g.tbNumRami->Text(), "4");
    // The copy holds 3.456; the measure is rounded to two decimals when the wizard loads it.
    EXPECT_DOUBLE_EQ(LargIngressoRami[0], 3.46);
    EXPECT_EQ(FormufKykGEN1_MODIFICA.Get().tbDi->Text(), "48,5");

    // The backup circle picked again makes no second backup.
    Scegli(cerchio);
    // The circle now lies on the backup layer, and picking it there sets the flag to -1.
    ASSERT_TRUE(ModificaRotatoria());
    EXPECT_EQ(ModificaDaBackup, -1);
}

TEST_F(SceltaRotatoria, AnnullaDopoLaCancellazioneDiceComeRecuperareLaRotatoria) {
    const QString avviso = QStringLiteral(
        "Attenzione! La rotatoria originale è stata cancellata dal disegno.\n"
        "Per ripristinarla utilizzare il comando 'recupera rotatoria'.");
    // The notice needs both conditions: the original has been erased and no recovery is running.
    // The third row erases too but stays silent, since the recovery is already bringing the
    // roundabout back.
    struct Caso {
        const char* nome;
        bool cancella;
        int16_t recupero;
        bool avvisa;
    } casi[] = {
        {"cancelled after the erase", true, 0, true},
        {"cancelled before any erase", false, 0, false},
        {"ended by the recover replay", true, -1, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scegli(cerchio);
        // Both flags outlive a round of the loop, so they are reset before each case.
        RotatoriaModificaCancellata = 0;
        ModalitaRecupero = 0;
        ASSERT_TRUE(ModificaRotatoria());
        // Drops the messages of the pick, so that only those of the cancel are examined.
        box.Clear();
        ufKykGen& g = FormufKykGen_MODIFICA.Get();
        if (c.cancella) CancellaRotatoriaModifica(NomeProgettoModifica(), 9, 0);
        // Set only now, after the pick and the opening of the form, because it is the cancel that
        // must see it.
        ModalitaRecupero = c.recupero;
        g.cbAnnulla_Click();
        ModalitaRecupero = 0;
        EXPECT_EQ(Testi().contains(avviso), c.avvisa) << Testi().join(" | ").toStdString();
        EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
        EXPECT_EQ(RotatoriaModificaCancellata, 0);
        // Put the roundabout back on its drawing layer for the next case.
        cerchio.SetLayer(QStringLiteral("KYKLO_CAD_DISEGNO"));
    }
}

TEST_F(SceltaRotatoria, CinqueScelteFalliteTerminanoIlComandoERimettonoILayer) {
    for (int i = 0; i < 5; ++i) doc.Utility().QueueAnswers(QStringLiteral("cancel\n"));
    ComandoModifica();
    EXPECT_EQ(SelezioneFallita, -1);
    // The whole list is compared: five cancelled picks lead to this one closing message and none
    // in between.
    EXPECT_EQ(Testi(), QStringList{"Attenzione! Errore ripetuto nella selezione: comando terminato."});
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
    // Nothing may be left half done: the circle is still on its drawing layer, the layers are on
    // and no working copy has been written.
    EXPECT_EQ(cerchio.Layer(), "KYKLO_CAD_DISEGNO");
    EXPECT_TRUE(Layer("KYKLO_CAD_DISEGNO").LayerOn());
    EXPECT_TRUE(Layer("KYKLO_CAD_TESTO").LayerOn());
    EXPECT_FALSE(Layer("KYKLO_CAD_BAK").Freeze());
    EXPECT_FALSE(QFile::exists(PercorsoCopiaLavoro()));

    // No answers at all end the command instead of asking for ever.
    box.Clear();
    ComandoModifica();
    EXPECT_EQ(SelezioneFallita, -1);
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
}

TEST_F(SceltaRotatoria, IlRecordSiTrovaTraLeApplicazioniESoloSeCorrispondeAlNome) {
    // Puts another application's data in front of the record. In extended data 1001 marks an
    // application name and 1000 a string, so the search has to skip these two entries and return
    // the 87 values without them.
    std::vector<int16_t> tipi{1001, 1000};
    std::vector<QVariant> valori{QStringLiteral("ACAD"), QStringLiteral("altro")};
    tipi.insert(tipi.end(), tipiRecord.begin(), tipiRecord.end());
    valori.insert(valori.end(), valoriRecord.begin(), valoriRecord.end());
    std::vector<int16_t> t;
    std::vector<QVariant> v;
    ASSERT_TRUE(TrovaRecordRotatoria(tipi, valori, t, v));
    EXPECT_EQ(v.size(), 87u);
    EXPECT_EQ(v[0].toString(), "KykloCAD - Piazza Nord");

    // Item 6 is the project name and must agree with the one in the application name of item 0.
    // Here they differ, so the record is refused.
    std::vector<QVariant> altroNome = valoriRecord;
    altroNome[6] = QStringLiteral("Piazza Sud");
    EXPECT_FALSE(TrovaRecordRotatoria(tipiRecord, altroNome, t, v));
    // Item 3 is the leg count, stored as text. The record has data for four legs, so accepting 5
    // would mean reading past its end.
    std::vector<QVariant> troppiRami = valoriRecord;
    troppiRami[3] = QStringLiteral("5"); // more legs than it holds
    EXPECT_FALSE(TrovaRecordRotatoria(tipiRecord, troppiRami, t, v));
}

// The recover command on a roundabout modified once: its backup picked, the
// modify wizard's redraw replayed with a leg step that records its preview.
class Recupero : public SceltaRotatoria {
protected:
    // A first modification is run to its backup, then the forms are unloaded and the messages
    // dropped, so that each test starts as a fresh command would.
    void SetUp() override {
        SceltaRotatoria::SetUp();
        Scegli(cerchio);
        ASSERT_TRUE(ModificaRotatoria()); // the backup of the first modification
        FormufKykGen_MODIFICA.Unload();
        FormufKykGEN1_MODIFICA.Unload();
        box.Clear();
        rami = std::make_unique<forms::Form>(QStringLiteral("ufKykRami_MODIFICA"));
        // This leg step stands in for the program's (which joins only an
        // empty hand-over).
        CollegamentoFaseRami(false).form = [] { return static_cast<forms::Form*>(nullptr); };
        // A reference, so the functions set below go into the program's own link and not into a
        // copy.
        FaseRami& f = CollegamentoFaseRami(true);
        f.form = [this] { return rami.get(); };
        f.mostra = [this] { rami->Show(forms::vbModeless); };
        // The form belongs to the fixture, so the step only hides it and counts the call; deleting
        // it here would leave the pointer in rami dangling.
        f.scarica = [this] {
            rami->Hide();
            ++scaricato;
        };
        // The result is read from the fixture when the preview runs, so a test can still make it
        // fail after SetUp.
        AnteprimaTotaleModifica = [this] {
            ++anteprime;
            return anteprimaRiesce;
        };
    }
    // The functions capture this fixture and its form, so they are cleared before the form is
    // destroyed. The base teardown comes last, when nothing refers to them any more.
    void TearDown() override {
        CollegamentoFaseRami(true) = {};
        CollegamentoFaseRami(false) = {};
        AnteprimaTotaleModifica = {};
        rami.reset();
        SceltaRotatoria::TearDown();
    }
    std::unique_ptr<forms::Form> rami;
    int anteprime = 0, scaricato = 0;
    bool anteprimaRiesce = true;
};

TEST_F(Recupero, IlBackupSceltoRidisegnaLaRotatoriaSenzaUnSecondoBackup) {
    // Answers the question the command asks before anything else; it is the first of the two
    // messages checked below.
    box.Push(vbYes);
    Scegli(cerchio); // the backup circle, now on KYKLO_CAD_BAK
    EXPECT_TRUE(ComandoRecupera());
    EXPECT_EQ(ModificaDaBackup, -1);
    EXPECT_EQ(ModalitaRecupero, 0);
    EXPECT_EQ(anteprime, 1);
    EXPECT_EQ(scaricato, 1);
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
    EXPECT_FALSE(FormufKykGEN1_MODIFICA.IsLoaded());
    EXPECT_EQ(cerchio.Layer(), "KYKLO_CAD_BAK");
    const QStringList t = Testi();
    ASSERT_EQ(t.size(), 2) << t.join(u'|').toStdString();
    EXPECT_TRUE(t[0].startsWith(u"Attenzione!\nIl comando 'recupera rotatoria'")) << t[0].toStdString();
    EXPECT_EQ(t[1], "Rotatoria recuperata correttamente!");
    // One backup circle and one text, however often the roundabout is recovered.
    int backup = 0, testi = 0;
    for (const cad::AcadEntity& e : Entita()) {
        if (e.Layer() != u"KYKLO_CAD_BAK") continue;
        backup += e.ObjectName() == u"AcDbCircle";
        testi += e.ObjectName() == u"AcDbText";
    }
    EXPECT_EQ(backup, 1);
    EXPECT_EQ(testi, 1);
    // The redrawn ring carries the record again.
    int conRecord = 0;
    for (const cad::AcadEntity& e : Entita()) {
        if (e.ObjectName() != u"AcDbCircle" || e.Layer() == u"KYKLO_CAD_BAK") continue;
        std::vector<int16_t> ti;
        std::vector<QVariant> va;
        LeggiXData(e, QStringLiteral("KykloCAD - Piazza Nord"), ti, va);
        conRecord += va.size() == 87u;
    }
    EXPECT_EQ(conRecord, 1);
    EXPECT_FALSE(Layer("KYKLO_CAD_BAK").LayerOn());
    EXPECT_TRUE(Layer("KYKLO_CAD_DISEGNO").LayerOn());
    EXPECT_FALSE(Layer("KYKLO_CAD_ANGOLOBETA").LayerOn());
}

TEST_F(Recupero, UnAnteprimaFallitaLoDiceELasciaApertoIlPassoDeiRami) {
    // The command then returns false and does not unload the leg step, so its form stays on screen
    // with the failure message as the last one shown.
    anteprimaRiesce = false;
    box.Push(vbYes);
    Scegli(cerchio);
    EXPECT_FALSE(ComandoRecupera());
    EXPECT_EQ(scaricato, 0);
    EXPECT_TRUE(rami->Visible());
    const QStringList t = Testi();
    // Must stop the test on an empty list, because back() needs at least one element.
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.back().startsWith(u"Attenzione! Il recupero della rotatoria non è riuscito"))
        << t.back().toStdString();
    EXPECT_FALSE(t.contains(u"Rotatoria recuperata correttamente!"));
}

TEST_F(Recupero, NoOppureNessunBackupNonCambiaNulla) {
    // No pick is queued: after a No the command must end before asking for one, leaving its
    // question as the only message.
    box.Push(vbNo);
    EXPECT_FALSE(ComandoRecupera());
    EXPECT_EQ(Testi().size(), 1);
    EXPECT_EQ(anteprime, 0);

    // Removing the circle alone is enough for the command to find nothing to recover.
    cerchio.Delete(); // no backup left
    box.Clear();
    box.Push(vbYes);
    EXPECT_FALSE(ComandoRecupera());
    EXPECT_EQ(Testi().back(), "Attenzione! Nel disegno corrente non ci sono rotatorie da recuperare.");
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
    // The recovery mode must be off again after this early end too, or a later cancel in the
    // wizard would hold back its notice.
    EXPECT_EQ(ModalitaRecupero, 0);
}

} // namespace
