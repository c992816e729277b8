// The project's life cycle: new, save, open, save as, close, exit, and what
// a refusal or a failure leaves behind.

#include "traffic/testsupport/shellfixture.h"

#include "common/atomicfile.h"
#include "platform/forms/buttons.h"
#include "platform/forms/textbox.h"
#include "platform/registry/vbsettings.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modKYKLO2.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

using namespace shelltest;

namespace {

// Answers the new-project dialog once it is up: `passi` clicks on the spin
// control (negative: down), then Ok or Annulla.
void RispondiNuovoProgetto(int passi, bool ok) {
    // The zero timer fires from the next event loop that runs, so this must be called before the
    // dialog is opened. The lambda copies its arguments because the function has returned by then.
    QTimer::singleShot(0, [=] {
        auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami")));
        if (!d) return;
        // The sign picks the direction and the size the number of clicks: -1 gives one ClickDown,
        // 0 skips the loop and leaves the dialog's starting value.
        for (int i = 0; i < std::abs(passi); ++i) passi > 0 ? d->UpDown1->ClickUp() : d->UpDown1->ClickDown();
        (ok ? d->cmdOk : d->cmdCancel)->Press();
    });
}

// Builds an accepted dialog answer. The title is the last part of the path, so
// "/a/Progetti/Esempio.kyk" gives "Esempio.kyk".
FileDialogResult Scelta(const QString& path) {
    FileDialogResult r;
    r.accepted = true;
    r.fileName = path;
    r.fileTitle = QFileInfo(path).fileName();
    return r;
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray Contenuto(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Ciclo : public ShellTest {
protected:
    // The base fixture comes first, then the program is started. A failed ASSERT here makes
    // GoogleTest skip the test body, so the tests can use mdi without checking it.
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(Avvia());
        mdi = pubMDI();
        ASSERT_NE(mdi, nullptr);
    }
    // Makes a project by way of the real dialog. The steps count from the dialog's four legs: 1
    // gives five legs, -1 gives three. The answer is queued before NewRotonda, and Pump then lets
    // the pending events run.
    void Nuovo(int passi) {
        RispondiNuovoProgetto(passi, true);
        mdi->NewRotonda();
        Pump();
    }
    // Valid for the run that SetUp started; a test that closes the program and starts it again has
    // to fetch it anew.
    MDI_Form* mdi = nullptr;
};

TEST(NomeFileProgettoDefault, FollowsTheCaption) {
    EXPECT_EQ(NomeFileProgettoDefault("KYKLO 2014"), "Rotatoria_001");
    // With brackets the name is the text between them, extension included, and empty brackets give
    // an empty name. Just the bare program title yields the default name; the shorter "KYKLO"
    // throws.
    EXPECT_EQ(NomeFileProgettoDefault("KYKLO 2014 - [Esempio.kyk]"), "Esempio.kyk");
    EXPECT_EQ(NomeFileProgettoDefault("KYKLO 2014 - []"), "");
    EXPECT_THROW(NomeFileProgettoDefault("KYKLO"), vb::Error);
}

TEST(SchizzoRotatoria, OneSketchPerLegCount) {
    QImage a = SchizzoRotatoria(3).toImage(), b = SchizzoRotatoria(7).toImage();
    EXPECT_EQ(a.size(), QSize(300, 300));
    // Both sketches have the same size, so a difference can only come from what is drawn.
    EXPECT_NE(a, b);
}

TEST_F(Ciclo, NewProjectThroughTheDialogSavesAndReopensTheSame) {
    Nuovo(1);
    EXPECT_TRUE(pubProgettoAperto);
    // The stored mode tells how the project came about: 0 after a new one, 3 after opening a file,
    // 2 once it is closed.
    EXPECT_EQ(pubStatoToolbar, 0);
    ASSERT_EQ(ObjRotonda().NumeroRami(), 5);
    for (int i = 1; i <= 5; ++i) {
        // Code 64 + i is a capital letter: leg 1 gives 65, "A", and leg 5 gives 69, "E". The key
        // below uses the number instead and has no blank.
        EXPECT_EQ(ObjRotonda().Ramo(i).NomeRamo(), QStringLiteral("Ramo ") + QChar(char16_t(64 + i)));
        EXPECT_EQ(ObjRotonda().Ramo(i).Chiave(), QStringLiteral("Ramo") + QString::number(i));
        EXPECT_EQ(ObjRotonda().Ramo(i).ComposizioneTraffico().AutoarticolatiEquivalenti(), 2.5f);
        // 0.8 has no exact binary form and its float and double values differ, so the f suffix is
        // part of the check.
        EXPECT_EQ(ObjRotonda().Ramo(i).ComposizioneTraffico().VeicoliDueRuoteEquivalenti(), 0.8f);
    }
    // The caption already shows a file name although nothing has been written; the save dialog
    // below proposes that same name.
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014 - [Rotatoria_001.kyk]");
    EXPECT_FALSE(Abilitata("mnuNuovo"));
    EXPECT_TRUE(Abilitata("mnuSalva"));
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata("frmTreeView"));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->Visible());
    EXPECT_EQ(tree->ChiaveSelezionata(), "keyMyProject");

