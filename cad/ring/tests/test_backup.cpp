// The backup made before a drawn roundabout is modified.

#include "ringtest.h"

#include "cad/ring/KykloCAD_Backup.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/KykloCAD_XData.h"

#include "common/msgbox.h"
#include "common/vbdate.h"

using namespace kyklocad;

namespace {

class Backup : public RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        ApriDisegnoKyklo();
        vb::SetClockForTests([] { return QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)); });
    }
    void TearDown() override {
        vb::SetClockForTests({});
        RingTest::TearDown();
    }
    cad::AcadCircle Cerchio() {
        cad::AcadCircle c = doc.ModelSpace().AddCircle({10, 20, 0}, 25);
        c.SetLayer(QStringLiteral("KYKLO_CAD_DISEGNO"));
        Etichetta(QStringLiteral("Piazza Prova"), QStringLiteral("R"));
        ScriviXData(c, TipiXDataRamo, ValoriXDataRamo);
        return c;
    }
};

TEST_F(Backup, IlCerchioVaSulLayerDiBackupConIlTestoEUnaCopiaRestaAlSuoPosto) {
    cad::AcadCircle c = Cerchio();
    EXPECT_EQ(CreaBackupRotatoria(doc, c, QStringLiteral("Piazza Prova")), 0);
    EXPECT_EQ(c.Layer(), "KYKLO_CAD_BAK");
    int copie = 0, testi = 0;
    for (const cad::AcadEntity& e : Entita()) {
        if (e.ObjectName() == u"AcDbCircle" && e.Layer() == u"KYKLO_CAD_DISEGNO") {
            ++copie;
            EXPECT_EQ(TagDi(e, QStringLiteral("Piazza Prova")), "R"); // the record came along
            EXPECT_DOUBLE_EQ(e.As<cad::AcadCircle>().Radius(), 25);
        }
        if (e.ObjectName() == u"AcDbText") {
            ++testi;
            const cad::AcadText t = e.As<cad::AcadText>();
            EXPECT_EQ(t.TextString(), "Nome progetto: Piazza Prova**09/03/2026**14:05:07");
            EXPECT_EQ(t.Layer(), "KYKLO_CAD_BAK");
            EXPECT_DOUBLE_EQ(t.Height(), 1.0);
            EXPECT_DOUBLE_EQ(t.InsertionPoint().x, 10);
            EXPECT_DOUBLE_EQ(t.InsertionPoint().y, 20);
        }
    }
    EXPECT_EQ(copie, 1);
    EXPECT_EQ(testi, 1);
    ScopedMsgBoxAnswerer box;
    EXPECT_TRUE(EsisteBackupRotatoria());

    // A circle that is a backup already gets none.
    EXPECT_EQ(CreaBackupRotatoria(doc, c, QStringLiteral("Piazza Prova")), -1);
    int cerchi = 0;
    for (const cad::AcadEntity& e : Entita()) cerchi += e.ObjectName() == u"AcDbCircle";
    EXPECT_EQ(cerchi, 2);
}

} // namespace
