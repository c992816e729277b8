/*
 * Runs the setup's two windows against a staged program folder and a staged viewer folder, calling
 * the click handlers directly. The tests read the outcome from three places: the recorded message
 * boxes, the files on disk, and whether a form is still loaded or visible.
 */
#include "utilities/InfoViewer64/Form1.h"
#include "utilities/InfoViewer64/Form2.h"
#include "utilities/InfoViewer64/modInstallazione.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/testsupport/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace infoviewer;

namespace {

// The marker keeps a missing or unreadable file apart from an empty one, so a failed comparison
// shows which it was.
QByteArray Leggi(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// Stages both folders anew for each test and opens the main window on them.
class Setup : public ::testing::Test {
protected:
    void SetUp() override {
        programma_ = dir_.Mkdir(QStringLiteral("InfoViewer64"));
        // heidi.hdi stands on both sides with different contents, to show replacement.
        // Plugins/dwf.dll exists in the component alone, to show that subfolders are copied, and
        // altro.dll in the viewer folder alone, to show that other files stay.
        dir_.Write(QStringLiteral("InfoViewer64/support/heidi.hdi"), "nuovo");
        dir_.Write(QStringLiteral("InfoViewer64/support/Plugins/dwf.dll"), "plugin");
        viewer_ = dir_.Mkdir(QStringLiteral("Programmi/Volo View Express"));
        dir_.Write(QStringLiteral("Programmi/Volo View Express/voloview.exe"), "MZ");
        dir_.Write(QStringLiteral("Programmi/Volo View Express/heidi.hdi"), "vecchio");
        dir_.Write(QStringLiteral("Programmi/Volo View Express/altro.dll"), "resta");
        SetProgramFolderForTests(programma_);
        FrmForm1->Show();
    }
    void TearDown() override {
        FrmForm2.Unload();
        FrmForm1.Unload();
        // Runs the deletions that the unloading may have left pending, so that no window of this
        // test lives on into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolderForTests(QString());
    }
    testsupport::TempDir dir_;
    QString programma_, viewer_;
    ScopedMsgBoxAnswerer box_;
};

} // namespace

TEST_F(Setup, CopiesTheComponentIntoTheViewerFolderAndEnds) {
    // Just the end of the path is compared, since its start depends on WINEPREFIX or the home
    // folder of whoever runs the test.
    EXPECT_TRUE(FrmForm1->Text1->Text().endsWith(QStringLiteral("drive_c/Programmi/Volo View Express")));
    EXPECT_FALSE(FrmForm1->Command2->isEnabled());
    FrmForm1->Text1->SetText(viewer_);
    FrmForm1->Command3_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_EQ(box_.Shown()[0].prompt, QStringLiteral("Installazione terminata con successo!"));
    EXPECT_EQ(box_.Shown()[0].buttons, vbExclamation);
    EXPECT_EQ(box_.Shown()[0].title, kTitolo);
    EXPECT_EQ(Leggi(viewer_ + QStringLiteral("/heidi.hdi")), QByteArray("nuovo"));
    EXPECT_EQ(Leggi(viewer_ + QStringLiteral("/Plugins/dwf.dll")), QByteArray("plugin"));
    EXPECT_EQ(Leggi(viewer_ + QStringLiteral("/altro.dll")), QByteArray("resta"));
    // Success unloads the window, whereas the failures below leave it visible.
    EXPECT_FALSE(FrmForm1.IsLoaded());
}

TEST_F(Setup, AFolderWithoutTheViewerIsRefusedAndTheWindowComesBack) {
    const QString vuota = dir_.Mkdir(QStringLiteral("vuota"));
    // Three ways to be wrong: a folder that exists without voloview.exe, an empty text, and a
    // folder that does not exist. They share one message.
    for (const QString& cartella : {vuota, QString(), dir_.path() + QStringLiteral("/non esiste")}) {
        // Emptied in each round, so that the count of one below belongs to this folder.
        box_.Clear();
        FrmForm1->Text1->SetText(cartella);
        FrmForm1->Command3_Click();
        ASSERT_EQ(box_.Shown().size(), 1u);
        EXPECT_EQ(
            box_.Shown()[0].prompt,
            QStringLiteral("Attenzione!\rCartella selezionata errata.\rNon è la cartella di installazione di Volo "
                           "View Express.\rSelezionare un percorso corretto. (Es. "
                           "'C:\\programmi\\VoloViewExpress\\')"));
        EXPECT_EQ(box_.Shown()[0].buttons, vbCritical);
        EXPECT_TRUE(FrmForm1->isVisible());
    }
    // The refusal comes before the copy, so nothing may have landed in the folder.
    EXPECT_TRUE(QDir(vuota).isEmpty());
}

TEST_F(Setup, TheFolderChooserKeepsTheCaseOrTheEarlierFolder) {
    const QString prima = FrmForm1->Text1->Text();
    // Using the reference loads the chooser without showing it, which lets the test set the folder
    // and press the buttons with no modal loop.
    FrmForm2->Dir1->SetPath(dir_.path());
    FrmForm2->Command1_Click(); // no viewer there
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_TRUE(FrmForm2.IsLoaded());
    FrmForm2->Command2_Click();
    EXPECT_FALSE(FrmForm2.IsLoaded());
    // Neither the refused OK nor "Chiudi" may touch the folder in the main window.
    EXPECT_EQ(FrmForm1->Text1->Text(), prima);

    // The chooser was unloaded above, so this use loads it again.
    FrmForm2->Dir1->SetPath(viewer_);
    FrmForm2->Command1_Click();
    EXPECT_EQ(FrmForm1->Text1->Text(), viewer_);
    EXPECT_TRUE(FrmForm1->Text1->Text().contains(QStringLiteral("Volo View Express")));
    EXPECT_FALSE(FrmForm2.IsLoaded());
}

TEST_F(Setup, AFailedCopyTellsItsNumberAndBringsTheWindowBack) {
    // A file stands where the component has a folder.
    dir_.Write(QStringLiteral("Programmi/Volo View Express/Plugins"), "un file");
    // voloview.exe is still there, so the folder passes the test and the failure comes from the
    // copy itself.
    FrmForm1->Text1->SetText(viewer_);
    FrmForm1->Command3_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_TRUE(box_.Shown()[0].prompt.startsWith(QStringLiteral("Attenzione! \rErrore n°. 75  ")))
        << box_.Shown()[0].prompt.toStdString();
    EXPECT_EQ(box_.Shown()[0].buttons, vbOKOnly);
    // The copy error is shown without a title, unlike the wrong-folder and success messages.
    EXPECT_TRUE(box_.Shown()[0].title.isEmpty());
    EXPECT_TRUE(FrmForm1->isVisible());

    // The component's own folder is missing.
    QDir(programma_ + QStringLiteral("/support")).removeRecursively();
    box_.Clear();
    // The window kept its folder after the first failure, so a second press needs no new text.
    // This time the source folder fails the test and gives 76.
    FrmForm1->Command3_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_TRUE(box_.Shown()[0].prompt.startsWith(QStringLiteral("Attenzione! \rErrore n°. 76  ")));
    EXPECT_TRUE(FrmForm1->isVisible());
}

TEST_F(Setup, TheCloseBoxEndsWithoutCopying) {
    FrmForm1->Text1->SetText(viewer_);
    FrmForm1->close();
    EXPECT_FALSE(FrmForm1.IsLoaded());
    // The old content proves that closing the window did not start the copy.
    EXPECT_EQ(Leggi(viewer_ + QStringLiteral("/heidi.hdi")), QByteArray("vecchio"));
    EXPECT_TRUE(box_.Shown().empty());
}
