// The engine's pages in the program, on projects of 3, 4 and 7 legs with
// traffic as a curve or per segment: grids against the engine's own
// results, the text files, failed runs and empty projects.

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/frmAnalisiMarginale.h"
#include "traffic/analysis/frmCapacitaCodeRitardi.h"
#include "traffic/analysis/frmCapacitaUltima.h"
#include "traffic/analysis/frmDX.h"
#include "traffic/analysis/modEXCEL.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/testsupport/progetti.h"
#include "traffic/testsupport/shellfixture.h"

#include <QDir>
#include <QStatusBar>

using analisitest::Progetto;

namespace {

QString Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each test runs the program's shell. Apri puts a project in it, Pagina shows a page, Premi
// presses one of its toolbar buttons, and what would leave the program is caught: message boxes in
// box, text files in testi, workbooks in documenti. Later changes to the input have to go to
// ObjRotonda(), the project in the program, since the object given to Apri is only saved to disk
// and let go.
class Pagine : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegistraFinestreDati();
        RegistraFinestreAnalisi();
        ASSERT_TRUE(Avvia());
        mdi = pubMDI();
        ASSERT_NE(mdi, nullptr);
        // The hook records the path instead of opening the file and answers true, as if it had
        // been shown.
        ImpostaApriFileTesto([this](const QString& p) {
            testi << p;
            return true;
        });
        // SetDesktopOpener hands back the opener it replaces, which is kept for TearDown.
        apertore = office::SetDesktopOpener([this](const QString& p) {
            documenti << p;
            return true;
        });
        // Messages from the start-up are dropped, so Testi() holds only what the test itself
        // causes.
        box.Clear();
    }
    void TearDown() override {
        // Both hooks capture this, so they are taken down while the fixture still exists.
        // AzzeraStatoDX clears the bypass comparison, which is kept outside the fixture and would
        // otherwise reach the next test.
        ImpostaApriFileTesto({});
        office::SetDesktopOpener(apertore);
        AzzeraStatoDX();
        ShellTest::TearDown();
    }
    // The project goes through a file, the way a user opens one, and the same file name is used
    // again on each call. An ASSERT that fails in here ends Apri alone: the calling test goes on,
    // with the failure recorded.
    void Apri(std::unique_ptr<clsRotonda> r) {
        QString p = dir.path() + QStringLiteral("/Progetti/prova.kyk");
        ASSERT_TRUE(r->Salva(p));
        mdi->LoadRotonda(p);
        shelltest::Pump();
        ASSERT_EQ(ObjRotonda().NumeroRami(), r->NumeroRami());
        box.Clear();
    }
    template <class F>
    F* Pagina(const char* nome) {
        // The cast below gives nullptr when the window is not loaded or is of another class, hence
        // the ASSERT_NE that follows the call in several tests.
        MostraPagina(QString::fromLatin1(nome));
        shelltest::Pump();
        return qobject_cast<F*>(FinestraCaricata(QString::fromLatin1(nome)));
    }
    // Calls the page's click handler directly. The enabled state of the button is not looked at,
    // so tests read it with Abilitato, and a press after a failed run still reaches the handler.
    static void Premi(PaginaRisultati* p, const char* key) {
        p->ctlToolbar_ButtonClick(p->ctlToolbar->Buttons(QString::fromLatin1(key)));
        shelltest::Pump();
    }
    static bool Abilitato(PaginaRisultati* p, const char* key) {
        return p->ctlToolbar->Buttons(QString::fromLatin1(key))->Enabled();
    }
    // The engine's own run on the project as it stands.
    static modCalcolo::RisultatiCalcolo Atteso(const clsRotonda& r, bool conCorsie = false) {
        const modCalcolo::DatiRotatoria d = modCalcolo::DaProgetto(r, pubVeicoliEquivalenti);
        const QString comp = QString::number(r.TipoComposizioneTraffico());
        // Mode 1 is traffic as a curve and takes the functions without ST; the other mode is per
        // segment. The project is const and the results are returned, so a test can work out its
        // expectation after the page has run without disturbing what the page stored.
        if (r.TipoFlussoTraffico() == 1)
            return conCorsie ? modCalcolo::Calcola_Tempo_Flusso_DX(d, comp) : modCalcolo::Calcola_Tempo_Flusso(d, comp);
        return conCorsie ? modCalcolo::Calcola_Tempo_Flusso_ST_DX(d, comp)
                         : modCalcolo::Calcola_Tempo_Flusso_ST(d, comp);
    }
    QString Messaggi() const { return Testi().join(QStringLiteral(" | ")); }

    MDI_Form* mdi = nullptr;
    QStringList testi, documenti;
    office::DesktopOpener apertore;
};

