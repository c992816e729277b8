// The sign quantities: the rows a table of blocks gives (the name rule, the
// areas, bad names), the count over the loopback drawing, the text export
// byte for byte, the workbook and the document read back by other readers;
// the deflection grid, the decree's chart and the checks menu.

#include "ramitest.h"

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/legs/beta/StrumentiBeta.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/Computo.h"
#include "cad/tools/ComputoCAD.h"
#include "cad/tools/GraficoDM.h"
#include "cad/tools/KykloCADDMtabella.h"
#include "cad/tools/KykloCAD_COMPUTO.h"
#include "cad/tools/StrumentiCAD.h"
#include "cad/tools/frmVERIFICHE.h"
#include "cad/tools/modBLOCCHI.h"
#include "cad/tools/modEXCELlink.h"
#include "cad/tools/modWORD.h"
#include "platform/office/desktopopen.h"

#include "common/atomicfile.h"
#include "common/regional.h"
#include "common/testsupport/testsupport.h"
#include "common/vbdate.h"

#include <QApplication>
#include <QDir>

using namespace kyklocad;

namespace {

const QString kApp = QStringLiteral("KykloCADsegnaletica");
const QDateTime kQuando(QDate(2014, 3, 5), QTime(17, 40, 12));

BloccoComputo Segnale(const QString& nome, const QString& marca = QStringLiteral("ZENTRIK"),
                      const QString& effettivo = QString()) {
    return {QStringLiteral("AcDbBlockReference"), nome, effettivo.isEmpty() ? nome : effettivo, {kApp, marca}};
}

QString Python(const QString& tipo, const QString& file) {
    QFile script(QStringLiteral(KYKLO_TEST_DATA "/leggi_office.py"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    EXPECT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), {tipo, file}, &out), 0) << out.toStdString();
    return out;
}

class Computo : public ::testing::Test {
protected:
    void SetUp() override { SetProgramSeparators({QChar(u','), QChar(u'.')}); }
    TabellaComputo t;
};

