// The check-up window in the program: opened from the tree, the menu and
// the toolbar, run and read through clicks, its message detail, the export
// of Report.txt and the design check list.

#include "common/atomicfile.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/treeview.h"
#include "platform/forms/twips.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/ReportAnalisi.h"
#include "traffic/analysis/TabelleRisultati.h"
#include "traffic/analysis/frmANALIZZATORE.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/frmAnagraficaRotonda.h"
#include "traffic/shell/frmCheckUpMessaggio.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/testsupport/progetti.h"
#include "traffic/testsupport/shellfixture.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

using analisitest::Progetto;

namespace {

// Opened without text mode, so the CR LF pairs the tests split on survive. A file that can't be
// opened reads as an empty string.
QString Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The event is delivered synchronously: the widget's handlers have run when this returns. On a
// release the left button is the cause but no longer held, hence the empty button state.
void Premi(QWidget* vp, QPoint p, QEvent::Type tipo) {
    QMouseEvent e(tipo, p, vp->mapToGlobal(p), Qt::LeftButton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
}

void Clic(QWidget* w, QPoint p = QPoint(5, 5)) {
    Premi(w, p, QEvent::MouseButtonPress);
    Premi(w, p, QEvent::MouseButtonRelease);
}

// A double click on a node, as the mouse gives it.
void DoppioClic(forms::TreeView& t, int indice) {
    // Indices are 1-based as in the tree's keys of old, while the node list counts from 0; index 1
    // is the root.
    forms::Node* n = t.Nodes().at(size_t(indice - 1));
    QWidget* vp = t.Tree()->viewport();
    // The item's rectangle is in viewport coordinates, so the events go to the viewport and not to
    // the tree widget around it.
    const QRect r = t.Tree()->visualItemRect(n->Item());
    const QPoint p(r.left() + 10, r.center().y());
    Clic(vp, p);
    // In Qt the double click event takes the place of the second press, which makes the sequence
    // press, release, double click, release.
    Premi(vp, p, QEvent::MouseButtonDblClick);
    Premi(vp, p, QEvent::MouseButtonRelease);
}

void ClicCella(forms::MSFlexGrid& g, int riga, int colonna) {
    // CellLeft, CellTop and the cell sizes describe the current cell, so the target is made
    // current for the measuring and the former cell put back before the click. Signals are blocked
    // both times, or the window would see moves no user made.
    const int r = g.Row(), c = g.Col();
    {
        QSignalBlocker b(&g);
        g.SetRow(riga);
        g.SetCol(colonna);
    }
    const int x = g.CellLeft() + g.CellWidth() / 2, y = g.CellTop() + g.CellHeight() / 2;
    {
        QSignalBlocker b(&g);
        g.SetRow(r);
        g.SetCol(c);
    }
    QWidget* vp = g.View()->viewport();
    // The cell's centre is in twips relative to the grid; it is turned into pixels and then into
    // the viewport's coordinates. The cell has to be scrolled into view beforehand, or the click
    // lands elsewhere.
    Clic(vp, vp->mapFrom(&g, QPoint(forms::TwipsToPixelsX(x), forms::TwipsToPixelsY(y))));
}

void ClicScheda(forms::TabStrip& t, int indice) {
    QTabBar* b = t.Bar();
    // Tabs count from 1 in the strip and from 0 in its Qt bar.
    Clic(b, b->tabRect(indice - 1).center());
}

class Analizzatore : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegistraFinestreDati();
        RegistraFinestreAnalisi();
        ASSERT_TRUE(Avvia());
        mdi = pubMDI();
        ASSERT_NE(mdi, nullptr);
        // Takes the place of the opener for text files: the path is noted in testi and success
        // reported, so an export starts no desktop program.
        ImpostaApriFileTesto([this](const QString& p) {
            testi << p;
            return true;
        });
        box.Clear();
    }
    void TearDown() override {
        // The opener captures this fixture and must not outlive it. The write failure is switched
        // off here too, because a failed ASSERT can leave a test before its own reset.
        ImpostaApriFileTesto({});
        SimulateAtomicWriteFailureForTests(false);
        ShellTest::TearDown();
    }
    void Apri(std::unique_ptr<clsRotonda> r) {
        QString p = dir.path() + QStringLiteral("/Progetti/prova.kyk");
        // A failed ASSERT in a helper returns from the helper only; the test itself would go on
        // without the project loaded.
        ASSERT_TRUE(r->Salva(p));
        mdi->LoadRotonda(p);
        shelltest::Pump();
        // Messages from the loading are dropped, so a test can demand an exact number of boxes for
        // its own steps.
        box.Clear();
    }
    // Three legs too wide (errors), default leg names (points to verify),
    // empty registry fields (information).
    static std::unique_ptr<clsRotonda> ConMessaggi() {
        auto r = Progetto(4, 2);
        for (int o = 0; o < 4; ++o) {
            r->MatriceSvolteImposta(10, o, (o + 1) % 4);
            float somma = 0;
            // The leg's total flow is set to the sum of its matrix row, so the two inputs agree.
            // The tests count on exactly three red messages, and these come from the widths below.
            for (int d = 0; d < 4; ++d) somma += r->MatriceSvolteCella(o, d);
            clsRamo& ramo = r->Ramo(o + 1);
            ramo.DatiTraffico().FlussoTotale(somma);
            ramo.MisuraRamo06(40);
            // The fourth leg keeps the width Progetto gave it: three errors, and four nodes in the
            // red tree with its root.
            if (o < 3) ramo.MisuraRamo01(11);
        }
        return r;
    }
    // Goes through the navigation tree as a user would and gives null if the page isn't loaded.
    // The member hides the free function of the same name, which is why that one is called with
    // "::".
    frmANALIZZATORE* Finestra() {
        auto* t = qobject_cast<frmTreeView*>(::Finestra("frmTreeView"));
        t->SelezionaNodo("keyAnalizzatore");
        t->UserClick("keyAnalizzatore");
        shelltest::Pump();
        return qobject_cast<frmANALIZZATORE*>(FinestraCaricata("frmANALIZZATORE"));
    }
    static void Pulsante(frmANALIZZATORE* f, const char* key) {
        f->ctlToolbar->Buttons(QString::fromLatin1(key))->Action()->trigger();
        shelltest::Pump();
    }
    // Both overloads reduce a tree to key and text pairs in order, so one comparison sets the
    // window's tree against the archive's. Images and the expanded state are left out of it.
    static std::vector<std::pair<QString, QString>> Nodi(const forms::TreeView& t) {
        std::vector<std::pair<QString, QString>> v;
        for (forms::Node* n : t.Nodes()) v.push_back({n->Key(), n->Text()});
        return v;
    }
    static std::vector<std::pair<QString, QString>> Nodi(const checkup::AlberoMessaggi& t) {
        std::vector<std::pair<QString, QString>> v;
        for (const checkup::NodoMessaggio& n : t.Nodi()) v.push_back({n.chiave, n.testo});
        return v;
    }
    // The page is left and shown again without being closed, so the pointer a test already holds
    // stays in use afterwards.
    void AltraPaginaEIndietro() {
        auto* t = qobject_cast<frmTreeView*>(::Finestra("frmTreeView"));
        t->SelezionaNodo("keyMyProject");
        t->UserClick("keyMyProject");
        shelltest::Pump();
        Finestra();
    }