TEST_F(Pagine, AlberoEMenuApronoLePagine) {
    Apri(Progetto(4, 2));
    // Switched on after loading, the option reaches the tree and the menu through SetUpOpzioni;
    // the last test sets it before Apri and makes no such call.
    ObjRotonda().OttimizzazioneGeometrica(true);
    mdi->SetUpOpzioni();
    auto* tree = qobject_cast<frmTreeView*>(Finestra("frmTreeView"));
    ASSERT_NE(tree, nullptr);
    struct Caso {
        const char* key;
        const char* pagina;
    };
    for (const Caso c :
         {Caso{"keyCodeRitardi_Out", "frmCapacitaCodeRitardi"}, Caso{"keyCapacitaUltima_Out", "frmCapacitaUltima"},
          Caso{"keyCorsiaDX", "frmDX"}, Caso{"keyAnalisiMarginale3", "frmAnalisiMarginale"}}) {
        tree->SelezionaNodo(QString::fromLatin1(c.key));
        tree->UserClick(QString::fromLatin1(c.key));
        shelltest::Pump();
        ASSERT_TRUE(pubFormCorrente) << c.key;
        EXPECT_EQ(pubFormCorrente->Name(), QString::fromLatin1(c.pagina)) << c.key;
    }
    auto* am = qobject_cast<frmAnalisiMarginale*>(FinestraCaricata("frmAnalisiMarginale"));
    ASSERT_NE(am, nullptr);
    // The digit at the end of the key is the leg, counted from 1: keyAnalisiMarginale3 shows Ramo
    // C.
    EXPECT_EQ(am->txtDescrizioneRamo->Text(), "Ramo C") << "the leg of the node";
    // The tools menu reaches the bypass page the same way.
    forms::MenuControl& m = mdi->Menu();
    mdi->ctlMenu_Click(m.IndexOf("keyCapacitaUltima_Out"));
    shelltest::Pump();
    EXPECT_EQ(pubFormCorrente->Name(), "frmCapacitaUltima");
    EXPECT_TRUE(Testi().isEmpty()) << Messaggi().toStdString();
}

// ---------------------------------------------------------------- simulation

TEST_F(Pagine, SimulazioneLaGrigliaRiportaIRisultatiDelMotore) {
    struct Caso {
        int rami, modo;
    };
    for (const Caso c : {Caso{3, 2}, Caso{4, 1}, Caso{7, 2}, Caso{7, 1}}) {
        SCOPED_TRACE(testing::Message() << c.rami << " legs, mode " << c.modo);
        Apri(Progetto(c.rami, c.modo));
        auto* f = Pagina<frmCapacitaCodeRitardi>("frmCapacitaCodeRitardi");
        ASSERT_NE(f, nullptr);
        const int n = c.rami, N = 4;
        // One heading row, then for each segment a title row and a row for each leg: 1 + 4 * (4 +
        // 1) = 21 with four legs, 33 with seven.
        ASSERT_EQ(f->ctlGrid->Rows(), 1 + N * (n + 1));
        EXPECT_EQ(f->ctlGrid->TextMatrix(1, 0), "08:00 - 08:15");
        EXPECT_TRUE(f->ctlGrid->TextMatrix(2, 1).isEmpty()) << "showing the page computes nothing";
        EXPECT_FALSE(Abilitato(f, "keyExcel"));

        Premi(f, "keyCalcola");
        EXPECT_TRUE(Testi().isEmpty()) << Messaggi().toStdString();
        const modCalcolo::RisultatiCalcolo atteso = Atteso(ObjRotonda());
        ASSERT_TRUE(atteso.esito.Riuscito());
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= N; ++k) {
                const RisultatoSegmento& rec = atteso.risultati[i - 1][k - 1];
                // Passes the heading, the segments before this one and, as i counts from 1, the
                // segment's own title. With four legs, leg 2 in segment 3 is row 1 + 2 + 2 * 5 =
                // 13, and the title rows are 1, 6, 11 and 16.
                const int riga = 1 + i + (k - 1) * (n + 1);
                EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 0), ObjRotonda().Ramo(i).NomeRamo());
                EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 1), vb::Format(rec.Flusso, "#0.00"));
                EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 2), vb::Format(rec.Capacita, "#0.00"));
                EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 3), vb::Format(rec.Saturazione, "#0.000"));
                EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 4), vb::Format(rec.Coda, "#0.0"));
                EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 5), vb::Format(rec.Ritardo, "#0.0"));
                // The level is graded from the delay as shown, not from the record: 15.04 appears
                // as 15,0 and is graded as 15.0, so that letter and figure agree.
                const QString los = f->ctlGrid->TextMatrix(riga, 6);
                EXPECT_EQ(los, LivelloServizio(vb::CSng(f->ctlGrid->TextMatrix(riga, 5))));
                // CellForeColor reads the current cell, so the row and column are moved there
                // first; only a level F is red.
                f->ctlGrid->SetRow(riga);
                f->ctlGrid->SetCol(6);
                EXPECT_EQ(f->ctlGrid->CellForeColor(), los == "F" ? forms::RGB(255, 0, 0) : forms::RGB(0, 0, 0));
            }
        EXPECT_TRUE(Abilitato(f, "keyExcel"));

        // The text file: title, a blank line before the heading and each segment, tab-ended cells.
        testi.clear();
        Premi(f, "keyAnteprima");
        const QString file = pubObjIniFile.CartellaRisultati() + "Risultati.txt";
        ASSERT_EQ(testi, QStringList{file});
        const QString t = Leggi(file);
        const QStringList l = t.split("\r\n");
        EXPECT_EQ(l[0], "Risultati: Verifiche prestazionali");
        EXPECT_EQ(l[1], "");
        EXPECT_TRUE(l[2].contains("Flusso [veic. eq./min]"));
        EXPECT_EQ(l[3], "");
        EXPECT_TRUE(l[4].startsWith("08:00 - 08:15"));
        EXPECT_TRUE(l[5].startsWith("Ramo A"));
        EXPECT_TRUE(l[5].contains("\t" + f->ctlGrid->TextMatrix(2, 1)));
        // Lines with a tab are the grid's rows, heading included; the title, the blank lines and
        // the project name have to be free of tabs. Each of the seven columns ends in one, so a
        // line has 7, and the number of such lines must equal Rows().
        int righeGriglia = 0;
        for (const QString& x : l)
            if (x.contains('\t')) {
                ++righeGriglia;
                EXPECT_TRUE(x.endsWith('\t'));
                EXPECT_EQ(x.count('\t'), 7);
            }
        EXPECT_EQ(righeGriglia, f->ctlGrid->Rows());
        EXPECT_TRUE(t.endsWith("Nome Progetto: " + ObjRotonda().NomeProgetto() + "\r\n"));
    }
}

