// Every form of the drawing tools shows its texts whole: no caption,
// option, hint, list entry or information text cut at an edge of its place
// with the fonts this desktop has. A picture of each form goes to the
// looks folder.

#include "ramitest.h"

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/GraficoDM.h"
#include "cad/tools/KykloCADBLOCCHI.h"
#include "cad/tools/KykloCADDMtabella.h"
#include "cad/tools/KykloCADSEGNALI.h"
#include "cad/tools/KykloCAD_COMPUTO.h"
#include "cad/tools/frmVERIFICHE.h"
#include "platform/testsupport/formtestutil.h"

#include "common/msgbox.h"
#include "common/regional.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>

using namespace kyklocad;

namespace {

// The fixture sets the program's globals before each test; Guarda then checks a form in whatever
// state the test has put it.
class TestiInteri : public RamiTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so the separators and the path assigned below are the ones
        // the test sees.
        RamiTest::SetUp();
        SetProgramSeparators({QChar(u','), QChar(u'.')});
        PercorsoProgramma = QStringLiteral(KYKLO_LIBRERIA_DIR "/");
        // Saving an image does not create folders: without this one each save in Guarda would
        // fail.
        QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    }
    // Shown, looked at, its picture kept, closed.
    void Guarda(forms::Form& f, const QString& foto) {
        f.Show();
        formtest::Pump(5);
        // An expectation, not an assertion: after a cut text the picture is still saved, and the
        // remaining forms are still checked.
        EXPECT_EQ(formtest::CutTexts(f), QStringList()) << foto.toStdString();
        // The form stays loaded here; the caller unloads it, so one form can be pictured in
        // several states.
        EXPECT_TRUE(f.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/") + foto));
    }
    ScopedMsgBoxAnswerer box;
};

TEST_F(TestiInteri, OgniFormDegliStrumentiMostraITestiInteri) {
    KykloCADSEGNALI& s = FormKykloCADSEGNALI.Get();
    // Tabs count from 1, so the last one equals Count; tab 2 gives "testi-KykloCADSEGNALI-2.png".
    for (int scheda = 1; scheda <= s.TabStrip1->Count(); ++scheda) {
        s.TabStrip1->SetSelectedItem(scheda);
        // Index 1 is set only when the list has at least two entries.
        if (s.listDWG->ListCount() > 1) s.listDWG->SetListIndex(1);
        Guarda(s, QStringLiteral("testi-KykloCADSEGNALI-%1.png").arg(scheda));
    }
    s.cmdCDS->Click();
    Guarda(s, QStringLiteral("testi-KykloCADSEGNALI-cds.png"));
    s.Unload();

    KykloCADBLOCCHI& b = FormKykloCADBLOCCHI.Get();
    b.cbSucc->Click();
    Guarda(b, QStringLiteral("testi-KykloCADBLOCCHI.png"));
    b.Unload();

    KykloCAD_COMPUTO& c = FormKykloCAD_COMPUTO.Get();
    Guarda(c, QStringLiteral("testi-KykloCAD_COMPUTO.png"));
    c.comboCONTA->SetListIndex(1);
    Guarda(c, QStringLiteral("testi-KykloCAD_COMPUTO-selezione.png"));
    c.Unload();

    for (int n : {3, 7}) {
        // The leg count and names are in place before the form is obtained. With n = 3 the names
        // run from "A - Via Giuseppe Garibaldi 1" to "C - Via Giuseppe Garibaldi 3".
        NumRami = int16_t(n);
        for (int i = 0; i < n; ++i)
            DescrRami[i] = QString(QChar(u'A' + i)) + QStringLiteral(" - Via Giuseppe Garibaldi %1").arg(i + 1);
        KykloCADVerificaBETA& v = FormKykloCADVerificaBETA.Get();
        int16_t totale = 2;
        v.SetUpGrid(totale);
        Guarda(v, QStringLiteral("testi-KykloCADVerificaBETA-%1.png").arg(n));
        // Unloaded inside the loop, so the seven-leg round does not start with the three-leg form
        // still loaded.
        v.Unload();
        QApplication::processEvents();
    }

    Guarda(FormKykloCADDMtabella.Get(), QStringLiteral("testi-KykloCADDMtabella.png"));
    FormKykloCADDMtabella.Unload();
    Guarda(FormKykloCADindicazioniProg.Get(), QStringLiteral("testi-KykloCADindicazioniProg.png"));
    FormKykloCADindicazioniProg.Unload();

    // From here the program path is the support folder, set before frmVERIFICHE is obtained; SetUp
    // puts the other path back for the next test of this fixture.
    PercorsoProgramma = QStringLiteral(KYKLO_SOURCE_ROOT "/cad/tools/support/");
    frmVERIFICHE& f = FormfrmVERIFICHE.Get();
    for (forms::CommandButton* voce : {f.cmdVISIBILITA, f.cmdCAPACITA, f.cmdDEFLESSIONE}) {
        voce->Click();
        // The button's object name tells the pictures apart; two equal names would overwrite one
        // picture.
        Guarda(f, QStringLiteral("testi-frmVERIFICHE-%1.png").arg(voce->objectName()));
    }
    f.Unload();
    QApplication::processEvents();
}

// The decree's chart: every band's text whole inside its band, each word on
// one line ("Completamente valicabile" in the narrow band of the smallest
// roundabouts among them).
TEST(GraficoDecreto, OgniTestoStaIntoNellaSuaFascia) {
    // Font metrics taken on an image use its resolution, not the screen's, to turn point sizes
    // into pixels.
    const QImage misura(1, 1, QImage::Format_RGB32);
    bool valicabile = false;
    for (const TestoFascia& t : TestiFasceGraficoDM()) {
        SCOPED_TRACE(t.testo.toStdString());
        const QFontMetricsF fm(t.carattere, &misura);
        // A font sized in pixels reports -1 here and fails too.
        EXPECT_GE(t.carattere.pointSize(), 6);
        // Word wrap breaks between words, so a single word wider than the band would stick out;
        // hence the width is checked word by word.
        for (const QString& parola : t.testo.split(u' ', Qt::SkipEmptyParts))
            EXPECT_LE(fm.horizontalAdvance(parola), t.riquadro.width()) << parola.toStdString();
        // The rectangle returned can be taller than the one given: it holds all the wrapped lines.
        const QRectF serve = fm.boundingRect(t.riquadro, Qt::AlignCenter | Qt::TextWordWrap, t.testo);
        EXPECT_LE(serve.height(), t.riquadro.height());
        valicabile = valicabile || t.testo == u"Completamente valicabile";
    }
    // Also fails when the list of texts is empty, a case in which the loop checks nothing.
    EXPECT_TRUE(valicabile);
}

} // namespace