    MDI_Form* mdi = nullptr;
    // Paths handed to the opener, in order; an export that fails must add none.
    QStringList testi;
};

TEST_F(Analizzatore, OpensFromTheTreeTheMenuAndTheToolbar) {
    Apri(ConMessaggi());
    frmANALIZZATORE* f = Finestra();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pubFormCorrente.data(), f);
    EXPECT_EQ(f->Caption(), "KYKLO -  CheckUp  Rotatoria");
    // Before a run there is nothing to export: the export button is off, the trees are empty and
    // the tab captions carry no count.
    EXPECT_FALSE(f->ctlToolbar->Buttons("keyAnteprima")->Enabled());
    EXPECT_TRUE(f->ctlToolbar->Buttons("keyAnalizza")->Enabled());
    EXPECT_EQ(f->ctlToolbar->Buttons("keyAnteprima")->ToolTipText(), "Esporta check up rotatoria");
    EXPECT_TRUE(f->ctlTreeAnalizzatore->isVisible());
    EXPECT_EQ(f->ctlTreeAnalizzatore->Count(), 0);
    EXPECT_FALSE(f->ctlTreeRED->isVisible());
    EXPECT_TRUE(f->frSimulazione->isVisible());
    EXPECT_FALSE(f->frameCheckList->isVisible());
    EXPECT_EQ(f->TabStrip1->Caption(2), "Messaggi di informazione");
    EXPECT_EQ(f->ctlPanel->Caption(), "Check Up Rotatoria");
    // Nothing selected in the empty tree: a double click opens nothing.
    Premi(f->ctlTreeAnalizzatore->Tree()->viewport(), QPoint(20, 10), QEvent::MouseButtonDblClick);
    shelltest::Pump();
    EXPECT_EQ(FinestraCaricata("frmCheckUpMessaggio"), nullptr);
    // The empty page, then the menu and the toolbar bring it back.
    auto* t = qobject_cast<frmTreeView*>(::Finestra("frmTreeView"));
    t->UserClick("keyMyProject");
    shelltest::Pump();
    mdi->Menu().Choose(mdi->Menu().IndexOf("keyAnalizzatore"));
    shelltest::Pump();
    // Comparing with f shows that the menu, and the toolbar after it, bring back the same window
    // instead of building a second one.
    EXPECT_EQ(pubFormCorrente.data(), f);
    t->UserClick("keyMyProject");
    shelltest::Pump();
    mdi->Toolbar()->Buttons("Check")->Action()->trigger();
    shelltest::Pump();
    EXPECT_EQ(pubFormCorrente.data(), f);
    EXPECT_TRUE(Testi().isEmpty()) << Testi().join("|").toStdString();
}