    const QString path = dir.path() + "/Progetti/Esempio.kyk";
    // Dialog answers are queued ahead of the call that needs them. With none queued the dialog
    // counts as cancelled.
    box.PushFile(Scelta(path));
    ASSERT_TRUE(mdi->SaveRotonda());
    ASSERT_EQ(box.Dialogs().size(), 1u);
    EXPECT_EQ(box.Dialogs()[0].fileName, "Rotatoria_001.kyk");
    EXPECT_EQ(box.Dialogs()[0].defaultExt, "kyk");
    EXPECT_TRUE(box.Dialogs()[0].overwritePrompt);
    // Only the last folder name is compared, in lower case, so the spelling of its capitals does
    // not matter.
    EXPECT_EQ(QFileInfo(box.Dialogs()[0].initDir).fileName().toLower(), "progetti");
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014 - [Esempio.kyk]");
    // Saving renames the project after the chosen file: "Rotatoria_001" becomes "Esempio".
    EXPECT_EQ(ObjRotonda().NomeProgetto(), "Esempio");
    EXPECT_EQ(GetSetting("KykloCAD 2014", "StartUp", "FilePathKyklo"), path);
    // Taken after the save, because saving changes the project name. Text taken earlier would hold
    // "Rotatoria_001" and could not equal the reopened project.
    const QByteArray scritto = ObjRotonda().TestoXml();

    box.Push(vbNo); // close without saving again
    mdi->CloseRotonda();
    EXPECT_FALSE(pubProgettoAperto);
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014");
    EXPECT_EQ(pubStatoToolbar, 2);
    // Hiding the tree or unloading it is enough; it just must not be both loaded and visible.
    EXPECT_FALSE(tree->Visible() && tree->IsLoaded());

    box.PushFile(Scelta(path));
    mdi->OpenRotonda();
    Pump();
    EXPECT_TRUE(pubProgettoAperto);
    EXPECT_EQ(pubStatoToolbar, 3);
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014 - [Esempio.kyk]");
    // Comparing the whole XML text covers every value that the file carries, not just the name and
    // the leg count.
    EXPECT_EQ(ObjRotonda().TestoXml(), scritto);
    EXPECT_EQ(pubFormCorrente.data(), FinestraCaricata("frmEmptyForm"));
}

