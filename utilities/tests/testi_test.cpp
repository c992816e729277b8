// Every window of the small programs shows its texts whole on the screen the
// user guide's pictures are taken on (1280 × 800): the start panel's two
// screens, the project-file utility before and after a file is opened, the
// viewer set-up with its folder chooser, and the introduction. A control
// its window places out of view on purpose (the viewer set-up's "Stampa
// istruzioni", below the client area) is left alone. A picture of each
// window goes to the looks folder.

#include "utilities/InfoViewer64/Form1.h"
#include "utilities/InfoViewer64/Form2.h"
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO.h"
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO_2.h"
#include "utilities/KykloFilesUtility/frmMain.h"
#include "utilities/KykloSUITE2014_INTRO/Form1.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/testsupport/testsupport.h"
#include "platform/testsupport/formtestutil.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

const bool schermo = formtest::UseOffscreenScreen(KYKLO_SOURCE_ROOT "/platform/testsupport/schermo-1280x800.json");

class TestiInteri : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(schermo);
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 800));
        QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    }
    void TearDown() override {
        wizard::FrmKykloAvvio.Unload();
        wizard::FrmKykloAvvio2.Unload();
        infoviewer::FrmForm2.Unload();
        infoviewer::FrmForm1.Unload();
        intro::FrmIntro.Unload();
        formtest::Pump();
        SetProgramFolderForTests(QString());
    }
    // What shows of the window now, whole; its picture kept.
    static void Guarda(QWidget& w, const QString& nome) {
        formtest::Pump(5);
        const QStringList tagliati = formtest::CutTexts(w);
        EXPECT_TRUE(tagliati.isEmpty()) << nome.toStdString() << ":\n" << tagliati.join(u'\n').toStdString();
        EXPECT_TRUE(w.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/testi-") + nome + QStringLiteral(".png")));
    }
    testsupport::TempDir dir;
    ScopedMsgBoxAnswerer box;
};

TEST_F(TestiInteri, IlPannelloDAvvioMostraITestiInteri) {
    dir.Mkdir(QStringLiteral("progetti"));
    QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT "/support/documenti/esempio/Rotatoria Via Roma.kyk"),
                dir.path() + QStringLiteral("/progetti/Rotatoria Via Roma.kyk"));
    SetProgramFolderForTests(dir.path());
    wizard::FrmKykloAvvio->Show();
    Guarda(*wizard::FrmKykloAvvio, QStringLiteral("pannello"));
    wizard::FrmKykloAvvio->Image2_Click();
    Guarda(*wizard::FrmKykloAvvio2, QStringLiteral("pannello-nuovo"));
    wizard::FrmKykloAvvio2.Unload();
    wizard::FrmKykloAvvio->Show();
    wizard::FrmKykloAvvio->Image3_Click();
    auto& s = *wizard::FrmKykloAvvio2;
    if (s.FileKYK->ListCount() > 0) s.FileKYK->SetListIndex(0);
    Guarda(s, QStringLiteral("pannello-esistente"));
}

TEST_F(TestiInteri, LaUtilityDeiFileMostraITestiInteri) {
    const QString file = dir.path() + QStringLiteral("/Rotatoria Via Roma.kyk");
    QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT "/support/documenti/esempio/Rotatoria Via Roma.kyk"), file);
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto* f = new kfu::frmMain();
    f->LoadForm();
    f->Show();
    Guarda(*f, QStringLiteral("utility"));
    box.PushFile({true, file, FileNameOf(file)});
    f->cmdAPRI_Click();
    f->cmdDettaglio_Click();
    Guarda(*f, QStringLiteral("utility-aperta"));
    f->Unload();
    formtest::Pump();
}

TEST_F(TestiInteri, LaConfigurazioneDelVisualizzatoreMostraITestiInteri) {
    SetProgramFolderForTests(dir.Mkdir(QStringLiteral("InfoViewer64")));
    infoviewer::FrmForm1->Show();
    Guarda(*infoviewer::FrmForm1, QStringLiteral("viewer"));
    infoviewer::FrmForm2->Show();
    Guarda(*infoviewer::FrmForm2, QStringLiteral("viewer-cartelle"));
}

TEST_F(TestiInteri, LIntroduzioneMostraITestiInteri) {
    SetProgramFolderForTests(QStringLiteral(KYKLO_SOURCE_ROOT "/utilities/KykloSUITE2014_INTRO"));
    const intro::Apertura prima = intro::SetAperturaForTests([](const QString&) {});
    intro::FrmIntro->Show();
    Guarda(*intro::FrmIntro, QStringLiteral("introduzione"));
    intro::SetAperturaForTests(prima);
}

} // namespace
