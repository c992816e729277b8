#include "common/project/clsRotonda.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"
#include "traffic/input/tests/paginefixture.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"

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

} // namespace