TEST_F(Analizzatore, ARunFillsTheFourTreesAndTheirTabs) {
    Apri(ConMessaggi());
    frmANALIZZATORE* f = Finestra();
    // The verification tab chosen before the run shows its new messages at once.
    ClicScheda(*f->TabStrip1, 3);
    ASSERT_TRUE(f->ctlTreeYELLOW->isVisible());
    Pulsante(f, "keyAnalizza");
    const checkup::ArchivioMessaggi& a = f->Archivio();
    // Each tree on screen must match its archive tree node for node, the hidden ones included.
    EXPECT_EQ(Nodi(*f->ctlTreeAnalizzatore), Nodi(a.principale));
    EXPECT_EQ(Nodi(*f->ctlTreeGREEN), Nodi(a.verde));
    EXPECT_EQ(Nodi(*f->ctlTreeYELLOW), Nodi(a.giallo));
    EXPECT_EQ(Nodi(*f->ctlTreeRED), Nodi(a.rosso));
    EXPECT_TRUE(f->ctlTreeYELLOW->isVisible());
    // Counts include the root: four names to verify give five nodes, while the tab caption shows
    // 4.
    EXPECT_EQ(f->ctlTreeYELLOW->Count(), 5) << "four default leg names";
    EXPECT_EQ(f->ctlTreeRED->Count(), 4) << "three entries too wide";
    EXPECT_EQ(f->TabStrip1->Caption(3), "[4] Messaggi di verifica");
    EXPECT_EQ(f->TabStrip1->Caption(4), "[3] Messaggi di errore");
    EXPECT_EQ(f->TabStrip1->Caption(1), QStringLiteral("[%1] Report").arg(f->ctlTreeAnalizzatore->Count() - 1));
    EXPECT_TRUE(f->ctlToolbar->Buttons("keyAnteprima")->Enabled());
    EXPECT_TRUE(f->ctlTreeAnalizzatore->Nodes()[0]->Text().startsWith(
        "Report Analisi Progetto: KYKLO 2014 - [Prova 4 rami.kyk] - "));
    EXPECT_TRUE(Testi().isEmpty()) << Testi().join("|").toStdString();
    // Away and back: the report tree shows, the tab stays marked.
    AltraPaginaEIndietro();
    EXPECT_TRUE(f->ctlTreeAnalizzatore->isVisible());
    EXPECT_FALSE(f->ctlTreeYELLOW->isVisible());
    // Coming back shows the report tree but leaves tab 3 marked, so the marked tab and the visible
    // tree differ until a tab is chosen again.
    EXPECT_EQ(f->TabStrip1->SelectedItem(), 3);
    ClicScheda(*f->TabStrip1, 4);
    EXPECT_TRUE(f->ctlTreeRED->isVisible());
    EXPECT_FALSE(f->ctlTreeAnalizzatore->isVisible());
}