TEST_F(Ciclo, OpenThenSaveAsThenReopen) {
    // This project is built and written without the shell, so the shell meets it first as a file
    // on disk.
    clsRotonda r;
    r.NumeroRami(3);
    r.NomeProgetto("Vecchio");
    r.Titolo("Rotatoria di prova");
    const QString primo = dir.path() + "/Progetti/Vecchio.kyk";
    ASSERT_TRUE(r.Salva(primo));
    box.PushFile(Scelta(primo));
    mdi->OpenRotonda();
    ASSERT_EQ(ObjRotonda().NumeroRami(), 3);
    const QString secondo = dir.path() + "/Progetti/Nuovo nome.kyk";
    // SaveRotonda asks for a name even when the project came from a file, which is what makes it
    // serve as "save as".
    box.PushFile(Scelta(secondo));
    ASSERT_TRUE(mdi->SaveRotonda());
    EXPECT_EQ(box.Dialogs().back().fileName, "Vecchio.kyk");
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014 - [Nuovo nome.kyk]");
    // Read back into an object of its own, so the checks see what is on disk and not what the
    // shell holds in memory.
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(secondo));
    EXPECT_EQ(letto.NomeProgetto(), "Nuovo nome");
    EXPECT_EQ(letto.Titolo(), "Rotatoria di prova");
    EXPECT_EQ(letto.NumeroRami(), 3);
    // The first file must still carry its old name: saving under a second path leaves it alone.
    clsRotonda vecchio;
    ASSERT_TRUE(vecchio.Carica(primo));
    EXPECT_EQ(vecchio.NomeProgetto(), "Vecchio");
}

TEST_F(Ciclo, AFailedSaveKeepsTheOldFileAndSaysSo) {
    Nuovo(0);
    const QString cartella = dir.Mkdir("Progetti/bloccata");
    const QString path = cartella + "/Esempio.kyk";
    // An earlier file already lies at the target path, so each failing save has something it could
    // damage.
    clsRotonda vecchio;
    vecchio.NomeProgetto("Esempio");
    ASSERT_TRUE(vecchio.Salva(path));
    const QByteArray prima = Contenuto(path);
    // A folder the user cannot write (root writes anywhere: only the second way
    // fails there), and a write that fails before the rename.
    for (const bool solaLettura : {true, false}) {
        if (solaLettura && getuid() == 0) continue;
        // Each round starts with an empty message list, so the count of one below belongs to this
        // round alone.
        box.Clear();
        // A marker value: a failed save must not record its path, so "nessuno" has to be there
        // afterwards.
        SaveSetting("KykloCAD 2014", "StartUp", "FilePathKyklo", "nessuno");
        if (solaLettura)
            QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        else
            SimulateAtomicWriteFailureForTests(true);
        box.PushFile(Scelta(path));
        const bool salvato = mdi->SaveRotonda();
        // Both hindrances are undone before the first check, whichever was set. A failed ASSERT
        // leaves the function at once, and would otherwise leave the folder read-only or the
        // simulated failure switched on.
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        SimulateAtomicWriteFailureForTests(false);
        EXPECT_FALSE(salvato) << solaLettura;
        ASSERT_EQ(box.Shown().size(), 1u) << solaLettura;
        EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Attenzione");
        EXPECT_FALSE(box.Shown()[0].prompt.isEmpty());
        EXPECT_EQ(Contenuto(path), prima);
        // The old file must be the only one in the folder, so a failed write leaves no temporary
        // file beside it.
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{"Esempio.kyk"});
        // Caption and project name change only with a successful save. Here both keep the default
        // instead of taking "Esempio" from the chosen path.
        EXPECT_EQ(mdi->Caption(), "KYKLO 2014 - [Rotatoria_001.kyk]");
        EXPECT_EQ(ObjRotonda().NomeProgetto(), "Rotatoria_001");
        EXPECT_EQ(GetSetting("KykloCAD 2014", "StartUp", "FilePathKyklo"), "nessuno");
    }
}

TEST_F(Ciclo, CancelledSaveDialogWritesNothingAndSaysNothing) {
    Nuovo(0);
    EXPECT_FALSE(mdi->SaveRotonda()); // no queued answer: the dialog is cancelled
    // Cancelling is the user's choice and stays silent, unlike a failed write, which shows one
    // message.
    EXPECT_TRUE(box.Shown().empty());
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014 - [Rotatoria_001.kyk]");
}

