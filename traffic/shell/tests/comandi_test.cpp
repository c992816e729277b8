// The toolbar's states and commands, and the link to the CAD program.

#include "traffic/testsupport/shellfixture.h"

#include "common/version.h"
#include "platform/forms/menucontrol.h"
#include "platform/forms/toolbar.h"
#include "platform/system/shell.h"
#include "traffic/shell/frmTreeView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace shelltest;

namespace {

// Reads a menu entry's state by key; the main window must exist, since pubMDI() is used unchecked.
bool Voce(const QString& key) {
    forms::MenuControl& m = pubMDI()->Menu();
    return m.Enabled(m.IndexOf(key));
}

FileDialogResult Scelta(const QString& path) {
    // Stands for a dialog closed with a file chosen. The title is the bare file name, so
    // "/a/Progetti/tre.kyk" gives "tre.kyk".
    FileDialogResult r;
    r.accepted = true;
    r.fileName = path;
    r.fileTitle = QFileInfo(path).fileName();
    return r;
}

class Comandi : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(Avvia());
        mdi = pubMDI();
        // Replaces the start of the CAD program by a recorder, so no process is launched.
        // Returning 0 counts as a successful start: LinkKYKLOCAD then reports true.
        ImpostaAvvioKykloCAD([this](const QString& programma, const QStringList& argomenti) {
            avvii << programma;
            argomentiAvvio = argomenti;
            return 0;
        });
        // The CAD program installed beside the traffic program.
        cad = dir.Write(QStringLiteral("KYKLOCAD 2014/KykloCAD 2014"), "#!/bin/sh\n");
        QFile(cad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override {
        // The recorder holds a pointer to this fixture, so it is taken out before the fixture is
        // destroyed.
        ImpostaAvvioKykloCAD({});
        ShellTest::TearDown();
    }
    // Puts a project in place without any dialog, one leg per diameter: {40, 40, 45, 40} makes
    // four legs with 45 on the third. Other measures keep their initial values.
    void Progetto(std::initializer_list<float> diametri) {
        auto r = std::make_unique<clsRotonda>();
        // The leg count is set first, so that every leg the loop reaches exists. Legs count from
        // 1.
        r->NumeroRami(int16_t(diametri.size()));
        int i = 1;
        for (float d : diametri) r->Ramo(i++).MisuraRamo06(d);
        SostituisciRotonda(std::move(r));
        // The dialogs are bypassed, so the open flag and the toolbar mode have to be brought in
        // line with the new project by hand.
        pubProgettoAperto = true;
        mdi->GestioneToolbar(0);
    }
    bool Abilitato(const char* key) { return mdi->Toolbar()->Buttons(QString::fromLatin1(key))->Enabled(); }
    MDI_Form* mdi = nullptr;
    QString cad;
    // avvii collects each started program, while argomentiAvvio keeps just the arguments of the
    // latest start.
    QStringList avvii, argomentiAvvio;
};

TEST_F(Comandi, TheToolbarFollowsTheProject) {
    // After start-up without a project.
    for (const char* k : {"Nuovo", "Apri", "Help", "Esci"}) EXPECT_TRUE(Abilitato(k)) << k;
    for (const char* k : {"Chiudi", "Salva", "Opzioni", "KykloCAD", "Analizzatore", "Check", "Dx", "Google"})
        EXPECT_FALSE(Abilitato(k)) << k;
    EXPECT_FALSE(Voce("mnuDati"));
    // These three modes give the same buttons: with a project open, new and open are off and all
    // the rest on.
    for (int modo : {0, 1, 3}) {
        mdi->GestioneToolbar(modo);
        EXPECT_EQ(pubStatoToolbar, modo);
        for (const char* k : {"Nuovo", "Apri"}) EXPECT_FALSE(Abilitato(k)) << modo << k;
        for (const char* k :
             {"Chiudi", "Salva", "Opzioni", "KykloCAD", "Analizzatore", "Check", "Dx", "Google", "Help", "Esci"})
            EXPECT_TRUE(Abilitato(k)) << modo << k;
        EXPECT_TRUE(Voce("mnuKykloCAD"));
    }
    // Any other mode changes nothing but the stored mode.
    mdi->GestioneToolbar(7);
    // Mode 7 leaves the buttons as mode 3 set them, so "Nuovo" is still off. Mode 2 below is the
    // state without a project.
    EXPECT_FALSE(Abilitato("Nuovo"));
    EXPECT_EQ(pubStatoToolbar, 7);
    mdi->GestioneToolbar(2);
    EXPECT_TRUE(Abilitato("Nuovo"));
    EXPECT_FALSE(Abilitato("Salva"));
    // The buttons in their order, separators between the groups.
    QStringList chiavi;
    // Positions run from 1 to Count inclusive. Separators take a position too and appear in the
    // list as empty keys.
    for (int i = 1; i <= mdi->Toolbar()->Count(); ++i) chiavi << mdi->Toolbar()->Buttons(i)->Key();
    EXPECT_EQ(chiavi, (QStringList{"Nuovo", "Apri", "Salva", "Chiudi", "", "Help", "Opzioni", "", "Analizzatore", "Dx",
                                   "Check", "Google", "", "KykloCAD", "", "Esci"}));
    EXPECT_EQ(mdi->Toolbar()->Buttons("KykloCAD")->ToolTipText(), "Avvia KykloCAD");
}

TEST_F(Comandi, TheOptionsButtonOpensTheOptionsNode) {
    RegistraFinestra("frmOpzioni", [] { return new forms::Form(QStringLiteral("frmOpzioni")); });
    Progetto({40, 40, 40});
    auto* t = qobject_cast<frmTreeView*>(Finestra("frmTreeView"));
    // The tree is filled and shown first, so that pressing the button has a node to select.
    t->LoadTreeView();
    t->Mostra();
    mdi->Toolbar()->Press("Opzioni");
    // Stops here when no page is current, since the next line reads through the pointer.
    ASSERT_NE(pubFormCorrente.data(), nullptr);
    EXPECT_EQ(pubFormCorrente->Name(), "frmOpzioni");
    EXPECT_EQ(t->ChiaveSelezionata(), "keyOpzioni");
}

TEST_F(Comandi, EqualDiametersSaveAndStartTheCadProgramOnTheFile) {
    Progetto({40, 40, 40, 40});
    const QString file = dir.path() + QStringLiteral("/Progetti/Rotatoria di prova.kyk");
    box.Push(vbYes);
    box.PushFile(Scelta(file));
    mdi->Toolbar()->Press("KykloCAD");
    EXPECT_FALSE(mdi->tastoESC);
    // Equal diameters leave only the question about saving; the one about the diameter does not
    // come up.
    ASSERT_EQ(Testi().size(), 1);
    EXPECT_EQ(Testi()[0], "Attenzione! Per continuare è necessario salvare il progetto. Salvare adesso?");
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Attenzione");
    EXPECT_TRUE(QFileInfo(file).isFile());
    ASSERT_EQ(avvii.size(), 1);
    EXPECT_EQ(avvii[0], cad);
    // One argument, blanks and all.
    EXPECT_EQ(argomentiAvvio, QStringList{file});
}

TEST_F(Comandi, DifferentDiametersAskAndNoStopsBeforeTheSave) {
    Progetto({40, 40, 45, 40});
    // The question about saving comes first and the one about the diameters second, both ahead of
    // the file dialog. No to the second therefore leaves nothing written.
    box.Push(vbYes);
    box.Push(vbNo);
    EXPECT_FALSE(mdi->LinkKYKLOCAD());
    ASSERT_EQ(Testi().size(), 2);
    EXPECT_EQ(Testi()[1],
              "Attenzione! Rilevati differenti valori del diametro relativo agli ingressi:\n"
              "      Ramo 1 = 40\n      Ramo 2 = 40\n      Ramo 3 = 45\n      Ramo 4 = 40\n"
              "KykloCAD utilizzerà il valore D=40m per il diametro della rotatoria.\n"
              "Procedere con questo valore?");
    EXPECT_TRUE(box.Dialogs().empty());
    EXPECT_TRUE(avvii.isEmpty());
    // Refusing the diameter does not set the flag, whereas declining or cancelling the save does.
    EXPECT_FALSE(mdi->tastoESC);
}

TEST_F(Comandi, LegsThatOnlyAverageToLegOneStillAsk) {
    // The average is (40 + 30 + 50) / 3 = 40, the same as leg 1, so comparing leg 1 with the
    // average would miss the difference.
    Progetto({40, 30, 50});
    const QString file = dir.path() + QStringLiteral("/Progetti/tre.kyk");
    box.Push(vbYes);
    box.Push(vbYes);
    box.PushFile(Scelta(file));
    EXPECT_TRUE(mdi->LinkKYKLOCAD());
    ASSERT_EQ(Testi().size(), 2);
    EXPECT_TRUE(Testi()[1].contains("      Ramo 2 = 30\n"));
    EXPECT_EQ(argomentiAvvio, QStringList{file});
    // Decimal diameters are written in the program's format.
    Progetto({37.5f, 37.5f, 37.5f});
    // No answer is queued because equal diameters pass without a question.
    EXPECT_TRUE(mdi->ControllaDATIexportKCAD());
    Progetto({37.5f, 40, 37.5f});
    box.Push(vbNo);
    EXPECT_FALSE(mdi->ControllaDATIexportKCAD());
    // The value offered is leg 1's 37.5 and not leg 2's 40, written with a decimal comma.
    EXPECT_TRUE(Testi().back().contains("D=37,5m"));
}

TEST_F(Comandi, DecliningOrCancellingTheSaveStartsNothing) {
    Progetto({40, 40, 40});
    box.Push(vbNo);
    mdi->Toolbar()->Press("KykloCAD");
    // Declining the save sets the flag, and the file dialog is not even shown.
    EXPECT_TRUE(mdi->tastoESC);
    EXPECT_TRUE(box.Dialogs().empty());
    // Yes, then the save dialog is cancelled.
    box.Push(vbYes);
    EXPECT_FALSE(mdi->LinkKYKLOCAD());
    EXPECT_TRUE(mdi->tastoESC);
    // The count covers the whole test: the single dialog belongs to the second attempt, which is
    // cancelled because no file is queued.
    EXPECT_EQ(box.Dialogs().size(), 1u);
    EXPECT_TRUE(avvii.isEmpty());
}

TEST_F(Comandi, AMissingCadProgramIsReportedAfterTheSave) {
    Progetto({40, 40, 40});
    // Takes away the program that SetUp put there, before the link looks for it.
    QFile::remove(cad);
    const QString file = dir.path() + QStringLiteral("/Progetti/senza cad.kyk");
    box.Push(vbYes);
    box.PushFile(Scelta(file));
    EXPECT_FALSE(mdi->LinkKYKLOCAD());
    // The save comes before the search for the program, so the project file exists although the
    // link reports failure.
    EXPECT_TRUE(QFileInfo(file).isFile());
    ASSERT_EQ(Testi().size(), 2);
    EXPECT_EQ(Testi()[1],
              "Attenzione!\nL'eseguibile di KykloCAD non è stato trovato.\n"
              "Non sarà possibile esportare la rotatoria in ambiente CAD.");
    EXPECT_EQ(box.Shown()[1].title, "Kyklo 2014");
    EXPECT_TRUE(avvii.isEmpty());
}

TEST_F(Comandi, AClickWritesBothTraceLinesUnlessTheCadLinkIsDeclined) {
    Progetto({40, 40, 40});
    LoggerConfig c;
    // The log file is created beforehand, so the first trace line finds it and raises no message.
    c.logFile = dir.Write(QStringLiteral("traccia.log"));
    c.traceEnabled = true;
    SetLoggerConfig(c);
    // Counts how often the text occurs in the whole log. A log that cannot be opened gives -1,
    // which matches none of the expected counts, not even 0.
    auto righe = [&](const char* testo) {
        QFile f(c.logFile);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).count(QString::fromLatin1(testo)) : -1;
    };
    box.Push(vbNo);
    mdi->Toolbar()->Press("KykloCAD");
    EXPECT_EQ(righe("Entro in ctlToolbar:ButtonClick"), 1);
    // Declining the CAD link leaves the click handler before its closing trace line, so there is
    // an entry without an exit.
    EXPECT_EQ(righe("Esco da ctlToolbar:ButtonClick"), 0);
    // Salva, its dialog cancelled.
    mdi->Toolbar()->Press("Salva");
    // The counts add up over the test: the second click brings the entries to 2, and its exit line
    // is the first.
    EXPECT_EQ(righe("Entro in ctlToolbar:ButtonClick"), 2);
    EXPECT_EQ(righe("Esco da ctlToolbar:ButtonClick"), 1);
}

} // namespace