TEST_F(Analizzatore, TheTabsFollowTheKeyboard) {
    Apri(ConMessaggi());
    frmANALIZZATORE* f = Finestra();
    Pulsante(f, "keyAnalizza");
    QTabBar* b = f->TabStrip1->Bar();
    b->setFocus();
    // Each entry pairs a key with the tab and tree expected after it. From tab 1 the steps lead to
    // 2, 3 and back to 2, and the export below relies on ending at the green tab.
    for (auto [tasto, scheda, albero] :
         {std::tuple{Qt::Key_Right, 2, f->ctlTreeGREEN}, std::tuple{Qt::Key_Right, 3, f->ctlTreeYELLOW},
          std::tuple{Qt::Key_Left, 2, f->ctlTreeGREEN}}) {
        QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier);
        QApplication::sendEvent(b, &giu);
        QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier);
        QApplication::sendEvent(b, &su);
        shelltest::Pump();
        EXPECT_EQ(f->TabStrip1->SelectedItem(), scheda);
        EXPECT_TRUE(albero->isVisible()) << scheda;
        EXPECT_FALSE(f->ctlTreeAnalizzatore->isVisible());
    }
    // The export follows the tab chosen by keys: information only.
    Pulsante(f, "keyAnteprima");
    ASSERT_EQ(testi.size(), 1);
    const QStringList righe = Leggi(testi[0]).split("\r\n");
    EXPECT_EQ(righe.filter("[3]  - ").size(), 13);
    EXPECT_EQ(righe.filter("[1]  - ").size(), 0);
}

TEST_F(Analizzatore, TheChecksReadTheDataPagesAsTheyShow) {
    Apri(ConMessaggi());
    auto* anagrafica = qobject_cast<frmAnagraficaRotonda*>(::Finestra("frmAnagraficaRotonda"));
    ASSERT_NE(anagrafica, nullptr);
    // Fills the page's boxes from the project, whose municipality is empty, so the first run has
    // something to report.
    anagrafica->ReadData();
    frmANALIZZATORE* f = Finestra();
    Pulsante(f, "keyAnalizza");
    auto comune = [&] {
        int n = 0;
        // Adds 1 for each node whose text holds the quoted field name.
        for (const auto& [k, t] : Nodi(*f->ctlTreeAnalizzatore)) n += t.contains("'Comune'");
        return n;
    };
    EXPECT_EQ(comune(), 1);
    // Typed, not stored: the check reads the box.
    anagrafica->txtComune->SetText("Torino");
    // The project still has no municipality after the typing, so the message can only vanish
    // because the check reads the box.
    EXPECT_TRUE(ObjRotonda().Comune().isEmpty());
    Pulsante(f, "keyAnalizza");
    EXPECT_EQ(comune(), 0);
}

