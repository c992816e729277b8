// The program's settings with their defaults, and the options form with its
// folder chooser, on a settings store of the test's own.

#include "sessiontest.h"

#include "cad/session/KykloCAD_Impostazioni.h"
#include "cad/session/KykloOpzioni.h"

#include "common/msgbox.h"

#include <QDir>
#include <QTimer>

using namespace kyklocad;

namespace {

// Checks the table of settings and drives the options form and its folder chooser through their
// controls, as a user would. Values go from the store into the form when it is shown and come back
// when Applica is pressed, so what a test wants to see loaded must be saved before Mostra. Message
// boxes and file dialogs are answered by a ScopedMsgBoxAnswerer that has to exist before the
// control that raises them is changed. The folder chooser is modal and is answered by a queued
// timer.
class OpzioniTest : public SessionTest {
protected:
    void TearDown() override {
        // The forms left open are deleted while the base fixture is still set up.
        if (auto* f = FormKykloDrive.Peek()) delete f;
        if (auto* f = FormKykloOpzioni.Peek()) delete f;
        SessionTest::TearDown();
    }
    // Showing the form loads it from the store; settings saved after this call do not take part in
    // what the tests read from its controls.
    KykloOpzioni& Mostra() {
        KykloOpzioni& f = FormKykloOpzioni.Get();
        f.Show();
        return f;
    }
    // The default "<assente>" tells a key that was never written from one saved as empty text.
    // CloseSavesNothing expects the first, and the apply test expects the second for UserPath2.
    static QString Imp(const char* k) { return LeggiImpostazione(QString::fromLatin1(k), QStringLiteral("<assente>")); }
};

TEST_F(OpzioniTest, EverySettingReadsAsItsDocumentedDefaultWhenMissing) {
    const struct {
        const char *sezione, *chiave, *predefinito;
    } attesi[] = {
        {"StartUp", "Avvio Diretto", "0"},
        {"StartUp", "AutoCAD Scelto", ""},
        {"StartUp", "Azzera Profilo", ""},
        {"StartUp", "Primo", "0"},
        {"StartUp", "Secondo", "0"},
        {"StartUp", "KykloCAD_Path", ""},
        {"StartUp", "Exe_Path", ""},
        {"StartUp", "LoadMode", "0"},
        {"StartUp", "Intro", "1"},
        {"StartUp", "Clipboard", "0"},
        {"StartUp", "Modale", "0"},
        {"StartUp", "UserPath1", ""},
        {"StartUp", "UserPath4", ""},
        {"StartUp", "Profilo Originale", ""},
        {"StartUp", "KeyRegistry", ""},
        {"StartUp", "Tempo Attesa", "30"},
        {"StartUp", "Secondi di attesa eseguibile", "20"},
        {"StartUp", "Ribbon", "0"},
        {"StartUp", "Carica Menu Custom", "0"},
        {"StartUp", "Path Menu Custom", ""},
        {"StartUp", "Carica Template", "0"},
        {"StartUp", "Path Template", ""},
        {"ToolBar", "Left", "-999"},
        {"ToolBar", "Top", "-999"},
        {"ToolBar", "DockStatus", "-1"},
        {"Segnaletica", "ModelloLeader", "2"},
        {"Segnaletica", "Htesto", "8"},
        {"Segnaletica", "ScalaSimbolo", "5"},
    };
    // The rows give the section first, whereas the lookup takes the key first and the section
    // second.
    for (const auto& a : attesi)
        EXPECT_EQ(LeggiImpostazioneDocumentata(QString::fromLatin1(a.chiave), QString::fromLatin1(a.sezione)),
                  QString::fromLatin1(a.predefinito))
            << a.sezione << "/" << a.chiave;
    // Every key of the table, and names in any case.
    EXPECT_EQ(ImpostazioniProgramma().size(), 42u);
    // The rows above say "DockStatus" and "ToolBar", so both key and section are found in another
    // case.
    EXPECT_EQ(PredefinitoImpostazione(QStringLiteral("dockstatus"), QStringLiteral("Toolbar")), "-1");
    // Saved under "Left" in "Toolbar" and read as "left" in "ToolBar": a lookup that told case
    // apart would give the default -999 instead of 12.
    SalvaImpostazione(QStringLiteral("Left"), QStringLiteral("12"), QStringLiteral("Toolbar"));
    EXPECT_EQ(LeggiImpostazioneDocumentata(QStringLiteral("left"), QStringLiteral("ToolBar")), "12");
}

TEST_F(OpzioniTest, TheFormShowsTheSettingsAndApplySavesThemBack) {
    // UserPath2 and UserPath4 are left out on purpose of the rows, so that the form is also seen
    // with paths that were never saved: they show as empty boxes.
    const struct {
        const char *chiave, *valore;
    } salvate[] = {{"Avvio Diretto", "1"},
                   {"Ribbon", "1"},
                   {"Carica Menu Custom", "1"},
                   {"Path Menu Custom", "/opt/cad/menu/Extra.Mns"},
                   {"Carica Template", "0"},
                   {"Path Template", ""},
                   {"UserPath1", "/home/ing/Blocchi"},
                   {"UserPath3", "/srv/Supporto CAD"}};
    for (const auto& s : salvate) SalvaImpostazione(QString::fromLatin1(s.chiave), QString::fromUtf8(s.valore));
    KykloOpzioni& f = Mostra();
    EXPECT_EQ(f.Caption(), "KykloCAD 2014 - Opzioni");
    EXPECT_EQ(f.ChkAvvioDiretto->Value(), 1);
    EXPECT_EQ(f.ChkRibbon->Value(), 1);
    EXPECT_EQ(f.ChkMenuAdd->Value(), 1);
    EXPECT_EQ(f.TxtMenuAdd->Text(), "/opt/cad/menu/Extra.Mns");
    // Each check box governs its own file row. The menu option is on, so its button and label are
    // enabled; the template option is off, so its box and button are not.
    EXPECT_TRUE(f.CmdMenuAdd->Enabled());
    EXPECT_TRUE(f.LblMenu2->Enabled());
    EXPECT_EQ(f.ChkDwt->Value(), 0);
    EXPECT_FALSE(f.TxtDwtAdd->Enabled());
    EXPECT_FALSE(f.CmdDwtAdd->Enabled());
    // The controls count from 0 and the keys from 1: PathAddizionali[0] shows UserPath1, and the
    // text put into PathAddizionali[3] below is saved as UserPath4.
    EXPECT_EQ(f.PathAddizionali[0]->Text(), "/home/ing/Blocchi");
    EXPECT_EQ(f.PathAddizionali[1]->Text(), "");
    EXPECT_EQ(f.PathAddizionali[2]->Text(), "/srv/Supporto CAD");
    // Loading asked nothing.
    ScopedMsgBoxAnswerer box;
    f.PathAddizionali[3]->SetText(QStringLiteral("/tmp/Quarto"));
    f.ChkRibbon->SetValue(0); // an information message only
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_TRUE(box.Shown()[0].prompt.startsWith("Si consiglia la disattivazione di questa opzione"));
    f.CmdApplica->Press();
    // Applica may unload the form or just hide it; either counts as closed.
    EXPECT_TRUE(f.IsUnloaded() || !f.Visible());
    // UserPath2 had no entry before and is expected as empty text, not as "<assente>": Applica
    // writes the empty boxes too.
    const struct {
        const char *chiave, *valore;
    } attese[] = {{"Avvio Diretto", "1"},
                  {"Ribbon", "0"},
                  {"Carica Menu Custom", "1"},
                  {"Path Menu Custom", "/opt/cad/menu/Extra.Mns"},
                  {"Carica Template", "0"},
                  {"Path Template", ""},
                  {"UserPath1", "/home/ing/Blocchi"},
                  {"UserPath2", ""},
                  {"UserPath3", "/srv/Supporto CAD"},
                  {"UserPath4", "/tmp/Quarto"}};
    for (const auto& a : attese) EXPECT_EQ(Imp(a.chiave), QString::fromUtf8(a.valore)) << a.chiave;
}

TEST_F(OpzioniTest, CloseSavesNothing) {
    KykloOpzioni& f = Mostra();
    f.PathAddizionali[0]->SetText(QStringLiteral("/altrove"));
    f.CmdChiudi->Press();
    // The key was never saved, so it must still be absent; an empty value here would mean that
    // Chiudi had written something.
    EXPECT_EQ(Imp("UserPath1"), "<assente>");
}

TEST_F(OpzioniTest, DirectStartAsksFirstAndANoLeavesItOff) {
    KykloOpzioni& f = Mostra();
    {
        // The answer has to be queued before the value changes, because the question is asked from
        // inside SetValue.
        ScopedMsgBoxAnswerer box({vbNo});
        f.ChkAvvioDiretto->SetValue(1);
        // After the No the form puts the box back to 0 by itself, and that change must not raise a
        // second message.
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(box.Shown()[0].title, kTitoloInformazione);
        // The second button of a Yes/No box is No, so pressing Enter without reading leaves the
        // dialog at start-up in place.
        EXPECT_EQ(box.Shown()[0].buttons, vbSystemModal | vbQuestion | vbYesNo | vbDefaultButton2);
        EXPECT_TRUE(box.Shown()[0].prompt.startsWith(
            "Attivando questa opzione KykloCAD ed AutoCAD saranno avviati direttamente evitando il dialog di avvio "
            "iniziale.\r\rPer attivare nuovamente il dialog di avvio iniziale bisognerà disabilitare l'opzione nelle "
            "\"Preferenze\" di  KykloCAD.\r\rSi desidera continuare?"));
        EXPECT_EQ(f.ChkAvvioDiretto->Value(), 0);
        // The key already reads "0" rather than "<assente>" although Applica was not pressed.
        EXPECT_EQ(Imp("Avvio Diretto"), "0");
    }
    {
        ScopedMsgBoxAnswerer box({vbYes});
        f.ChkAvvioDiretto->SetValue(1);
        EXPECT_EQ(f.ChkAvvioDiretto->Value(), 1);
        // Saved only by Applica.
        EXPECT_EQ(Imp("Avvio Diretto"), "0");
        f.CmdApplica->Press();
        EXPECT_EQ(Imp("Avvio Diretto"), "1");
    }
}

TEST_F(OpzioniTest, CheckingAnOptionWithoutAFileAsksForItAndACancelUnchecksIt) {
    KykloOpzioni& f = Mostra();
    {
        ScopedMsgBoxAnswerer box; // no file answer: the dialog is cancelled
        // The path box is empty, so checking the option opens the file dialog from inside
        // SetValue. The cancel then takes the value back to 0 before SetValue returns, and the row
        // stays disabled.
        f.ChkMenuAdd->SetValue(1);
        ASSERT_EQ(box.Dialogs().size(), 1u);
        EXPECT_EQ(box.Dialogs()[0].title, "Selezionare il file di menu o personalizzazione da caricare.");
        EXPECT_EQ(box.Dialogs()[0].defaultExt, "mns");
        EXPECT_EQ(f.ChkMenuAdd->Value(), 0);
        EXPECT_FALSE(f.TxtMenuAdd->Enabled());
    }
    {
        const QString dwt = dir.Write(QStringLiteral("Progetti/Mio Modello.Dwt"), QByteArray("0\nEOF\n"));
        ScopedMsgBoxAnswerer box;
        // The queued answer holds the acceptance, the full path and the bare name; the full path
        // is what ends up in the box.
        box.PushFile({true, dwt, QStringLiteral("Mio Modello.Dwt")});
        f.ChkDwt->SetValue(1);
        ASSERT_EQ(box.Dialogs().size(), 1u);
        EXPECT_EQ(box.Dialogs()[0].title, "Selezionare il file Template Dwt da utilizzare.");
        EXPECT_EQ(f.ChkDwt->Value(), 1);
        EXPECT_EQ(f.TxtDwtAdd->Text(), dwt);
        EXPECT_TRUE(f.CmdDwtAdd->Enabled());
        // Unchecking empties the path; Applica saves "0" and nothing.
        f.ChkDwt->SetValue(0);
        EXPECT_EQ(f.TxtDwtAdd->Text(), "");
        f.CmdApplica->Press();
        EXPECT_EQ(Imp("Carica Template"), "0");
        EXPECT_EQ(Imp("Path Template"), "");
    }
}

TEST_F(OpzioniTest, TheFolderChooserPutsTheChosenFolderIntoItsBoxAsItIsSpelt) {
    const QString cartella = dir.Mkdir(QStringLiteral("Dati/Supporto"));
    KykloOpzioni& f = Mostra();
    f.PathAddizionali[1]->SetText(cartella);
    // The chooser is modal: it is answered from inside its own loop.
    QTimer::singleShot(0, [&] {
        KykloDrive* d = FormKykloDrive.Peek();
        // An ASSERT inside the lambda leaves the lambda and not the test, so the lines that use d
        // are skipped when there is no chooser.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Caption(), "Selezionare il percorso");
        // The chooser starts at the folder already written in the box, so pressing Applica at once
        // hands the same path back, spelt as it was.
        EXPECT_EQ(d->Dir1->Path(), cartella);
        EXPECT_TRUE(d->IsTopmost());
        d->CmdApplica->Press();
    });
    f.CmdSelPath[1]->Press();
    // The shared index says which box the chooser fills. It is text and counts from 0, so the
    // second button gives "1".
    EXPECT_EQ(IndicePercorsoScelto, "1");
    EXPECT_EQ(f.PathAddizionali[1]->Text(), cartella);

    // Chiudi changes nothing; an empty box starts at the first drive.
    QTimer::singleShot(0, [&] {
        KykloDrive* d = FormKykloDrive.Peek();
        ASSERT_NE(d, nullptr);
        // Another folder is chosen before Chiudi, so the box that stays empty shows that the
        // choice was dropped.
        d->Dir1->SetPath(QDir::tempPath());
        d->CmdChiudi->Press();
    });
    f.CmdSelPath[2]->Press();
    EXPECT_EQ(f.PathAddizionali[2]->Text(), "");
}

} // namespace
