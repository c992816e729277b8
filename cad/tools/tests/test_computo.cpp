// The sign quantities: the rows a table of blocks gives (the name rule, the
// areas, bad names), the count over the loopback drawing, the text export
// byte for byte, the workbook and the document read back by other readers;
// the deflection grid, the decree's chart and the checks menu.

#include "ramitest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/legs/beta/StrumentiBeta.h"
#include "cad/legs/isola/KykloCAD_BanchineRamo.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/Computo.h"
#include "cad/tools/ComputoCAD.h"
#include "cad/tools/Esportazioni.h"
#include "cad/tools/GraficoDM.h"
#include "cad/tools/KykloCADDMtabella.h"
#include "cad/tools/KykloCAD_COMPUTO.h"
#include "cad/tools/StrumentiCAD.h"
#include "cad/tools/frmVERIFICHE.h"
#include "cad/tools/modBLOCCHI.h"
#include "cad/tools/modEXCELlink.h"
#include "cad/tools/modSegnaleticaAUTO.h"
#include "cad/tools/modWORD.h"
#include "platform/office/desktopopen.h"

#include "common/atomicfile.h"
#include "common/project/clsRotonda.h"
#include "common/regional.h"
#include "common/testsupport/testsupport.h"
#include "common/vbdate.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>

using namespace kyklocad;