TEST_F(Analizzatore, AFactorChangedInTheSettingsIsReloadedFlaggedAndUsed) {
    Apri(ConMessaggi());
    frmANALIZZATORE* f = Finestra();
    // Written after the window opened, so the new factor can reach the program only if the run
    // reads the ini again.
    ScriviIni(shelltest::ConChiave(shelltest::KykloIniInstallato(), "Motocicli", "1.1"));
    Pulsante(f, "keyAnalizza");
    int personalizzati = 0;
    for (const auto& [k, t] : Nodi(*f->ctlTreeAnalizzatore))
        if (t.contains("personalizzato")) {
            ++personalizzati;
            EXPECT_EQ(t,
                      "Composizione traffico:Attenzione.Valore di rapporto equivalenza veicolo personalizzato "
                      "(Veicoli a due ruote =1,1veic.eq.) .Verificare");
        }
    // One message exactly: the six factors left as installed must not be flagged.
    EXPECT_EQ(personalizzati, 1);
    EXPECT_EQ(pubVEMotocicli, 1.1f) << "the program computes with the reloaded factor";
    // A value that is no number: every factor stays, the section says it stopped.
    ScriviIni(shelltest::ConChiave(shelltest::KykloIniInstallato(), "Camper", "x"));
    Pulsante(f, "keyAnalizza");
    EXPECT_EQ(pubVEMotocicli, 1.1f);
    EXPECT_EQ(f->ctlTreeRED->Nodes().back()->Text(),
              "Composizione traffico:controllo non completato: Tipo non corrispondente");
    // The stopped check reports twice, as a red line in the tree and as one box titled with the
    // program's name and the check's.
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014INPUT_Dati_ComposizioneTraffico");
}

TEST_F(Analizzatore, ADoubleClickOpensTheMessageInDetail) {
    Apri(ConMessaggi());
    frmANALIZZATORE* f = Finestra();
    Pulsante(f, "keyAnalizza");
    // A copy of what the detail window showed, taken while it was open, since it is gone again by
    // the time the double click returns.
    struct Visto {
        QString caption, testo, t1, t2, t3;
        bool immagine = false;
        QImage figura;
        bool modale = false, senzaBordo = false;
    };
    auto apri = [&](forms::TreeView& t, int indice) {
        Visto v;
        // Queued before the double click because the window is modal and holds that call until it
        // closes; the timer fires inside the window's own event loop. If no window opens, it fires
        // in the Pump below, finds none and leaves v empty. It must run before this lambda ends,
        // as it refers to v.
        QTimer::singleShot(0, [&] {
            auto* m = qobject_cast<frmCheckUpMessaggio*>(FinestraCaricata("frmCheckUpMessaggio"));
            if (!m) return;
            v = {m->Caption(),
                 m->txtMSG->Text(),
                 m->Text1->Text(),
                 m->Text2->Text(),
                 m->Text3->Text(),
                 m->imgMSG->HasPicture(),
                 m->imgMSG->Picture().toImage(),
                 m->FrameWindow()->isModal(),
                 bool(m->FrameWindow()->windowFlags() & Qt::FramelessWindowHint)};
            // Closing from within ends the modal loop; without this click the double click would
            // not return.
            Clic(m->ImageCHIUDI->Inner());
        });
        DoppioClic(t, indice);
        shelltest::Pump();
        EXPECT_EQ(FinestraCaricata("frmCheckUpMessaggio"), nullptr);
        return v;
    };
    const Visto radice = apri(*f->ctlTreeAnalizzatore, 1);
    // The number in the caption is the node's index less the root: node 1 gives 0, and node 4 of
    // the red tree gives 3.
    EXPECT_EQ(radice.caption, "Kyklo 2014 - CheckUp Rotatoria messaggio - 0");
    EXPECT_EQ(radice.testo, f->ctlTreeAnalizzatore->Nodes()[0]->Text());
    // The three totals appear for the report tree's root only; a message and the red root leave
    // them blank.
    EXPECT_EQ(radice.t1, "Messaggi di Errore : 3");
    EXPECT_EQ(radice.t2, "Messaggi di Verifica : 4");
    EXPECT_EQ(radice.t3, QStringLiteral("Messaggi di Informazione : %1").arg(f->ctlTreeGREEN->Count() - 1));
    EXPECT_TRUE(radice.immagine);
    EXPECT_EQ(radice.figura, f->ImageListAnalizzatore->Item(1).Picture.toImage());
    EXPECT_TRUE(radice.modale);
    EXPECT_TRUE(radice.senzaBordo);
    ClicScheda(*f->TabStrip1, 4);
    const Visto terzo = apri(*f->ctlTreeRED, 4);
    EXPECT_EQ(terzo.caption, "Kyklo 2014 - CheckUp Rotatoria messaggio - 3");
    EXPECT_EQ(terzo.testo, f->Archivio().rosso.Nodo(4).testo);
    EXPECT_EQ(terzo.figura, f->ImageListAnalizzatore->Item(4).Picture.toImage());
    EXPECT_EQ(terzo.t1, "");
    const Visto radiceRossa = apri(*f->ctlTreeRED, 1);
    EXPECT_FALSE(radiceRossa.immagine);
    EXPECT_EQ(radiceRossa.t1, "");
    EXPECT_TRUE(radiceRossa.testo.startsWith("Messaggi di ERRORE Progetto: "));
}

