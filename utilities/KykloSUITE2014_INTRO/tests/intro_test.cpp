/*
 * Exercises the introduction form against the local copy of the site in the source tree and
 * against addresses saved in the settings. The fixture replaces both ways out of the program,
 * ApriNelBrowser's hook and the browser control's external opener, with recorders, so no real
 * browser starts. Message boxes are answered by box_. TearDown undoes the shared state, because
 * the form, the settings and the hooks outlive a single test.
 */
#include "utilities/KykloSUITE2014_INTRO/Form1.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/registry/vbsettings.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

using namespace intro;

namespace {

const QString kApp = QStringLiteral("KykloSUITE2014_INTRO");

class Introduzione : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the program folder at the sources, so that the fallback "sito" folder resolves to
        // real pages that EsisteFile can find.
        SetProgramFolderForTests(QStringLiteral(KYKLO_SOURCE_ROOT "/utilities/KykloSUITE2014_INTRO"));
        prev_ = SetAperturaForTests([this](const QString& a) { aperti_ << a; });
        forms::WebBrowser::SetExternalOpenerForTests([this](const QUrl& u) {
            esterni_ << u.toString();
            return true;
        });
    }
    void TearDown() override {
        FrmIntro.Unload();
        // No event loop runs in these tests, so objects released with deleteLater would linger
        // into the next test unless flushed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Removes the address a test saved; otherwise the next test would not start from the local
        // default.
        DeleteSetting(kApp);
        // The recorders capture this fixture, so they must be gone before it is destroyed.
        SetAperturaForTests(prev_);
        forms::WebBrowser::SetExternalOpenerForTests({});
        SetProgramFolderForTests(QString());
    }
    // Two separate routes: aperti_ collects what the home page button opens, esterni_ what the
    // browser control hands over instead of rendering.
    QStringList aperti_, esterni_;
    Apertura prev_;
    ScopedMsgBoxAnswerer box_;
};

} // namespace

TEST_F(Introduzione, ShowsTheLocalCopyByDefault) {
    FrmIntro->Show();
    const QString pagina = PaginaIntroduzione();
    // The path is joined with backslashes in PaginaIntroduzione, yet forward slashes are expected
    // in the result.
    EXPECT_TRUE(pagina.endsWith(QStringLiteral("/sito/download/KYKLO2/intro2014_SMALL/INTRO_KYKLO_2014.html")));
    EXPECT_TRUE(EsisteFile(pagina));
    EXPECT_TRUE(FrmIntro->WebBrowser1->Browser()->toPlainText().contains(QStringLiteral("KYKLO SUITE 2014")));
    EXPECT_TRUE(esterni_.isEmpty());
    EXPECT_EQ(FrmIntro->Caption(), QStringLiteral("KYKLO SUITE 2014"));
    EXPECT_TRUE(FrmIntro->windowFlags().testFlag(Qt::FramelessWindowHint));
    for (auto* b : {FrmIntro->Image1, FrmIntro->Image2, FrmIntro->Image3}) {
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(b->Picture().size(), QSize(48, 48));
    }

    FrmIntro->Image3_Click();
    ASSERT_EQ(aperti_.size(), 1);
    EXPECT_TRUE(aperti_[0].endsWith(QStringLiteral("/sito/Home.html")));
    EXPECT_TRUE(EsisteFile(aperti_[0]));
    // Opening the home page leaves the introduction on screen.
    EXPECT_TRUE(FrmIntro.IsLoaded());
}

TEST_F(Introduzione, ARemoteSiteOpensInTheDesktopBrowser) {
    // Pairs a saved setting with the base expected from it. The first loses its trailing slash,
    // the second its surrounding blanks; nullptr marks schemes other than http and https, which
    // must fall back to the local copy.
    const std::pair<const char*, const char*> casi[] = {
        {"https://www.esempio.it/", "https://www.esempio.it"},
        {" http://intranet.studio ", "http://intranet.studio"},
        {"javascript:alert(1)", nullptr},
        {"file:///etc", nullptr},
    };
    for (const auto& [impostazione, base] : casi) {
        SCOPED_TRACE(impostazione);
        SaveSetting(kApp, QStringLiteral("Impostazioni"), QStringLiteral("Indirizzo sito"),
                    QString::fromUtf8(impostazione));
        if (base) {
            EXPECT_EQ(PaginaIntroduzione(), QString::fromUtf8(base) + QStringLiteral("/download/KYKLO2/intro2014_SMALL/"
                                                                                     "INTRO_KYKLO_2014.html"));
            EXPECT_EQ(PaginaHome(), QString::fromUtf8(base) + QStringLiteral("/Home.html"));
        } else {
            EXPECT_TRUE(EsisteFile(PaginaIntroduzione()));
        }
    }
    SaveSetting(kApp, QStringLiteral("Impostazioni"), QStringLiteral("Indirizzo sito"),
                QStringLiteral("https://www.esempio.it"));
    // Show comes after the setting is saved because OnLoad reads the address. Exactly one external
    // opening is expected, and the home page then goes through the other recorder.
    FrmIntro->Show();
    ASSERT_EQ(esterni_.size(), 1);
    EXPECT_EQ(esterni_[0],
              QStringLiteral("https://www.esempio.it/download/KYKLO2/intro2014_SMALL/INTRO_KYKLO_2014.html"));
    FrmIntro->Image3_Click();
    EXPECT_EQ(aperti_, QStringList{QStringLiteral("https://www.esempio.it/Home.html")});
}

TEST_F(Introduzione, TheHintAndTheClose) {
    FrmIntro->Show();
    FrmIntro->Image2_Click();
    ASSERT_EQ(box_.Shown().size(), 1u);
    EXPECT_EQ(box_.Shown()[0].prompt, QStringLiteral("Spostare il cursore sull'immagine e navigare con i pulsanti"));
    EXPECT_EQ(box_.Shown()[0].buttons, vbExclamation | vbSystemModal);
    EXPECT_EQ(box_.Shown()[0].title, QStringLiteral("Informazione"));
    FrmIntro->Image1_Click();
    EXPECT_FALSE(FrmIntro.IsLoaded());
}