TEST_F(Pagine, SimulazioneEsportaLaCartellaDiLavoroDelleRisultati) {
    Apri(Progetto(4, 2));
    auto* f = Pagina<frmCapacitaCodeRitardi>("frmCapacitaCodeRitardi");
    Premi(f, "keyCalcola");
    ASSERT_TRUE(Abilitato(f, "keyExcel"));
    Premi(f, "keyExcel");
    const QString cartella = modEXCEL::CartellaXls();
    // The export leaves a text file in CartellaXls as well as the workbook beside the project.
    const QString txt = Leggi(QDir(cartella).filePath("Risultati.txt"));
    EXPECT_TRUE(txt.startsWith("Risultati: Verifiche prestazionali\r\n"));
    // Beside the project, under its name, and the user is told where.
    const QString xlsx = dir.path() + "/Progetti/" + ObjRotonda().NomeProgetto() + "_Risultati.xlsx";
    ASSERT_EQ(documenti, QStringList{xlsx});
    ASSERT_EQ(Testi().size(), 1) << Messaggi().toStdString();
    EXPECT_EQ(Testi()[0], "Risultati salvati nella cartella di lavoro:\r\r" + QDir::toNativeSeparators(xlsx));
    // The status bar tells where it went.
    EXPECT_TRUE(mdi->StatusBar()->currentMessage().endsWith(QDir::toNativeSeparators(xlsx)))
        << mdi->StatusBar()->currentMessage().toStdString();
    // A second export asks before it replaces the first: "No" keeps it and
    // writes beside it, "Annulla" writes nothing; with no program to open
    // it, the message says where it is all the same.
    const QDateTime prima = QFileInfo(xlsx).lastModified();
    box.Clear();
    // The answers are used in the order they are pushed: No for the question about replacing, OK
    // for the message that tells where the workbook went.
    box.Push(vbNo);
    box.Push(vbOK);
    // Returning false plays a desktop with no program for the file. The opener handed back here is
    // ignored: apertore still holds the one from before the fixture, which TearDown needs.
    office::SetDesktopOpener([](const QString&) { return false; });
    Premi(f, "keyExcel");
    const QString secondo = dir.path() + "/Progetti/" + ObjRotonda().NomeProgetto() + "_Risultati (2).xlsx";
    EXPECT_TRUE(QFileInfo::exists(secondo));
    EXPECT_EQ(QFileInfo(xlsx).lastModified(), prima);
    ASSERT_EQ(Testi().size(), 2) << Messaggi().toStdString();
    EXPECT_TRUE(Testi()[0].contains(QDir::toNativeSeparators(xlsx) + "\r\resiste già. Sostituirlo?"));
    // The low three bits hold the set of buttons; the icon and the default button are in higher
    // bits and are masked away.
    EXPECT_EQ(box.Shown()[0].buttons & 7, vbYesNoCancel);
    EXPECT_TRUE(Testi()[1].startsWith("Risultati salvati nella cartella di lavoro:\r\r" +
                                      QDir::toNativeSeparators(secondo) + "\r\rNessun programma"));
    box.Clear();
    box.Push(vbCancel);
    Premi(f, "keyExcel");
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Progetti/" + ObjRotonda().NomeProgetto() + "_Risultati (3).xlsx"));
    EXPECT_EQ(Testi().size(), 1);
    office::SetDesktopOpener([this](const QString& p) {
        documenti << p;
        return true;
    });
    // Read back by an independent reader: numbers as numbers, the heading row dark green.
    QString out;
    // The script prints four lines: the title, the heading with its fill, the first segment with
    // the flow of its first leg, and a number format with the fill of a segment row. Sheet rows
    // follow the lines of the text file, counted from 1, so grid row 2 is sheet row 6. It needs
    // Python with openpyxl.
    const int rc = testsupport::RunPython(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(ws['A1'].value)\n"
        "print(ws['B3'].value, ws['A3'].fill.fgColor.rgb)\n"
        "print(ws['A5'].value, repr(ws['B6'].value))\n"
        "print(ws['D6'].number_format, ws['B5'].fill.fgColor.rgb)\n",
        {xlsx}, &out);
    ASSERT_EQ(rc, 0) << out.toStdString();
    const QStringList righe = out.trimmed().split('\n');
    ASSERT_EQ(righe.size(), 4) << out.toStdString();
    EXPECT_EQ(righe[3].trimmed(), "0.000 FFDCDCDC") << "decimals as shown; segment rows grey beyond their label";
    EXPECT_EQ(righe[0].trimmed(), "Risultati: Verifiche prestazionali");
    EXPECT_TRUE(righe[1].startsWith("Flusso [veic. eq./min]")) << out.toStdString();
    // The colour is looked for inside the printed text because openpyxl gives it with a leading
    // alpha part, as in the FFDCDCDC checked above.
    EXPECT_TRUE(righe[1].contains("006200")) << out.toStdString();
    const double flusso = vb::CDbl(f->ctlGrid->TextMatrix(2, 1));
    EXPECT_TRUE(righe[2].startsWith("08:00 - 08:15")) << out.toStdString();
    // The segment's label holds spaces of its own, so the number is taken after the last one. It
    // must equal the figure shown in the grid, at two decimals, and not the engine's unrounded
    // value.
    EXPECT_NEAR(righe[2].section(' ', -1).toDouble(), flusso, 1e-9) << out.toStdString();
}