TEST_F(Analizzatore, ExportWritesReportTxtByTheSelectedTab) {
    Apri(ConMessaggi());
    frmANALIZZATORE* f = Finestra();
    Pulsante(f, "keyAnalizza");
    const QString percorso = QDir(pubObjIniFile.CartellaRisultati()).filePath("Report.txt");
    Pulsante(f, "keyAnteprima");
    // One export, one opening, and with the very path the file was written to.
    ASSERT_EQ(testi, QStringList{percorso});
    const QString tutto = Leggi(percorso);
    EXPECT_EQ(tutto, checkup::TestoReportAnalisi(f->Archivio().principale, "Prova 4 rami", vb::Now().date()));
    const QStringList righe = tutto.split("\r\n");
    EXPECT_EQ(righe[0], "REPORT ANALISI ROTATORIA");
    EXPECT_EQ(righe[1], "[+]  - " + f->Archivio().principale.Nodo(1).testo);
    // In the full report the root line follows the title and a blank line comes after it; the
    // errors export further down has the blank line before its root.
    EXPECT_EQ(righe[2], "");
    EXPECT_TRUE(
        righe.contains("[1]  - Geometria Ingresso:Ramo 'Ramo A', Larghezza ingresso eccessiva. Scarsa "
                       "leggibilità dell'accesso. Verificare dati di input."));
    EXPECT_TRUE(
        righe.contains("[2]  - Toponomastica Intersezione:Nome Ramo B di default, si consiglia di rinominarlo "
                       "per una più facile riconoscimento dell'accesso"));
    // The fixed 13 guards the checks' own output, the comparison with the green tree guards the
    // sorting: its count less the root must be the same.
    EXPECT_EQ(righe.filter("[3]  - ").size(), 13);
    EXPECT_EQ(righe.filter("[3]  - ").size(), f->ctlTreeGREEN->Count() - 1);
    EXPECT_EQ(righe.value(righe.size() - 2), "Nome Progetto: Prova 4 rami");
    // The errors tab: that priority alone.
    ClicScheda(*f->TabStrip1, 4);
    Pulsante(f, "keyAnteprima");
    const QStringList errori = Leggi(percorso).split("\r\n");
    EXPECT_EQ(errori.mid(0, 3),
              (QStringList{"REPORT ANALISI ROTATORIA", "", "[+]  - " + f->Archivio().rosso.Nodo(1).testo}));
    EXPECT_EQ(errori.filter("[1]  - ").size(), 3);
    EXPECT_EQ(errori.filter("[2]  - ").size(), 0);
    // A write that fails keeps the old file and opens nothing.
    const QString prima = Leggi(percorso);
    testi.clear();
    SimulateAtomicWriteFailureForTests(true);
    // The file on disk holds the errors export at this point. Going back to the full report makes
    // the new text different, so an unchanged file proves that nothing was written.
    ClicScheda(*f->TabStrip1, 1);
    Pulsante(f, "keyAnteprima");
    SimulateAtomicWriteFailureForTests(false);
    EXPECT_EQ(Leggi(percorso), prima);
    EXPECT_TRUE(testi.isEmpty());
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014frmANALIZZATORE:Anteprima");
}