namespace {

// First of the two strings a marked block carries as extended data. The count goes by it: the same
// kind of block with another application's name there, or with no data, is refused.
const QString kApp = QStringLiteral("KykloCADsegnaletica");
// Fixed moment for the exports. Day and month are both below 13 and differ, so the expected
// 05/03/2014 also proves that the day is written first.
const QDateTime kQuando(QDate(2014, 3, 5), QTime(17, 40, 12));

// Builds the description of a block as the count receives it, with no drawing behind it. When
// effettivo is left empty both names are equal, so the rule that picks one of them by the window
// title cannot change the result. The default marca is not a number, which makes the block count
// as a piece; a number such as 2,5 makes it an area in mq.
BloccoComputo Segnale(const QString& nome, const QString& marca = QStringLiteral("ZENTRIK"),
                      const QString& effettivo = QString()) {
    return {QStringLiteral("AcDbBlockReference"), nome, effettivo.isEmpty() ? nome : effettivo, {kApp, marca}};
}

// Reads an exported file in a separate interpreter, so that the writer is not checked with its own
// code. The output is text to search: a workbook cell gives its address, type and value, a
// document paragraph starts with P, and a table row with T and the table's number from 0, its
// cells joined by a bar. The checks here do not stop the test, so a failed run also shows up as
// missing lines in the caller.
QString Python(const QString& tipo, const QString& file) {
    QFile script(QStringLiteral(KYKLO_TEST_DATA "/leggi_office.py"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    EXPECT_EQ(testsupport::RunPython(QString::fromUtf8(script.readAll()), {tipo, file}, &out), 0) << out.toStdString();
    return out;
}

// Base for the tests that need no drawing: they feed block descriptions straight to a table. The
// framework builds a new object for each test, so t starts empty every time.
class Computo : public ::testing::Test {
protected:
    // Comma for decimals and dot for thousands, set whatever the machine's own settings are. Both
    // directions depend on it: the areas come in as texts like 2,5 and the totals are expected as
    // texts like 3,75.
    void SetUp() override { SetProgramSeparators({QChar(u','), QChar(u'.')}); }
    TabellaComputo t;
};

// Covers the three ways a block becomes a row. A mark that is not a number adds one piece, a mark
// that is a number adds that many mq, and blocks of the same sign join the row already there.
TEST_F(Computo, RowsBySignWithPiecesAndAreas) {
    const QString titolo = QStringLiteral("KykloDraw - rotatoria.dxf");
    EXPECT_TRUE(
        t.Conta(Segnale(QStringLiteral("6DARE PRECEDENZA - Fig.II 432C Art.144")), titolo, ModoComputo::InteroDisegno));
    EXPECT_TRUE(
        t.Conta(Segnale(QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106")), titolo, ModoComputo::InteroDisegno));
    // Two stripes of one kind with different areas: 2,5 and 1,25 make one row of 3,75 mq, while
    // its last column says that 2 blocks went into it.
    EXPECT_TRUE(t.Conta(Segnale(QStringLiteral("6ZEBRATURA - Fig.II 445 Art.150"), QStringLiteral("2,5")), titolo,
                        ModoComputo::InteroDisegno));
    EXPECT_TRUE(t.Conta(Segnale(QStringLiteral("6ZEBRATURA - Fig.II 445 Art.150"), QStringLiteral("1,25")), titolo,
                        ModoComputo::InteroDisegno));
    // 0,125 has an exact binary value, so it is a true tie at two decimals. The expected 0,12
    // fixes that such a tie is not rounded up to 0,13.
    EXPECT_TRUE(t.Conta(Segnale(QStringLiteral("6STALLO - Fig.II 444 Art.149"), QStringLiteral("0,125")), titolo,
                        ModoComputo::InteroDisegno));
    // This name has hyphens but no figure after them, and no leading digit. It keeps its whole
    // name as description and gets the reference 01, where the usual names are cut at the hyphen
    // and lose their first digit.
    EXPECT_TRUE(t.Conta(Segnale(QStringLiteral("Segno-Pass-Pedonale-Obliquo"), QStringLiteral("3,5")), titolo,
                        ModoComputo::InteroDisegno));
    // Not ours: no data, another application's, not a block reference.
    EXPECT_FALSE(t.Conta({QStringLiteral("AcDbBlockReference"), QStringLiteral("X - Y"), QStringLiteral("X - Y"), {}},
                         titolo, ModoComputo::InteroDisegno));
    // Has two strings of data like a block of ours, and the second even names a leg, but the first
    // belongs to another program. That alone must keep it out.
    EXPECT_FALSE(t.Conta({QStringLiteral("AcDbBlockReference"),
                          QStringLiteral("X - Y"),
                          QStringLiteral("X - Y"),
                          {QStringLiteral("AltroProgramma"), QStringLiteral("Ramo1")}},
                         titolo, ModoComputo::InteroDisegno));
    EXPECT_FALSE(t.Conta({QStringLiteral("AcDbLine"), QString(), QString(), {kApp, QStringLiteral("ZENTRIK")}}, titolo,
                         ModoComputo::InteroDisegno));
    // The expected columns stand in the same order as the list compared below: name, reference,
    // description, quantity, unit, blocks counted. Rows are expected in the order in which their
    // first block was met.
    struct Atteso {
        const char *nome, *rif, *descr, *qta, *um, *n;
    } attesi[] = {
        {"6DARE PRECEDENZA - Fig.II 432C Art.144", "Fig.II 432C Art.144", "DARE PRECEDENZA", "1", "pz.", "1"},
        {"5DARE PRECEDENZA - Fig.II 36 Art.106", "Fig.II 36 Art.106", "DARE PRECEDENZA", "1", "pz.", "1"},
        {"6ZEBRATURA - Fig.II 445 Art.150", "Fig.II 445 Art.150", "ZEBRATURA", "3,75", "mq", "2"},
        {"6STALLO - Fig.II 444 Art.149", "Fig.II 444 Art.149", "STALLO", "0,12", "mq", "1"},
        {"Segno-Pass-Pedonale-Obliquo", "01", "Segno-Pass-Pedonale-Obliquo", "3,5", "mq", "1"},
    };
    // Stops here when the number of rows differs, because the loop indexes the table by the length
    // of the expected list.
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

// A sign is its figure as well as its description: the give-way triangles
// on the floor are not the sign on its pole, and the teeth the legs draw are
// counted by the surface they paint.
TEST_F(Computo, FloorTrianglesTeethAndTheSignOnItsPoleAreRowsOfTheirOwn) {
    // Works out the key of a row: figure, description and unit. The five marked triangles and the
    // tooth without area make 6 pz., the two signs on their pole make 2 pz., and four teeth of
    // 0,18 make 0,72 mq.
    const QString titolo = QStringLiteral("KykloDraw - rotatoria.dxf");
    const QString triangolo = QStringLiteral("6DARE PRECEDENZA - Fig.II 432C Art.144");
    // A tooth as a leg draws it. Its data holds a project name after the program's name, then the
    // leg, and neither is an area; the surface comes from areaDisegnata instead.
    const auto dente = [&](const char* ramo) {
        BloccoComputo b{QStringLiteral("AcDbBlockReference"),
                        triangolo,
                        triangolo,
                        {QStringLiteral("KykloCAD - Rotatoria_001"), QString::fromLatin1(ramo)}};
        b.areaDisegnata = 0.18;
        return b;
    };
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(t.Conta(Segnale(triangolo), titolo, ModoComputo::InteroDisegno));
    EXPECT_TRUE(
        t.Conta(Segnale(QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106")), titolo, ModoComputo::InteroDisegno));
    // Four teeth over three legs end in one row, so the leg is no part of the key. They are
    // counted in selection mode into a table filled in whole-drawing mode, and the two modes add
    // up in the same rows.
    for (const char* ramo : {"Ramo1", "Ramo1", "Ramo2", "Ramo3"})
        EXPECT_TRUE(t.Conta(dente(ramo), titolo, ModoComputo::Selezione));
    // The same sign under another article is still the same sign.
    EXPECT_TRUE(
        t.Conta(Segnale(QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.107")), titolo, ModoComputo::InteroDisegno));
    // A tooth whose definition paints nothing is a piece.
    BloccoComputo vuoto = dente("Ramo4");
    // With no painted surface the tooth falls back to a piece. It therefore joins the first row,
    // raising it from 5 to 6, although it is counted last, and leaves the mq row at 4 blocks.
    vuoto.areaDisegnata = 0;
    EXPECT_TRUE(t.Conta(vuoto, titolo, ModoComputo::InteroDisegno));
    // The block name is left out of the comparison on purpose of clarity: what matters is which
    // blocks were merged. The merged sign row shows Art.106, the article of the first block met,
    // and not the Art.107 that came later.
    std::vector<QStringList> righe;
    for (const RigaComputo& r : t.Righe())
        righe.push_back({r.riferimento, r.descrizione, r.quantita, r.um, r.conteggi});
    EXPECT_EQ(righe, (std::vector<QStringList>{
                         {"Fig.II 432C Art.144", "DARE PRECEDENZA", "6", "pz.", "6"},
                         {"Fig.II 36 Art.106", "DARE PRECEDENZA", "2", "pz.", "2"},
                         {"Fig.II 432C Art.144", "DARE PRECEDENZA", "0,72", "mq", "4"},
                     }));
    // The article is cut off before two references are compared, which is why Art.106 and Art.107
    // share a row. A reference without an article, such as 01, comes back unchanged.
    EXPECT_EQ(FiguraDi(QStringLiteral("Fig.II 432C Art.144")), "Fig.II 432C");
    EXPECT_EQ(FiguraDi(QStringLiteral("01")), "01");
    // Recognises the data a leg leaves on its blocks. One string is not enough, whatever it holds.
    // The last case changes both strings at once, so it does not tell which of the two is refused.
    EXPECT_TRUE(DisegnatoConRamo({QStringLiteral("KykloCAD - X"), QStringLiteral("Ramo7")}));
    EXPECT_FALSE(DisegnatoConRamo({QStringLiteral("KykloCAD - X")}));
    EXPECT_FALSE(DisegnatoConRamo({QStringLiteral("KykloCAD"), QStringLiteral("R")}));
}

// A name or an area that cannot be read still gives a row, with whatever could be made of it, so
// that the sign is not lost from the bill. An area that is missing or no number turns the block
// into one piece.
TEST_F(Computo, BadNamesAndBadAreasNeverStopTheCount) {
    // In the first three cases no reference can be cut out, so it stays empty and the name, less a
    // leading digit, is the description: 5-X gives -X, and a lone hyphen stays as it is.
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
        // A new table for each case, so that row 0 is the row of this case and no earlier name can
        // merge with it.
        TabellaComputo x;
        BloccoComputo b = Segnale(QString::fromUtf8(c.nome), QString::fromUtf8(c.marca));
        // Removes the second string altogether, leaving the application name alone. This is a
        // different input from an empty second string, and must be counted as well.
        if (!*c.marca) b.xdata.removeLast();
        ASSERT_TRUE(x.Conta(b, QString(), ModoComputo::InteroDisegno)) << c.nome;
        const RigaComputo& r = x.Righe().at(0);
        EXPECT_EQ(r.descrizione, QString::fromUtf8(c.descr)) << c.nome;
        EXPECT_EQ(r.riferimento, QString::fromUtf8(c.rif)) << c.nome;
        EXPECT_EQ(r.quantita + u' ' + r.um, QString::fromUtf8(c.qta) + u' ' + QString::fromUtf8(c.um)) << c.nome;
    }
}

TEST_F(Computo, TheWindowTitleDecidesWhichNameIsRead) {
    // The two names differ in both halves, so a result tells which one it came from: R1 can only
    // be from the plain name and R2 only from the effective one.
    const BloccoComputo b = Segnale(QStringLiteral("A1 - R1"), QStringLiteral("ZENTRIK"), QStringLiteral("E1 - R2"));
    // A title with 2005 or 2006 in it selects the plain name, the others here the effective one.
    // The year is looked for in the whole title: in the second case it stands in the name of the
    // drawing and still counts.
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
    // With this title the two modes part ways. For the whole drawing the first column comes from
    // the effective name while the reference is read from the plain one, giving R1; for a
    // selection both come from the effective name, giving R2.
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
    // Cells are padded to the longest text of their column plus two spaces, and a tab follows each
    // cell, the last one too. Fig.II 432C Art.144 has 19 characters, so the first column is 21
    // wide and RIFERIMENTO gets 10 spaces. The blank line before the headings holds one space.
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
    // Nine line ends: three lines of heading, a rule, the blank line, the column titles, two rows
    // and the closing rule. Counted on the raw bytes, so that a change of line ending cannot hide
    // in the decoded text.
    EXPECT_EQ(testo.count("\r\n"), 9);
}

// One table goes through both office writers. It mixes a piece and an area, because the workbook
// must hold numbers where the document holds text.
TEST_F(Computo, TheWorkbookAndTheDocumentReadBack) {
    testsupport::TempDir dir;
    t.Conta(Segnale(QStringLiteral("6DARE PRECEDENZA - Fig.II 432C Art.144")), QString(), ModoComputo::InteroDisegno);
    t.Conta(Segnale(QStringLiteral("6ZEBRATURA - Fig.II 445 Art.150"), QStringLiteral("2,5")), QString(),
            ModoComputo::InteroDisegno);
    {
        // The block ends the life of the application object before the other reader opens the file
        // it saved.
        office::excel::ExcelApplication xl;
        modEXCELlink::CompilaComputo(xl, t.TabellaEsportata(true), QStringLiteral("rotatoria.dwg"), kQuando);
        xl.Workbooks().Item(1).SaveAs(dir.path() + QStringLiteral("/computo.xlsx"));
    }
    const QString xls = Python(QStringLiteral("xlsx"), dir.path() + QStringLiteral("/computo.xlsx"));
    // Values must arrive with their types: the date as a real date, the piece as the integer 1 and
    // the area as the number 2.5, not as the text 2,5. Rows 1 to 3 are the heading, row 5 the
    // column titles, and the signs start at row 6.
    for (const char* riga :
         {"sheet SEGNALETICA STRADALE", "A1 str 'NOME FILE ' bold FFCCFFFF", "B1 str 'rotatoria.dwg' bold FFCCFFFF",
          "B2 datetime datetime.datetime(2014, 3, 5, 0, 0) bold", "A5 str 'RIFERIMENTO' bold",
          "C5 str \"QUANTITA'\" bold", "A6 str 'Fig.II 432C Art.144'", "C6 int 1", "C7 float 2.5", "D7 str 'mq'"})
        EXPECT_TRUE(xls.contains(QString::fromUtf8(riga))) << riga << "\n" << xls.toStdString();
    // Row 4 separates the heading from the table. The space after the address keeps the search
    // from matching a longer address such as A40.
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
    // Three rows in the first table are the titles and the two signs; more would mean an empty or
    // repeated row.
    EXPECT_EQ(doc.count(QStringLiteral("T0 ")), 3) << doc.toStdString();
    // None of the values put in contains a percent sign, so one found here would come from the
    // template's own text.
    EXPECT_FALSE(doc.contains(u'%'));

    // The deflection document with its legend.
    {
        // Calls the writer with ready-made rows, so no form or grid is needed. The manoeuvres must
        // land in the first table of the document and the legend of the legs in the second.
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
    // A colon cannot stand in a Windows file name, so it becomes an underscore. The space after it
    // stays, which gives the underscore and space in the middle of the expected name.
    EXPECT_EQ(modWORD::NomeDocumentoBeta({QStringLiteral("/p"), QStringLiteral("Rotatoria: Via Po"), {}, {}}),
              "Rotatoria_ Via Po_Deflessione.docx");
}

// Base for the tests that work on a live drawing. It adds to RamiTest a program folder inside the
// temporary directory and helpers to place signs and save a project. The program folder, the
// project file and the opener of documents are globals, so a test that changes them has to put
// them back.
class ComputoDisegno : public RamiTest {
protected:
    void SetUp() override {
        RamiTest::SetUp();
        // The program's own folder, where Tmp is made for the text export.
        PercorsoProgramma = dir.path() + QLatin1Char('/');
    }
    // Places one sign from the library at scale 1 and returns it. The x coordinate grows by one at
    // each call, so no two of them coincide. The callers create the layer first.
    cad::AcadBlockReference Inserisci(const QString& file, const QString& layer, bool marcato = true) {
        const cad::AcadBlockReference b = doc.ModelSpace().InsertBlock(
            {double(n_++), 0, 0}, QStringLiteral(KYKLO_LIBRERIA_DIR "/dwg/segnali/") + file, 1, 1, 1, 0);
        b.SetLayer(layer);
        // The mark is what the count looks for. Without it the block is still a block on the sign
        // layer, but it gives no row, and several tests rely on that difference.
        if (marcato) modBLOCCHI::MarcaSegnaletica(b);
        return b;
    }
    // A four-leg project file the wizard saved in `cartella`, the current one.
    void ProgettoSalvato(const QString& cartella, const QString& nome, const QString& comune,
                         const QString& professionista) {
        QDir().mkpath(cartella);
        clsRotonda p;
        p.NumeroRami(4);
        p.NomeProgetto(nome);
        p.Comune(comune);
        p.Professionista(professionista);
        // A failed ASSERT leaves just this helper, not the test that called it. For this reason
        // the callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(p.Salva(cartella + u'/' + nome + QStringLiteral(".kyk")));
        // Set after the save succeeded, because a project path with no file behind it is treated
        // as no project. The value outlives the test, so the tests that call this clear it at the
        // end.
        FileProgetto = cartella + u'/' + nome + QStringLiteral(".kyk");
    }
    int n_ = 0;
    // Paths handed to the replaced document opener, in order. Its size tells whether an export
    // went as far as opening its file.
    QStringList aperti;
};

// Two marked signs on the sign layer make the one row. The marked sign on another layer, the
// unmarked block and the line must not reach the table.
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
    // The result is the number of blocks met on the sign layer, marked or not: two signs plus the
    // unmarked block make 3. It is therefore larger than the quantity in the table, which is 2.
    EXPECT_EQ(ContaInteroDisegno(t, QStringLiteral("KykloDraw")), 3);
    ASSERT_EQ(t.Righe().size(), 1u);
    EXPECT_EQ(t.Righe()[0].quantita, "2");
    // The selection counts what is picked, on any layer.
    TabellaComputo s;
    // The answers are queued before the call, since the selection reads them while it runs. The
    // block is picked by its handle and lies on the layer that the whole-drawing count left out.
    Risposte(QStringLiteral("select ") + altrove.Handle() + QStringLiteral("\n"));
    EXPECT_EQ(ContaSelezioneUtente(s, QStringLiteral("KykloDraw")), 1);
    ASSERT_EQ(s.Righe().size(), 1u);
    EXPECT_EQ(s.Righe()[0].descrizione, "ROTATORIA");
}

TEST_F(ComputoDisegno, TheFormCountsExportsAndSaysWhenThereIsNothing) {
    // The replacement records the path and reports success, so no program is started. It captures
    // this test object and must be removed before the object goes; the last line of the test does
    // so.
    office::SetDesktopOpener([this](const QString& p) {
        aperti << p;
        return true;
    });
    KykloCAD_COMPUTO& f = FormKykloCAD_COMPUTO.Get();
    EXPECT_EQ(f.Caption(), "KykloCAD 2014 - Computo segnaletica");
    EXPECT_FALSE(f.cmdEXPORT->Enabled());
    // Entry 1 is the count of a selection, which brings up the button to pick blocks. An empty
    // count puts the list back on entry 0, the whole drawing, and the next counts of this test run
    // in that mode.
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
    // One unmarked block is enough to change the message: there are blocks now, but none of ours.
    // Since there is still no row, the export stays disabled.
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
    // The title row and two signs. In the grid column 1 is the reference, 2 the description, 3 the
    // quantity and 4 the unit.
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
    // Two signs again, so the same nine line ends as in the byte-for-byte test.
    EXPECT_EQ(txt.readAll().count("\r\n"), 9);
    // The same QFile is opened again after the failed write, and opening a file that is already
    // open fails.
    txt.close();

    // A write that fails: the common save's message, the old file kept, no
    // temporary file left beside it, the viewer not started.
    const auto tmp = [&](const QString& cartella) {
        return QDir(cartella).entryList(QDir::Files | QDir::Hidden).join(u'|').toStdString();
    };
    // Known old content in place of the good export: if the failed write touched the file at all,
    // the comparison below would not find it whole.
    dir.Write(QStringLiteral("Tmp/CONTEGGIO.TXT"), "vecchio");
    SimulateAtomicWriteFailureForTests(true);
    risposte->Push(vbOK);
    f.cmdEXPORT->Click();
    // Switched off right after the click and before the first ASSERT, which could leave the test
    // with the failure still in force for the tests that follow.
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
        // The small disk cannot be made on every machine. Where it is not available this part is
        // passed over without failing.
        if (disco.ok()) {
            QDir().mkpath(disco.path() + QStringLiteral("/Tmp"));
            // The old file is written before the disk is filled, as there would be no room for it
            // afterwards.
            disco.Prepare(QStringLiteral("Tmp/CONTEGGIO.TXT"), "vecchio");
            disco.Fill();
            // The program folder is moved to the full disk just for this export and put back at
            // once, so that the rest of the test works in the temporary directory again.
            const QString programma = PercorsoProgramma;
            PercorsoProgramma = disco.path() + QLatin1Char('/');
            risposte->Push(vbOK);
            f.cmdEXPORT->Click();
            PercorsoProgramma = programma;
            // Here the message names the lack of space, where the simulated failure above gives an
            // interrupted write. The path is the only other part that changes.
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

// A roundabout as a designer finishes it: the legs with their give-way
// teeth, a row of floor triangles laid by hand and the sign on its pole. The
// bill shows three rows, and the grid, the text, the workbook and the
// document show the same; the files go beside the project, under its name,
// and the user is told where.
TEST_F(ComputoDisegno, TheBillOfARoundaboutWithTeethFloorTrianglesAndTheSign) {
    // Links the drawings and the help into the temporary program folder, because PercorsoProgramma
    // points there and not at the library.
    for (const char* nome : {"dwg", "Help"})
        QFile::link(QStringLiteral(KYKLO_LIBRERIA_DIR "/") + QString::fromLatin1(nome),
                    dir.path() + QLatin1Char('/') + QString::fromLatin1(nome));
    QDir().mkpath(dir.path() + QStringLiteral("/Support"));
    QFile::copy(QStringLiteral(KYKLO_BINARY_ROOT "/cad/tools/KykloCAD_COMPUTO.dotx"),
                dir.path() + QStringLiteral("/Support/KykloCAD_COMPUTO.dotx"));
    // The project file the wizard saved, with the traffic program's data.
    const QString cartella = dir.path() + QStringLiteral("/Lavori/Rotatoria Via Po");
    ASSERT_NO_FATAL_FAILURE(ProgettoSalvato(cartella, QStringLiteral("Rotatoria Via Po"), QStringLiteral("Moncalieri"),
                                            QStringLiteral("Ing. Anna Rossi")));

    // Has to come before the legs are drawn: the teeth counted below are placed during the drawing
    // of each leg, and the test needs at least one per leg.
    modSegnaleticaAUTO::Registra();
    Anello(60, 4);
    int denti = 0;
    for (int n = 1; n <= 4; ++n) {
        Dati(n, {});
        // The axes lie at 20, 110, 200 and 290, a quarter turn apart. Checking after each leg that
        // nothing failed points at the leg at fault and not at a wrong total later.
        ASSERT_TRUE(AsseRadiale(n, 20 + 90 * (n - 1)));
        DisegnoRamo r;
        Disegna(n, r);
        ASSERT_EQ(DisegnoFallito, 0);
    }
    DarePrecedenzaRami = nullptr;
    // Counted now, while the teeth are the only blocks on the sign layer. The triangles laid by
    // hand and the sign on its pole go there next and would spoil the number on which the expected
    // area rests.
    for (const cad::AcadEntity& e : Entita())
        if (e.ObjectName() == u"AcDbBlockReference" && e.Layer() == kLayerSegnaletica) ++denti;
    ASSERT_GE(denti, 4);
    // Answers the question of the sign tools with 1 and shows no dialog. It is taken away again as
    // soon as the two tools have run.
    SetDomandaSegnaletica([] { return int16_t(1); });
    Risposte(QStringLiteral("point 0,40\npoint 10,40\npoint 5,35\npoint 5,45\n"));
    mod_SGNALETICA_PassPedonali::DisegnaTriangoliPrecedenza();
    // One call places two blocks, the pole and the sign on it, which is why the bill has a row for
    // the support as well as one for the sign.
    Risposte(QStringLiteral("point 45,25\nangle 200\npoint 50,32\npoint 56,32\n"));
    modBLOCCHI::InserisciSegnalePalina(QStringLiteral(KYKLO_LIBRERIA_DIR "/dwg/segnali/") +
                                       QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106.dwg"));
    SetDomandaSegnaletica({});

    aperti.clear();
    office::SetDesktopOpener([this](const QString& p) {
        aperti << p;
        return true;
    });
    KykloCAD_COMPUTO& f = FormKykloCAD_COMPUTO.Get();
    f.cmdCONTA->Click();
    // The number of teeth depends on the geometry of the legs, so the area is worked out from the
    // count: 20 teeth would give 20 times 0.18, that is 3.6. CStr then writes it with the decimal
    // sign in force.
    const QString area = vb::CStr(vb::Round(0.18, 2) * denti);
    // Rows follow the order of drawing: teeth, floor triangles, pole, sign. The first two have the
    // same figure and description and are kept apart by their unit alone.
    const std::vector<QStringList> attese = {{"Fig.II 432C Art.144", "DARE PRECEDENZA", area, "mq"},
                                             {"Fig.II 432C Art.144", "DARE PRECEDENZA", "12", "pz."},
                                             {"003", "SOSTEGNO PALINA", "1", "pz."},
                                             {"Fig.II 36 Art.106", "DARE PRECEDENZA", "1", "pz."}};
    ASSERT_EQ(f.gridBL->Rows(), 5);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ((QStringList{f.gridBL->TextMatrix(r, 1), f.gridBL->TextMatrix(r, 2), f.gridBL->TextMatrix(r, 3),
                               f.gridBL->TextMatrix(r, 4)}),
                  attese[std::size_t(r - 1)])
            << r;
    // The caption counts rows and not blocks: it says 4, although the triangles alone are 12.
    EXPECT_EQ(f.lbRisultato->Caption(), "Trovati n° 4 blocchi segnali stradali.");
    f.Show();
    f.grab().save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/KykloCAD_COMPUTO_rotatoria.png"));

    // Text: the same rows.
    f.cmdEXPORT->Click();
    ASSERT_EQ(aperti.size(), 1);
    QFile txt(aperti[0]);
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(txt.readAll());
    // The spaces before each tab depend on the widest cell, so the pattern accepts any number of
    // them. The area is escaped so that a decimal point would be matched as a point.
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Fig.II 432C Art.144 *\tDARE PRECEDENZA *\t") +
                                                  QRegularExpression::escape(area) + QStringLiteral(" *\tmq"))))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Fig.II 36 Art.106 *\tDARE PRECEDENZA *\t1 *\tpz."))));

    // Workbook: "<progetto>_Computo.xlsx" beside the project, its path told.
    risposte->Clear();
    f.comboESPORTA->SetListIndex(1);
    f.cmdEXPORT->Click();
    const QString xlsx = cartella + QStringLiteral("/Rotatoria Via Po_Computo.xlsx");
    // The text file was the first path opened and the workbook is the second.
    ASSERT_EQ(aperti.size(), 2);
    EXPECT_EQ(aperti[1], xlsx);
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt,
              "Computo della segnaletica salvato nella cartella di lavoro:\r\r" + QDir::toNativeSeparators(xlsx));
    const QString xls = Python(QStringLiteral("xlsx"), xlsx);
    // The signs start at row 6, so grid rows 1 to 4 are sheet rows 6 to 9: teeth, triangles, pole,
    // sign. The triangles come out as the integer 12.
    for (const char* riga : {"A6 str 'Fig.II 432C Art.144'", "D6 str 'mq'", "C7 int 12", "D7 str 'pz.'",
                             "A9 str 'Fig.II 36 Art.106'", "C9 int 1"})
        EXPECT_TRUE(xls.contains(QString::fromUtf8(riga))) << riga << "\n" << xls.toStdString();
    // A second export asks before it replaces it; "Sì" replaces.
    risposte->Clear();
    // One reply for two messages: the question comes first and takes the yes, and the second tells
    // where the file was saved.
    risposte->Push(vbYes);
    f.comboESPORTA->SetListIndex(1);
    f.cmdEXPORT->Click();
    ASSERT_EQ(risposte->Shown().size(), 2u);
    EXPECT_TRUE(risposte->Shown()[0].prompt.contains(QStringLiteral("esiste già. Sostituirlo?")));
    EXPECT_EQ(aperti.back(), xlsx);

    // Document: the project's name, commune and designer, and the rows;
    // with no program to open it, the message still says where it is.
    risposte->Clear();
    // An opener that returns false stands for a machine with no program for the document. The file
    // must be saved all the same, and the message then carries both the path and the notice.
    office::SetDesktopOpener([](const QString&) { return false; });
    f.comboESPORTA->SetListIndex(2);
    f.cmdEXPORT->Click();
    const QString docx = cartella + QStringLiteral("/Rotatoria Via Po_Computo.docx");
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_TRUE(risposte->Shown()[0].prompt.startsWith("Computo della segnaletica salvato nel documento:\r\r" +
                                                       QDir::toNativeSeparators(docx) + "\r\rNessun programma"))
        << risposte->Shown()[0].prompt.toStdString();
    // From here to the end of the test doc is the text of the document read back; it hides the
    // drawing, which the fixture calls by the same name.
    const QString doc = Python(QStringLiteral("docx"), docx);
    for (const char* riga :
         {"P Progetto: Rotatoria Via Po", "P Comune: Moncalieri", "P Progettista: Ing. Anna Rossi",
          "T0 Fig.II 432C Art.144|DARE PRECEDENZA|12|pz.", "T0 Fig.II 36 Art.106|DARE PRECEDENZA|1|pz."})
        EXPECT_TRUE(doc.contains(QString::fromUtf8(riga))) << riga << "\n" << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("T0 Fig.II 432C Art.144|DARE PRECEDENZA|") + area + QStringLiteral("|mq")));
    QFile::copy(docx, QStringLiteral(KYKLO_BINARY_ROOT "/looks/Rotatoria Via Po_Computo.docx"));
    f.Unload();

    // The deflection document: its save dialog proposes
    // "<progetto>_Deflessione.docx" in the project's folder, and the
    // question after the save gives the full path.
    QFile::copy(QStringLiteral(KYKLO_BINARY_ROOT "/cad/tools/KykloCAD_VERIFICA_BETA.dotx"),
                dir.path() + QStringLiteral("/Support/KykloCAD_VERIFICA_BETA.dotx"));
    // The grid takes its number of rows from NumRami, and the export reads the grid of this form.
    // Both have to be ready before EsportaVerificaBeta is called.
    NumRami = 4;
    KykloCADVerificaBETA& beta = FormKykloCADVerificaBETA.Get();
    int16_t totale = 2;
    beta.SetUpGrid(totale);
    const QString deflessione = cartella + QStringLiteral("/Rotatoria Via Po_Deflessione.docx");
    risposte->Clear();
    // Queued reply of the save dialog: accepted, full path, file name. The no that follows answers
    // the question whether to open the file.
    risposte->PushFile({true, deflessione, QStringLiteral("Rotatoria Via Po_Deflessione.docx")});
    risposte->Push(vbNo);
    modWORD::EsportaVerificaBeta();
    ASSERT_EQ(risposte->Dialogs().size(), 1u);
    EXPECT_EQ(risposte->Dialogs()[0].initDir, cartella);
    EXPECT_EQ(risposte->Dialogs()[0].fileName, "Rotatoria Via Po_Deflessione.docx");
    // Replacing an existing file is left to the save dialog, so the export shows a single message
    // of its own, the one after the save.
    EXPECT_TRUE(risposte->Dialogs()[0].overwritePrompt);
    EXPECT_TRUE(QFileInfo::exists(deflessione));
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt, "Verifica della deflessione salvata nel documento:\r\r" +
                                               QDir::toNativeSeparators(deflessione) + "\r\rAprire il file ora?");
    beta.Unload();
    QApplication::processEvents();
    office::SetDesktopOpener({});
    // The path lies in the temporary directory of this test; left in place it would be the current
    // project of the next one.
    FileProgetto.clear();
}

// Without a project file the exports go beside the drawing, under its name.
TEST_F(ComputoDisegno, WithoutAProjectTheDrawingNamesTheExports) {
    FileProgetto.clear();
    // The drawing supplies a name and an existing folder, but no commune, since that is known from
    // a project file alone.
    const ProgettoEsportazioni p = ProgettoDelleEsportazioni();
    EXPECT_FALSE(p.nome.isEmpty());
    EXPECT_TRUE(QFileInfo(p.cartella).isDir()) << p.cartella.toStdString();
    EXPECT_TRUE(p.comune.isEmpty());
    // A project file that is gone is no project.
    FileProgetto = dir.path() + QStringLiteral("/sparito.kyk");
    EXPECT_EQ(ProgettoDelleEsportazioni().cartella, p.cartella);
    FileProgetto.clear();
}

TEST_F(ComputoDisegno, TheDeflectionGridTheDecreeChartAndTheChecksMenu) {
    RegistraStrumentiCAD();
    // Three and four legs leave labels unused, while with seven the last label checked belongs to
    // the last leg. The form is unloaded at the end of each pass, so the next one sets up its grid
    // anew.
    for (int n : {3, 4, 7}) {
        NumRami = int16_t(n);
        for (int i = 0; i < n; ++i) DescrRami[i] = QString(QChar(u'A' + i)) + QStringLiteral(" - Via %1").arg(i + 1);
        KykloCADVerificaBETA& f = FormKykloCADVerificaBETA.Get();
        int16_t singola = 1, totale = 2;
        f.SetUpGrid(singola);
        // A single check has one row per leg under the titles. The full check has one row for each
        // ordered pair of different legs: 3 legs give 7 rows with the titles, 4 give 13 and 7 give
        // 43.
        EXPECT_EQ(f.GRID->Rows(), n + 1);
        EXPECT_EQ(f.Caption(), " KykloCAD - Verifica singola deflessione");
        f.SetUpGrid(totale);
        EXPECT_EQ(f.GRID->Rows(), n * (n - 1) + 1) << n;
        // The colour and the weight are read from the current cell, so the row and the column are
        // chosen first. The title row and column 0 share one colour, and the inner cells are
        // white.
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
        // The first label after the last leg must be blank. It is looked at only below seven legs.
        if (n < 7) {
            EXPECT_EQ(f.Label1[n]->Caption(), " ");
        }
        EXPECT_TRUE(f.cmdEXPORT->IsCancel());
        // The cells name the legs by letter alone. The message finds the leg by that letter and
        // shows what follows the hyphen in its description: A - Via 1 gives Via 1 with the space
        // before it, and RAMO C leads to Via 3.
        f.GRID->SetTextMatrix(1, 1, QStringLiteral("RAMO A"));
        f.GRID->SetTextMatrix(1, 2, QStringLiteral("RAMO C"));
        f.GRID->SetTextMatrix(1, 3, QStringLiteral("44,99"));
        f.GRID->SetTextMatrix(1, 4, QStringLiteral("NON VERIFICATA"));
        EXPECT_EQ(f.DettaglioManovra(1),
                  QStringLiteral("Verifica deflessione manovra di attraversamento \n Da:  ' Via "
                                 "1'\n A : ' Via 3'\n Valore angolo 'beta' = 44,99°\n Manovra NON "
                                 "VERIFICATA!"));
        // Row 0 holds the titles, which match no leg. The street names stay empty and the titles
        // appear where the angle and the outcome would be; the call must get through it all the
        // same.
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

    // The help pages are looked for under the program folder, so it is moved to the sources before
    // the form is created: the form already shows its empty page when it is first asked for.
    PercorsoProgramma = QStringLiteral(KYKLO_SOURCE_ROOT "/cad/tools/support/");
    frmVERIFICHE& v = FormfrmVERIFICHE.Get();
    EXPECT_EQ(v.Caption(), "KykloCAD 2014 - Verifiche D.M. 19.04.2006");
    EXPECT_TRUE(v.WebBrowser1->LocationURL().endsWith(QStringLiteral("vuoto.htm")));
    const std::pair<forms::CommandButton*, const char*> voci[] = {
        {v.cmdVISIBILITA, "visibilita.htm"}, {v.cmdCAPACITA, "capacita.htm"}, {v.cmdDEFLESSIONE, "beta.htm"}};
    for (auto [pulsante, pagina] : voci) {
        pulsante->Click();
        // The sum of the three flags proves that opening one panel closes the others. Which panel
        // is open is seen indirectly, from the page that goes with the button.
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

// The two Word exports as the forms start them, each document read back by
// another reader: the quantities beside the project under its name, with
// the question before a file is replaced (Sì replaces, No keeps it and saves
// beside it, Annulla saves nothing); the deflection grid where the user
// saves it, with its legend, and nothing when the dialog is cancelled.
TEST_F(ComputoDisegno, TheWordExportsWriteWhatTheFormsShowAndAskBeforeReplacing) {
    QDir().mkpath(dir.path() + QStringLiteral("/Support"));
    for (const char* modello : {"KykloCAD_COMPUTO.dotx", "KykloCAD_VERIFICA_BETA.dotx"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KYKLO_BINARY_ROOT "/cad/tools/") + QString::fromLatin1(modello),
                                dir.path() + QStringLiteral("/Support/") + QString::fromLatin1(modello)));
    const QString cartella = dir.path() + QStringLiteral("/Lavori");
    ASSERT_NO_FATAL_FAILURE(ProgettoSalvato(cartella, QStringLiteral("Piazza Duomo"), QStringLiteral("Lodi"),
                                            QStringLiteral("Arch. Carlo Bianchi")));
    // The exports take date and time from this clock, so the documents can be compared with a
    // fixed text. It is given back to the system at the end of the test.
    vb::SetClockForTests([] { return kQuando; });
    aperti.clear();
    office::SetDesktopOpener([this](const QString& p) {
        aperti << p;
        return true;
    });
    const QString disegno = modWORD::NomeDisegnoAttivo();
    // An empty name would make the search for the drawing's line below succeed with the bare
    // label.
    ASSERT_FALSE(disegno.isEmpty());
    // Returns the raw bytes, so that an untouched file can be told from one written again with the
    // same rows.
    const auto leggi = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    doc.Layers().Add(kLayerSegnaletica);
    Inserisci(QStringLiteral("2ROTATORIA - Fig.II 84 Art.122.dwg"), kLayerSegnaletica);
    Inserisci(QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106.dwg"), kLayerSegnaletica);
    Inserisci(QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106.dwg"), kLayerSegnaletica);
    KykloCAD_COMPUTO& f = FormKykloCAD_COMPUTO.Get();
    f.cmdCONTA->Click();
    ASSERT_EQ(f.gridBL->Rows(), 3);

    // The first export: written, opened and told.
    risposte->Clear();
    modWORD::EsportaComputoWord();
    const QString docx = cartella + QStringLiteral("/Piazza Duomo_Computo.docx");
    ASSERT_EQ(aperti, QStringList{docx});
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt,
              "Computo della segnaletica salvato nel documento:\r\r" + QDir::toNativeSeparators(docx));
    const QString letto = Python(QStringLiteral("docx"), docx);
    // The first sign's row is put together from the cells of the grid, which ties the document to
    // what the form shows. The second is spelled out, so that an error common to both would still
    // be seen: two blocks, one row, quantity 2.
    const QStringList attese = {
        QStringLiteral("P Progetto: Piazza Duomo"),
        QStringLiteral("P Comune: Lodi"),
        QStringLiteral("P Progettista: Arch. Carlo Bianchi"),
        QStringLiteral("P Disegno: ") + disegno,
        QStringLiteral("P Data: 05/03/2014    Ora: 17:40:12"),
        QStringLiteral("T0 RIFERIMENTO|DESCRIZIONE|QUANTITA'|U.M."),
        QStringLiteral("T0 ") + f.gridBL->TextMatrix(1, 1) + u'|' + f.gridBL->TextMatrix(1, 2) + u'|' +
            f.gridBL->TextMatrix(1, 3) + u'|' + f.gridBL->TextMatrix(1, 4),
        QStringLiteral("T0 Fig.II 36 Art.106|DARE PRECEDENZA|2|pz."),
    };
    for (const QString& riga : attese)
        EXPECT_TRUE(letto.contains(riga)) << riga.toStdString() << "\n" << letto.toStdString();
    EXPECT_EQ(letto.count(QStringLiteral("T0 ")), 3) << letto.toStdString();
    EXPECT_FALSE(letto.contains(u'%')) << letto.toStdString();
    const QByteArray primo = leggi(docx);

    // Again, "No": the first stays as it is, the new one goes beside it.
    risposte->Clear();
    // No does not give up the export: it writes under the next free name, with (2) added, and the
    // question has already announced that name. Two messages follow one reply, the question and
    // the path.
    risposte->Push(vbNo);
    modWORD::EsportaComputoWord();
    const QString accanto = cartella + QStringLiteral("/Piazza Duomo_Computo (2).docx");
    ASSERT_EQ(risposte->Shown().size(), 2u);
    EXPECT_TRUE(risposte->Shown()[0].prompt.contains(QStringLiteral("esiste già. Sostituirlo?")));
    EXPECT_TRUE(risposte->Shown()[0].prompt.contains(QStringLiteral("Piazza Duomo_Computo (2).docx")));
    EXPECT_EQ(risposte->Shown()[1].prompt,
              "Computo della segnaletica salvato nel documento:\r\r" + QDir::toNativeSeparators(accanto));
    EXPECT_EQ(leggi(docx), primo);
    EXPECT_EQ(aperti.back(), accanto);
    EXPECT_TRUE(
        Python(QStringLiteral("docx"), accanto).contains(QStringLiteral("T0 Fig.II 36 Art.106|DARE PRECEDENZA|2|pz.")));

    // "Annulla": nothing saved, nothing told, nothing opened.
    risposte->Clear();
    // The question is the only message, and the opener is not called again, so its list stays at
    // two. The name with (3) is the one that would come next, and it must not appear.
    risposte->Push(vbCancel);
    modWORD::EsportaComputoWord();
    EXPECT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(aperti.size(), 2);
    EXPECT_EQ(leggi(docx), primo);
    EXPECT_FALSE(QFileInfo::exists(cartella + QStringLiteral("/Piazza Duomo_Computo (3).docx")));

    // "Sì" after a new count: the file now holds the new rows.
    Inserisci(QStringLiteral("5DARE PRECEDENZA - Fig.II 36 Art.106.dwg"), kLayerSegnaletica);
    // The export writes the rows of the last count, not the state of the drawing. Without this
    // click the third sign would be missing from the new file.
    f.cmdCONTA->Click();
    risposte->Clear();
    risposte->Push(vbYes);
    modWORD::EsportaComputoWord();
    ASSERT_EQ(risposte->Shown().size(), 2u);
    EXPECT_EQ(aperti.back(), docx);
    EXPECT_TRUE(
        Python(QStringLiteral("docx"), docx).contains(QStringLiteral("T0 Fig.II 36 Art.106|DARE PRECEDENZA|3|pz.")));
    f.Unload();

    // The deflection document: the grid's rows and the legs' legend.
    NumRami = 4;
    // leg() numbers the legs from 1, while the index operator used in the grid test starts from 0.
    // The first leg becomes A - Via 1 and the fourth D - Via 4.
    for (int i = 1; i <= 4; ++i) DescrRami.leg(i) = QStringLiteral("%1 - Via %2").arg(QChar(u'A' + i - 1)).arg(i);
    KykloCADVerificaBETA& beta = FormKykloCADVerificaBETA.Get();
    int16_t totale = 2;
    beta.SetUpGrid(totale);
    // Four legs make 12 ordered pairs, plus the titles.
    ASSERT_EQ(beta.GRID->Rows(), 13);
    const char* valori[2][4] = {{"RAMO A", "RAMO B", "47,12", "VERIFICATA"},
                                {"RAMO B", "RAMO C", "44,99", "NON VERIFICATA"}};
    // Grid cells are filled from row 1 and column 1, past the titles and column 0, so the array is
    // read one place back. The other ten manoeuvres keep the text the form gave them and must
    // still be exported.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c) beta.GRID->SetTextMatrix(r, c, QString::fromUtf8(valori[r - 1][c - 1]));
    const QString deflessione = cartella + QStringLiteral("/Verifica.docx");
    risposte->Clear();
    // The user picks a name other than the one proposed. The proposal still follows the project,
    // and the file must go where the dialog says.
    risposte->PushFile({true, deflessione, QStringLiteral("Verifica.docx")});
    risposte->Push(vbYes);
    modWORD::EsportaVerificaBeta();
    ASSERT_EQ(risposte->Dialogs().size(), 1u);
    EXPECT_EQ(risposte->Dialogs()[0].fileName, "Piazza Duomo_Deflessione.docx");
    ASSERT_EQ(risposte->Shown().size(), 1u);
    EXPECT_EQ(risposte->Shown()[0].prompt, "Verifica della deflessione salvata nel documento:\r\r" +
                                               QDir::toNativeSeparators(deflessione) + "\r\rAprire il file ora?");
    EXPECT_EQ(aperti.back(), deflessione);
    const QString b = Python(QStringLiteral("docx"), deflessione);
    // Keeps the rows of the first table and leaves out the legend, which the reader marks with T1,
    // so that the count below concerns the manoeuvres alone.
    QStringList righeBeta;
    for (const QString& l : b.split(u'\n'))
        if (l.startsWith(QStringLiteral("T0 "))) righeBeta << l;
    // The header and a row for each of the grid's twelve manoeuvres.
    ASSERT_EQ(righeBeta.size(), 13) << b.toStdString();
    EXPECT_EQ(righeBeta[0], QStringLiteral("T0 Inizio manovra|Fine manovra|'Beta' [°]|Note"));
    EXPECT_EQ(righeBeta[1], QStringLiteral("T0 RAMO A|RAMO B|47,12|VERIFICATA"));
    EXPECT_EQ(righeBeta[2], QStringLiteral("T0 RAMO B|RAMO C|44,99|NON VERIFICATA"));
    // The line end is part of the search: it proves that the legend's row stops after the
    // description.
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(b.contains(QStringLiteral("T1 RAMO ") + DescrRami.leg(i) + u'\n')) << i << "\n" << b.toStdString();
    for (const QString& riga :
         {QStringLiteral("P Disegno: ") + disegno, QStringLiteral("P Data: 05/03/2014    Ora: 17:40:12")})
        EXPECT_TRUE(b.contains(riga)) << riga.toStdString() << "\n" << b.toStdString();
    EXPECT_FALSE(b.contains(u'%')) << b.toStdString();

    // A cancelled dialog saves nothing and says nothing.
    QFile::remove(deflessione);
    risposte->Clear();
    risposte->PushFile({false, {}, {}});
    modWORD::EsportaVerificaBeta();
    EXPECT_TRUE(risposte->Shown().empty());
    EXPECT_FALSE(QFileInfo::exists(deflessione));
    // The two documents left are the bill and its copy with (2). A deflection file saved under
    // another name would raise the number.
    EXPECT_EQ(QDir(cartella).entryList({QStringLiteral("*.docx")}, QDir::Files).size(), 2);
    beta.Unload();
    QApplication::processEvents();
    office::SetDesktopOpener({});
    vb::SetClockForTests(nullptr);
    FileProgetto.clear();
}

} // namespace
