// The road-sign archive and the detail library as the user sees them: the
// lists by category, what a selection enables, hides and masks, the browse
// buttons, the options and their defaults, and a picture of each form.

#include "sessiontest.h"

#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/KykloCADBLOCCHI.h"
#include "cad/tools/KykloCADSEGNALI.h"
#include "cad/tools/LibreriaSegnali.h"
#include "cad/tools/modBLOCCHI.h"

#include "common/msgbox.h"
#include "common/regional.h"
#include "platform/forms/filelists.h"
#include "platform/forms/textbox.h"
#include "platform/testsupport/formtestutil.h"

#include <QApplication>
#include <QDir>

using namespace kyklocad;

namespace {

class Archivi : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        SetProgramSeparators({QChar(u','), QChar(u'.')});
        PercorsoProgramma = QStringLiteral(KYKLO_LIBRERIA_DIR "/");
    }
    void TearDown() override {
        for (forms::Form* f :
             std::initializer_list<forms::Form*>{FormKykloCADSEGNALI.Peek(), FormKykloCADBLOCCHI.Peek()})
            if (f) f->Unload();
        QApplication::processEvents();
        SessionTest::TearDown();
    }
    static void Foto(QWidget& w, const QString& nome) {
        QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
        EXPECT_TRUE(w.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + nome));
    }
    ScopedMsgBoxAnswerer box;
};

TEST_F(Archivi, TheSignArchiveListsEachCategoryAndFollowsTheSelection) {
    KykloCADSEGNALI& f = FormKykloCADSEGNALI.Get();
    f.Show();
    EXPECT_EQ(f.Caption(), "KykloCAD 2014");
    EXPECT_EQ(f.frameLIBRERIA->Caption(), "Libreria segnaletica Divieto");
    EXPECT_EQ(f.listDWG->List(0), "DIVIETO DI ACCESSO - Fig.II 47 Art.116");
    EXPECT_FALSE(f.cbInserisci->Enabled());
    EXPECT_FALSE(f.cmdCDS->Enabled());
    // Right after loading "next" goes to the third entry.
    f.cbSucc->Click();
    EXPECT_EQ(f.listDWG->ListIndex(), 2);
    EXPECT_TRUE(f.cbInserisci->Enabled());
    EXPECT_TRUE(f.cmdAGGpalina->Enabled());
    EXPECT_TRUE(f.WebBrowser1->LocationURL().endsWith(QStringLiteral("#Art116")))
        << f.WebBrowser1->LocationURL().toStdString();
    EXPECT_TRUE(f.AvViewX1->HasDrawing());
    EXPECT_EQ(f.PercorsoSelezionato(),
              QStringLiteral(KYKLO_LIBRERIA_DIR "/dwg/segnali/1DIVIETO DI SORPASSO - Fig.II 48 Art.116.dwg"));

    // The road-code pane widens the form and back.
    f.cmdCDS->Click();
    EXPECT_EQ(f.Width(), 15000);
    EXPECT_TRUE(f.FrameCDS->Visible());
    f.TabStrip1->SetSelectedItem(2);
    f.listDWG->SetListIndex(7);
    Foto(f, QStringLiteral("KykloCADSEGNALI.png"));
    f.cmdCDS->Click();
    EXPECT_EQ(f.Width(), 9165);

    // Horizontal markings: index 0 shows nothing and inserts nothing; any
    // other masks the options; "Aggiungi a palina" stays off.
    f.TabStrip1->SetSelectedItem(6);
    EXPECT_EQ(f.frameLIBRERIA->Caption(), "Libreria segnaletica Orizzontale");
    EXPECT_FALSE(f.cbInserisci->Enabled());
    f.listDWG->SetListIndex(0);
    EXPECT_FALSE(f.cbInserisci->Enabled());
    EXPECT_FALSE(f.FrameOpzSEGNALE->Visible());
    f.listDWG->SetListIndex(14);
    EXPECT_TRUE(f.cbInserisci->Enabled());
    EXPECT_FALSE(f.cmdAGGpalina->Enabled());
    EXPECT_TRUE(f.txtMASK->Visible());
    Foto(f, QStringLiteral("KykloCADSEGNALI_orizzontale.png"));
    // Back to a sign: the options unmasked.
    f.TabStrip1->SetSelectedItem(5);
    EXPECT_FALSE(f.txtMASK->Visible());
    EXPECT_TRUE(f.FrameOpzSEGNALE->Visible());
}

