// The detail library's insertion scale: the details are drawn in
// millimetres, and come into a drawing at their size in its unit.

#include "ramitest.h"

#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/KykloCADBLOCCHI.h"
#include "cad/tools/modBLOCCHI.h"

#include "common/msgbox.h"
#include "common/regional.h"

#include <QApplication>

using namespace kyklocad;

namespace {

class ScalaParticolari : public RamiTest {
protected:
    void SetUp() override {
        RamiTest::SetUp();
        SetProgramSeparators({QChar(u','), QChar(u'.')});
        PercorsoProgramma = QStringLiteral(KYKLO_LIBRERIA_DIR "/");
    }
    ScopedMsgBoxAnswerer box;
};

TEST_F(ScalaParticolari, LaScalaPropostaEQuellaDellUnitaDelDisegno) {
    struct Caso {
        int insunits;
        const char* scala;
    } casi[] = {
        {6, "0,001"}, // metres: a 300 mm kerb comes in 0,3 units tall
        {0, "0,001"}, // no unit stated: the program's drawings are in metres
        {4, "1"}, // millimetres
        {5, "0,1"},   {14, "0,01"}, {7, "0,000001"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.insunits);
        doc.SetVariable(QStringLiteral("INSUNITS"), c.insunits);
        KykloCADBLOCCHI& f = FormKykloCADBLOCCHI.Get();
        EXPECT_EQ(f.txtSCALA->Text(), QString::fromLatin1(c.scala));
        f.Unload();
        QApplication::processEvents();
    }
    EXPECT_NEAR(modBLOCCHI::ScalaParticolarePredefinita(1) * 25.4, 1, 1e-12); // inches
    EXPECT_NEAR(modBLOCCHI::ScalaParticolarePredefinita(2) * 304.8, 1, 1e-12); // feet
    EXPECT_DOUBLE_EQ(modBLOCCHI::ScalaParticolarePredefinita(18), 0.001); // no length: metres
    EXPECT_TRUE(box.Shown().empty());
}

} // namespace
