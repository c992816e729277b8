// The program's documents and its small forms: where each document is, what
// a missing or unopenable one says, the start-up picture that closes itself,
// the sign question, the about form, and the commands of the CAD's menu.

#include "sessiontest.h"

#include "cad/session/KykloCADInfo.h"
#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Documenti.h"
#include "cad/session/KykloCAD_Servizi.h"
#include "cad/session/KykloOpzioni.h"
#include "cad/session/KykloSplashScreen2014.h"
#include "cad/session/frmPUBBLICITA.h"
#include "cad/session/frmRISPOSTA.h"
#include "cad/wizard/ProgettoWizard.h"

#include "FakeCad.h"
#include "common/msgbox.h"
#include "platform/system/shell.h"
#include "platform/system/waits.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

using namespace kyklocad;

namespace {

// Runs the session's document openers and small forms inside a temporary folder, with the document
// launcher replaced by one that records the path it is given. Control goes from an opener or a
// menu command to shared state such as PercorsoProgramma, AppCAD and DocCAD, and comes back as a
// recorded path, a recorded message box or a change in a form. The base fixture is set up first
// and torn down last, because the folders and the calling form are made on top of it. Modal forms
// have to be answered by a timer queued before they are shown, since the call that shows them does
// not return until they close.
class DocumentiTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        config = dir.Mkdir(QStringLiteral("xdg-config"));
        dati = dir.Mkdir(QStringLiteral("xdg-data"));
        // Both folder lists point into the temporary tree, so a test without AssociaPdf finds no
        // program for PDF whatever is installed on the machine.
        SetSystemAssociationFoldersForTests({config}, {dati});
        // The former launcher is kept for TearDown. The replacement captures this, so it must be
        // taken out again before the fixture is destroyed; it returns true, which the openers take
        // as a successful start.
        precedente = SetDocumentLauncher([this](const DesktopApplication& app, const QString& path) {
            aperti.push_back(path);
            return true;
        });
        chiamante = new forms::Form(QStringLiteral("Chiamante"));
        chiamante->Show();
        // The caller starts topmost, so a test can tell an opener that made it step back from one
        // that left it alone.
        chiamante->SetOnTop(true);
    }
    void TearDown() override {
        delete chiamante;
        // Peek can give null for a form that was not opened; deleting null does nothing, so the
        // list needs no checks.
        for (forms::Form* f : std::initializer_list<forms::Form*>{FormKykloCADInfo.Peek(), FormfrmRISPOSTA.Peek(),
                                                                  FormfrmPUBBLICITA.Peek(), FormKykloOpzioni.Peek(),
                                                                  FormKykloSplashScreen2014.Peek()})
            delete f;
        SetDocumentLauncher(precedente);
        ResetSystemAssociationFolders();
        SessionTest::TearDown();
    }
    // A desktop program for PDF documents.
    void AssociaPdf() {
        // The two files work as a pair: the desktop entry under applications declares the type it
        // handles, and mimeapps.list names that entry as the default for application/pdf.
        dir.Mkdir(QStringLiteral("xdg-data/applications"));
        dir.Write(QStringLiteral("xdg-data/applications/lettore.desktop"),
                  QByteArray("[Desktop Entry]\nType=Application\nName=Lettore\nExec=/bin/true %f\n"
                             "MimeType=application/pdf;\n"));
        dir.Write(QStringLiteral("xdg-config/mimeapps.list"),
                  QByteArray("[Default Applications]\napplication/pdf=lettore.desktop\n"));
    }
    QString config, dati;
    DocumentLauncher precedente;
    // Paths handed to the launcher, in order; empty means that nothing was opened.
    std::vector<QString> aperti;
    forms::Form* chiamante = nullptr;
};

TEST_F(DocumentiTest, EachDocumentHasItsPlaceAndTheLeafletIsBesideTheProgramFolder) {
    const QString cad = dir.path() + QStringLiteral("/KYKLOCAD 2014/");
    EXPECT_EQ(PercorsoGuidaPDF(), cad + "Help/UserGuide.Pdf");
    EXPECT_EQ(PercorsoDecretoPDF(), cad + "Help/DM19-04-06.pdf");
    // The guide and the decree lie under the program folder, while the leaflet goes up one level:
    // from .../KYKLOCAD 2014/ to .../Support.
    EXPECT_EQ(PercorsoDepliantPDF(), dir.path() + "/Support/SW_Kyklo_2010.pdf");
    // A folder of another name gives the same parent.
    PercorsoProgramma = dir.Mkdir(QStringLiteral("suite/Programma CAD")) + u'/';
    EXPECT_EQ(PercorsoDepliantPDF(), dir.path() + "/suite/Support/SW_Kyklo_2010.pdf");
    // Folders are found in any case.
    dir.Write(QStringLiteral("suite/Programma CAD/HELP/userguide.pdf"), QByteArray("%PDF-1.4\n"));
    // The name looked for is Help/UserGuide.Pdf, yet the path returned has the spelling on disk,
    // HELP/userguide.pdf. On a file system that tells case apart, the first spelling would not
    // open.
    EXPECT_EQ(PercorsoGuidaPDF(), dir.path() + "/suite/Programma CAD/HELP/userguide.pdf");
}

