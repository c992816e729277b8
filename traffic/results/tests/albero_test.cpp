/*
 * Opens the results page of a leg through the tree and through the menu, then compares the page
 * with the project held by ObjRotonda. The steps are the same each time: a key made of
 * "keyCodeRitardi_Out" and the leg's number is clicked or chosen, Pump runs, and the page is read
 * from the shared pubFormCorrente. The windows have to be registered in SetUp first, after the
 * base fixture's own.
 */
#include "common/project/clsRotonda.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/menucontrol.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/testsupport/paginefixture.h"

namespace {

class AlberoRisultati : public paginetest::Pagine {
protected:
    void SetUp() override {
        Pagine::SetUp();
        RegistraFinestreRisultati();
    }
};

TEST_F(AlberoRisultati, TheTreeOpensTheResultsOfItsLeg) {
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata("frmTreeView"));
    ASSERT_NE(tree, nullptr);
    ObjRotonda().Ramo(3).NomeRamo(QStringLiteral("Via Torino"));
    // Leg 3 comes before leg 1, so the second click starts from a page already open on another
    // leg, and a page that kept its old number would fail.
    for (int l : {3, 1}) {
        tree->UserClick(QStringLiteral("keyCodeRitardi_Out%1").arg(l));
        shelltest::Pump();
        auto* f = qobject_cast<frmCapacitaCodeRitardiRamo*>(pubFormCorrente.data());
        ASSERT_NE(f, nullptr) << l;
        EXPECT_EQ(f->NumeroRamo(), l);
        EXPECT_EQ(f->txtDescrizioneRamo->Text(), ObjRotonda().Ramo(l).NomeRamo());
        // The program's current leg follows the page.
        EXPECT_EQ(pubObjRamo().IdRamo(), QStringLiteral("Ramo%1").arg(l));
        EXPECT_EQ(f->ctlGrid->Rows(), ObjRotonda().Ramo(l).DatiTraffico().NumeroSegmenti() + 1);
    }
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
}

TEST_F(AlberoRisultati, TheResultsMenuOpensThePageOnItsLeg) {
    forms::MenuControl& m = pubMDI()->Menu();
    // An index of 0 or less ends the test here, before Choose is given an entry that is not the
    // page's.
    ASSERT_GT(m.IndexOf(QStringLiteral("keyCodeRitardi_Out2")), 0);
    m.Choose(m.IndexOf(QStringLiteral("keyCodeRitardi_Out2")));
    shelltest::Pump();
    auto* f = qobject_cast<frmCapacitaCodeRitardiRamo*>(pubFormCorrente.data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->NumeroRamo(), 2);
    EXPECT_EQ(f->txtDescrizioneRamo->Text(), ObjRotonda().Ramo(2).NomeRamo());
    // "Relazione" shows the report options in place of the results, or says they are not available.
    const bool opzioni = FinestraDisponibile(QStringLiteral("frmOPZrelazione"));
    f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyRelazione")));
    shelltest::Pump();
    if (opzioni) {
        ASSERT_NE(pubFormCorrente.data(), nullptr);
        EXPECT_EQ(pubFormCorrente->Name(), "frmOPZrelazione");
    } else {
        // Without the options form there is one message and the current form is still the same
        // object, not a new page.
        EXPECT_EQ(box.Shown().size(), 1u);
        EXPECT_EQ(pubFormCorrente.data(), f);
    }
}

// A results page placed beside the tree has its toolbar on the program's
// blue, as every page has.
TEST_F(AlberoRisultati, TheResultsPageToolbarIsOnTheProgramsBlue) {
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata("frmTreeView"));
    ASSERT_NE(tree, nullptr);
    tree->UserClick(QStringLiteral("keyCodeRitardi_Out1"));
    shelltest::Pump();
    auto* f = qobject_cast<frmCapacitaCodeRitardiRamo*>(pubFormCorrente.data());
    ASSERT_NE(f, nullptr);
    const QImage img = f->ctlToolbar->grab().toImage();
    // The pixel lies four in from the right edge at half height, and its colour has to match
    // exactly.
    EXPECT_EQ(img.pixelColor(img.width() - 4, img.height() / 2), QColor(0, 114, 198));
}

} // namespace
