// The leg entry geometry page on a project: read, edit, save, the e/v check,
// refresh, the crossing picture, the drawings and help pages, the decree.
#include "traffic/input/frmParametriRamo.h"

#include "platform/forms/browserpane.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/textbox.h"
#include "traffic/shell/tBox.h"

#include "paginetraffico.h"

namespace {

// Works on leg 2, with a geometry in which the entry width, 7.5, exceeds the half width, 3.5, so
// that an unedited page passes its own check.
class Geometria : public traffictest::PaginaTest {
protected:
    void SetUp() override {
        PaginaTest::SetUp();
        clsRamo& r = Rot().Ramo(2);
        r.NomeRamo(QStringLiteral("Via Roma"));
        r.LarghezzaIngresso(7.5f);
        r.SemiLarghezzaAccesso(3.5f);
        r.LunghezzaSvasatura(25);
        r.AngoloConflitto(30);
        r.RaggioIngresso(20);
        r.DiametroInscritto(40);
        r.AttraversamentoPedonale(false);
        f->LoadForm();
        // The key of the node tells ReadData which leg to show, here the 2 at its end. It must be
        // set before the read, and the leg's values before both.
        f->ImpostaChiaveNodo(QStringLiteral("keyRamo2"));
        f->ReadData();
        // What the placing beside the tree does at each activation.
        CollegaCampi(*f);
    }
    void TearDown() override {
        f->Unload();
        PaginaTest::TearDown();
    }
    // Emits the signal that leaving the box would cause. True means the value was accepted.
    bool Valida(forms::SmartTextBox* b) {
        bool cancel = false;
        emit b->Validate(cancel);
        return !cancel;
    }
    frmParametriRamo* f = new frmParametriRamo();
};

TEST_F(Geometria, ShowsTheLegAndStoresTheEdits) {
    EXPECT_EQ(f->txtDescrizioneRamo->Text(), QStringLiteral("Via Roma"));
    // One form for every value shown: two decimals, as a value typed and left.
    EXPECT_EQ(f->txtLarghezzaIngresso->Text(), QStringLiteral("7,50"));
    EXPECT_EQ(f->txtSemiLarghezza->Text(), QStringLiteral("3,50"));
    EXPECT_EQ(f->txtDiametroInscritto->Text(), QStringLiteral("40,00"));
    EXPECT_EQ(f->chkAttraversamentoPedonale->Value(), 0);
    EXPECT_FALSE(f->AttraversamentoPedonale->isVisibleTo(f));
    // The addresses are compared: the current leg is the one inside the project, not a copy of it.
    EXPECT_EQ(&pubObjRamo(), &Rot().Ramo(2));

    f->txtDescrizioneRamo->SetText(QStringLiteral("Via Verdi"));
    f->txtLarghezzaIngresso->SetText(QStringLiteral("8,25"));
    f->txtAngoloConflitto->SetText(QStringLiteral("12,5"));
    f->chkAttraversamentoPedonale->SetValue(1);
    // The picture follows the tick at once, while the project waits for the save.
    EXPECT_TRUE(f->AttraversamentoPedonale->isVisibleTo(f));
    EXPECT_FALSE(Rot().Ramo(2).AttraversamentoPedonale()) << "only saving stores the crossing";
    f->SaveData();
    const clsRamo& r = Rot().Ramo(2);
    EXPECT_EQ(r.NomeRamo(), QStringLiteral("Via Verdi"));
    EXPECT_FLOAT_EQ(r.LarghezzaIngresso(), 8.25f);
    EXPECT_FLOAT_EQ(r.AngoloConflitto(), 12.5f);
    // This box was not edited, so its text "3,50" has to come back as the same 3.5.
    EXPECT_FLOAT_EQ(r.SemiLarghezzaAccesso(), 3.5f);
    EXPECT_TRUE(r.AttraversamentoPedonale());
    // A newly built leg supplies the default to compare with.
    EXPECT_FLOAT_EQ(Rot().Ramo(1).LarghezzaIngresso(), clsRamo(1).LarghezzaIngresso()) << "other legs untouched";
}

TEST_F(Geometria, EntryWidthMustExceedHalfWidth) {
    // suE tells which of the two boxes is checked, the entry width or the half width. ok is the
    // expected answer.
    struct Caso {
        const char* e;
        const char* v;
        bool suE;
        bool ok;
    };
    // Equal widths are refused from either box, and 5 against 4,99 passes. If one box holds no
    // number there is nothing to compare and the check passes. The last case, 4 against 6, is
    // refused from the half width.
    const Caso casi[] = {{"5", "5", true, false}, {"5", "5", false, false}, {"5", "4,99", true, true},
                         {",", "9", true, true},  {"4", ",", false, true},  {"4", "6", false, false}};
    for (const Caso& k : casi) {
        box.Clear();
        // A refusal leaves the global flag up, so it is lowered before each case. Otherwise an
        // accepted case would read the flag of the one before.
        pubErroreValidazione(false);
        // Both texts are set before the check, because it compares the two boxes.
        f->txtLarghezzaIngresso->SetText(QString::fromLatin1(k.e));
        f->txtSemiLarghezza->SetText(QString::fromUtf8(k.v));
        EXPECT_EQ(Valida(k.suE ? f->txtLarghezzaIngresso : f->txtSemiLarghezza), k.ok) << k.e << " " << k.v;
        EXPECT_EQ(pubErroreValidazione(), !k.ok);
        if (k.ok) {
            EXPECT_TRUE(Testi().isEmpty());
        } else {
            ASSERT_EQ(Testi().size(), 1);
            // The wording depends on the box being checked: 0 for the entry width, 1 for the half
            // width.
            EXPECT_EQ(Testi()[0], MessaggioLarghezze(k.suE ? 0 : 1));
            EXPECT_EQ(box.Shown()[0].title, QStringLiteral("KYKLO 2014 - Attenzione"));
        }
    }
}

TEST_F(Geometria, SaveWithABoxThatHoldsNoNumberStoresNothing) {
    f->txtDescrizioneRamo->SetText(QStringLiteral("Nuovo nome"));
    f->txtLarghezzaIngresso->SetText(QStringLiteral("9"));
    // The name and the width before it are good edits. They must be lost along with this one, as
    // the save stores either the whole page or nothing.
    f->txtRaggioCurvatura->SetText(QStringLiteral(","));
    f->SaveData();
    EXPECT_EQ(Testi().size(), 1);
    // The message names the parameter at fault, so the user can find the box.
    EXPECT_TRUE(Testi()[0].contains(QStringLiteral("Raggio di curvatura ingresso")));
    const clsRamo& r = Rot().Ramo(2);
    EXPECT_EQ(r.NomeRamo(), QStringLiteral("Via Roma"));
    EXPECT_FLOAT_EQ(r.LarghezzaIngresso(), 7.5f);
    EXPECT_FLOAT_EQ(r.RaggioIngresso(), 20);
}

TEST_F(Geometria, FocusShowsTheParameterDrawingAndHelpRefreshDropsEdits) {
    const auto boxes = f->Boxes();
    for (int i = 0; i < 6; ++i) {
        forms::SmartTextBox* b = boxes[size_t(i)];
        emit b->GotFocus();
        EXPECT_EQ(f->DisegnoMostrato(), QString::fromLatin1(ParametriIngresso()[size_t(i)].disegno));
        // The help pages count from 1: box 0 shows Input1.htm and box 5 shows Input6.htm.
        EXPECT_TRUE(f->ctlHelp->LocationURL().endsWith(QStringLiteral("Input%1.htm").arg(i + 1), Qt::CaseInsensitive))
            << f->ctlHelp->LocationURL().toStdString();
        // The box is tinted while it has the focus and turns white again when it is left.
        EXPECT_EQ(b->BackColor(), forms::RGB(255, 255, 192));
        emit b->LostFocus();
        EXPECT_EQ(b->BackColor(), forms::vbWhite);
    }
    // A box whose page is missing shows the empty page.
    QFile::remove(programma + QStringLiteral("/Support/Input3.htm"));
    emit f->txtLungSvasatura->GotFocus();
    EXPECT_TRUE(f->ctlHelp->LocationURL().endsWith(QStringLiteral("EmptyHelp.htm"), Qt::CaseInsensitive));

    f->txtLarghezzaIngresso->SetText(QStringLiteral("12"));
    f->chkAttraversamentoPedonale->SetValue(1);
    // Besides the values, "Refresh" puts back the crossing picture and the empty drawing.
    f->PremiPulsante(QStringLiteral("Refresh"));
    EXPECT_EQ(f->txtLarghezzaIngresso->Text(), QStringLiteral("7,50"));
    EXPECT_EQ(f->chkAttraversamentoPedonale->Value(), 0);
    EXPECT_FALSE(f->AttraversamentoPedonale->isVisibleTo(f));
    EXPECT_EQ(f->DisegnoMostrato(), QStringLiteral("VUOTA"));
}

TEST_F(Geometria, NoSelectedNodeKeepsWhatIsShown) {
    // Without a key ReadData has no leg to read and leaves the boxes alone. The text stays "11",
    // neither replaced by 7,50 nor rewritten with two decimals.
    f->ImpostaChiaveNodo(QString());
    f->txtLarghezzaIngresso->SetText(QStringLiteral("11"));
    f->ReadData();
    EXPECT_EQ(f->txtLarghezzaIngresso->Text(), QStringLiteral("11"));
}

TEST_F(Geometria, MissingDecreeIsNamed) {
    // The document is absent from the program folder, and the message gives the file name that was
    // looked for.
    f->PremiPulsante(QStringLiteral("DM"));
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_TRUE(Testi()[0].contains(QStringLiteral("DM19-04-06.pdf")));
}

TEST_F(Geometria, EveryDrawingIsThere) {
    for (const char* n : {"LARGHEZZA_INGRESSO", "LARGHEZZA_APPROCCIO", "LUNGHEZZA_SVASATURA", "ANGOLO_CONFLITTO",
                          "RAGGIO_INGRESSO", "DIAMETRO_INSCRITTO", "VUOTA"}) {
        emit f->txtLarghezzaIngresso->GotFocus();
        const QPixmap p = f->MyImage->Picture();
        EXPECT_EQ(p.size(), QSize(320, 300)) << n;
    }
    EXPECT_EQ(ParametriIngresso()[0].minimo, 3.6);
    // An empty result means that the geometry is accepted. The values come in the order of the
    // boxes, so 5 and 3.75 are the entry width and the half width.
    EXPECT_EQ(VerificaGeometria({5, 3.75f, 20, 5, 25, 65}), QString());
    EXPECT_EQ(VerificaGeometria({5, 5, 20, 5, 25, 65}), MessaggioLarghezze(0));
    // A flare length of 0 and, below, a diameter of 200 fall outside their ranges, and each
    // message names its parameter.
    EXPECT_TRUE(VerificaGeometria({5, 3, 0, 5, 25, 65}).contains(QStringLiteral("Lunghezza di svasatura")));
    EXPECT_TRUE(VerificaGeometria({5, 3, 20, 5, 25, 200}).contains(QStringLiteral("Diametro inscritto")));
}

} // namespace