TEST_F(Pagine, SimulazioneFallitaNonLasciaRisultatiVecchi) {
    Apri(Progetto(4, 2));
    auto* f = Pagina<frmCapacitaCodeRitardi>("frmCapacitaCodeRitardi");
    Premi(f, "keyCalcola");
    ASSERT_FALSE(f->ctlGrid->TextMatrix(2, 1).isEmpty());
    ObjRotonda().Ramo(3).MisuraRamo(5, 0); // entry radius 0
    Premi(f, "keyCalcola");
    EXPECT_TRUE(Messaggi().contains("Ramo C")) << Messaggi().toStdString();
    // Row 0 and column 0 hold headings and names, which stay; the rest must be blank, the segment
    // title rows included.
    for (int r = 1; r < f->ctlGrid->Rows(); ++r)
        for (int c = 1; c < 7; ++c) EXPECT_TRUE(f->ctlGrid->TextMatrix(r, c).isEmpty()) << r << "," << c;
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 0), "Ramo A");
    EXPECT_FALSE(Abilitato(f, "keyAnteprima"));
    EXPECT_FALSE(Abilitato(f, "keyExcel"));
    EXPECT_TRUE(Log().contains("Calcola_Tempo_Flusso_ST"));
    // Mended, the next run shows values again and the exports come back.
    ObjRotonda().Ramo(3).MisuraRamo(5, 20);
    box.Clear();
    Premi(f, "keyCalcola");
    EXPECT_TRUE(Testi().isEmpty()) << Messaggi().toStdString();
    EXPECT_FALSE(f->ctlGrid->TextMatrix(2, 1).isEmpty());
    EXPECT_TRUE(Abilitato(f, "keyAnteprima"));
}

TEST_F(Pagine, SimulazioneDopoUnCalcoloFallitoAltroveNonMostraNeEsportaIValoriVecchi) {
    Apri(Progetto(4, 2));
    auto* f = Pagina<frmCapacitaCodeRitardi>("frmCapacitaCodeRitardi");
    Premi(f, "keyCalcola");
    ASSERT_FALSE(f->ctlGrid->TextMatrix(2, 1).isEmpty());
    // Another page computes the project on a geometry that cannot be computed.
    ObjRotonda().Ramo(3).MisuraRamo(5, 0);
    auto* u = Pagina<frmCapacitaUltima>("frmCapacitaUltima");
    Premi(u, "keyCalcola");
    ASSERT_TRUE(Messaggi().contains("raggio di ingresso nullo")) << Messaggi().toStdString();
    // The page is shown again without a press on keyCalcola: it has to notice by itself that its
    // earlier figures no longer hold.
    f = Pagina<frmCapacitaCodeRitardi>("frmCapacitaCodeRitardi");
    for (int r = 1; r < f->ctlGrid->Rows(); ++r)
        for (int c = 1; c < 7; ++c) EXPECT_TRUE(f->ctlGrid->TextMatrix(r, c).isEmpty()) << r << "," << c;
    EXPECT_FALSE(Abilitato(f, "keyAnteprima"));
    EXPECT_FALSE(Abilitato(f, "keyExcel"));

    // Mended and computed, then the input changes: the text file asks first;
    // "No" writes nothing, "Sì" computes and writes the new figures.
    ObjRotonda().Ramo(3).MisuraRamo(5, 20);
    Premi(f, "keyCalcola");
    const QString prima = f->ctlGrid->TextMatrix(2, 2);
    ObjRotonda().Ramo(1).LarghezzaIngresso(9.0f);
    testi.clear();
    box.Clear();
    box.Push(vbNo);
    Premi(f, "keyAnteprima");
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].Icon(), vbQuestion);
    EXPECT_TRUE(testi.isEmpty());
    box.Clear();
    box.Push(vbYes);
    Premi(f, "keyAnteprima");
    ASSERT_EQ(testi.size(), 1);
    EXPECT_NE(f->ctlGrid->TextMatrix(2, 2), prima) << "a wider entry of leg A";
    EXPECT_TRUE(Leggi(testi[0]).contains("\t" + f->ctlGrid->TextMatrix(2, 2)));

    // Current results computed elsewhere: a page that never ran writes
    // them, not an empty table.
    Apri(Progetto(4, 2));
    ASSERT_TRUE(modCalcolo::CalcolaSimulazione(ObjRotonda(), pubVeicoliEquivalenti).Riuscito());
    f = Pagina<frmCapacitaCodeRitardi>("frmCapacitaCodeRitardi");
    testi.clear();
    Premi(f, "keyAnteprima");
    EXPECT_TRUE(box.Shown().empty()) << Messaggi().toStdString();
    ASSERT_EQ(testi.size(), 1);
    const QString atteso = vb::Format(ObjRotonda().Ramo(1).DatiTraffico().Risultato(1).Capacita, "#0.00");
    EXPECT_TRUE(Leggi(testi[0]).contains("\t" + atteso)) << Leggi(testi[0]).toStdString();
}

