// The options page: the project's modes and switches, the program's
// settings, the shared page choice, the checks of percentile and equivalents.
#include "traffic/input/frmOpzioni.h"

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/textbox.h"
#include "traffic/shell/modCommonModule.h"

#include "paginetraffico.h"

namespace {

// The page object is built together with the fixture, before any SetUp has run, so loading it is
// left to SetUp, when the program folder, the separators and the project exist.
class Opzioni : public traffictest::PaginaTest {
protected:
    void SetUp() override {
        PaginaTest::SetUp();
        f->LoadForm();
    }
    void TearDown() override {
        // The page goes while the project still exists, because the base TearDown releases the
        // project and then runs the deletions still pending.
        f->Unload();
        PaginaTest::TearDown();
    }
    // With two arguments this reads a key of the settings file, with three the overload below
    // writes it. Leggi takes the path last and Scrivi takes it first.
    QString Ini(const char* s, const char* k) {
        return pubObjIni.Leggi(QString::fromLatin1(s), QString::fromLatin1(k), PercorsoKykloIni());
    }
    void Ini(const char* s, const char* k, const char* v) {
        pubObjIni.Scrivi(PercorsoKykloIni(), QString::fromLatin1(s), QString::fromLatin1(k), QString::fromLatin1(v));
    }
    // Emits the Validate signal directly, so the check runs without moving the focus. The handler
    // reports through the reference, and the result is turned round: true means accepted, which is
    // also the answer if no handler touches the flag.
    bool Valida(forms::Control* c) {
        bool cancel = false;
        emit c->Validate(cancel);
        return !cancel;
    }
    frmOpzioni* f = new frmOpzioni();
};

TEST_F(Opzioni, ReadsAndStoresTheProjectsOptions) {
    Rot().TipoFlusso(1);
    Rot().TipoComposizione(1);
    Rot().MatricePercentuale(1);
    Rot().CondizioniAmbientali(true);
    Rot().RiduzioneCondizioniNotturne(12);
    Rot().PercentileAttivo(true);
    Rot().Percentile(90);
    Rot().OttimizzazioneGeometrica(false);
    // Attiva copies the project into the controls, so each project value has to be set before it.
    f->Attiva();
    EXPECT_TRUE(f->optCurvaTempoFlusso->Value());
    EXPECT_TRUE(f->optSegmentiTempo2->Value());
    EXPECT_TRUE(f->optPercentuale->Value());
    EXPECT_EQ(f->txtCondizioniNotturne->Text(), QStringLiteral("12"));
    EXPECT_TRUE(f->txtCondizioniNotturne->isEnabled());
    EXPECT_EQ(f->txtPercentile->Text(), QStringLiteral("90"));
    EXPECT_FALSE(pubOpzioniModificate) << "what ReadData selects is no user's choice";

    // The page showed flow mode 1. This button stands for mode 2, which the save below must store.
    f->optSegmentiTempo->SetValue(true);
    EXPECT_TRUE(pubOpzioniModificate);
    f->optVeicoli->SetValue(true);
    // Unticking only disables the box and its arrows. The 90 in it is kept, so the save turns the
    // percentile off without losing its value.
    f->chkPercentile->SetValue(0);
    EXPECT_FALSE(f->txtPercentile->isEnabled());
    EXPECT_FALSE(f->UpDwPercentile->isEnabled());
    // One step up from the 12 read from the project gives the 13 expected after saving.
    f->UpDownCondizioniNotturne->ClickUp();
    f->chkOttimizzazioneGeometrica->SetValue(1);
    f->SaveData();
    EXPECT_EQ(Rot().TipoFlusso(), 2);
    // Saving also sets the name of the traffic page for the chosen mode: mode 2 selects the page
    // per time segment.
    EXPECT_EQ(pubFormDatiTraffico, QStringLiteral("frmDatiTrafficoST"));
    EXPECT_EQ(Rot().TipoComposizione(), 1);
    EXPECT_EQ(pubFormComposizione, QStringLiteral("frmComposizioneTrafficoST"));
    EXPECT_EQ(Rot().MatricePercentuale(), 0);
    EXPECT_FALSE(Rot().PercentileAttivo());
    EXPECT_FLOAT_EQ(Rot().Percentile(), 90);
    EXPECT_EQ(Rot().RiduzioneCondizioniNotturne(), 13);
    EXPECT_TRUE(Rot().OttimizzazioneGeometrica());
}

TEST_F(Opzioni, SaturationModeIsKept) {
    // Mode 0 matches neither option button. Saving with both unselected must keep 0 and leave the
    // page name empty.
    Rot().TipoFlusso(0);
    f->Attiva();
    EXPECT_FALSE(f->optCurvaTempoFlusso->Value());
    EXPECT_FALSE(f->optSegmentiTempo->Value());
    EXPECT_FALSE(f->FrameComposizione->isEnabled());
    f->SaveData();
    EXPECT_EQ(Rot().TipoFlusso(), 0);
    EXPECT_TRUE(pubFormDatiTraffico.isEmpty());
}

TEST_F(Opzioni, ProgramSettingsAndEquivalents) {
    Ini("10_MOTIVI", "Avvia", "1");
    Ini("OPZ_EXPLORER", "Rami", "0");
    f->Attiva();
    // Both settings are stored the other way round from their boxes: a stored "1" shows as
    // unticked and a stored "0" as ticked.
    EXPECT_EQ(f->ck10MOTIVI->Value(), 0);
    EXPECT_EQ(f->ckTREE->Value(), 1);
    f->ckTREE->SetValue(0);
    EXPECT_EQ(Ini("OPZ_EXPLORER", "Rami"), QStringLiteral("1")) << "the tree box writes at once";

    f->PremiPulsante(QStringLiteral("Restore"));
    EXPECT_EQ(f->txtVE[0]->Text(), QStringLiteral("2,5"));
    // This typed value is never saved, so "Refresh" must replace it with the text of the value in
    // memory.
    f->txtVE[0]->SetText(QStringLiteral("3,1"));
    f->PremiPulsante(QStringLiteral("Refresh"));
    EXPECT_EQ(f->txtVE[0]->Text(), TestoNumero(pubVeicoliEquivalenti[0]));

    f->txtVE[5]->SetText(QStringLiteral("0,75"));
    f->ck10MOTIVI->SetValue(1);
    f->PremiPulsante(QStringLiteral("AggiornaDati"));
    // The save updates the array in memory and the settings file, where the number is written with
    // the decimal comma.
    EXPECT_FLOAT_EQ(pubVeicoliEquivalenti[5], 0.75f);
    EXPECT_EQ(Ini("VEICOLI EQUIVALENTI", "Motocicli"), QStringLiteral("0,75"));
    EXPECT_EQ(Ini("10_MOTIVI", "Avvia"), QStringLiteral("0"));
}

TEST_F(Opzioni, PercentileAndEquivalentsOutOfRangeAreRefused) {
    f->Attiva();
    // 89 and 100 lie outside the accepted range and 97 lies inside. Text that is no number and an
    // empty box are refused as well.
    for (const char* t : {"100", "89", "abc", ""}) {
        f->txtPercentile->SetText(QString::fromLatin1(t));
        EXPECT_FALSE(Valida(f->txtPercentile)) << t;
    }
    f->txtPercentile->SetText(QStringLiteral("97"));
    EXPECT_TRUE(Valida(f->txtPercentile));
    // A lone comma is a separator without digits, so it is refused like zero.
    for (const char* t : {"0", ","}) {
        f->txtVE[2]->SetText(QString::fromLatin1(t));
        EXPECT_FALSE(Valida(f->txtVE[2])) << t;
    }
    // Saving with a refused value stores nothing.
    const int modo = Rot().TipoFlusso();
    f->optSegmentiTempo->SetValue(true);
    f->txtPercentile->SetText(QStringLiteral("100"));
    // Messages left by the checks above are dropped, so the count below belongs to the save alone.
    // Two boxes are bad by now, as txtVE[2] still holds the comma, yet one message is expected.
    box.Clear();
    f->SaveData();
    EXPECT_EQ(Rot().TipoFlusso(), modo);
    EXPECT_EQ(Testi().size(), 1);
}

} // namespace

#include "traffic/input/RegistraFinestreTraffico.h"

namespace {

TEST_F(Opzioni, PagesAreKnownToTheWindowSwitch) {
    for (const char* n : {"frmParametriRamo", "frmDatiTraffico", "frmDatiTrafficoST", "frmMatriceSvolte", "frmOpzioni"})
        EXPECT_FALSE(FinestraDisponibile(QString::fromLatin1(n))) << n;
    // SetUp empties the registry, so the names are unknown until this call.
    RegistraFinestreTraffico();
    for (const char* n : {"frmParametriRamo", "frmDatiTraffico", "frmDatiTrafficoST", "frmMatriceSvolte", "frmOpzioni"})
        EXPECT_TRUE(FinestraDisponibile(QString::fromLatin1(n))) << n;
    // The registry is shared by the whole process and outlives the fixture, so it is emptied
    // again.
    AzzeraRegistroFinestre();
}

} // namespace