TEST_F(Analizzatore, TheCheckListAnswersCountsAndLevelThroughClicks) {
    Apri(ConMessaggi());
    frmANALIZZATORE* f = Finestra();
    ClicScheda(*f->TabStrip2, 2);
    ASSERT_TRUE(f->frameCheckList->isVisible());
    EXPECT_FALSE(f->frSimulazione->isVisible());
    EXPECT_EQ(f->ctlPanel->Caption(), "Check Up Rotatoria: Analisi Check List Progetto");
    forms::MSFlexGrid& g = *f->ctlGrid;
    EXPECT_EQ(g.TextMatrix(0, 0), "VISIBILITA' E LEGGIBILITA'");
    EXPECT_EQ(g.TextMatrix(2, 0), "[Nessuna risposta assegnata]");
    EXPECT_EQ(g.TextMatrix(2, 1), "[SI]");
    // Character 163 marks an answer not chosen and "R" the chosen one, in the YES column 1 and the
    // NO column 2; column 3 takes the score.
    EXPECT_EQ(g.TextMatrix(3, 1), QString(QChar(163)));
    EXPECT_TRUE(f->labelNOTA->isVisible());
    EXPECT_EQ(f->IndiceProg->Caption(), " ");
    ClicCella(g, 3, 1);
    ClicCella(g, 4, 1);
    EXPECT_EQ(g.TextMatrix(3, 1), "R");
    EXPECT_EQ(g.TextMatrix(3, 2), QString(QChar(163)));
    EXPECT_EQ(g.TextMatrix(3, 3), "6");
    // YES on row 3 scores 6 and YES on row 4 scores 3, which makes 9. The other sections keep
    // their own count, as row 11 shows.
    EXPECT_EQ(g.TextMatrix(2, 0), "Risposte inserite: 2 di 6   -   Indice: 9");
    EXPECT_EQ(g.TextMatrix(11, 0), "[Nessuna risposta assegnata]");
    EXPECT_NE(g.Row(), 4) << "counting moved the current cell";
    ClicCella(g, 3, 2);
    EXPECT_EQ(g.TextMatrix(3, 2), "R");
    EXPECT_EQ(g.TextMatrix(3, 1), QString(QChar(163)));
    // NO on row 3 replaces its 6 with -8, so the section gives -8 + 3 = -5. The number of answers
    // stays at 2 because the question was answered already.
    EXPECT_EQ(g.TextMatrix(2, 0), "Risposte inserite: 2 di 6   -   Indice: -5");
    // Headings, introductions and column titles take no answer.
    for (auto [r, c] : {std::pair{0, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 0}}) ClicCella(g, r, c);
    EXPECT_EQ(g.TextMatrix(2, 1), "[SI]");
    EXPECT_TRUE(g.TextMatrix(2, 3).isEmpty());
    EXPECT_EQ(g.TextMatrix(2, 0), "Risposte inserite: 2 di 6   -   Indice: -5");
    // Every other question YES, scrolling to each as a user would.
    for (const checklist::Domanda& d : checklist::Domande()) {
        // Rows 3 and 4 have their answers, and row 3 must keep its NO for the totals below.
        if (d.riga <= 4) continue;
        // ClicCella needs the cell in view. Two rows are left above the question, and the top row
        // is held at 0 or more.
        g.SetTopRow(std::max(0, d.riga - 2));
        ClicCella(g, d.riga, 1);
        // The note stays up while a question is open and goes with the last one, on row 43; the
        // level appears only then.
        if (d.riga < 43) {
            EXPECT_TRUE(f->labelNOTA->isVisible()) << d.riga;
        }
    }
    // 101 - 6 - 8 for the NO on row 3.
    EXPECT_FALSE(f->labelNOTA->isVisible());
    EXPECT_EQ(f->IndiceProg->Caption(), " LIVELLO C: 87");
    EXPECT_EQ(f->Livelli[2]->Caption(), "\u25C4");
    EXPECT_TRUE(f->Livelli[0]->Caption().isEmpty());
    EXPECT_EQ(f->labelNOTE->Text(), checklist::NoteLivello('C'));
    // Kept over an activation; the list is only filled anew with a new window.
    AltraPaginaEIndietro();
    EXPECT_EQ(g.TextMatrix(3, 3), "-8");
    // All six answers of the first section count now: with -8 on row 3 in place of 6, its index is
    // 6.
    EXPECT_EQ(g.TextMatrix(2, 0), "Risposte inserite: 6 di 6   -   Indice: 6");
}