TEST_F(Pagine, UnIngressoSenzaCapacitaMostraNdEFConUnAvviso) {
    Apri(Progetto(4, 2));
    // External conditions that take the whole capacity of leg B.
    ObjRotonda().Ramo(2).AnalisiMarginale().CondizioniEsterne(100);
    auto* f = Pagina<frmCapacitaCodeRitardi>("frmCapacitaCodeRitardi");
    Premi(f, "keyCalcola");
    ASSERT_EQ(Testi().size(), 1) << Messaggi().toStdString();
    EXPECT_TRUE(Testi()[0].contains("Ramo B"));
    EXPECT_EQ(box.Shown()[0].title, "KYKLO 2014 - Attenzione");
    for (int k = 1; k <= 4; ++k) {
        // Leg B is the second row after a segment's title: rows 3, 8, 13 and 18. Below, riga - 1
        // is leg A in the same segment.
        const int riga = 1 + 2 + (k - 1) * 5;
        EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 0), "Ramo B");
        EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 2), "0,00");
        // Saturation is demand over capacity, which has no value at a capacity of 0, so it and the
        // delay read n.d. and the level is F.
        EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 3), "n.d.");
        EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 5), "n.d.");
        EXPECT_EQ(f->ctlGrid->TextMatrix(riga, 6), "F");
        EXPECT_NE(f->ctlGrid->TextMatrix(riga - 1, 3), "n.d.") << "the other legs are computed";
    }
    EXPECT_TRUE(Abilitato(f, "keyExcel")) << "a run with warnings is a run";
}

TEST_F(Pagine, UnProgettoVuotoOSingolareDaUnMessaggio) {
    Apri(Progetto(4, 2));
    ObjRotonda().Azzera();
    auto* f = Pagina<frmCapacitaCodeRitardi>("frmCapacitaCodeRitardi");
    ASSERT_NE(f, nullptr);
    Premi(f, "keyCalcola");
    EXPECT_FALSE(Testi().isEmpty());
    auto* u = Pagina<frmCapacitaUltima>("frmCapacitaUltima");
    box.Clear();
    Premi(u, "keyCalcola");
    EXPECT_FALSE(Testi().isEmpty());
    // With no legs the grid keeps its four fixed rows: rami + 4 with rami = 0.
    EXPECT_EQ(u->Grid->Rows(), 4);

    // Every share of the matrix 0 and no flow: the balance has nothing to stand on.
    Apri(Progetto(4, 2));
    // With all 16 shares at 0 and a segment of 0 minutes, a length that the demand is divided by,
    // the run has to end in a message; its wording is left open.
    for (int o = 0; o < 4; ++o)
        for (int d = 0; d < 4; ++d) ObjRotonda().MatriceSvolteImposta(0, o, d);
    ObjRotonda().MinutiSegmento(0);
    f = Pagina<frmCapacitaCodeRitardi>("frmCapacitaCodeRitardi");
    box.Clear();
    Premi(f, "keyCalcola");
    EXPECT_FALSE(Testi().isEmpty());
}

// --------------------------------------------------------- ultimate capacity

TEST_F(Pagine, CapacitaUltimaDalMotoreEFileDiTesto) {
    for (int rami : {3, 7}) {
        SCOPED_TRACE(rami);
        Apri(Progetto(rami, 2));
        auto* f = Pagina<frmCapacitaUltima>("frmCapacitaUltima");
        ASSERT_NE(f, nullptr);
        // Heading in row 0, legs from 1 to rami, the total in rami + 2 and the index in rami + 3.
        ASSERT_EQ(f->Grid->Rows(), rami + 4);
        EXPECT_NEAR(f->Grid->Height(), 400 * rami + 2000, 15) << "the rows, one of them of two lines";
        Premi(f, "keyCalcola");
        EXPECT_TRUE(Testi().isEmpty()) << Messaggi().toStdString();
        const modCalcolo::RisultatiCalcolo atteso =
            modCalcolo::Calcola_Capacita_Ultima(modCalcolo::DaProgetto(ObjRotonda(), pubVeicoliEquivalenti));
        // The total is the sum of the figures as shown, not of the exact capacities: 100.004 twice
        // shows 100,00 twice and must total 200,00, where the exact sum would give 200,01.
        float somma = 0;
        for (int i = 1; i <= rami; ++i) {
            EXPECT_EQ(f->Grid->TextMatrix(i, 0), ObjRotonda().Ramo(i).NomeRamo());
            EXPECT_EQ(f->Grid->TextMatrix(i, 1), vb::Format(atteso.capacitaUltima[i - 1], "#0.00"));
            somma += vb::CSng(vb::Format(atteso.capacitaUltima[i - 1], "#0.00"));
        }
        EXPECT_EQ(f->Grid->TextMatrix(rami + 2, 1), vb::Format(somma, "#0.00"));
        EXPECT_TRUE(f->Grid->TextMatrix(rami + 3, 1).endsWith('%'));

        testi.clear();
        Premi(f, "keyAnteprima");
        ASSERT_EQ(testi.size(), 1);
        const QStringList l = Leggi(testi[0]).split("\r\n");
        EXPECT_EQ(l[0], QString::fromUtf8("Risultati: Capacità ultima"));
        EXPECT_TRUE(l[2 + rami + 3].startsWith("Indice di saturazione della rotatoria (I.S.R.)"));
        EXPECT_TRUE(l[2 + rami + 3].contains(f->Grid->TextMatrix(rami + 3, 1)));
        EXPECT_EQ(l[2 + rami + 4], "");
    }
    // A failed computation: a message, the value cells empty, no preview.
    ObjRotonda().Ramo(2).MisuraRamo(3, 0); // flare length 0
    // The project is still the one of seven legs from the last pass of the loop, so row 9 below is
    // the total, rami + 2.
    auto* f = Pagina<frmCapacitaUltima>("frmCapacitaUltima");
    box.Clear();
    Premi(f, "keyCalcola");
    EXPECT_TRUE(Messaggi().contains("Ramo B")) << Messaggi().toStdString();
    EXPECT_TRUE(f->Grid->TextMatrix(1, 1).isEmpty());
    EXPECT_TRUE(f->Grid->TextMatrix(9, 1).isEmpty());
    EXPECT_FALSE(Abilitato(f, "keyAnteprima"));
}