TEST_F(Ciclo, AWindowThatEndsBeforeItStartsIsRefusedOnOpening) {
    Nuovo(2);
    ObjRotonda().Titolo("Da non perdere");
    clsRotonda r;
    // The file has four legs and the open project six, so a load that replaced the project before
    // refusing would show in the count.
    r.NumeroRami(4);
    r.MinutiInizio(8 * 60);
    // The window would run from minute 480 to minute 420. The end has to be at least one minute
    // after the start, hence the message's lower bound of 08:01.
    r.MinutiFine(7 * 60);
    r.MinutiSegmento(15);
    QString p = dir.Write("Progetti/rovescio.kyk", r.TestoXml());
    mdi->LoadRotonda(p);
    EXPECT_EQ(Testi(), QStringList{"Il file selezionato non è corretto!\nMotivo: valore fuori dai limiti in "
                                   "ROTONDA/MODELLAZIONE/FINE: 07:00 (ammessi da 08:01 a 24:00, dopo INIZIO 08:00)"});
    EXPECT_EQ(ObjRotonda().NumeroRami(), 6);
    EXPECT_EQ(ObjRotonda().Titolo(), "Da non perdere");
}

TEST_F(Ciclo, AFileThatCannotBeReadLeavesTheOpenProjectAsItWas) {
    Nuovo(2);
    ObjRotonda().Titolo("Da non perdere");
    const QString rotto = dir.Write("Progetti/rotto.kyk", "<non un progetto");
    // LoadRotonda is given a modifiable copy, and the constant path stays as written.
    QString p = rotto;
    mdi->LoadRotonda(p);
    ASSERT_EQ(Testi().size(), 1);
    // Only the beginning is compared, since more detail may follow the reason.
    EXPECT_TRUE(
        Testi()[0].startsWith("Il file selezionato non è corretto!\nMotivo: il file non è un documento XML "
                              "valido"))
        << Testi()[0].toStdString();
    EXPECT_EQ(ObjRotonda().NumeroRami(), 6);
    EXPECT_EQ(ObjRotonda().Titolo(), "Da non perdere");
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014 - [Rotatoria_001.kyk]");
    // Still the mode of a new project; a successful opening would have set 3.
    EXPECT_EQ(pubStatoToolbar, 0);
}

TEST_F(Ciclo, AGeometryTheComputationCannotTakeIsToldOnOpening) {
    clsRotonda r;
    r.Ramo(2).NomeRamo(QStringLiteral("Via Emilia"));
    // e 2 < v 5, l' 0, r 0, D 5.
    const float rotta[6] = {2, 5, 0, 30, 0, 5};
    // The array counts from 0 and the measures from 1, so rotta[0] goes to measure 1 and rotta[5]
    // to measure 6. Only leg 2 is spoilt; the others keep the values they were created with.
    for (int m = 0; m < 6; ++m) r.Ramo(2).MisuraRamo(m + 1, rotta[m]);
    const QString p = dir.path() + QStringLiteral("/Progetti/impossibile.kyk");
    ASSERT_TRUE(r.Salva(p));
    QString percorso = p;
    mdi->LoadRotonda(percorso);
    Pump();
    // Opened, and told once, with the leg and every reason.
    EXPECT_TRUE(pubProgettoAperto);
    EXPECT_EQ(ObjRotonda().Ramo(2).NomeRamo(), "Via Emilia");
    // Two reasons apply to the same leg, yet they have to arrive together in one message box.
    ASSERT_EQ(box.Shown().size(), 1u) << Testi().join(" | ").toStdString();
    const MsgBoxRequest& m = box.Shown()[0];
    EXPECT_EQ(m.title, "KYKLO 2014 - Attenzione");
    EXPECT_EQ(m.Icon(), vbExclamation);
    EXPECT_TRUE(
        m.prompt.contains(QStringLiteral("Geometria Ingresso:Ramo 'Via Emilia', raggio di ingresso nullo o "
                                         "negativo, lunghezza di svasatura nulla o negativa.")))
        << m.prompt.toStdString();
    EXPECT_FALSE(m.prompt.contains(QStringLiteral("Ramo A"))) << "the other legs compute";
    // A project that computes opens without a word.
    for (int m2 = 0; m2 < 6; ++m2) r.Ramo(2).MisuraRamo(m2 + 1, r.Ramo(1).MisuraRamo(m2 + 1));
    ASSERT_TRUE(r.Salva(p));
    box.Clear();
    // Set again from p, so the second load starts from the same path whatever the first call did
    // to its argument.
    percorso = p;
    mdi->LoadRotonda(percorso);
    Pump();
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
}