TEST_F(DocumentiTest, AMissingDocumentIsToldAndNothingOpens) {
    ScopedMsgBoxAnswerer box;
    ApriGuidaPDF(chiamante);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt,
              "Il file da aprire: " + PercorsoGuidaPDF() + " non è stato trovato!\r\r" + kAssistenza);
    EXPECT_EQ(box.Shown()[0].title, kTitoloInformazione);
    EXPECT_EQ(box.Shown()[0].buttons, vbSystemModal | vbInformation);
    EXPECT_TRUE(aperti.empty());
    // The caller gives up its place on top when a document really opens; a failure must leave it
    // there.
    EXPECT_TRUE(chiamante->IsTopmost());
}

TEST_F(DocumentiTest, AReadOnlyDocumentOpensWithItsProgramAndTheFormStepsBack) {
    AssociaPdf();
    const QString f = dir.Write(QStringLiteral("KYKLOCAD 2014/Help/DM19-04-06.pdf"), QByteArray("%PDF-1.4\n"));
    // Write permission is removed for the owner too, so for an ordinary user an opener that asked
    // for write access would fail here.
    QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ScopedMsgBoxAnswerer box;
    ApriDecretoPDF(chiamante);
    // What follows the expectation is evaluated only when it fails, so the first box is read only
    // if there is one.
    EXPECT_TRUE(box.Shown().empty()) << box.Shown()[0].prompt.toStdString();
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_EQ(aperti[0], f);
    // A topmost form would stay above the window of the program that shows the document.
    EXPECT_FALSE(chiamante->IsTopmost());
}

TEST_F(DocumentiTest, ADocumentNoProgramOpensGivesTheShellsCodeAndTheFormStaysOnTop) {
    // The file exists but AssociaPdf is not called, so the opener gets past the test for a missing
    // file and fails at the association, with another message.
    const QString f = dir.Write(QStringLiteral("Support/SW_Kyklo_2010.pdf"), QByteArray("%PDF-1.4\n"));
    ScopedMsgBoxAnswerer box;
    ApriDepliantPDF(chiamante);
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Errore n° 31\r\rIl file '" + f +
                                         "' non è stato trovato o non è associato ad alcun programma di riferimento "
                                         "per il suo avviamento.");
    EXPECT_TRUE(chiamante->IsTopmost());
    EXPECT_TRUE(aperti.empty());
}

TEST_F(DocumentiTest, AWaitLastsItsSeconds) {
    // A scale of 1.0 keeps real time. The lower bound of 290 ms leaves 10 ms for timer rounding,
    // and the upper one is wide enough for a busy machine.
    SetWaitScaleForTests(1.0);
    QElapsedTimer t;
    t.start();
    AttendiSecondi(0.3);
    SetWaitScaleForTests(-1);
    EXPECT_GE(t.elapsed(), 290);
    EXPECT_LT(t.elapsed(), 3000);
}

TEST_F(DocumentiTest, TheStartUpPictureClosesItselfAfterFiveSeconds) {
    // At a scale of 0.01 the five seconds become 5 x 0.01 = 0.05 s, that is 50 ms; the bound of 45
    // below leaves 5 ms for the timer.
    SetWaitScaleForTests(0.01);
    QElapsedTimer t;
    t.start();
    // A modal Show returns when the form has closed, so the time measured is the time it stayed
    // up. Nothing here presses a button: if the form did not close itself, the test would hang.
    FormfrmPUBBLICITA->Show(forms::vbModal);
    SetWaitScaleForTests(-1);
    EXPECT_GE(t.elapsed(), 45);
    EXPECT_FALSE(FormfrmPUBBLICITA.IsLoaded());
}

TEST_F(DocumentiTest, TheSignQuestionHandsBackItsAnswerAndItsCloseBoxKeepsThePreviousOne) {
    const struct {
        const char* pulsante;
        int16_t risposta;
    } casi[] = {{"cmdSi", 1}, {"cmdNo", 2}, {"cmdCambia", 3}};
    for (const auto& c : casi) {
        frmRISPOSTA& f = FormfrmRISPOSTA.Get();
        f.SetOnTop(true);
        EXPECT_EQ(f.Caption(), "KykloCAD 2014");
        // The press is queued before Show, which blocks, and runs once the form's own event loop
        // turns. The references to f and c stay valid because Show returns after the press.
        QTimer::singleShot(0, [&] { f.Find<forms::CommandButton>(QString::fromLatin1(c.pulsante))->Press(); });
        f.Show(forms::vbModal);
        EXPECT_EQ(RispostaSegnale, c.risposta) << c.pulsante;
        EXPECT_FALSE(FormfrmRISPOSTA.IsLoaded());
    }
    frmRISPOSTA& f = FormfrmRISPOSTA.Get();
    QTimer::singleShot(0, [&] { f.close(); });
    f.Show(forms::vbModal);
    // The 3 is left over from cmdCambia, the last row of the table above, so the order of the rows
    // matters to this line.
    EXPECT_EQ(RispostaSegnale, 3);
    EXPECT_EQ(f.Label1->Caption(), "La segnaletica è stata disegnata correttamente?");
}