// ---------------------------------------------------------------- bypass lanes

TEST_F(Pagine, CorsieSoloSuRotatorieAQuattroRami) {
    Apri(Progetto(3, 2));
    auto* f = Pagina<frmDX>("frmDX");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->frameAVVISO->Visible());
    EXPECT_TRUE(f->txtIngresso[0]->Text().isEmpty());
    EXPECT_EQ(f->Text1->Text(), "Funzione disponibile solo per rotatorie a quattro ingressi!");
}

TEST_F(Pagine, CorsieConfrontoConESenza) {
    for (int modo : {2, 1}) {
        SCOPED_TRACE(modo);
        Apri(Progetto(4, modo));
        auto* f = Pagina<frmDX>("frmDX");
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->frameAVVISO->Visible());
        EXPECT_EQ(f->txtIngresso[2]->Text(), "Ramo C");
        EXPECT_FALSE(f->labelAB->Visible());
        EXPECT_FALSE(f->chkStampaDX->Enabled());

        Premi(f, "keyCalcola");
        EXPECT_EQ(Testi(), QStringList{"Attezione! Selezionare almeno una corsia di svolta a destra da verificare."});
        box.Clear();

        // The tick names its item: position 1 (A to B) is chosen in the project.
        f->listDX->SetSelected(0, true);
        // List items count from 0 and positions from 1, so item 0 is CorsiaDX(1). The tick alone
        // starts the computation: the grid is read below with no press on keyCalcola.
        shelltest::Pump();
        EXPECT_TRUE(Testi().isEmpty()) << Messaggi().toStdString();
        EXPECT_TRUE(ObjRotonda().CorsiaDX(1));
        EXPECT_FALSE(ObjRotonda().CorsiaDX(2));
        EXPECT_TRUE(f->labelAB->Visible());
        EXPECT_FALSE(f->labelBC->Visible());
        EXPECT_TRUE(f->ImmaginePosizione(1)->Visible());
        EXPECT_TRUE(f->chkStampaDX->Enabled());

        // Rows without the lanes: the plain run, summarised; with: the bypass run.
        const clsRotonda& r = ObjRotonda();
        // The summary reads a project, so the records are put into a fresh copy and the project in
        // the program keeps its own results. The engine's arrays count from 0, Ramo and
        // SetIterazione from 1.
        auto riepilogo = [&](const modCalcolo::RisultatiCalcolo& rc) {
            auto copia = Progetto(4, modo);
            for (int i = 1; i <= 4; ++i)
                for (int s = 1; s <= 4; ++s) copia->Ramo(i).DatiTraffico().SetIterazione(s, rc.risultati[i - 1][s - 1]);
            return RiepilogaRisultati(*copia);
        };
        RigheTesto atteso = GrigliaDXVuota();
        const RiepilogoDX senza = riepilogo(Atteso(r, false)), con = riepilogo(Atteso(r, true));
        ScriviRigheDX(atteso, senza, false);
        ScriviRigheDX(atteso, con, true);
        CalcolaVariazioni(atteso, senza, con);
        // From row 1 the rows come in groups of three, without, with and variation; the last group
        // starts at 16 and has no third row, hence 18 rows with the heading.
        for (int riga = 0; riga < 18; ++riga)
            for (int c = 0; c < 5; ++c) EXPECT_EQ(f->ctlGrid->TextMatrix(riga, c), atteso[riga][c]) << riga << "," << c;
        EXPECT_NE(f->ctlGrid->TextMatrix(1, 1), f->ctlGrid->TextMatrix(2, 1)) << "A's right turners leave its entry";
        EXPECT_TRUE(r.RisultatiValidi()) << "the plain run comes last";

        // The report takes the comparison only while its box is ticked.
        f->chkStampaDX->SetValue(1);
        shelltest::Pump();
        EXPECT_TRUE(StatoDX(r).esporta);
        EXPECT_EQ(StatoDX(r).griglia[1][1], f->ctlGrid->TextMatrix(1, 1));

        testi.clear();
        Premi(f, "keyAnteprima");
        ASSERT_EQ(testi.size(), 1);
        EXPECT_TRUE(testi[0].endsWith("RisultatiDX.txt"));
        const QString t = Leggi(testi[0]);
        EXPECT_TRUE(t.contains("Posizione 1: (svolta Ramo A-->Ramo B) ==> " + f->labelAB->Caption() + "\r\n"));
        EXPECT_FALSE(t.contains("Posizione 2"));
        EXPECT_TRUE(t.contains(f->ctlGrid->TextMatrix(2, 1)));

        // Unticking the last position recomputes: both runs are plain.
        f->listDX->SetSelected(0, false);
        // With no position left the run with lanes equals the run without, so each pair of rows
        // agrees and the change reads 0%.
        shelltest::Pump();
        EXPECT_FALSE(ObjRotonda().CorsiaDX(1));
        EXPECT_FALSE(f->labelAB->Visible());
        for (int w : {1, 4, 7, 10, 13, 16})
            for (int c = 1; c <= 4; ++c)
                EXPECT_EQ(f->ctlGrid->TextMatrix(w, c), f->ctlGrid->TextMatrix(w + 1, c)) << w << "," << c;
        EXPECT_EQ(f->ctlGrid->TextMatrix(3, 1), "0%");
        EXPECT_EQ(f->chkStampaDX->Value(), 0) << "no lane left for the report";

        // The box cannot be ticked with no position.
        f->chkStampaDX->SetValue(1);
        shelltest::Pump();
        EXPECT_EQ(f->chkStampaDX->Value(), 0);
        EXPECT_FALSE(StatoDX(r).esporta);
    }
}