TEST_F(Ciclo, AnnullaKeepsTheOpenProjectOpenAndVisible) {
    Nuovo(-1);
    ASSERT_EQ(ObjRotonda().NumeroRami(), 3);
    ObjRotonda().Titolo("Aperto");
    // Two clicks up from four would make six legs. With Annulla that number must be dropped and
    // the open project keep its three.
    RispondiNuovoProgetto(2, false);
    mdi->NewRotonda();
    EXPECT_TRUE(pubProgettoAperto);
    EXPECT_EQ(ObjRotonda().NumeroRami(), 3);
    EXPECT_EQ(ObjRotonda().Titolo(), "Aperto");
    EXPECT_TRUE(FinestraCaricata("frmTreeView")->Visible());
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014 - [Rotatoria_001.kyk]");
    // Without a project, Annulla leaves none.
    box.Push(vbNo);
    mdi->CloseRotonda();
    RispondiNuovoProgetto(0, false);
    mdi->NewRotonda();
    EXPECT_FALSE(pubProgettoAperto);
    EXPECT_EQ(mdi->Caption(), "KYKLO 2014");
}

TEST_F(Ciclo, TraceLinesFollowTheSwitchInTheSettingsFile) {
    Nuovo(0);
    EXPECT_FALSE(Log().contains("Entro in cmdOk_Click"));
    // The first run is closed before the settings file is rewritten, so the second Avvia starts
    // with the new switch in place.
    ChiudiTutto();
    ScriviIni(ConChiave(KykloIniInstallato(), "TraceEnabled", "TRUE"));
    box.Clear();
    ASSERT_TRUE(Avvia());
    // The pointer from SetUp belongs to the run just closed; Nuovo would otherwise call into the
    // old window.
    mdi = pubMDI();
    Nuovo(0);
    const QString log = Log();
    // The run's log was renewed: its first trace line finds no file, says so once and makes it.
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014modCommonModule:traceLog()");
    // The leading "] - " and the closing line break pin the form of the whole trace line's end,
    // not just its words.
    EXPECT_TRUE(log.contains("] - Esco da cmdOk_Click\r\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("] - Entro in LoadTreeView()"));
    EXPECT_TRUE(log.contains("] - Entro in gestioneToolbar"));
}

TEST_F(Ciclo, EveryNewDialogStartsAtFourLegs) {
    Nuovo(3);
    EXPECT_EQ(ObjRotonda().NumeroRami(), 7);
    // Leg 7 gets code 64 + 7 = 71, the letter "G".
    EXPECT_EQ(ObjRotonda().Ramo(7).NomeRamo(), "Ramo G");
    box.Push(vbNo);
    mdi->CloseRotonda();
    // No clicks this time: if the dialog remembered the last project, it would give seven legs
    // instead of four.
    Nuovo(0);
    EXPECT_EQ(ObjRotonda().NumeroRami(), 4);
    // The spin control stops at its ends.
    box.Push(vbNo);
    mdi->CloseRotonda();
    // Five clicks down from four would reach -1; the control stops at three.
    Nuovo(-5);
    EXPECT_EQ(ObjRotonda().NumeroRami(), 3);
}

TEST_F(Ciclo, CloseAnswersYesThenCancelKeepsTheProject) {
    Nuovo(0);
    box.Push(vbYes); // save first; the dialog is then cancelled
    mdi->CloseRotonda();
    // The second text is the outcome of the cancelled save: closing goes no further, and the
    // project with its four legs stays.
    EXPECT_EQ(Testi(),
              (QStringList{"Attenzione! Salvare il progetto corrente prima di chiuderlo?", "Operazione annullata"}));
    EXPECT_TRUE(pubProgettoAperto);
    EXPECT_EQ(ObjRotonda().NumeroRami(), 4);
}

TEST_F(Ciclo, LeavingWithAProjectAsksToSaveOnceByAnyRoad) {
    const QString salva = QStringLiteral("Vuoi salvare la rotonda prima di uscire dal programma?");
    const QString esci = QStringLiteral("Uscire dall'applicazione?");
    Nuovo(0);
    // The close box.
    box.Push(vbNo);
    box.Push(vbCancel);
    mdi->close();
    Pump();
    EXPECT_EQ(Testi(), (QStringList{salva, esci}));
    ASSERT_NE(pubMDI(), nullptr);
    // The exit command: its own save question, then only the closing question.
    box.Clear();
    box.Push(vbNo);
    box.Push(vbCancel);
    mdi->EsciProgramma();
    EXPECT_EQ(Testi(), (QStringList{salva, esci}));
    // Yes and a written file, then OK: the program ends.
    box.Clear();
    const QString path = dir.path() + "/Progetti/Uscita.kyk";
    // The answers follow the path through the closing: Yes to saving, the file for the dialog,
    // then OK to leave.
    box.Push(vbYes);
    box.PushFile(Scelta(path));
    box.Push(vbOK);
    mdi->close();
    Pump();
    EXPECT_EQ(Testi(), (QStringList{salva, esci}));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(pubMDI(), nullptr);
    // One in total: the two roads that ended in Cancel must not have counted as endings.
    EXPECT_EQ(terminazioni, 1);
}

// A data page whose field refuses "x".
class PaginaProva : public forms::Form {
public:
    // The page takes the name of a data page and carries its two fields, so once registered under
    // that name the shell shows it like the real one.
    PaginaProva() : forms::Form(QStringLiteral("frmAnagraficaRotonda")) {
        txtNomeFile = new forms::TextBox(this, QStringLiteral("txtNomeFile"));
        txtTitolo = new forms::TextBox(this, QStringLiteral("txtTitolo"));
        txtTitolo->Move(0, 600, 3000, 300);
        // The handler runs directly inside the signal, so the sender can read cancel as soon as
        // the call returns. The shared flag is raised as well, to tell code outside the field
        // about the refusal.
        connect(txtTitolo, &forms::Control::Validate, this, [this](bool& cancel) {
            if (txtTitolo->Text() == QLatin1String("x")) {
                cancel = true;
                pubErroreValidazione(true);
            }
        });
    }
    void SaveData() override {
        // A check that only saving makes, as the data pages have.
        if (txtTitolo->Text() == QLatin1String("y")) {
            // SaveData returns nothing, so the shared flag is the way to report a refusal.
            // Returning here keeps the project's title as it was.
            pubErroreValidazione(true);
            return;
        }
        ObjRotonda().Titolo(txtTitolo->Text());
    }
    // Not touched by the page itself: a test reads it to see the shell write the saved file's name
    // into it.
    forms::TextBox* txtNomeFile;
    forms::TextBox* txtTitolo;
};

TEST_F(Ciclo, ARejectedFieldValueNeverReachesTheFile) {
    RegistraFinestra("frmAnagraficaRotonda", [] { return new PaginaProva(); });
    Nuovo(0);
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    // The cast holds because the factory registered above makes a PaginaProva for this name.
    auto* pagina = static_cast<PaginaProva*>(FinestraCaricata("frmAnagraficaRotonda"));
    ASSERT_EQ(pubFormCorrente.data(), pagina);
    // The field must really have the focus before the bad value is set, since its Validate event
    // is what refuses "x". The ASSERT after Pump confirms that it is the active control.
    QApplication::setActiveWindow(mdi);
    pagina->txtTitolo->SetFocus();
    Pump();
    ASSERT_EQ(pagina->ActiveControl(), pagina->txtTitolo);
    pagina->txtTitolo->SetText("x");
    const QString path = dir.path() + "/Progetti/Rifiutato.kyk";
    // One answer serves both saves. The first is refused before any file dialog, so the answer is
    // still queued when the good value is saved, and that save lands on this path.
    box.PushFile(Scelta(path));
    EXPECT_FALSE(mdi->SaveRotonda());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_NE(ObjRotonda().Titolo(), "x");
    // The flag is lowered again after the refusal; left raised, it would make the next attempt
    // look refused too.
    EXPECT_FALSE(pubErroreValidazione());
    // The page switch refuses too, and the page stays.
    EXPECT_FALSE(
        ShowForm(FinestraCaricata("frmEmptyForm") ? FinestraCaricata("frmEmptyForm") : Finestra("frmEmptyForm")));
    EXPECT_EQ(pubFormCorrente.data(), pagina);
    // A good value is stored, saved, and the name field follows the file.
    pagina->txtTitolo->SetText("Titolo buono");
    ASSERT_TRUE(mdi->SaveRotonda());
    clsRotonda letto;
    ASSERT_TRUE(letto.Carica(path));
    EXPECT_EQ(letto.Titolo(), "Titolo buono");
    EXPECT_EQ(pagina->txtNomeFile->Text(), "Rifiutato");
}

TEST_F(Ciclo, ASaveDataThatRefusesKeepsThePageAndWritesNothing) {
    RegistraFinestra("frmAnagraficaRotonda", [] { return new PaginaProva(); });
    Nuovo(0);
    ASSERT_TRUE(MostraPagina("frmAnagraficaRotonda"));
    auto* pagina = static_cast<PaginaProva*>(FinestraCaricata("frmAnagraficaRotonda"));
    // "y" passes the field's own check and is refused only in SaveData, so no focus is needed to
    // set it off.
    pagina->txtTitolo->SetText("y");
    const QString path = dir.path() + "/Progetti/RifiutatoAlSalvataggio.kyk";
    box.PushFile(Scelta(path));
    EXPECT_FALSE(mdi->SaveRotonda());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(pubErroreValidazione());
    EXPECT_FALSE(
        ShowForm(FinestraCaricata("frmEmptyForm") ? FinestraCaricata("frmEmptyForm") : Finestra("frmEmptyForm")));
    EXPECT_EQ(pubFormCorrente.data(), pagina);
}

TEST_F(Ciclo, APageWithoutSaveDataIsPassedOver) {
    // A bare form with no SaveData of its own has nothing to store or refuse, so saving must go on
    // to the file.
    RegistraFinestra("frmOPZrelazione", [] { return new forms::Form(QStringLiteral("frmOPZrelazione")); });
    Nuovo(0);
    ASSERT_TRUE(MostraPagina("frmOPZrelazione"));
    const QString path = dir.path() + "/Progetti/Relazione.kyk";
    box.PushFile(Scelta(path));
    EXPECT_TRUE(mdi->SaveRotonda());
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(Ciclo, ClosingTheProjectTakesTheInformationPageAway) {
    Nuovo(0);
    // The entry is found by its key, so the test does not depend on its position in the menu.
    mdi->ctlMenu_Click(mdi->Menu().IndexOf(QStringLiteral("mnuInfoSulProgramma")));
    Pump();
    forms::Form* info = FinestraCaricata(QStringLiteral("frmINFO"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->Visible());
    box.Push(vbNo);
    mdi->CloseRotonda();
    Pump();
    // Looked up again, because closing may have destroyed the form that the earlier pointer named.
    // Gone and hidden are both accepted.
    info = FinestraCaricata(QStringLiteral("frmINFO"));
    EXPECT_TRUE(!info || !info->Visible());
}

TEST_F(Ciclo, ClosingUnloadsThePagesBeforeTheProjectGoes) {
    Nuovo(0);
    ASSERT_TRUE(MostraPagina("frmEmptyForm"));
    // QPointer turns null when the form is destroyed, so the check below can be made whether
    // closing deletes the page or just unloads it.
    QPointer<forms::Form> pagina = FinestraCaricata("frmEmptyForm");
    box.Push(vbNo);
    mdi->CloseRotonda();
    Pump();
    EXPECT_TRUE(pagina.isNull() || !pagina->IsLoaded());
    EXPECT_EQ(pubFormCorrente.data(), nullptr);
    EXPECT_FALSE(Abilitata("mnuDati"));
    EXPECT_TRUE(Abilitata("mnuNuovo"));
    EXPECT_TRUE(Abilitata("mnuHelp"));
}

} // namespace
