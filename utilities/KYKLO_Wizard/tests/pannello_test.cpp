/*
 * Tests the panel by calling the click methods of its two screens directly, against a temporary
 * suite folder. The fixture replaces the start of programs, the end of the panel and the message
 * boxes with recorders, so a test reads its outcome from avvii_, fini_ and box_. Because the end
 * is only counted, the screens can still be used after it, and some tests run several rounds that
 * way. The last test stands outside the fixture and starts a real shell script.
 */
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO.h"
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO_2.h"
#include "utilities/KYKLO_Wizard/modAvvio.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/testsupport/testsupport.h"
#include "platform/system/shell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QThread>

#include <gtest/gtest.h>

using namespace wizard;

namespace {

struct Avvio {
    QString programma;
    QStringList argomenti;
};

class Pannello : public ::testing::Test {
protected:
    void SetUp() override {
        // The programs are written without ".exe", a form that EsisteEseguibile accepts for a path
        // ending in it.
        Eseguibile(QStringLiteral("KYKLO 2014/Kyklo 2014"));
        Eseguibile(QStringLiteral("KYKLOCAD 2014/KykloCAD 2014"));
        dir_.Mkdir(QStringLiteral("progetti"));
        // The folder has to be set before Show(), which also loads the second screen with its
        // program paths and project list.
        SetProgramFolderForTests(dir_.path());
        prevAvvio_ = SetAvviatoreForTests([this](const QString& p, const QStringList& a) {
            avvii_.push_back({p, a});
            StartResult r;
            r.started = avvioRiesce_;
            r.error = avvioRiesce_ ? 0 : 5;
            r.pid = 1234;
            return r;
        });
        prevFine_ = SetFinePannelloForTests([this] { ++fini_; });
        FrmKykloAvvio->Show();
    }
    void TearDown() override {
        FrmKykloAvvio.Unload();
        FrmKykloAvvio2.Unload();
        // No event loop runs between tests, so deletions that are still posted are carried out
        // here, while the recorders are in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The recorders capture this and must be taken out before the fixture is destroyed.
        SetAvviatoreForTests(prevAvvio_);
        SetFinePannelloForTests(prevFine_);
        SetProgramFolderForTests(QString());
    }
    QString Eseguibile(const QString& nome, const QByteArray& script = "#!/bin/sh\nexit 0\n") {
        const QString p = dir_.Write(nome, script);
        QFile::setPermissions(p, QFile::permissions(p) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return p;
    }
    // Starts the panel again: the list is read when the second screen loads.
    void Riavvia() {
        FrmKykloAvvio.Unload();
        FrmKykloAvvio2.Unload();
        FrmKykloAvvio->Show();
    }
    // The second screen must be loaded. Image7_Click unloads it, so a reference from before must
    // not be used after it.
    frmKYKLO_AVVIO_2& Seconda() { return *FrmKykloAvvio2.Peek(); }
    // Chooses a file of the list by its name, as a click does.
    void Scegli(const QString& nome) {
        // The comparison is exact, case included; a name not in the list leaves the selection as
        // it was.
        auto* l = Seconda().FileKYK;
        for (int i = 0; i < l->ListCount(); ++i)
            if (l->List(i) == nome) l->SetListIndex(i);
    }

    testsupport::TempDir dir_;
    ScopedMsgBoxAnswerer box_;
    std::vector<Avvio> avvii_;
    int fini_ = 0;
    bool avvioRiesce_ = true;
    Avviatore prevAvvio_;
    std::function<void()> prevFine_;
};

} // namespace

TEST_F(Pannello, TheSecondScreenLoadsHiddenWithItsDefaults) {
    // Show() of the first screen in SetUp is enough to load the second one, which stays hidden
    // until a tile is clicked.
    ASSERT_TRUE(FrmKykloAvvio2.IsLoaded());
    frmKYKLO_AVVIO_2& s = Seconda();
    EXPECT_FALSE(s.isVisible());
    // "0" stands for a new project; an existing one puts "1" here.
    EXPECT_EQ(s.txtNuovoProg->Text(), QStringLiteral("0"));
    EXPECT_EQ(s.PathKYKLO, JoinProgramPath(dir_.path(), QStringLiteral("KYKLO 2014/Kyklo 2014.exe")));
    EXPECT_EQ(s.PathKYKLOCAD, JoinProgramPath(dir_.path(), QStringLiteral("KYKLOCAD 2014/KykloCAD 2014.exe")));
    EXPECT_TRUE(s.NomeFileKyk.isEmpty());
    EXPECT_TRUE(s.optKYKLO->Value());
    EXPECT_FALSE(s.optKYKLOCAD->Value());
    EXPECT_EQ(s.labelTITOLO->Caption(), TestiNuovoProgetto().titolo);
    EXPECT_TRUE(s.FileKYK->isHidden());
    EXPECT_EQ(FrmKykloAvvio.Peek()->Caption(), QStringLiteral("KYKLO Wizard 2014"));
    EXPECT_TRUE(FrmKykloAvvio.Peek()->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Only the images that act carry the hand.
    EXPECT_EQ(FrmKykloAvvio.Peek()->Image2->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(FrmKykloAvvio.Peek()->Image8->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(s.Image9->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(s.Image7->ToolTipText(), QStringLiteral("Indietro"));
}

TEST_F(Pannello, ANewProjectStartsEitherProgramWithNoArgument) {
    for (bool cad : {false, true}) {
        SCOPED_TRACE(cad);
        avvii_.clear();
        fini_ = 0;
        FrmKykloAvvio->Image2_Click();
        // Fetched anew in each round, as going back unloads the screen of the round before.
        frmKYKLO_AVVIO_2& s = Seconda();
        EXPECT_TRUE(s.isVisible());
        EXPECT_FALSE(FrmKykloAvvio.IsLoaded());
        EXPECT_TRUE(s.FileKYK->isHidden());
        EXPECT_EQ(s.labelKYKLO->Caption(), TestiNuovoProgetto().kyklo);
        if (cad) s.optKYKLOCAD->SetValue(true);
        s.Image1_Click();
        s.Image1_Click(); // never two
        ASSERT_EQ(avvii_.size(), 1u);
        EXPECT_EQ(avvii_[0].programma, cad ? s.PathKYKLOCAD : s.PathKYKLO);
        EXPECT_TRUE(avvii_[0].argomenti.isEmpty());
        // The second click must neither start the program again nor end the panel twice.
        EXPECT_EQ(fini_, 1);
        EXPECT_TRUE(box_.Shown().empty());
        s.Image7_Click(); // back, for the next round
    }
}

TEST_F(Pannello, AnExistingProjectIsPassedAsOneArgument) {
    dir_.Write(QStringLiteral("progetti/Rotatoria di via Roma.kyk"), "<ROTONDA/>");
    dir_.Write(QStringLiteral("progetti/altro.KYK"), "<ROTONDA/>");
    dir_.Write(QStringLiteral("progetti/note.txt"), "x");
    // A program's recovery file beside the projects is no project.
    dir_.Write(QStringLiteral("progetti/altro.recupero.kyk"), "<ROTONDA/>");
    dir_.Write(QStringLiteral("progetti/altro (2).RECUPERO.KYK"), "<ROTONDA/>");
    // SetUp loaded the second screen while the folder was still empty, so the panel is started
    // again to list these files.
    Riavvia();
    FrmKykloAvvio->Image3_Click();
    frmKYKLO_AVVIO_2& s = Seconda();
    EXPECT_FALSE(s.FileKYK->isHidden());
    EXPECT_FALSE(s.Label1->isHidden());
    EXPECT_EQ(s.labelTITOLO->Caption(), TestiProgettoEsistente().titolo);
    EXPECT_EQ(s.labelKYKLOCAD->Caption(), TestiProgettoEsistente().kyklocad);
    EXPECT_EQ(s.txtNuovoProg->Text(), QStringLiteral("1"));
    // Of the five files, note.txt and the two recovery names drop out, whatever their case;
    // altro.KYK and Rotatoria di via Roma.kyk stay.
    ASSERT_EQ(s.FileKYK->ListCount(), 2);
    Scegli(QStringLiteral("altro.KYK"));
    Scegli(QStringLiteral("Rotatoria di via Roma.kyk")); // the second choice replaces the first
    s.optKYKLOCAD->SetValue(true);
    s.Image1_Click();
    ASSERT_EQ(avvii_.size(), 1u);
    EXPECT_EQ(avvii_[0].programma, s.PathKYKLOCAD);
    EXPECT_EQ(avvii_[0].argomenti,
              QStringList{JoinProgramPath(dir_.path(), QStringLiteral("progetti/Rotatoria di via Roma.kyk"))});
    EXPECT_EQ(fini_, 1);
}

TEST_F(Pannello, NoFileChosenKeepsTheScreen) {
    FrmKykloAvvio->Image3_Click();
    frmKYKLO_AVVIO_2& s = Seconda();
    EXPECT_EQ(s.FileKYK->ListCount(), 0);
    s.Image1_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_EQ(box_.Shown()[0].prompt,
              QStringLiteral("ATTENZIONE!\n Per continuare è necessario selezionare un file di progetto."));
    // 4112 is vbCritical, 16, plus vbSystemModal, 4096.
    EXPECT_EQ(box_.Shown()[0].buttons, 4112);
    EXPECT_EQ(box_.Shown()[0].title, QStringLiteral("Avviso"));
    EXPECT_TRUE(avvii_.empty());
    // A missing choice can be made good by the user, so nothing starts, nothing ends and the
    // screen stays open.
    EXPECT_EQ(fini_, 0);
    EXPECT_TRUE(s.isVisible());
}

// The screen as the user gets it, in the event loop: the list takes the
// keyboard focus, and a folder full of projects chooses none of them.
TEST_F(Pannello, AListThatTakesTheFocusChoosesNoProject) {
    dir_.Write(QStringLiteral("progetti/default3.kyk"), "<ROTONDA/>");
    dir_.Write(QStringLiteral("progetti/Rotatoria.kyk"), "<ROTONDA/>");
    Riavvia();
    FrmKykloAvvio->Image3_Click();
    frmKYKLO_AVVIO_2& s = Seconda();
    // A widget gets the keyboard focus only in the active window, so the window is made active and
    // pending events are handled before SetFocus().
    QApplication::setActiveWindow(&s);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    s.FileKYK->SetFocus();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // Without this check the test could go on without the list ever having had the focus, and the
    // -1 below would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), s.FileKYK->ListWidget());
    EXPECT_EQ(s.FileKYK->ListIndex(), -1);
    EXPECT_TRUE(s.NomeFileKyk.isEmpty());
    s.Image1_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_EQ(box_.Shown()[0].prompt,
              QStringLiteral("ATTENZIONE!\n Per continuare è necessario selezionare un file di progetto."));
    EXPECT_TRUE(avvii_.empty());
    EXPECT_EQ(fini_, 0);
    EXPECT_TRUE(s.isVisible());
}

TEST_F(Pannello, BackDropsTheChoiceAndTheOtherTileStartsAfresh) {
    dir_.Write(QStringLiteral("progetti/a.kyk"), "<ROTONDA/>");
    Riavvia();
    FrmKykloAvvio->Image3_Click();
    Scegli(QStringLiteral("a.kyk"));
    Seconda().optKYKLOCAD->SetValue(true);
    EXPECT_FALSE(Seconda().NomeFileKyk.isEmpty());
    Seconda().Image7_Click();
    // Image7_Click is called without a running event loop, so posted deletions are delivered by
    // hand before the forms are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(FrmKykloAvvio.IsLoaded());
    EXPECT_TRUE(FrmKykloAvvio.Peek()->isVisible());
    EXPECT_FALSE(FrmKykloAvvio2.IsLoaded());
    FrmKykloAvvio->Image2_Click();
    frmKYKLO_AVVIO_2& s = Seconda();
    // Nothing of the first visit may survive: the chosen file, the KykloCAD option and the texts
    // are back at their defaults.
    EXPECT_TRUE(s.NomeFileKyk.isEmpty());
    EXPECT_TRUE(s.optKYKLO->Value());
    EXPECT_EQ(s.txtNuovoProg->Text(), QStringLiteral("0"));
    EXPECT_EQ(s.labelTITOLO->Caption(), TestiNuovoProgetto().titolo);
    EXPECT_TRUE(s.FileKYK->isHidden());
}

TEST_F(Pannello, AMissingProgramEndsThePanelWithItsMessage) {
    struct Caso {
        bool cad;
        const char* file;
        const char* testo;
    } casi[] = {
        {false, "KYKLO 2014/Kyklo 2014",
         "ATTENZIONE!\nErrore irreversibile: File eseguibile di Kyklo non trovato.\nEseguire nuovamente "
         "l'installazione."},
        {true, "KYKLOCAD 2014/KykloCAD 2014",
         "ATTENZIONE!\nErrore irreversibile: File eseguibile di KykloCAD non trovato.\nEseguire nuovamente "
         "l'installazione."},
    };
    // The files removed stay removed, so in the second round both programs are missing, and the
    // message must name the one chosen.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        QFile::remove(dir_.path() + u'/' + QString::fromUtf8(c.file));
        box_.Clear();
        fini_ = 0;
        FrmKykloAvvio->Image2_Click();
        if (c.cad) Seconda().optKYKLOCAD->SetValue(true);
        Seconda().Image1_Click();
        ASSERT_EQ(box_.Shown().size(), 1u);
        EXPECT_EQ(box_.Shown()[0].prompt, QString::fromUtf8(c.testo));
        EXPECT_EQ(box_.Shown()[0].buttons, 4112);
        EXPECT_TRUE(avvii_.empty());
        // Unlike a missing choice, a missing program ends the panel, though nothing was started.
        EXPECT_EQ(fini_, 1);
        Seconda().Image7_Click();
    }
}

TEST_F(Pannello, AFailedStartIsASystemError) {
    avvioRiesce_ = false;
    FrmKykloAvvio->Image2_Click();
    Seconda().Image1_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    // Only the fixed opening and the program's path are compared; the rest of the text is left
    // free.
    EXPECT_TRUE(box_.Shown()[0].prompt.startsWith(QStringLiteral("ATTENZIONE!\n Errore di sistema.\n")));
    EXPECT_TRUE(box_.Shown()[0].prompt.contains(Seconda().PathKYKLO));
    EXPECT_EQ(fini_, 1);
}

TEST_F(Pannello, DocumentsOpenOrAreReportedMissing) {
    const QString atteso = QStringLiteral(
        "Attenzione!\r\nFile non trovato.\r\nUna nuova installazione dovrebbe "
        "risolvere il problema, altrimenti contattare il rivenditore.");
    // SetUp writes neither document, so both clicks must report a missing file.
    FrmKykloAvvio->Image4_Click();
    FrmKykloAvvio->Image9_Click();
    ASSERT_EQ(box_.Shown().size(), 2u);
    for (const MsgBoxRequest& r : box_.Shown()) {
        EXPECT_EQ(r.prompt, atteso);
        EXPECT_EQ(r.buttons, 4112);
        EXPECT_EQ(r.title, QStringLiteral("Informazione"));
    }
    // Whatever program the desktop has for them, none starts during the test.
    QStringList aperti;
    const DocumentLauncher prima = SetDocumentLauncher([&aperti](const DesktopApplication&, const QString& p) {
        aperti << p;
        return true;
    });
    dir_.Write(QStringLiteral("KYKLO 2014/UserGuide/UserGuide.pdf"), "%PDF-1.4\n");
    dir_.Write(QStringLiteral("Support/Zentrik in rete.htm"), "<html></html>");
    box_.Clear();
    FrmKykloAvvio->Image4_Click();
    FrmKykloAvvio->Image9_Click();
    FrmKykloAvvio->Image2_Click();
    Seconda().Image4_Click();
    // The recorder holds a reference to the local aperti, so the former launcher is put back
    // before the test returns.
    SetDocumentLauncher(prima);
    EXPECT_TRUE(box_.Shown().empty());
    EXPECT_EQ(fini_, 0);
    for (const QString& p : aperti) EXPECT_TRUE(p.endsWith(u".pdf") || p.endsWith(u".htm")) << p.toStdString();
}

TEST_F(Pannello, TheCloseImagesEndThePanel) {
    FrmKykloAvvio->Image6_Click();
    EXPECT_EQ(fini_, 1);
    EXPECT_FALSE(FrmKykloAvvio.IsLoaded());
    // The first screen was unloaded by its close image; this access loads it again.
    FrmKykloAvvio->Image2_Click();
    Seconda().Image6_Click();
    EXPECT_EQ(fini_, 2);
}

// No fixture here, so AvviaProgramma finds no recorder and goes through StartProgram.
TEST(PannelloAvvio, TheRealStartPassesThePathWithBlanksAsOneArgument) {
    testsupport::TempDir dir;
    const QString uscita = dir.path() + QStringLiteral("/argomenti.txt");
    // The script writes the number of its arguments and then each one on a line of its own; arg()
    // replaces %1 with the output path and leaves %s alone.
    const QString prog =
        dir.Write(QStringLiteral("KYKLO 2014/Kyklo 2014"),
                  QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n").arg(uscita).toUtf8());
    QFile::setPermissions(prog, QFile::permissions(prog) | QFileDevice::ExeOwner);
    SetProgramFolderForTests(dir.path());
    const QString exe = PercorsoPannello(kEseguibileKyklo);
    EXPECT_TRUE(EsisteEseguibile(exe));
    const StartResult r = AvviaProgramma(exe, dir.path() + QStringLiteral("/progetti/Via \"Roma\" 1.kyk"));
    // Reset before the assertion, since a failed ASSERT leaves the test at once.
    SetProgramFolderForTests(QString());
    ASSERT_TRUE(r.started);
    // The start does not wait for the program, so the file is awaited for up to 10 seconds,
    // looking every 20 ms.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(uscita) && t.elapsed() < 10000) QThread::msleep(20);
    // The shell creates the file before printf fills it, so existing does not yet mean written.
    QThread::msleep(50);
    QFile f(uscita);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A path split at its blanks would give a count above 1 on the first line; the quotes must
    // come through unchanged.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("1\n") + dir.path() + QStringLiteral("/progetti/Via \"Roma\" 1.kyk\n"));
}