namespace {

// The "?" menu's local pages: each shipped page goes to the desktop's
// browser; a page the installation lacks is said, with its path.
TEST_F(Comandi, TheHelpMenuPagesOpenOrAreSaidMissing) {
    // A browser of our own for web pages, whose start is only recorded.
    const QString apps = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
    const QString mime = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list");
    QDir().mkpath(apps);
    QFile voce(apps + QStringLiteral("/kyklo-prova-browser.desktop"));
    ASSERT_TRUE(voce.open(QIODevice::WriteOnly));
    // The command is "true", which does nothing; the launcher set below records the page instead
    // of running it.
    voce.write("[Desktop Entry]\nType=Application\nName=Browser\nExec=true %f\nMimeType=text/html;\n");
    voce.close();
    QFile::remove(mime);
    QFile elenco(mime);
    ASSERT_TRUE(elenco.open(QIODevice::WriteOnly));
    // Makes the entry above the default for HTML, so the lookup does not depend on the browsers of
    // the machine running the test.
    elenco.write("[Default Applications]\ntext/html=kyklo-prova-browser.desktop;\n");
    elenco.close();
    QStringList aperte;
    // The previous launcher is kept and put back at the end. The replacement writes to a local
    // list, so it must not stay in place after the test.
    const DocumentLauncher prima = SetDocumentLauncher([&aperte](const DesktopApplication&, const QString& p) {
        aperte << p;
        return true;
    });
    const struct {
        const char* key;
        const char* pagina;
        // The page as the build provides it, at a path fixed at compile time; it is copied from
        // here to where the program looks.
        QString origine;
    } voci[] = {
        {"mnuHome", "Zentrik in rete.htm", QStringLiteral(KYKLO_PAGINA_HOME)},
        {"mnuAltriProdotti", "Zentrik Products.htm", QStringLiteral(KYKLO_PAGINE_DIR "/Zentrik Products.htm")},
        {"mnuOrdinaIlProgramma", "Zentrik Upgrade.htm", QStringLiteral(KYKLO_PAGINE_DIR "/Zentrik Upgrade.htm")},
    };
    Progetto({50, 50, 50});
    mdi->Handle_Menu();
    forms::MenuControl& m = mdi->Menu();
    for (const auto& v : voci) {
        SCOPED_TRACE(v.key);
        // The program looks for its pages in the Support folder of the installation, and the
        // message must name this full path.
        const QString percorso = dir.path() + QStringLiteral("/Support/") + QString::fromLatin1(v.pagina);
        box.Clear();
        aperte.clear();
        // Each page is chosen first while its file is absent: one message and no start of the
        // browser.
        m.Choose(m.IndexOf(QString::fromLatin1(v.key)));
        ASSERT_EQ(box.Shown().size(), 1u);
        EXPECT_TRUE(box.Shown()[0].prompt.startsWith(QStringLiteral("Attenzione!\r\nFile non trovato:\r\n") + percorso))
            << box.Shown()[0].prompt.toStdString();
        EXPECT_EQ(box.Shown()[0].title, QStringLiteral("KYKLO 2014 - Attenzione"));
        EXPECT_TRUE(aperte.isEmpty());
        // The page as the build ships it.
        QDir().mkpath(dir.path() + QStringLiteral("/Support"));
        // QFile::copy does not overwrite, so this also relies on the page not being there yet.
        ASSERT_TRUE(QFile::copy(v.origine, percorso));
        box.Clear();
        // The same entry, with no restart in between: whether the page exists is looked up at each
        // choice.
        m.Choose(m.IndexOf(QString::fromLatin1(v.key)));
        EXPECT_TRUE(box.Shown().empty());
        EXPECT_EQ(aperte, QStringList{percorso});
    }
    // The shipped pages are the suite's own, in Italian; the update page
    // names the version installed.
    for (const auto& v : voci) {
        QFile f(v.origine);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << v.pagina;
        const QString testo = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(testo.contains(QStringLiteral("<html lang=\"it\">"))) << v.pagina;
        EXPECT_TRUE(testo.contains(QStringLiteral("</html>"))) << v.pagina;
    }
    QFile upgrade(QStringLiteral(KYKLO_PAGINE_DIR "/Zentrik Upgrade.htm"));
    ASSERT_TRUE(upgrade.open(QIODevice::ReadOnly));
    // The version text is the one compiled into the program, so a page left at another version
    // fails here.
    EXPECT_TRUE(upgrade.readAll().contains(KYKLO_VERSION_TEXT));
    // Puts back the real launcher and removes the browser entry and its default, so that later
    // tests do not meet them.
    SetDocumentLauncher(prima);
    QFile::remove(mime);
    QFile::remove(apps + QStringLiteral("/kyklo-prova-browser.desktop"));
}

} // namespace