TEST_F(Analizzatore, TheSectionArrowsScrollTheList) {
    Apri(ConMessaggi());
    frmANALIZZATORE* f = Finestra();
    ClicScheda(*f->TabStrip2, 2);
    forms::MSFlexGrid& g = *f->ctlGrid;
    ASSERT_EQ(g.TopRow(), 0);
    const QString base = "Analisi Check List Progetto - ";
    struct Passo {
        int top;
        const char* sezione;
    } avanti[] = {{8, "Progettazione e Geometria"},
                  {21, "Segnaletica"},
                  {28, "Impianti accessori"},
                  {34, "Interferenza utenza debole e sicurezza generale"},
                  {0, "Visibilità e Accessibilità"}};
    for (const Passo& p : avanti) {
        Clic(f->ImageAVANTI->Inner());
        EXPECT_EQ(g.TopRow(), p.top);
        EXPECT_EQ(f->frameCheckList->Caption(), base + QString::fromUtf8(p.sezione));
    }
    Clic(f->ImageINDIETRO->Inner());
    EXPECT_EQ(g.TopRow(), 34);
    EXPECT_EQ(f->frameCheckList->Caption(), base + "Interferenza utenza debole e sicurezza generale");
    // Row 5 is no section's first row; from there both arrows are expected to lead to row 8.
    g.SetTopRow(5);
    Clic(f->ImageINDIETRO->Inner());
    EXPECT_EQ(g.TopRow(), 8);
    g.SetTopRow(5);
    Clic(f->ImageAVANTI->Inner());
    EXPECT_EQ(g.TopRow(), 8);
    EXPECT_EQ(f->frameCheckList->Caption(), base + "Progettazione e Geometria");
}

TEST_F(Analizzatore, ANewProjectStartsWithEmptyTreesAndAnEmptyList) {
    Apri(ConMessaggi());
    frmANALIZZATORE* f = Finestra();
    Pulsante(f, "keyAnalizza");
    ClicScheda(*f->TabStrip2, 2);
    ClicCella(*f->ctlGrid, 3, 1);
    ASSERT_EQ(f->ctlGrid->TextMatrix(3, 3), "6");
    // A message box on the way keeps the answers.
    MsgBox("prova", vbOKOnly, "x");
    shelltest::Pump();
    EXPECT_EQ(f->ctlGrid->TextMatrix(3, 3), "6");
    // Queued before the closing, so that a question asked on the way finds its answer waiting.
    box.Push(vbNo);
    mdi->CloseRotonda();
    shelltest::Pump();
    Apri(Progetto(3, 1));
    // The page is looked up anew after the project was closed; f belongs to the earlier project
    // and isn't used from here on.
    frmANALIZZATORE* g = Finestra();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ctlTreeAnalizzatore->Count(), 0);
    EXPECT_EQ(g->TabStrip1->Caption(1), "Report");
    EXPECT_FALSE(g->ctlToolbar->Buttons("keyAnteprima")->Enabled());
    // Row 3 scored 6 in the earlier project, so an empty score shows that answers don't pass from
    // one project to the next.
    EXPECT_TRUE(g->ctlGrid->TextMatrix(3, 3).isEmpty());
    EXPECT_EQ(g->ctlGrid->TextMatrix(2, 0), "[Nessuna risposta assegnata]");
}

} // namespace