TEST_F(Pagine, CorsieUnCalcoloFallitoSvuotaIlConfronto) {
    Apri(Progetto(4, 2));
    auto* f = Pagina<frmDX>("frmDX");
    f->listDX->SetSelected(2, true);
    shelltest::Pump();
    ASSERT_FALSE(f->ctlGrid->TextMatrix(1, 1).isEmpty());
    ObjRotonda().Ramo(4).MisuraRamo(5, 0);
    box.Clear();
    Premi(f, "keyCalcola");
    EXPECT_TRUE(Messaggi().contains("Ramo D")) << Messaggi().toStdString();
    // Labels in column 0 are left out; the loop covers both runs and their variations, so a
    // failure may not leave a half-filled comparison.
    for (int r = 1; r < 18; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_TRUE(f->ctlGrid->TextMatrix(r, c).isEmpty()) << r << "," << c;
    EXPECT_FALSE(f->chkStampaDX->Enabled());
    // The state kept outside the page has to be cleared along with the grid, since the report
    // takes the comparison from there.
    EXPECT_FALSE(StatoDX(ObjRotonda()).calcolato);
    testi.clear();
    Premi(f, "keyAnteprima");
    EXPECT_TRUE(testi.isEmpty()) << "nothing to preview after a failed run";
}

TEST_F(Pagine, CorsieLeScelteRestanoNelProgettoIlConfrontoConLaPagina) {
    Apri(Progetto(4, 2));
    auto* f = Pagina<frmDX>("frmDX");
    // Item 1 is position 2, B to C, and cell (2, 2) is leg B's total flow in the run with the
    // lanes.
    f->listDX->SetSelected(1, true);
    shelltest::Pump();
    const QString valore = f->ctlGrid->TextMatrix(2, 2);
    ASSERT_FALSE(valore.isEmpty());
    // Another page and back: the comparison stays, nothing is recomputed.
    Pagina<frmCapacitaUltima>("frmCapacitaUltima");
    f = Pagina<frmDX>("frmDX");
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 2), valore);
    EXPECT_TRUE(f->chkStampaDX->Enabled());
    // Unloaded, the page takes the comparison with it; the choice is the project's.
    ASSERT_TRUE(ScaricaFinestra("frmDX"));
    shelltest::Pump();
    EXPECT_TRUE(StatoDX(ObjRotonda()).griglia[2][2].isEmpty());
    EXPECT_TRUE(ObjRotonda().CorsiaDX(2));
    f = Pagina<frmDX>("frmDX");
    EXPECT_TRUE(f->listDX->Selected(1));
    EXPECT_TRUE(f->labelBC->Visible());
    // The new window starts from the blank grid, labels only; its ticks come from the project, and
    // no run is started for them.
    EXPECT_TRUE(f->ctlGrid->TextMatrix(2, 2).isEmpty());
    EXPECT_EQ(f->ctlGrid->TextMatrix(2, 0), "Flusso Tot[veic. eq.](*)");
    EXPECT_FALSE(f->chkStampaDX->Enabled());
}

// ------------------------------------------------------ marginal settings

