// Imports from other project files: the leg geometry and the turning matrix,
// from good, damaged and foreign files.
#include "traffic/input/frmMatriceSvolte.h"
#include "traffic/input/frmParametriRamo.h"
#include "traffic/input/frmPreviewMatriceSvolte.h"
#include "traffic/input/frmPreviewRami.h"

#include "platform/forms/flexgrid.h"
#include "platform/forms/listview.h"
#include "platform/forms/textbox.h"

#include "paginetraffico.h"

namespace {

// Writes four files that the tests feed to the pages: a project with four legs, one with three, an
// XML text cut off in the middle and a text that is no project. An import page gets its file
// through the scripted dialog, while the preview pages are called directly with a path. The
// numbers differ from leg to leg, so a value taken from the wrong row shows up.
class Importa : public traffictest::PaginaTest {
protected:
    void SetUp() override {
        PaginaTest::SetUp();
        buono = ScriviProgetto(QStringLiteral("Altro.kyk"), [](clsRotonda& r) {
            r.NomeFile(QStringLiteral("Altro"));
            r.Titolo(QStringLiteral("Rotatoria nord"));
            for (int i = 1; i <= 4; ++i) {
                clsRamo& g = r.Ramo(i);
                g.NomeRamo(QStringLiteral("Strada %1").arg(i));
                g.LarghezzaIngresso(6 + i);
                g.SemiLarghezzaAccesso(3 + i * 0.25f);
                g.LunghezzaSvasatura(10 + i);
                g.AngoloConflitto(20 + i);
                g.RaggioIngresso(15 + i);
                g.DiametroInscritto(40 + i);
            }
            // Leg 4 cannot be taken: v not below e.
            r.Ramo(4).SemiLarghezzaAccesso(12);
            r.Ramo(4).LarghezzaIngresso(10);
        });
        tre = ScriviProgetto(
            QStringLiteral("Tre.kyk"),
            [](clsRotonda& r) {
                r.MatriceSvolteImposta(12.7f, 0, 1);
                r.MatriceSvolteImposta(30, 0, 2);
                // A value on the diagonal, which the importing grid is expected to leave blank.
                r.MatriceSvolteImposta(5, 1, 1);
                r.MatriceSvolteImposta(40, 2, 1);
            },
            3);
        // It starts as a project does and breaks off inside the leg count, so a reader can meet a
        // plausible 9 before the error.
        rotto = dir.Write(QStringLiteral("suite/progetti/Rotto.kyk"), "<?xml version=\"1.0\"?><ROTONDA><NumeroRami>9");
        estraneo = dir.Write(QStringLiteral("suite/progetti/Altro.txt"), "nulla");
    }
    // The answer of a file dialog closed with a choice: the full path and the bare file name.
    static FileDialogResult File(const QString& p) { return {true, p, QFileInfo(p).fileName()}; }
    QString buono, tre, rotto, estraneo;
};

TEST_F(Importa, LegGeometryOfTheChosenLeg) {
    frmParametriRamo* f = new frmParametriRamo();
    f->LoadForm();
    f->ImpostaChiaveNodo(QStringLiteral("keyRamo1"));
    f->ReadData();
    // The file and the Yes are queued before Archivo, which asks for both while it runs.
    box.PushFile(File(buono));
    box.Push(vbYes);
    f->Archivo();
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_EQ(Testi()[0], QStringLiteral("Importo i dati del ramo Strada 1?"));
    // Leg 1 of the file: 6 + 1 = 7, 3 + 0.25 = 3.25 and 40 + 1 = 41, shown with two decimals.
    EXPECT_EQ(f->txtLarghezzaIngresso->Text(), QStringLiteral("7,00"));
    EXPECT_EQ(f->txtSemiLarghezza->Text(), QStringLiteral("3,25"));
    EXPECT_EQ(f->txtDiametroInscritto->Text(), QStringLiteral("41,00"));
    EXPECT_EQ(box.Dialogs().back().initDir, programma);
    // Not stored until the page saves.
    EXPECT_NE(Rot().Ramo(1).LarghezzaIngresso(), 7.0f);
    f->Unload();
}

TEST_F(Importa, PreviewListsTheLegsAndRefusesOnesThePageWouldNot) {
    frmPreviewRami* p = new frmPreviewRami();
    p->LoadForm();
    p->cD_FileChange(buono);
    EXPECT_EQ(p->txtNumeroRami->Text(), QStringLiteral("4"));
    EXPECT_EQ(p->txtTitolo->Text(), QStringLiteral("Rotatoria nord"));
    ASSERT_EQ(p->ctlListView->Count(), 4);
    // Rows count from 1, so this is leg 3 with an entry width of 6 + 3 = 9.
    EXPECT_EQ(p->ctlListView->Items(3)->SubItems(1), QStringLiteral("9"));
    p->ClickRiga(3);
    EXPECT_FLOAT_EQ(p->pubLarghezzaIngresso, 9);
    box.Push(vbNo);
    bool cancel = false;
    p->cD_DialogOK(cancel);
    EXPECT_TRUE(cancel) << "No keeps the dialog open";
    p->ClickRiga(4);
    box.Clear();
    cancel = false;
    // No answer is queued this time: leg 4 has 12 against 10, so one message refuses it and the
    // dialog stays open.
    p->cD_DialogOK(cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_TRUE(Testi()[0].contains(MessaggioLarghezze(0)));
    // A damaged file shows nothing of the one before.
    p->cD_FileChange(rotto);
    EXPECT_EQ(p->ctlListView->Count(), 0);
    EXPECT_TRUE(p->PercorsoCaricato().isEmpty());
    // With nothing loaded, OK is refused as well, so the leg chosen from the earlier file cannot
    // slip through.
    cancel = false;
    p->cD_DialogOK(cancel);
    EXPECT_TRUE(cancel);
    p->cD_FileChange(estraneo);
    EXPECT_EQ(p->txtNumeroRami->Text(), QStringLiteral("0"));
    p->Unload();
}

TEST_F(Importa, DamagedAndForeignFilesImportNothing) {
    frmParametriRamo* f = new frmParametriRamo();
    f->LoadForm();
    f->ImpostaChiaveNodo(QStringLiteral("keyRamo1"));
    f->ReadData();
    const QString prima = f->txtLarghezzaIngresso->Text();
    for (const QString& p : {rotto, estraneo}) {
        box.Clear();
        box.PushFile(File(p));
        f->Archivo();
        EXPECT_EQ(f->txtLarghezzaIngresso->Text(), prima) << p.toStdString();
    }
    // Cancel: no message, nothing changed.
    box.Clear();
    // Nothing is queued after the Clear, and the file dialog then counts as cancelled.
    f->Archivo();
    EXPECT_TRUE(Testi().isEmpty());
    EXPECT_EQ(f->txtLarghezzaIngresso->Text(), prima);
    f->Unload();
}

TEST_F(Importa, TurningMatrixAsPreviewed) {
    Rot().NumeroRami(4);
    // A value in the fourth leg's row, which the three-leg file does not have: the grid must show
    // 0 there while the project still holds 99.
    Rot().MatriceSvolteImposta(99, 3, 0);
    frmMatriceSvolte* f = new frmMatriceSvolte();
    f->LoadForm();
    f->Attiva();
    box.PushFile(File(tre));
    f->Archivo();
    EXPECT_TRUE(Testi().isEmpty()) << Testi().join('|').toStdString();
    // The project counts legs from 0 and the grid from 1 after its headings, so cell (0, 1) of the
    // file is read at (1, 2).
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 2), QStringLiteral("12,7"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 3), QStringLiteral("30"));
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 2), QString()) << "the diagonal stays empty";
    EXPECT_EQ(f->ctlGrid->TextMatrix(4, 1), QStringLiteral("0")) << "legs beyond the other project's get 0";
    // The entry total follows the import: 12.7 + 30 = 42.7.
    EXPECT_EQ(f->ctlGridEntrate->TextMatrix(1, 1), QStringLiteral("42,7"));
    EXPECT_EQ(box.Dialogs().back().initDir, CartellaArchivioProgetti());
    EXPECT_TRUE(CartellaArchivioProgetti().endsWith(QStringLiteral("suite/progetti")));
    EXPECT_FLOAT_EQ(Rot().MatriceSvolteCella(3, 0), 99) << "the project changes only on saving";

    // A damaged file: nothing of it reaches the grid.
    box.Clear();
    box.PushFile(File(rotto));
    f->Archivo();
    EXPECT_EQ(Testi().size(), 1);
    // The values of the previous, good import stay in the grid.
    EXPECT_EQ(f->ctlGrid->TextMatrix(1, 2), QStringLiteral("12,7"));
    f->Unload();
}

TEST_F(Importa, MatrixPreviewForgetsTheFileBefore) {
    frmPreviewMatriceSvolte* p = new frmPreviewMatriceSvolte();
    p->LoadForm();
    p->cD_FileChange(tre);
    // This preview grid has no heading row: three rows for three legs, and none once a file fails
    // to load.
    EXPECT_EQ(p->ctlGrid->Rows(), 3);
    EXPECT_FLOAT_EQ(p->GetMatriceSvolte(1, 2), 12.7f);
    // The getter counts legs from 1 and gives 0 for a leg that the file lacks.
    EXPECT_FLOAT_EQ(p->GetMatriceSvolte(4, 1), 0);
    p->cD_FileChange(rotto);
    EXPECT_EQ(p->ctlGrid->Rows(), 0);
    EXPECT_FLOAT_EQ(p->GetMatriceSvolte(1, 2), 0);
    EXPECT_TRUE(p->PercorsoCaricato().isEmpty());
    p->Unload();
}

} // namespace
