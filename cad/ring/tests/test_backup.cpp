// The backup made before a drawn roundabout is modified.

#include "ringtest.h"

#include "cad/ring/KykloCAD_Backup.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/KykloCAD_XData.h"

#include "common/msgbox.h"
#include "common/vbdate.h"

using namespace kyklocad;

namespace {

// The clock is fixed at 9 March 2026, 14:05:07, so that the date and time written in the backup's
// text can be compared exactly. TearDown takes the fixed clock away again, as it would otherwise
// outlast the test.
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
    // A circle as the ring drawing leaves it. Etichetta has to come before ScriviXData, because it
    // prepares the two shared arrays that are written here.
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
    // The circle passed in is the one that becomes the backup; the entity left on the drawing
    // layer is a new copy. A result of 0 means that the backup was made.
    EXPECT_EQ(CreaBackupRotatoria(doc, c, QStringLiteral("Piazza Prova")), 0);
    EXPECT_EQ(c.Layer(), "KYKLO_CAD_BAK");
    int copie = 0, testi = 0;
    for (const cad::AcadEntity& e : Entita()) {
        if (e.ObjectName() == u"AcDbCircle" && e.Layer() == u"KYKLO_CAD_DISEGNO") {
            ++copie;
            // The copy needs the tag as well, since erasing finds the program's entities by it.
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

// Every modification of the same roundabout adds a backup at the same
// centre: each text goes below the earlier ones there, so that all can be
// read; a backup elsewhere stays at its own centre.
TEST_F(Backup, ITestiDiPiuBackupNonSiCopronoMai) {
    cad::AcadCircle c = Cerchio();
    std::vector<cad::AcadText> testi;
    // Names of different lengths give texts of different widths, so a short one could be hidden by
    // a longer one or cover part of it.
    const QStringList nomi = {QStringLiteral("Piazza Prova"), QStringLiteral("Piazza Prova bis"), QStringLiteral("P"),
                              QStringLiteral("Piazza Prova con un nome lungo")};
    for (const QString& nome : nomi) {
        // The copy left in place is what the next modification picks.
        cad::AcadCircle copia;
        // The circle of the previous round has moved to the backup layer, so the one still on the
        // drawing layer is found anew. Passing the old one again would return -1.
        for (const cad::AcadEntity& e : Entita())
            if (e.ObjectName() == u"AcDbCircle" && e.Layer() == u"KYKLO_CAD_DISEGNO") copia = e.As<cad::AcadCircle>();
        ASSERT_FALSE(copia.IsNothing());
        cad::AcadText t;
        ASSERT_EQ(CreaBackupRotatoria(doc, copia, nome, &t), 0);
        ASSERT_FALSE(t.IsNothing());
        EXPECT_TRUE(t.TextString().startsWith(QStringLiteral("Nome progetto: ") + nome));
        testi.push_back(t);
    }
    const auto riquadro = [](const cad::AcadText& t) {
        cad::Point3 a, b;
        t.GetBoundingBox(a, b);
        return std::pair{a, b};
    };
    for (std::size_t i = 0; i < testi.size(); ++i) {
        const auto [a, b] = riquadro(testi[i]);
        EXPECT_DOUBLE_EQ(testi[i].InsertionPoint().x, 10) << i;
        EXPECT_LE(testi[i].InsertionPoint().y, 20) << i;
        for (std::size_t j = 0; j < i; ++j) {
            const auto [c0, c1] = riquadro(testi[j]);
            // Two boxes overlap when their ranges cross in both x and y. The comparisons are
            // strict, so boxes that merely share an edge do not count as covering.
            const bool coperto = a.x < c1.x && c0.x < b.x && a.y < c1.y && c0.y < b.y;
            EXPECT_FALSE(coperto) << i << " over " << j;
            // Not overlapping is not enough: a later text must also be lower than all the earlier
            // ones, so that they read from top to bottom in the order they were made.
            EXPECT_LT(testi[i].InsertionPoint().y, testi[j].InsertionPoint().y) << i << " below " << j;
        }
    }
    EXPECT_DOUBLE_EQ(testi[0].InsertionPoint().y, 20);
    // With a text height of 1.0 the second insertion point has to lie between 17.5 and 20, which
    // rules out a skipped line.
    EXPECT_GT(testi[1].InsertionPoint().y, 20 - 2.5); // the next line, not further

    cad::AcadCircle altrove = doc.ModelSpace().AddCircle({200, 300, 0}, 25);
    altrove.SetLayer(QStringLiteral("KYKLO_CAD_DISEGNO"));
    cad::AcadText t;
    // The four texts at (10, 20) must not push this one down: it starts exactly at its own centre.
    ASSERT_EQ(CreaBackupRotatoria(doc, altrove, QStringLiteral("Altrove"), &t), 0);
    EXPECT_DOUBLE_EQ(t.InsertionPoint().x, 200);
    EXPECT_DOUBLE_EQ(t.InsertionPoint().y, 300);
}

} // namespace