TEST_F(Pagine, ImpostazioniDellAnalisiMarginale) {
    Apri(Progetto(4, 2));
    // A reference into the project's own settings, so what SaveData stores is read through it with
    // no further call.
    clsAnalisiMarginale& am = ObjRotonda().Ramo(3).AnalisiMarginale();
    am.Varia(1, true);
    am.Passo(1, 0.25f);
    am.IncidenzaAttraversamentoPedonale(6);
    am.CondizioniEsterne(-10);
    am.AbilitaCondizioniEsterne(false);
    // The window is taken without going through the tree or the menu, so the test itself names the
    // leg; ImpostaRamo has to come before ReadData, which fills the fields for that leg.
    auto* f = qobject_cast<frmAnalisiMarginale*>(Finestra("frmAnalisiMarginale"));
    ASSERT_NE(f, nullptr);
    f->ImpostaRamo(3);
    f->ReadData();
    EXPECT_EQ(f->txtDescrizioneRamo->Text(), "Ramo C");
    EXPECT_EQ(f->chkParametro[1]->Value(), 1);
    EXPECT_EQ(f->txtPasso[1]->Text(), "0,25");
    EXPECT_TRUE(f->txtPasso[1]->Enabled());
    // A step can be edited only while its box is ticked. The external conditions follow their own
    // switch: -10 is shown even though the field is disabled.
    EXPECT_FALSE(f->txtPasso[0]->Enabled());
    EXPECT_EQ(f->txtCondizioniEsterne->Text(), "-10");
    EXPECT_FALSE(f->txtCondizioniEsterne->Enabled());

    f->chkParametro[4]->SetValue(1);
    EXPECT_TRUE(f->txtPasso[4]->Enabled());
    f->txtPasso[4]->SetText("1,5");
    f->chkParametro[1]->SetValue(0);
    f->SaveData();
    EXPECT_TRUE(am.Varia(4));
    EXPECT_FLOAT_EQ(am.Passo(4), 1.5f);
    EXPECT_FALSE(am.Varia(1));
    EXPECT_FLOAT_EQ(am.Passo(1), 0.25f) << "an unticked step keeps its value";
    EXPECT_FLOAT_EQ(am.CondizioniEsterne(), -10);

    // A value that does not convert stores nothing, not even the fields before it.
    f->chkParametro[0]->SetValue(1);
    f->txtPasso[0]->SetText("0,1");
    f->txtCondizioniEsterne->SetText("abc");
    box.Clear();
    f->SaveData();
    EXPECT_EQ(Testi(), QStringList{"Inserire un valore numerico"});
    EXPECT_TRUE(pubErroreValidazione());
    // Parameter 0 was ticked and had a step that converts, yet it stays off: SaveData has to
    // convert all the fields before it stores the first.
    EXPECT_FALSE(am.Varia(0));
    EXPECT_FLOAT_EQ(am.CondizioniEsterne(), -10);
    // The flag is global and SaveData has raised it, so it is lowered here by hand before the test
    // goes on.
    pubErroreValidazione(false);

    // Refresh brings the stored values back.
    f->ReadData();
    EXPECT_EQ(f->chkParametro[0]->Value(), 0);
    EXPECT_EQ(f->txtCondizioniEsterne->Text(), "-10");
}

// The settings page shows the leg of the node or menu item that opened it,
// whatever page was shown before, in both tree layouts.
TEST_F(Pagine, TheMarginalSettingsPageShowsTheLegThatOpenedIt) {
    for (int layout : {1, 0}) {
        SCOPED_TRACE(layout);
        // Set before Apri, so that the tree for the loaded project is built in this layout.
        pubRamiExplorer = layout;
        auto r = Progetto(4, 2);
        r->OttimizzazioneGeometrica(true);
        r->Ramo(1).NomeRamo(QStringLiteral("SP12 Nord"));
        r->Ramo(3).NomeRamo(QStringLiteral("Via Roma"));
        r->Ramo(3).AnalisiMarginale().Varia(2, true);
        Apri(std::move(r));
        auto* tree = qobject_cast<frmTreeView*>(Finestra(QStringLiteral("frmTreeView")));
        ASSERT_NE(tree, nullptr);
        tree->UserClick(QStringLiteral("keyAnagraficaRotonda"));
        shelltest::Pump();
        tree->UserClick(QStringLiteral("keyAnalisiMarginale1"));
        shelltest::Pump();
        auto* f = qobject_cast<frmAnalisiMarginale*>(pubFormCorrente.data());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->txtDescrizioneRamo->Text(), QStringLiteral("SP12 Nord"));
        EXPECT_EQ(f->chkParametro[2]->Value(), 0);
        // Straight from the tree, then from the menu, to another leg.
        tree->UserClick(QStringLiteral("keyAnalisiMarginale3"));
        shelltest::Pump();
        // The same window serves one leg after another, so on a change of leg it has to store its
        // fields under the old leg before it reads the new one.
        EXPECT_EQ(pubFormCorrente.data(), f);
        EXPECT_EQ(f->txtDescrizioneRamo->Text(), QStringLiteral("Via Roma"));
        EXPECT_EQ(f->chkParametro[2]->Value(), 1);
        // There is no call to SaveData after this tick; the menu click that follows must store it
        // in leg 3 and then show leg 1, where parameter 4 is off.
        f->chkParametro[4]->SetValue(1);
        forms::MenuControl& m = mdi->Menu();
        mdi->ctlMenu_Click(m.IndexOf(QStringLiteral("keyAnalisiMarginale1")));
        shelltest::Pump();
        EXPECT_EQ(f->txtDescrizioneRamo->Text(), QStringLiteral("SP12 Nord"));
        EXPECT_EQ(f->chkParametro[4]->Value(), 0);
        // The tick went to the leg that showed it.
        EXPECT_TRUE(ObjRotonda().Ramo(3).AnalisiMarginale().Varia(4));
        EXPECT_FALSE(ObjRotonda().Ramo(1).AnalisiMarginale().Varia(4));
        // The project has unsaved changes, so closing it asks a question; the No is queued
        // beforehand, and the next layout starts with this project closed.
        box.Push(vbNo);
        mdi->CloseRotonda();
        shelltest::Pump();
    }
}

} // namespace