TEST_F(DocumentiTest, OnTopReadsTrueWhateverItWasSetTo) {
    KykloCADInfo& f = FormKykloCADInfo.Get();
    f.Show();
    EXPECT_TRUE(f.IsTopmost()); // every activation makes it topmost
    EXPECT_EQ(InPrimoPiano, -1);
    EXPECT_EQ(f.Caption(), "KykloCAD 2014");
    // OnTop and IsTopmost part here: the property still reads true after being set to false, while
    // the window has really stepped back. InPrimoPiano follows the window, -1 when topmost and 0
    // when not.
    f.SetOnTop(false);
    EXPECT_TRUE(f.OnTop());
    EXPECT_FALSE(f.IsTopmost());
    EXPECT_EQ(InPrimoPiano, 0);
    EXPECT_EQ(f.lblVersione->Caption(), "KykloCAD 2014 - versione " + VersioneProgramma());
    EXPECT_TRUE(VersioneProgramma().startsWith("2014."));
    f.cmdChiudi->Press();
    EXPECT_FALSE(FormKykloCADInfo.IsLoaded());
}

TEST_F(DocumentiTest, TheMenuCommandsShowTheirFormsAndTheGuide) {
    RegistraComandiProgramma();
    auto cad = std::make_shared<fakecad::Applicazione>();
    // The commands reach the CAD through these two shared pointers, so the fake is put there
    // before the first command is sent.
    AppCAD = cad;
    DocCAD = cad->doc;
    ScopedMsgBoxAnswerer box;
    // The numbers choose the command: 1 shows the about form, 2 the options and 3 opens the guide.
    SinkEventi()->EseguiComando(1);
    EXPECT_TRUE(FormKykloCADInfo.IsLoaded() && FormKykloCADInfo->Visible());
    SinkEventi()->EseguiComando(2);
    EXPECT_TRUE(FormKykloOpzioni.IsLoaded() && FormKykloOpzioni->Visible());
    AssociaPdf();
    const QString guida = dir.Write(QStringLiteral("KYKLOCAD 2014/Help/UserGuide.Pdf"), QByteArray("%PDF-1.4\n"));
    SinkEventi()->EseguiComando(3);
    EXPECT_TRUE(box.Shown().empty()) << box.Shown()[0].prompt.toStdString();
    ASSERT_EQ(aperti.size(), 1u);
    EXPECT_EQ(aperti[0], guida);
    // The options and about forms leave the CAD's window disabled; the
    // guide hands it back.
    EXPECT_TRUE(cad->stato->enabled);
    FormKykloOpzioni->CmdChiudi->Press();
    EXPECT_TRUE(cad->stato->enabled);

    // Over the start form the options are modal and give the CAD back.
    forms::Form avvio(QStringLiteral("KykloCAD"));
    avvio.Show();
    bool modale = false;
    // With the start form visible, command 2 does not return until the options close, so the check
    // and the press are queued before it is sent. The result goes into modale, to be tested after
    // the loop has ended.
    QTimer::singleShot(0, [&] {
        modale = FormKykloOpzioni.IsLoaded() && FormKykloOpzioni->isModal();
        FormKykloOpzioni->CmdChiudi->Press();
    });
    SinkEventi()->EseguiComando(2);
    EXPECT_TRUE(modale);
    EXPECT_FALSE(FormKykloOpzioni.IsLoaded());
    EXPECT_TRUE(cad->stato->enabled);
    avvio.Hide();

    ServiziAvvio s;
    // The services are filled in two steps: this call gives the splash and the start-up picture,
    // and CompletaServiziWizard adds the project loader. The slot that hides the start form is
    // left empty by both.
    CompletaServiziAvvio(s);
    ASSERT_TRUE(s.mostraSplash && s.nascondiSplash && s.mostraPubblicita);
    EXPECT_FALSE(s.caricaProgetto); // the wizard's own, registered by main
    CompletaServiziWizard(s);
    EXPECT_TRUE(s.caricaProgetto);
    EXPECT_FALSE(s.nascondiFormAvvio);
    s.mostraSplash();
    ASSERT_TRUE(FormKykloSplashScreen2014.IsLoaded());
    EXPECT_TRUE(FormKykloSplashScreen2014->IsTopmost());
    s.nascondiSplash();
    EXPECT_FALSE(FormKykloSplashScreen2014->Visible());
}

} // namespace