TEST_F(Computo, RowsByDescriptionWithPiecesAndAreas) {
    const QString titolo = QStringLiteral("KykloDraw - rotatoria.dxf");
    EXPECT_TRUE(
        t.Conta(Segnale(QStringLiteral("6DARE PRECEDENZA - Fig.II 432C Art.144")), titolo, ModoComputo::InteroDisegno));
    EXPECT_TRUE(
        t.Conta(Segnale(QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106")), titolo, ModoComputo::InteroDisegno));
    EXPECT_TRUE(t.Conta(Segnale(QStringLiteral("6ZEBRATURA - Fig.II 445 Art.150"), QStringLiteral("2,5")), titolo,
                        ModoComputo::InteroDisegno));
    EXPECT_TRUE(t.Conta(Segnale(QStringLiteral("6ZEBRATURA - Fig.II 445 Art.150"), QStringLiteral("1,25")), titolo,
                        ModoComputo::InteroDisegno));
    EXPECT_TRUE(t.Conta(Segnale(QStringLiteral("6STALLO - Fig.II 444 Art.149"), QStringLiteral("0,125")), titolo,
                        ModoComputo::InteroDisegno));
    EXPECT_TRUE(t.Conta(Segnale(QStringLiteral("Segno-Pass-Pedonale-Obliquo"), QStringLiteral("3,5")), titolo,
                        ModoComputo::InteroDisegno));
    // Not ours: no data, another application's, not a block reference.
    EXPECT_FALSE(t.Conta({QStringLiteral("AcDbBlockReference"), QStringLiteral("X - Y"), QStringLiteral("X - Y"), {}},
                         titolo, ModoComputo::InteroDisegno));
    EXPECT_FALSE(t.Conta({QStringLiteral("AcDbBlockReference"),
                          QStringLiteral("X - Y"),
                          QStringLiteral("X - Y"),
                          {QStringLiteral("KykloCAD - Prova"), QStringLiteral("Ramo1")}},
                         titolo, ModoComputo::InteroDisegno));
    EXPECT_FALSE(t.Conta({QStringLiteral("AcDbLine"), QString(), QString(), {kApp, QStringLiteral("ZENTRIK")}}, titolo,
                         ModoComputo::InteroDisegno));
    struct Atteso {
        const char *nome, *rif, *descr, *qta, *um, *n;
    } attesi[] = {
        {"6DARE PRECEDENZA - Fig.II 432C Art.144", "Fig.II 432C Art.144", "DARE PRECEDENZA", "2", "pz.", "2"},
        {"6ZEBRATURA - Fig.II 445 Art.150", "Fig.II 445 Art.150", "ZEBRATURA", "3,75", "mq", "2"},
        {"6STALLO - Fig.II 444 Art.149", "Fig.II 444 Art.149", "STALLO", "0,12", "mq", "1"},
        {"Segno-Pass-Pedonale-Obliquo", "01", "Segno-Pass-Pedonale-Obliquo", "3,5", "mq", "1"},
    };
    ASSERT_EQ(t.Righe().size(), std::size(attesi));
    for (std::size_t i = 0; i < std::size(attesi); ++i) {
        const RigaComputo& r = t.Righe()[i];
        const Atteso& a = attesi[i];
        EXPECT_EQ(QStringList({r.nomeBlocco, r.riferimento, r.descrizione, r.quantita, r.um, r.conteggi}),
                  QStringList({QString::fromUtf8(a.nome), QString::fromUtf8(a.rif), QString::fromUtf8(a.descr),
                               QString::fromUtf8(a.qta), QString::fromUtf8(a.um), QString::fromUtf8(a.n)}))
            << i;
    }
}

TEST_F(Computo, BadNamesAndBadAreasNeverStopTheCount) {
    struct {
        const char *nome, *marca, *descr, *rif, *qta, *um;
    } casi[] = {
        {"5CARTELLO", "ZENTRIK", "CARTELLO", "", "1", "pz."}, // no "-"
        {"5-X", "ZENTRIK", "-X", "", "1", "pz."}, // "-" too near the start
        {"-", "ZENTRIK", "-", "", "1", "pz."},
        {"6SEGNO - Fig.II 1 Art.001", "ZENTRIK2", "SEGNO", "Fig.II 1 Art.001", "1", "pz."}, // area no number
        {"6ALTRO - Fig.II 2 Art.002", "", "ALTRO", "Fig.II 2 Art.002", "1", "pz."}, // no area at all
    };
    for (const auto& c : casi) {
        TabellaComputo x;
        BloccoComputo b = Segnale(QString::fromUtf8(c.nome), QString::fromUtf8(c.marca));
        if (!*c.marca) b.xdata.removeLast();
        ASSERT_TRUE(x.Conta(b, QString(), ModoComputo::InteroDisegno)) << c.nome;
        const RigaComputo& r = x.Righe().at(0);
        EXPECT_EQ(r.descrizione, QString::fromUtf8(c.descr)) << c.nome;
        EXPECT_EQ(r.riferimento, QString::fromUtf8(c.rif)) << c.nome;
        EXPECT_EQ(r.quantita + u' ' + r.um, QString::fromUtf8(c.qta) + u' ' + QString::fromUtf8(c.um)) << c.nome;
    }
}

TEST_F(Computo, TheWindowTitleDecidesWhichNameIsRead) {
    const BloccoComputo b = Segnale(QStringLiteral("A1 - R1"), QStringLiteral("ZENTRIK"), QStringLiteral("E1 - R2"));
    struct {
        const char* titolo;
        ModoComputo modo;
        const char *colonna0, *descr;
    } casi[] = {
        {"KykloDraw - strada.dxf", ModoComputo::InteroDisegno, "E1 - R2", "1"},
        {"KykloDraw - progetto 2005.dxf", ModoComputo::InteroDisegno, "A1 - R1", "1"},
        {"BricsCAD V12", ModoComputo::InteroDisegno, "E1 - R2", "1"},
        {"BricsCAD V12", ModoComputo::Selezione, "E1 - R2", "1"},
        {"AutoCAD 2006", ModoComputo::Selezione, "A1 - R1", "1"},
    };
    for (const auto& c : casi) {
        TabellaComputo x;
        x.Conta(b, QString::fromLatin1(c.titolo), c.modo);
        EXPECT_EQ(x.Righe()[0].nomeBlocco, QString::fromLatin1(c.colonna0)) << c.titolo;
    }
    TabellaComputo brics;
    brics.Conta(b, QStringLiteral("BricsCAD V12"), ModoComputo::InteroDisegno);
    EXPECT_EQ(brics.Righe()[0].riferimento, "R1");
    TabellaComputo sel;
    sel.Conta(b, QStringLiteral("BricsCAD V12"), ModoComputo::Selezione);
    EXPECT_EQ(sel.Righe()[0].riferimento, "R2");
}

TEST_F(Computo, TheTextExportByteForByte) {
    t.Conta(Segnale(QStringLiteral("6DARE PRECEDENZA - Fig.II 432C Art.144")), QString(), ModoComputo::InteroDisegno);
    t.Conta(Segnale(QStringLiteral("2ROTATORIA - Fig.II 84 Art.122")), QString(), ModoComputo::InteroDisegno);
    const QByteArray testo = TestoComputo(t.TabellaEsportata(true), QStringLiteral("rotatoria.dwg"), kQuando);
    const QByteArray atteso =
        "NOME FILE  : rotatoria.dwg\r\n"
        "DATA       : 05/03/2014\r\n"
        "ORA        : 17:40:12\r\n"
        "--------------\r\n"
        " \r\n"
        "RIFERIMENTO          \tDESCRIZIONE      \tQUANTITA'  \tU.M.  \t\r\n"
        "Fig.II 432C Art.144  \tDARE PRECEDENZA  \t1          \tpz.   \t\r\n"
        "Fig.II 84 Art.122    \tROTATORIA        \t1          \tpz.   \t\r\n"
        "--------------\r\n";
    EXPECT_EQ(QString::fromUtf8(testo), QString::fromUtf8(atteso));
    EXPECT_EQ(testo.count("\r\n"), 9);
}

TEST_F(Computo, TheWorkbookAndTheDocumentReadBack) {
    testsupport::TempDir dir;
    t.Conta(Segnale(QStringLiteral("6DARE PRECEDENZA - Fig.II 432C Art.144")), QString(), ModoComputo::InteroDisegno);
    t.Conta(Segnale(QStringLiteral("6ZEBRATURA - Fig.II 445 Art.150"), QStringLiteral("2,5")), QString(),
            ModoComputo::InteroDisegno);
    {
        office::excel::ExcelApplication xl;
        modEXCELlink::CompilaComputo(xl, t.TabellaEsportata(true), QStringLiteral("rotatoria.dwg"), kQuando);
        xl.Workbooks().Item(1).SaveAs(dir.path() + QStringLiteral("/computo.xlsx"));
    }
    const QString xls = Python(QStringLiteral("xlsx"), dir.path() + QStringLiteral("/computo.xlsx"));
    for (const char* riga :
         {"sheet SEGNALETICA STRADALE", "A1 str 'NOME FILE ' bold FFCCFFFF", "B1 str 'rotatoria.dwg' bold FFCCFFFF",
          "B2 datetime datetime.datetime(2014, 3, 5, 0, 0) bold", "A5 str 'RIFERIMENTO' bold",
          "C5 str \"QUANTITA'\" bold", "A6 str 'Fig.II 432C Art.144'", "C6 int 1", "C7 float 2.5", "D7 str 'mq'"})
        EXPECT_TRUE(xls.contains(QString::fromUtf8(riga))) << riga << "\n" << xls.toStdString();
    EXPECT_FALSE(xls.contains(QStringLiteral("A4 ")));

    const QString modello = QStringLiteral(KYKLO_BINARY_ROOT "/cad/tools/KykloCAD_COMPUTO.dotx");
    {
        office::WordApplication w;
        modWORD::CompilaComputo(w, modello, t.TabellaEsportata(false), QStringLiteral("rotatoria.dwg"), kQuando);
        w.ActiveDocument().SaveAs(dir.path() + QStringLiteral("/computo.docx"));
    }
    const QString doc = Python(QStringLiteral("docx"), dir.path() + QStringLiteral("/computo.docx"));
    for (const char* riga : {"P Disegno: rotatoria.dwg", "P Data: 05/03/2014    Ora: 17:40:12",
                             "T0 RIFERIMENTO|DESCRIZIONE|QUANTITA'|U.M.",
                             "T0 Fig.II 432C Art.144|DARE PRECEDENZA|1|pz.", "T0 Fig.II 445 Art.150|ZEBRATURA|2,5|mq"})
        EXPECT_TRUE(doc.contains(QString::fromUtf8(riga))) << riga << "\n" << doc.toStdString();
    EXPECT_EQ(doc.count(QStringLiteral("T0 ")), 3) << doc.toStdString();
    EXPECT_FALSE(doc.contains(u'%'));

    // The deflection document with its legend.
    {
        office::WordApplication w;
        modWORD::CompilaVerificaBeta(
            w, QStringLiteral(KYKLO_BINARY_ROOT "/cad/tools/KykloCAD_VERIFICA_BETA.dotx"),
            {{"RAMO A", "RAMO B", "47,12", "VERIFICATA"}, {"RAMO B", "RAMO A", "44,99", "NON VERIFICATA"}},
            {QStringLiteral("RAMO A - Via Roma"), QStringLiteral("RAMO B - Via Po")}, QStringLiteral("rotatoria.dwg"),
            kQuando);
        w.ActiveDocument().SaveAs(dir.path() + QStringLiteral("/beta.docx"));
    }
    const QString beta = Python(QStringLiteral("docx"), dir.path() + QStringLiteral("/beta.docx"));
    for (const char* riga : {"T0 RAMO A|RAMO B|47,12|VERIFICATA", "T0 RAMO B|RAMO A|44,99|NON VERIFICATA",
                             "T1 RAMO A - Via Roma", "T1 RAMO B - Via Po"})
        EXPECT_TRUE(beta.contains(QString::fromUtf8(riga))) << riga << "\n" << beta.toStdString();
    EXPECT_EQ(modWORD::NomeDocumentoBeta(kQuando), "Relazione_ALLEGATO 3_05-03-2014--17-40.doc");
}

class ComputoDisegno : public RamiTest {
protected:
    void SetUp() override {
        RamiTest::SetUp();
        // The program's own folder, where Tmp is made for the text export.
        PercorsoProgramma = dir.path() + QLatin1Char('/');
    }
    cad::AcadBlockReference Inserisci(const QString& file, const QString& layer, bool marcato = true) {
        const cad::AcadBlockReference b = doc.ModelSpace().InsertBlock(
            {double(n_++), 0, 0}, QStringLiteral(KYKLO_LIBRERIA_DIR "/dwg/segnali/") + file, 1, 1, 1, 0);
        b.SetLayer(layer);
        if (marcato) modBLOCCHI::MarcaSegnaletica(b);
        return b;
    }
    int n_ = 0;
    QStringList aperti;
};

TEST_F(ComputoDisegno, TheWholeDrawingAndASelection) {
    doc.Layers().Add(kLayerSegnaletica);
    doc.Layers().Add(QStringLiteral("ALTRO"));
    const QString dare = QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106.dwg");
    Inserisci(dare, kLayerSegnaletica);
    Inserisci(dare, kLayerSegnaletica);
    const auto altrove = Inserisci(QStringLiteral("2ROTATORIA - Fig.II 84 Art.122.dwg"), QStringLiteral("ALTRO"));
    Inserisci(QStringLiteral("2ROTATORIA - Fig.II 84 Art.122.dwg"), kLayerSegnaletica, false);
    doc.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0}).SetLayer(kLayerSegnaletica);
    TabellaComputo t;
    EXPECT_EQ(ContaInteroDisegno(t, QStringLiteral("KykloDraw")), 3);
    ASSERT_EQ(t.Righe().size(), 1u);
    EXPECT_EQ(t.Righe()[0].quantita, "2");
    // The selection counts what is picked, on any layer.
    TabellaComputo s;
    Risposte(QStringLiteral("select ") + altrove.Handle() + QStringLiteral("\n"));
    EXPECT_EQ(ContaSelezioneUtente(s, QStringLiteral("KykloDraw")), 1);
    ASSERT_EQ(s.Righe().size(), 1u);
    EXPECT_EQ(s.Righe()[0].descrizione, "ROTATORIA");
}

TEST_F(ComputoDisegno, TheFormCountsExportsAndSaysWhenThereIsNothing) {
    office::SetDesktopOpener([this](const QString& p) {
        aperti << p;
        return true;
    });
    KykloCAD_COMPUTO& f = FormKykloCAD_COMPUTO.Get();
    EXPECT_EQ(f.Caption(), "KykloCAD 2014 - Computo segnaletica");
    EXPECT_FALSE(f.cmdEXPORT->Enabled());
    f.comboCONTA->SetListIndex(1);
    EXPECT_TRUE(f.cmdSELfinestra->Visible());
    // An empty drawing.
    risposte->Push(vbOK);
    f.cmdCONTA->Click();
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt, "Attenzione! non ci sono blocchi nel disegno.");
    EXPECT_EQ(risposte->Shown()[0].title, " Informazione");
    EXPECT_EQ(f.comboCONTA->ListIndex(), 0);
    // Blocks but none of ours.
    doc.Layers().Add(kLayerSegnaletica);
    Inserisci(QStringLiteral("2ROTATORIA - Fig.II 84 Art.122.dwg"), kLayerSegnaletica, false);
    risposte->Push(vbOK);
    f.cmdCONTA->Click();
    EXPECT_EQ(risposte->Shown().back().prompt, "Attenzione! non ci sono blocchi 'KykloCAD' nel disegno.");
    EXPECT_FALSE(f.cmdEXPORT->Enabled());
    // Two kinds: export to text.
    Inserisci(QStringLiteral("2ROTATORIA - Fig.II 84 Art.122.dwg"), kLayerSegnaletica);
    Inserisci(QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106.dwg"), kLayerSegnaletica);
    f.cmdCONTA->Click();
    EXPECT_EQ(f.lbRisultato->Caption(), "Trovati n° 2 blocchi segnali stradali.");
    EXPECT_TRUE(f.cmdEXPORT->Enabled());
    EXPECT_EQ(f.gridBL->Rows(), 3);
    EXPECT_EQ(f.gridBL->TextMatrix(1, 2), "ROTATORIA");
    EXPECT_EQ(f.comboESPORTA->List(f.comboESPORTA->ListIndex()), "Formato Testo (.TXT)");
    // Tmp is missing: it is made, and the text opened from there.
    EXPECT_FALSE(QDir(dir.path() + QStringLiteral("/Tmp")).exists());
    f.cmdEXPORT->Click();
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti[0], dir.path() + QStringLiteral("/Tmp/CONTEGGIO.TXT"));
    QFile txt(aperti[0]);
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(txt.readAll().count("\r\n"), 9);
    txt.close();

    // A write that fails: the common save's message, the old file kept, no
    // temporary file left beside it, the viewer not started.
    const auto tmp = [&](const QString& cartella) {
        return QDir(cartella).entryList(QDir::Files | QDir::Hidden).join(u'|').toStdString();
    };
    dir.Write(QStringLiteral("Tmp/CONTEGGIO.TXT"), "vecchio");
    SimulateAtomicWriteFailureForTests(true);
    risposte->Push(vbOK);
    f.cmdEXPORT->Click();
    SimulateAtomicWriteFailureForTests(false);
    EXPECT_EQ(aperti.size(), 1);
    ASSERT_FALSE(risposte->Shown().empty());
    EXPECT_EQ(risposte->Shown().back().prompt,
              QStringLiteral("Impossibile scrivere il file %1: scrittura interrotta").arg(aperti[0]));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(txt.readAll(), "vecchio");
    txt.close();
    EXPECT_EQ(tmp(dir.path() + QStringLiteral("/Tmp")), "CONTEGGIO.TXT");
    // On a full disk it says so.
    {
        testsupport::FullDisk disco;
        if (disco.ok()) {
            QDir().mkpath(disco.path() + QStringLiteral("/Tmp"));
            disco.Prepare(QStringLiteral("Tmp/CONTEGGIO.TXT"), "vecchio");
            disco.Fill();
            const QString programma = PercorsoProgramma;
            PercorsoProgramma = disco.path() + QLatin1Char('/');
            risposte->Push(vbOK);
            f.cmdEXPORT->Click();
            PercorsoProgramma = programma;
            EXPECT_EQ(risposte->Shown().back().prompt,
                      QStringLiteral("Impossibile scrivere il file %1/Tmp/CONTEGGIO.TXT: spazio su disco esaurito")
                          .arg(disco.path()));
            EXPECT_EQ(tmp(disco.path() + QStringLiteral("/Tmp")), "CONTEGGIO.TXT");
            EXPECT_EQ(aperti.size(), 1);
        }
    }
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    f.Show();
    EXPECT_TRUE(f.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/KykloCAD_COMPUTO.png")));
    f.Unload();
    office::SetDesktopOpener({});
}

TEST_F(ComputoDisegno, TheDeflectionGridTheDecreeChartAndTheChecksMenu) {
    RegistraStrumentiCAD();
    for (int n : {3, 4, 7}) {
        NumRami = int16_t(n);
        for (int i = 0; i < n; ++i) DescrRami[i] = QString(QChar(u'A' + i)) + QStringLiteral(" - Via %1").arg(i + 1);
        KykloCADVerificaBETA& f = FormKykloCADVerificaBETA.Get();
        int16_t singola = 1, totale = 2;
        f.SetUpGrid(singola);
        EXPECT_EQ(f.GRID->Rows(), n + 1);
        EXPECT_EQ(f.Caption(), " KykloCAD - Verifica singola deflessione");
        f.SetUpGrid(totale);
        EXPECT_EQ(f.GRID->Rows(), n * (n - 1) + 1) << n;
        f.GRID->SetRow(0);
        f.GRID->SetCol(2);
        EXPECT_EQ(f.GRID->CellBackColor(), forms::RGB(200, 100, 100));
        EXPECT_FALSE(f.GRID->CellFontBold());
        f.GRID->SetRow(n);
        f.GRID->SetCol(0);
        EXPECT_EQ(f.GRID->CellBackColor(), forms::RGB(200, 100, 100));
        f.GRID->SetCol(3);
        EXPECT_EQ(f.GRID->CellBackColor(), forms::RGB(255, 255, 255));
        EXPECT_EQ(f.Label1[n - 1]->Caption(), QStringLiteral("RAMO ") + DescrRami[n - 1]);
        if (n < 7) EXPECT_EQ(f.Label1[n]->Caption(), " ");
        EXPECT_TRUE(f.cmdEXPORT->IsCancel());
        f.GRID->SetTextMatrix(1, 1, QStringLiteral("RAMO A"));
        f.GRID->SetTextMatrix(1, 2, QStringLiteral("RAMO C"));
        f.GRID->SetTextMatrix(1, 3, QStringLiteral("44,99"));
        f.GRID->SetTextMatrix(1, 4, QStringLiteral("NON VERIFICATA"));
        EXPECT_EQ(f.DettaglioManovra(1),
                  QStringLiteral("Verifica deflessione manovra di attraversamento \n Da:  ' Via "
                                 "1'\n A : ' Via 3'\n Valore angolo 'beta' = 44,99°\n Manovra NON "
                                 "VERIFICATA!"));
        EXPECT_EQ(f.DettaglioManovra(0),
                  QStringLiteral("Verifica deflessione manovra di attraversamento \n Da:  ''\n A "
                                 ": ''\n Valore angolo 'beta' = 'Beta'°\n Manovra Note!"));
        if (n == 4) {
            f.Show();
            EXPECT_TRUE(f.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/KykloCADVerificaBETA.png")));
        }
        f.Unload();
        QApplication::processEvents();
    }
    const QImage g = GraficoDM();
    EXPECT_EQ(g.size(), QSize(1276, 1022));
    EXPECT_TRUE(g.save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/tabella_dm.png")));
    KykloCADDMtabella& dm = FormKykloCADDMtabella.Get();
    EXPECT_EQ(dm.Caption(), "KykloCAD 2014 - Parametri geometrici D.M. 19.04.06");
    dm.Show();
    EXPECT_TRUE(dm.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/KykloCADDMtabella.png")));
    dm.Unload();
    KykloCADindicazioniProg& ip = FormKykloCADindicazioniProg.Get();
    ip.Show();
    EXPECT_TRUE(ip.IsTopmost());
    EXPECT_TRUE(ip.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/KykloCADindicazioniProg.png")));
    ip.Unload();

    PercorsoProgramma = QStringLiteral(KYKLO_SOURCE_ROOT "/cad/tools/support/");
    frmVERIFICHE& v = FormfrmVERIFICHE.Get();
    EXPECT_EQ(v.Caption(), "KykloCAD 2014 - Verifiche D.M. 19.04.2006");
    EXPECT_TRUE(v.WebBrowser1->LocationURL().endsWith(QStringLiteral("vuoto.htm")));
    const std::pair<forms::CommandButton*, const char*> voci[] = {
        {v.cmdVISIBILITA, "visibilita.htm"}, {v.cmdCAPACITA, "capacita.htm"}, {v.cmdDEFLESSIONE, "beta.htm"}};
    for (auto [pulsante, pagina] : voci) {
        pulsante->Click();
        EXPECT_EQ(
            int(v.FrameDeflessione->Visible()) + int(v.FrameVisibilita->Visible()) + int(v.FrameCapacita->Visible()),
            1);
        EXPECT_TRUE(v.WebBrowser1->LocationURL().endsWith(QString::fromLatin1(pagina))) << pagina;
    }
    v.cmdCAPACITA->Click();
    v.Show();
    EXPECT_TRUE(v.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/frmVERIFICHE.png")));
    v.Unload();
    QApplication::processEvents();
}

} // namespace