TEST_F(Archivi, OptionsStepWithinTheirRangeAndSaveAsDefaults) {
    SalvaImpostazione(QStringLiteral("ModelloLeader"), QStringLiteral("7"), QStringLiteral("Segnaletica"));
    SalvaImpostazione(QStringLiteral("Htesto"), QStringLiteral("150"), QStringLiteral("Segnaletica"));
    KykloCADSEGNALI& f = FormKykloCADSEGNALI.Get();
    EXPECT_TRUE(f.Option02->Value());
    EXPECT_EQ(f.txtOPTdirettrice->Text(), "2");
    EXPECT_EQ(f.txtSCALA->Text(), "5");
    f.giu01->Click();
    EXPECT_EQ(f.txtHtesto->Text(), "100");
    f.su01->Click();
    EXPECT_EQ(f.txtHtesto->Text(), "99");
    f.Option03->SetValue(true);
    // The insertion reads the boxes now, saved or not.
    EXPECT_EQ(OpzioniSegnaleCorrenti().ModelloLeader, "3");
    EXPECT_EQ(OpzioniSegnaleCorrenti().Htesto, "99");
    EXPECT_EQ(LeggiOpzioniSegnale().ModelloLeader, "7");
    box.Push(vbOK);
    f.cmdSALVAdefault->Click();
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Parametri memorizzati correttamente.");
    const OpzioniSegnale o = LeggiOpzioniSegnale();
    EXPECT_EQ(o.ModelloLeader, "3");
    EXPECT_EQ(o.Htesto, "99");
    EXPECT_EQ(o.ScalaSimbolo, "5");
}

TEST_F(Archivi, TheDetailLibraryPreviewsAndEnablesOnSelection) {
    KykloCADBLOCCHI& f = FormKykloCADBLOCCHI.Get();
    f.Show();
    EXPECT_EQ(f.Caption(), "KykloCAD 2014 - Archivio Particolari");
    ASSERT_GE(f.FileDWG->ListCount(), 5);
    EXPECT_TRUE(f.AvViewX1->HasDrawing());
    EXPECT_FALSE(f.cbInserisci->Enabled());
    EXPECT_FALSE(f.txtSCALA->Enabled());
    f.cbSucc->Click();
    EXPECT_EQ(f.FileDWG->ListIndex(), 2);
    EXPECT_TRUE(f.cbInserisci->Enabled());
    f.cbSucc->Click();
    f.cbSucc->Click();
    f.cbSucc->Click();
    f.cbSucc->Click();
    EXPECT_EQ(f.FileDWG->ListIndex(), f.FileDWG->ListCount() - 1);
    Foto(f, QStringLiteral("KykloCADBLOCCHI.png"));
}

// The library as it opens, once the window is up and its list has the
// focus: the first detail previewed, none chosen, so ">" goes to the third.
TEST_F(Archivi, TheDetailLibraryOpensWithNothingChosen) {
    KykloCADBLOCCHI& f = FormKykloCADBLOCCHI.Get();
    formtest::ShowActive(f);
    f.FileDWG->SetFocus();
    formtest::Pump();
    ASSERT_EQ(QApplication::focusWidget(), f.FileDWG->Inner());
    ASSERT_GE(f.FileDWG->ListCount(), 3);
    EXPECT_EQ(f.FileDWG->ListIndex(), -1);
    EXPECT_EQ(f.txt1->Text(), "1");
    EXPECT_FALSE(f.txtSCALA->Enabled());
    EXPECT_FALSE(f.cbInserisci->Enabled());
    EXPECT_TRUE(f.AvViewX1->HasDrawing());
    Foto(f, QStringLiteral("KykloCADBLOCCHI_apertura.png"));
    f.cbSucc->Click();
    EXPECT_EQ(f.FileDWG->ListIndex(), 2);
    EXPECT_TRUE(f.cbInserisci->Enabled());
}

} // namespace
