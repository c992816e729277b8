// The Word-like layer, driven as the report writers drive it, and read back
// by an independent reader (python-docx).

#include "common/testsupport/testsupport.h"
#include "officetest.h"
#include "platform/office/desktopopen.h"
#include "platform/office/ooxmlpackage.h"
#include "platform/office/wordapp.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <functional>

using namespace office;
using testsupport::TempDir;

namespace {

// What python-docx sees in a document, as JSON.
const char* kDump = R"PY(
import sys, json, docx, docx.table, docx.text.paragraph
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
def runs(p):
    return [{"t": r.text, "b": r.bold} for r in p.runs]
body = []
for el in d.element.body.iterchildren():
    if el.tag == qn('w:p'):
        p = docx.text.paragraph.Paragraph(el, d)
        body.append({"p": p.text, "style": p.style.name if p.style is not None else "", "runs": runs(p),
                     "pics": len(el.findall('.//' + qn('wp:inline')))})
    elif el.tag == qn('w:tbl'):
        t = docx.table.Table(el, d)
        rows = []
        for r in t.rows:
            rows.append([c.text for c in r.cells])
        grid = len(el.find(qn('w:tblGrid')).findall(qn('w:gridCol')))
        tcw = [[(tc.find(qn('w:tcPr')).find(qn('w:tcW')).get(qn('w:w')) if tc.find(qn('w:tcPr')) is not None and tc.find(qn('w:tcPr')).find(qn('w:tcW')) is not None else None) for tc in tr.findall(qn('w:tc'))] for tr in el.findall(qn('w:tr'))]
        shd = [[(tc.find('.//' + qn('w:shd')).get(qn('w:fill')) if tc.find('.//' + qn('w:shd')) is not None else None) for tc in tr.findall(qn('w:tc'))] for tr in el.findall(qn('w:tr'))]
        bold = [[any(r.bold for p in c.paragraphs for r in p.runs) for c in r.cells] for r in t.rows]
        body.append({"table": rows, "grid": grid, "tcw": tcw, "shd": shd, "bold": bold})
sec = d.sections[0]
shapes = [{"cx": s.width, "cy": s.height} for s in d.inline_shapes]
out = {"body": body, "header": [p.text for p in sec.header.paragraphs], "footer": [p.text for p in sec.footer.paragraphs],
       "shapes": shapes, "footerXml": sec.footer._element.xml.count('<w:fldChar ')}
print(json.dumps(out))
)PY";

// Runs kDump on the saved file and parses the JSON it prints. Both checks are non-fatal: when the
// script fails or prints something else, they report the output and the function returns an empty
// object, so later lookups give empty values and fail in their own checks.
QJsonObject Dump(const QString& path) {
    QString out;
    const int rc = testsupport::RunPython(kDump, {path}, &out);
    EXPECT_EQ(rc, 0) << out.toStdString();
    const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8());
    EXPECT_TRUE(doc.isObject()) << out.toStdString();
    return doc.object();
}

// Lists the texts of the paragraphs that are direct children of the body, in order. Text inside
// table cells is not here, because the dump puts it under "table"; positions in the list therefore
// count paragraphs only and skip tables.
QStringList Paragraphs(const QJsonObject& d) {
    QStringList out;
    for (const QJsonValue v : d["body"].toArray())
        if (v.toObject().contains("p")) out << v.toObject()["p"].toString();
    return out;
}

// Keeps the body entries that are tables, with all they carry (grid, tcw, shd, bold). A table
// nested in a cell has no entry of its own, because the dump walks only the direct children of the
// body.
std::vector<QJsonObject> TablesOf(const QJsonObject& d) {
    std::vector<QJsonObject> out;
    for (const QJsonValue v : d["body"].toArray())
        if (v.toObject().contains("table")) out.push_back(v.toObject());
    return out;
}

// Takes a zero-based row, unlike the one-based Cell(row, column) of the Word layer. The row must
// exist, so check the row count first when an edit could have changed it.
QStringList Row(const QJsonObject& table, int r) {
    QStringList out;
    for (const QJsonValue v : table["table"].toArray()[r].toArray()) out << v.toString();
    return out;
}

// Writes a white picture with one red line across its middle and returns its path. The pixel size
// is what matters, since the tests derive the picture's size in the document from it. The file
// lives as long as the TempDir.
QString Png(const TempDir& dir, const QString& name, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 0; x < w; ++x) img.setPixel(x, h / 2, qRgb(200, 0, 0));
    const QString path = dir.path() + '/' + name;
    img.save(path, "PNG");
    return path;
}

// Clears format conditions on both sides of the selection's search, so that the replacements that
// follow depend on text alone.
void FillCorsia(Selection& s) {
    s.Find().ClearFormatting();
    s.Find().Replacement.ClearFormatting();
}

// A document filled the way the report builder fills its templates.
QString BuildReport(const TempDir& dir, const QString& templ) {
    // The application lives only in this function. Callers get a path and judge the file on disk,
    // not the document in memory.
    WordApplication app;
    Document& doc = app.Documents().Add(templ);
    Selection& s = app.Selection();

    // The title mixes XML markup characters, quotes and a control character, so one string tests
    // both escaping and filtering. The \x01 must stay last in the literal: a hex escape takes in
    // every hex digit that follows it.
    doc.Bookmarks().Item("Titolo").Select();
    s.TypeText("Rotatoria <via Roma & \"Verdi\">\x01");
    s.TypeParagraph();
    s.TypeText("seconda riga");

    // The bookmark stands in the last header cell, not in the first cell to be filled.
    doc.Bookmarks()("Tabella").Select();
    const char* values[3][3] = {{"Ingresso A", "1234,500", "800,000"},
                                {"Ingresso B", "1100,250", "650,000"},
                                {"Ingresso C", "990,000", "700,125"}};
    for (auto& row : values)
        for (const char* v : row) {
            // The step comes before the typing because the walk starts in the header. Nine values
            // take nine steps: the first three fill the template's empty row, the fourth and the
            // seventh run past the last cell and add a row each. No spare row is left at the end.
            s.MoveRight(wdCell);
            s.TypeText(v);
        }

    // Done before the first search of the report, so the two replacements below start without
    // format conditions.
    FillCorsia(s);
    // A reference to the search that belongs to the selection. Its settings last from one Execute
    // to the next, which is why the second replacement sets only the two texts and still runs
    // forward with wrapping.
    Find& f = s.Find();
    f.Text = "[NOME_PROGETTO]";
    f.Replacement.Text = "Rotonda Nord";
    f.Forward = true;
    f.Wrap = wdFindContinue;
    // Execute answers whether anything was replaced, so a placeholder that was not found fails
    // here. Replace all also has to reach the page header, whose text the report test reads back.
    EXPECT_TRUE(f.Execute(wdReplaceAll));
    f.Text = "[data]";
    f.Replacement.Text = "31/12/2014";
    EXPECT_TRUE(f.Execute(wdReplaceAll));

    // The bookmark covers a whole block with paragraphs and a table. With text selected, Delete
    // removes the selection as a whole and not one character, as the report test confirms.
    doc.Bookmarks()("ParagrafoCorsiaDX").Select();
    s.Delete(wdCharacter, 1);

    // The range runs from the start of the first bookmark to the end of the second, so the text of
    // both goes together with all that stands between them.
    doc.Range(doc.Bookmarks()("InizioNote").Range().Start(), doc.Bookmarks()("FineNote").Range().End()).Delete();

    // A block that begins with a table: its bookmark stands between blocks.
    doc.Bookmarks()("ParagrafoMatrice").Select();
    s.Delete(wdCharacter, 1);

    // The typing below depends on the insertion point moving past each thing inserted. It should
    // give four paragraphs: caption, picture, caption, picture.
    doc.Bookmarks()("Grafico").Select();
    s.TypeText("Figura 1");
    s.TypeParagraph();
    const InlineShape shape = s.InlineShapes().AddPicture(Png(dir, "a.png", 600, 300), false, true);
    // 600 pixels at 96 per inch are 6.25 inches, and 6.25 × 72 = 450 points.
    EXPECT_DOUBLE_EQ(shape.Width(), 450.0);
    s.TypeParagraph();
    s.TypeText("Figura 2");
    s.TypeParagraph();
    s.InlineShapes().AddPicture(Png(dir, "b.png", 624, 370));

    // This bookmark is in the page footer, so selecting it moves the selection out of the body;
    // the typing and the page field below land in the footer.
    doc.Bookmarks()("PiePagina").Select();
    s.TypeParagraph();
    s.TypeText("Output creato con Kyklo V2014.1.0 - pagina ");
    s.Fields().Add("PAGE");

    // The old extension is asked for on purpose. The layer writes the modern format and names the
    // file to match, hence the .docx in the returned path.
    const QString out = dir.path() + "/Relazione.doc";
    // Documents are counted from one, so the index Count() is the document added last.
    app.Documents()(app.Documents().Count()).SaveAs(out);
    app.Quit(wdDoNotSaveChanges);
    return dir.path() + "/Relazione.docx";
}

} // namespace

TEST(WordReport, FilledTemplateReadsBackInAnotherReader) {
    TempDir dir;
    // The programs name their templates ".dot"; ours is the modern file.
    QString templ = QString(OFFICE_TEST_TEMPLATE);
    // Cuts the final letter of the extension, so Add has to find the real file from the older
    // name.
    templ.chop(1);
    const QString path = BuildReport(dir, templ);
    ASSERT_TRUE(QFile::exists(path));
    const QJsonObject d = Dump(path);
    const QStringList paras = Paragraphs(d);

    // Typed text escaped and without control characters; placeholders replaced
    // even when cut into three differently formatted runs, in any case.
    EXPECT_TRUE(paras.contains("Rotatoria <via Roma & \"Verdi\">")) << paras.join('|').toStdString();
    EXPECT_TRUE(paras.contains("seconda riga"));
    EXPECT_TRUE(paras.contains("Progetto Rotonda Nord, data 31/12/2014.")) << paras.join('|').toStdString();
    EXPECT_EQ(d["header"].toArray()[0].toString(), "Progetto: Rotonda Nord");

    // The walk: the template's empty row filled, two rows added.
    const auto tables = TablesOf(d);
    // The untouched template has three tables. Deleting the right-turn block and the matrix block
    // takes one each, which leaves the table that was filled. The check is fatal because tables[0]
    // is read next.
    ASSERT_EQ(tables.size(), 1u) << "the right-turn block's table must be gone";
    const QJsonObject t = tables[0];
    // The header row plus three rows of values. A fifth row would mean that the walk had stepped
    // once too often.
    ASSERT_EQ(t["table"].toArray().size(), 4);
    EXPECT_EQ(Row(t, 1), QStringList({"Ingresso A", "1234,500", "800,000"}));
    EXPECT_EQ(Row(t, 3), QStringList({"Ingresso C", "990,000", "700,125"}));
    // Added rows keep the formats of the row they copy (bold first cell).
    EXPECT_TRUE(t["bold"].toArray()[3].toArray()[0].toBool());
    EXPECT_FALSE(t["bold"].toArray()[3].toArray()[1].toBool());

    // The block of one bookmark and the block between two bookmarks are gone,
    // what follows each stays.
    for (const char* gone : {"Corsia di svolta a destra", "Testo della corsia.", "Fine corsia.",
                             "Nota da togliere uno.", "Nota da togliere due.", "Fine matrice."})
        EXPECT_FALSE(paras.join('|').contains(gone)) << gone;
    EXPECT_TRUE(paras.contains("Dopo la corsia."));
    EXPECT_TRUE(paras.contains("Dopo le note."));

    // Caption, picture, caption, picture: the insertion point follows each picture.
    const int f1 = paras.indexOf("Figura 1"), f2 = paras.indexOf("Figura 2");
    // Without this check a missing caption would give -1 and make the distance test below
    // misleading.
    ASSERT_GE(f1, 0);
    // The picture's own paragraph stands between the captions, so the second is two places after
    // the first. A distance of one would mean that the picture shared a caption's paragraph.
    ASSERT_EQ(f2, f1 + 2) << paras.join('|').toStdString();
    const QJsonArray body = d["body"].toArray();
    int pictures = 0;
    // Tables have no "pics" entry; the missing value converts to 0, so they add nothing to the
    // sum.
    for (const QJsonValue v : body) pictures += v.toObject()["pics"].toInt();
    EXPECT_EQ(pictures, 2);
    const QJsonArray shapes = d["shapes"].toArray();
    ASSERT_EQ(shapes.size(), 2);
    // python-docx gives sizes in EMU, 12700 to a point. 600 pixels are 450 points, and 450 × 12700
    // = 5,715,000 = 600 × 9525, so 9525 is the EMU of one pixel at 96 per inch.
    EXPECT_EQ(shapes[0].toObject()["cx"].toInteger(), 600 * 9525);
    EXPECT_EQ(shapes[0].toObject()["cy"].toInteger(), 300 * 9525);
    EXPECT_EQ(shapes[1].toObject()["cx"].toInteger(), 624 * 9525);
    EXPECT_EQ(shapes[1].toObject()["cy"].toInteger(), 370 * 9525);

    // The footer bookmark is reachable; the page field is there for the reader to compute.
    EXPECT_TRUE(QJsonDocument(d["footer"].toArray()).toJson().contains("Output creato con Kyklo V2014.1.0"));
    // A complex field is written with three w:fldChar marks: begin, separate and end. Three of
    // them in the footer are therefore exactly one page field.
    EXPECT_EQ(d["footerXml"].toInt(), 3);
}

// The programs' placeholder fill sets the whole search itself: what an
// earlier search left (case, wrap, whole words) does not change it.
TEST(WordReport, APlaceholderIsFilledWhateverTheLastSearchLeft) {
    TempDir dir;
    QString templ = QString(OFFICE_TEST_TEMPLATE);
    templ.chop(1);
    WordApplication app;
    Document& doc = app.Documents().Add(templ);
    Selection& s = app.Selection();
    Find& f = s.Find();
    f.MatchCase = true;
    f.MatchWholeWord = true;
    f.Wrap = wdFindStop;
    f.Forward = false;
    // From the end of the text, a forward search that stops there would find nothing. The call
    // below succeeds only if it turns wrapping on itself.
    s.EndKey(wdStory);
    // The spelling differs in case from the one used in the other tests, so a search still set to
    // match case would not find both.
    ReplacePlaceholder(app, "[nome_progetto]", "Rotonda Nord");
    ReplacePlaceholder(app, "[Data]", "31/12/2014");
    // f refers to the selection's own search, so it shows what ReplacePlaceholder has set, and all
    // four settings must differ from those made above.
    EXPECT_TRUE(f.Wrap == wdFindContinue && f.Forward && !f.MatchCase && !f.MatchWholeWord);
    const QString out = dir.path() + "/Segnaposto.docx";
    doc.SaveAs(out);
    const QJsonObject d = Dump(out);
    EXPECT_TRUE(Paragraphs(d).contains("Progetto Rotonda Nord, data 31/12/2014."))
        << Paragraphs(d).join('|').toStdString();
    EXPECT_EQ(d["header"].toArray()[0].toString(), "Progetto: Rotonda Nord");
}

TEST(WordReport, LibreOfficeRendersTheReport) {
    // Rendering needs both programs: one makes the PDF, the other turns it into text. Where either
    // is absent the test is skipped, not failed.
    if (!QFile::exists("/usr/bin/soffice") || !QFile::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "LibreOffice or poppler not installed";
    TempDir dir;
    const QString path = BuildReport(dir, OFFICE_TEST_TEMPLATE);
    QProcess soffice;
    // A profile folder inside the TempDir keeps this run apart from the user's own LibreOffice
    // settings and from an instance that may be open.
    soffice.start("/usr/bin/soffice", {"-env:UserInstallation=file://" + dir.path() + "/lo", "--headless",
                                       "--convert-to", "pdf", "--outdir", dir.path(), path});
    // Up to three minutes, since a start with a new profile has to create that profile first.
    ASSERT_TRUE(soffice.waitForFinished(180000));
    const QString pdf = dir.path() + "/Relazione.pdf";
    // The existence of the PDF is the test of success; the program's error output is shown when it
    // is missing.
    ASSERT_TRUE(QFile::exists(pdf)) << soffice.readAllStandardError().toStdString();
    QProcess text;
    // -layout keeps text placed as on the page, and the final "-" sends it to standard output.
    text.start("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Relazione di prova", "Rotonda Nord", "Ingresso C", "990,000", "Figura 2",
                                 "Output creato con Kyklo", "Dopo le note."})
        EXPECT_TRUE(content.contains(expected)) << expected << "\n" << content.toStdString();
    EXPECT_FALSE(content.contains("[NOME_PROGETTO]"));
    // Lets a person look at the rendered page: the PDF is copied out before the TempDir goes away.
    // QFile::copy does not overwrite, so an earlier copy at that path stays as it is.
    if (qEnvironmentVariableIsSet("KYKLO_KEEP_REPORT")) QFile::copy(pdf, qEnvironmentVariable("KYKLO_KEEP_REPORT"));
}

TEST(WordTables, OperationsOfTheSectionWriters) {
    TempDir dir;
    WordApplication app;
    Document& doc = app.Documents().Add(OFFICE_TEST_TEMPLATE);
    Selection& s = app.Selection();
    doc.Bookmarks()("Tabella").Select();

    // A matrix: a column added right of the anchor in every row and in the grid.
    s.InsertColumnsRight();
    // The bookmark is in the last header cell, so one step right reaches the header cell of the
    // new column. The next step goes on to the first cell of the second row.
    s.MoveRight(wdCell);
    s.TypeText("Nuova");
    s.MoveRight(wdCell);
    s.TypeText("A");
    // After typing there is only an insertion point. The whole cell is selected so that the
    // alignment and the bold toggle apply to the text already typed.
    s.SelectCell();
    s.Cells().SetVerticalAlignment(wdCellAlignVerticalCenter);
    s.Font().SetBold(wdToggle); // the template's cell is bold: now it is not
    s.MoveRight(wdCell);
    s.TypeText("x");
    s.SelectCell();
    s.Font().SetBold(wdToggle);
    s.Font().SetBold(wdToggle); // twice: back to what it was
    s.MoveRight(wdCell);
    s.TypeText("y");

    // A row selected: the text lands in its first cell; the cells get shaded.
    s.MoveRight(wdCell);
    // The first of these two steps enters the fourth cell of the last row, which stays empty. The
    // second runs past the end of the table and adds the row used for the total.
    s.MoveRight(wdCell);
    s.SelectRow();
    s.TypeText("Totale");
    // The row is selected again after the typing, because shading applies to the cells of the
    // current selection.
    s.SelectRow();
    s.Cells().Shading().SetTexture(wdTextureNone);
    s.Cells().Shading().SetForegroundPatternColor(wdColorAutomatic);
    // All three colour channels are equal, so the value reads the same whether red or blue comes
    // first.
    s.Cells().Shading().SetBackgroundPatternColor(0xD9D9D9);

    // Preferred width of a column in points: 2 cm is 1134 twentieths.
    s.SelectCell();
    // Moves from the first column to the second, the one whose widths are checked at the end as
    // index 1.
    s.Move(wdColumn, 1);
    s.SelectColumn();
    s.Columns().SetPreferredWidthType(wdPreferredWidthPoints);
    // 2 cm / 2.54 × 72 = 56.69 points; times 20 that is 1133.86, which rounds to the 1134 expected
    // in the file.
    s.Columns().SetPreferredWidth(app.CentimetersToPoints(2));
    s.Tables(1).Rows().SetAlignment(wdAlignRowCenter);
    // Comes after the column width on purpose: fitting the table to the window must leave the
    // width set for the second column in the file.
    s.Tables(1).AutoFitBehavior(wdAutoFitWindow);

    const QString path = dir.path() + "/tab.docx";
    doc.SaveAs(path);
    const QJsonObject d = Dump(path);
    const QJsonObject t = TablesOf(d)[0];
    // The grid must grow with the rows. Three columns of the template and one inserted make four.
    EXPECT_EQ(t["grid"].toInt(), 4);
    ASSERT_EQ(t["table"].toArray().size(), 3);
    EXPECT_EQ(Row(t, 0), QStringList({"Ramo", "Capacità [veic/h]", "Flusso [veic/h]", "Nuova"}));
    EXPECT_EQ(Row(t, 1), QStringList({"A", "x", "y", ""}));
    EXPECT_EQ(Row(t, 2), QStringList({"Totale", "", "", ""}));
    // The first cell was toggled once and lost its bold. The second was toggled twice and is again
    // not bold, as in the template.
    EXPECT_FALSE(t["bold"].toArray()[1].toArray()[0].toBool());
    EXPECT_FALSE(t["bold"].toArray()[1].toArray()[1].toBool());
    EXPECT_TRUE(t["bold"].toArray()[0].toArray()[3].toBool()) << "a new header cell keeps the header's bold";
    for (const QJsonValue v : t["shd"].toArray()[2].toArray()) EXPECT_EQ(v.toString(), "D9D9D9");
    for (const QJsonValue row : t["tcw"].toArray()) EXPECT_EQ(row.toArray()[1].toString(), "1134");
}

TEST(WordErrors, StatusAndPathForWhatTheHandlersReport) {
    TempDir dir;
    WordApplication app;
    QString text;

    // ErrorOf runs the call and hands back the number and the text of the error it raised. The
    // text must name the path as the caller gave it, old extension included, since that is the
    // name a user knows.
    EXPECT_EQ(ErrorOf([&] { app.Documents().Add(dir.path() + "/Modelli/Manca.dot"); }, &text), kWdErrFileNotFound);
    EXPECT_TRUE(text.contains(dir.path() + "/Modelli/Manca.dot")) << text.toStdString();

    const QString notZip = dir.Write("Rotto.dotx", "questo non è un modello");
    EXPECT_EQ(ErrorOf([&] { app.Documents().Add(notZip); }, &text), kWdErrDamaged);
    EXPECT_TRUE(text.contains(notZip)) << text.toStdString();

    // A zip whose main text is not well-formed XML.
    OoxmlPackage pkg;
    QString err;
    ASSERT_TRUE(pkg.Load(OFFICE_TEST_TEMPLATE, &err)) << err.toStdString();
    // The package stays a valid zip and only its main part is broken, so this error must come from
    // reading the XML and not from unpacking.
    pkg.Set("word/document.xml", "<w:document><w:body><w:p></w:body>");
    const QString badXml = dir.Write("Xml.dotx", pkg.Save(&err));
    EXPECT_EQ(ErrorOf([&] { app.Documents().Add(badXml); }, &text), kWdErrDamaged);
    // Three Adds have failed by now, at three different stages: finding the file, unpacking it and
    // parsing it.
    EXPECT_EQ(app.Documents().Count(), 0) << "a failed Add leaves no document behind";

    Document& doc = app.Documents().Add(OFFICE_TEST_TEMPLATE);
    EXPECT_EQ(ErrorOf([&] { doc.Bookmarks()("CapacitaUltima").Select(); }, &text), kWdErrNoSuchMember);
    EXPECT_TRUE(text.contains("CapacitaUltima"));
    doc.Bookmarks()("Titolo").Select();
    // The title stands outside any table, so there is no cell to step from.
    EXPECT_EQ(ErrorOf([&] { app.Selection().MoveRight(wdCell); }), kWdErrNotInTable);

    // A range given end first is the same range; one across two parts is refused.
    doc.Range(doc.Bookmarks()("FineNote").Range().End(), doc.Bookmarks()("InizioNote").Range().Start()).Delete();
    EXPECT_FALSE(doc.Content().contains("Nota da togliere"));
    // The paragraph mark is part of the check: the neighbours of the deleted range must stay
    // separate paragraphs and not be joined.
    EXPECT_TRUE(doc.Content().contains("Dopo la corsia.\n"));
    EXPECT_TRUE(doc.Content().contains("\nDopo le note."));
    // One end is in the footer and the other in the body, so no continuous text lies between them.
    // The check after it shows that the refused call has removed nothing from the body.
    EXPECT_EQ(
        ErrorOf([&] {
            doc.Range(doc.Bookmarks()("PiePagina").Range().Start(), doc.Bookmarks()("Grafico").Range().End()).Delete();
        }),
        kWdErrCommandFailed);
    EXPECT_TRUE(doc.Content().contains("Fine."));

    // A folder that cannot be made: the status, the path, no file.
    const QString blocker = dir.Write("file", "x");
    EXPECT_EQ(ErrorOf([&] { doc.SaveAs(blocker + "/sub/Relazione.docx"); }, &text), kWdErrSaveFailed);
    EXPECT_TRUE(text.contains(blocker + "/sub/Relazione.docx")) << text.toStdString();

    // A save that cannot replace its target leaves the target and no partial file.
    const QString target = dir.Mkdir("Relazione.docx");
    EXPECT_EQ(ErrorOf([&] { doc.SaveAs(target); }), kWdErrSaveFailed);
    EXPECT_TRUE(QFileInfo(target).isDir());
    // Hidden files are listed too, so that a leftover partial file with a leading dot would show
    // up. Folders are not, which is why the target is missing from the expected list.
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // The sort is case-sensitive, so capitals come before "file" in the expected text.
    files.sort();
    EXPECT_EQ(files.join('|').toStdString(), "Rotto.dotx|Xml.dotx|file");
}

TEST(WordShow, QuitLeavesNothingAndShowingSavesFirst) {
    TempDir dir;
    QStringList opened;
    // Replaces the desktop's opener for the length of the test with one that only notes the path,
    // so no program starts. It refers to the local list, and the previous opener is put back at
    // the end.
    const DesktopOpener previous = SetDesktopOpener([&](const QString& p) {
        opened << p;
        return true;
    });
    {
        WordApplication app;
        app.SetTempFolder(dir.path() + "/Tmp");
        Document& doc = app.Documents().Add(OFFICE_TEST_TEMPLATE);
        doc.Bookmarks()("Titolo").Select();
        app.Selection().TypeText("bozza");
        app.Quit(wdDoNotSaveChanges);
        EXPECT_EQ(app.Documents().Count(), 0);
        EXPECT_TRUE(opened.isEmpty());
        // Looks in the folder where a document shown without a name would be saved: a discarded
        // draft must leave no file there.
        EXPECT_TRUE(QDir(dir.path() + "/Tmp").entryList(QDir::Files).isEmpty());
    }
    {
        // "Left open in Word": a document never saved is saved under Tmp and opened.
        WordApplication app;
        app.SetTempFolder(dir.path() + "/Tmp");
        app.Documents().Add(OFFICE_TEST_TEMPLATE);
        app.Selection().TypeText("computo");
        app.SetVisible(true);
        app.Activate();
        // SetVisible and Activate are both called, yet the document must be opened once only.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened[0].startsWith(dir.path() + "/Tmp/"));
        EXPECT_TRUE(opened[0].endsWith(".docx"));
        EXPECT_TRUE(QFile::exists(opened[0]));
        // Reads the file that was handed to the opener. The typed word is in it only if the save
        // came before the opening.
        EXPECT_TRUE(Paragraphs(Dump(opened[0])).join('|').contains("computo"));

        app.Quit();
    }
    {
        // The builder's answer "open it now": save, open the same file, show.
        WordApplication app;
        app.Documents().Add(OFFICE_TEST_TEMPLATE);
        // Nothing has made the Relazioni folder yet, so SaveAs has to create it.
        const QString path = dir.path() + "/Relazioni/R.doc";
        app.Documents()(app.Documents().Count()).SaveAs(path);
        // The .doc name must lead to the .docx that was just saved, and from there to the document
        // already held in memory, instead of loading a second copy.
        app.Documents().Open(path);
        EXPECT_EQ(app.Documents().Count(), 1) << "the saved document is the one opened";
        app.SetVisible(true);
        app.ActiveDocument().Activate();
        // One more than before, which also shows that the Quit of the previous block opened
        // nothing.
        ASSERT_EQ(opened.size(), 2);
        EXPECT_EQ(opened[1], dir.path() + "/Relazioni/R.docx");
        app.Quit();
    }
    {
        // A report opened by a later run: shown from its own file.
        const QString path = dir.path() + "/Relazioni/R.docx";
        // A new application knows nothing of the earlier one. The document has a file of its own,
        // so that path must be opened and not a copy in the temporary folder.
        WordApplication again;
        again.Documents().Open(path);
        again.SetVisible(true);
        again.ActiveDocument().Activate();
        ASSERT_EQ(opened.size(), 3);
        EXPECT_EQ(opened[2], path);
    }
    SetDesktopOpener(previous);
}

TEST(WordTemplates, NamesTheProgramsUseFindTheModernFile) {
    TempDir dir;
    dir.Mkdir("Modelli");
    QFile::copy(OFFICE_TEST_TEMPLATE, dir.path() + "/Modelli/Grafico.dotx");
    QFile::copy(OFFICE_TEST_TEMPLATE, dir.path() + "/Modelli/Solo.docx");
    WordApplication app;
    // The names differ from the files in extension, in letter case (of the folder too) or have no
    // extension at all. On a case-sensitive file system none but "Modelli/Grafico.dotx" would be
    // found as written.
    for (const char* name : {"Modelli/Grafico.dot", "Modelli/grafico.DOT", "modelli/Grafico", "Modelli/Grafico.dotx",
                             "Modelli/Solo", "Modelli/Solo.doc"}) {
        EXPECT_NO_THROW(app.Documents().Add(dir.path() + '/' + name)) << name;
    }
    // Six documents come from two files: each Add makes a new one, even from a template used
    // before.
    EXPECT_EQ(app.Documents().Count(), 6);
    EXPECT_EQ(app.Documents()(6).Name(), "Documento6");
    // An x is added in the case of the extension, .doc to .docx and .DOT to .DOTX, and a modern
    // name is left unchanged.
    EXPECT_EQ(ModernWordName("Relazione.doc"), "Relazione.docx");
    EXPECT_EQ(ModernWordName("MODELLO.DOT"), "MODELLO.DOTX");
    EXPECT_EQ(ModernWordName("Relazione.docx"), "Relazione.docx");
}

TEST(WordSelection, WalksAndEditsInText) {
    WordApplication app;
    Document& doc = app.Documents().Add(OFFICE_TEST_TEMPLATE);
    Selection& s = app.Selection();

    // A collapsed bookmark: what is typed there reads in order, and two
    // paragraph marks first leave two empty paragraphs.
    doc.Bookmarks()("Titolo").Select();
    s.TypeParagraph();
    s.TypeParagraph();
    s.TypeText("Output creato con Kyklo");
    s.TypeParagraph();
    s.TypeText("Nome Progetto: prova.kyk");
    // Content() ends paragraphs with a line feed, so each entry here is one paragraph, and an
    // empty entry is an empty paragraph.
    QStringList lines = doc.Content().split('\n');
    int at = lines.indexOf("Output creato con Kyklo");
    // Fatal because the two entries before this one are read next.
    ASSERT_GE(at, 2);
    EXPECT_EQ(lines[at - 1], "");
    EXPECT_EQ(lines[at - 2], "");
    EXPECT_EQ(lines[at + 1], "Nome Progetto: prova.kyk");

    // By character: left, extend, delete; the text stays whole elsewhere.
    s.MoveLeft(wdCharacter, 4);
    s.MoveRight(wdCharacter, 4, wdExtend);
    EXPECT_EQ(s.Text(), ".kyk");
    s.Delete();
    s.TypeText(".rot");
    EXPECT_TRUE(doc.Content().contains("Nome Progetto: prova.rot"));
    // With nothing selected, Delete takes the character after the insertion point. One step back
    // from the end of ".rot" puts it before the t, so ".ro" is left.
    s.MoveLeft(wdCharacter, 1);
    s.Delete(wdCharacter, 1);
    EXPECT_TRUE(doc.Content().contains("Nome Progetto: prova.ro\n"));

    // Down from a paragraph into the table below it, and out of the table.
    s.EndKey(wdStory);
    EXPECT_FALSE(s.Information(wdWithInTable));
    doc.Bookmarks()("Tabella").Select();
    EXPECT_TRUE(s.Information(wdWithInTable));
    // From the third header cell straight down to the third cell of the second row, read below as
    // Cell(2, 3).
    s.MoveDown(wdLine);
    s.TypeText("sotto");
    // Moving down from the last row leaves the table and stops at the start of the paragraph after
    // it. Stepping by cell would have added a row instead.
    s.MoveDown(wdLine);
    EXPECT_FALSE(s.Information(wdWithInTable));
    s.TypeText("dopo la tabella ");
    EXPECT_EQ(doc.Tables()(1).Cell(2, 3).Text(), "sotto");
    EXPECT_TRUE(doc.Content().contains("dopo la tabella Corsia di svolta a destra"));

    // Find without replacing selects the next occurrence; replace one replaces it.
    s.HomeKey(wdStory);
    Find& f = s.Find();
    // Lower case on purpose: the match ignores case, and the selected text shows the document's
    // own spelling.
    f.Text = "nota da togliere";
    EXPECT_TRUE(f.Execute());
    EXPECT_EQ(s.Text(), "Nota da togliere");
    f.Replacement.Text = "Nota tenuta";
    // The first occurrence is already selected by the call above, so the search goes on from there
    // and replaces the second.
    EXPECT_TRUE(f.Execute(wdReplaceOne));
    EXPECT_TRUE(doc.Content().contains("Nota da togliere uno.")) << "the first was only selected";
    EXPECT_TRUE(doc.Content().contains("Nota tenuta due."));
    f.Text = "non c'è";
    EXPECT_FALSE(f.Execute());

    // Replace all is literal (no special codes) and has no length limit.
    const QString longValue = QString(400, QChar('x')) + "^p";
    f.Text = "[DATA]";
    f.Replacement.Text = longValue;
    EXPECT_TRUE(f.Execute(wdReplaceAll));
    EXPECT_TRUE(doc.Content().contains(longValue));
    EXPECT_FALSE(f.Execute(wdReplaceAll)) << "nothing left to replace";
}

TEST(WordSelection, TablesMadeByCode) {
    TempDir dir;
    WordApplication app;
    Document& doc = app.Documents().Add(OFFICE_TEST_TEMPLATE);
    Selection& s = app.Selection();
    doc.Bookmarks()("Grafico").Select();
    s.TypeText("Tabella riassuntiva");
    s.TypeParagraph();
    // The new table takes the selection into its first cell, so typing can start at once. The
    // returned handle reaches cells by number without moving the selection.
    Table t = s.Tables().Add(2, 3);
    EXPECT_TRUE(s.Information(wdWithInTable));
    s.TypeText("Ingresso");
    s.MoveRight(wdCell);
    s.TypeText("Capacità");
    t.Cell(2, 1).SetText("A");
    t.Cell(2, 2).SetText("1200,00");
    // Joins the second and third header cells while the insertion point stands in the second. The
    // text typed later must still land there.
    t.Cell(1, 2).Merge(t.Cell(1, 3));
    t.Rows().Add();
    t.Cell(3, 1).SetText("B");
    t.Cell(1, 1).Shading().SetBackgroundPatternColor(0xD9D9D9);
    t.Borders().SetEnable(true);
    s.TypeText(" [veic/h]"); // the selection stayed where it was
    s.SetStyle("Didascalia");
    // An unknown style is an error and not silently ignored.
    EXPECT_THROW(s.SetStyle("Stile che non c'è"), vb::Error);
    const QString path = dir.path() + "/t.docx";
    doc.SaveAs(path);

    const QJsonObject d = Dump(path);
    const auto tables = TablesOf(d);
    ASSERT_EQ(tables.size(), 4u) << "three of the template, one made";
    QJsonObject made;
    // The new table is found by its first cell, so the check does not depend on its place among
    // the others.
    for (const QJsonObject& tbl : tables)
        if (Row(tbl, 0).value(0) == "Ingresso") made = tbl;
    ASSERT_FALSE(made.isEmpty());
    // python-docx repeats a merged cell in each grid column it covers.
    EXPECT_EQ(Row(made, 0), QStringList({"Ingresso", "Capacità [veic/h]", "Capacità [veic/h]"}));
    // The third cell was not filled. It is still a cell of its own, because the merge concerned
    // the first row only.
    EXPECT_EQ(Row(made, 1), QStringList({"A", "1200,00", ""}));
    EXPECT_EQ(Row(made, 2).value(0), "B");
    EXPECT_EQ(made["shd"].toArray()[0].toArray()[0].toString(), "D9D9D9");
    // The table sits after the caption paragraph, inside the body's order.
    const QStringList paras = Paragraphs(d);
    EXPECT_TRUE(paras.contains("Tabella riassuntiva"));
}

TEST(WordTables, WalkOverAOneRowTableEndsWithASpareRow) {
    // Typing from the anchor cell and stepping after every value, as the
    // marginal-analysis report does with its 8 × 8 table.
    WordApplication app;
    app.Documents().Add(OFFICE_TEST_TEMPLATE);
    Selection& s = app.Selection();
    app.ActiveDocument().Bookmarks()("Grafico").Select();
    // One row only: the walk has to make the rest. Here each value is typed before the step, so
    // the step after 63, the last value, adds a ninth row that stays empty.
    Table t = s.Tables().Add(1, 8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            s.TypeText(QString::number(r * 8 + c));
            s.MoveRight(wdCell);
        }
    EXPECT_EQ(t.Rows().Count(), 9);
    // Rows and columns count from one, so Cell(8, 8) holds r = 7, c = 7: 7 × 8 + 7 = 63. The
    // handle made before the walk sees the rows added since.
    EXPECT_EQ(t.Cell(8, 8).Text(), "63");
    EXPECT_EQ(t.Cell(9, 1).Text(), "");
    EXPECT_EQ(t.Cell(9, 8).Text(), "");
}

namespace {

// The test template with another body, as an editor may leave a template.
QString TemplateWithBody(const TempDir& dir, const QString& name, const QString& body) {
    // Only the main part is replaced; styles and the other parts stay those of the test template,
    // so style names in a body still resolve.
    OoxmlPackage pkg;
    QString err;
    EXPECT_TRUE(pkg.Load(OFFICE_TEST_TEMPLATE, &err)) << err.toStdString();
    // Only the w prefix is declared, so a body passed in may use no other namespace. The section
    // properties are added after it, as the last child of w:body.
    pkg.Set("word/document.xml",
            ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
             "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
             body + "<w:sectPr/></w:body></w:document>")
                .toUtf8());
    return dir.Write(name + ".dotx", pkg.Save(&err));
}

} // namespace

TEST(WordSelection, BookmarksThatEditsLeftAcrossParagraphsRunsAndCells) {
    const QString cellA = "<w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc>";
    // Each case is a body with a bookmark named Titolo and the paragraphs expected from Content()
    // after each of the two edits.
    struct Case {
        const char* name;
        QString body;
        QStringList typed; // after typing over the bookmark, a paragraph mark and more text
        QStringList deleted; // after deleting the bookmark's text
    } cases[] = {
        {"from an empty paragraph into the next",
         "<w:p><w:pPr><w:pStyle w:val=\"Titolo1\"/></w:pPr><w:bookmarkStart w:id=\"0\" w:name=\"Titolo\"/></w:p>"
         "<w:p><w:bookmarkEnd w:id=\"0\"/></w:p><w:p><w:r><w:t>fine</w:t></w:r></w:p>",
         {"NUOVO", "dopo ", "fine"},
         {"", "fine"}},
        {"from the middle of one paragraph into the middle of the next",
         "<w:p><w:r><w:t xml:space=\"preserve\">Primo </w:t></w:r><w:bookmarkStart w:id=\"1\" w:name=\"Titolo\"/>"
         "<w:r><w:t>vecchio</w:t></w:r></w:p><w:p><w:r><w:t>titolo</w:t></w:r><w:bookmarkEnd w:id=\"1\"/>"
         "<w:r><w:t xml:space=\"preserve\">secondo</w:t></w:r></w:p>",
         {"Primo NUOVO", "dopo secondo"},
         {"Primo secondo"}},
        {"from inside a hyperlink into the next paragraph",
         "<w:p><w:r><w:t xml:space=\"preserve\">Vedi </w:t></w:r><w:hyperlink w:anchor=\"x\">"
         "<w:bookmarkStart w:id=\"1\" w:name=\"Titolo\"/><w:r><w:t>collegamento</w:t></w:r></w:hyperlink></w:p>"
         "<w:p><w:r><w:t>via</w:t></w:r><w:bookmarkEnd w:id=\"1\"/><w:r><w:t>resto</w:t></w:r></w:p>",
         {"Vedi NUOVO", "dopo resto"},
         {"Vedi resto"}},
        {"from a paragraph into a table cell",
         "<w:p><w:r><w:t xml:space=\"preserve\">Prima </w:t></w:r><w:bookmarkStart w:id=\"1\" w:name=\"Titolo\"/>"
         "<w:r><w:t>via</w:t></w:r></w:p><w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc><w:p>"
         "<w:r><w:t>cella</w:t></w:r><w:bookmarkEnd w:id=\"1\"/></w:p></w:tc></w:tr></w:tbl>"
         "<w:p><w:r><w:t>dopo la tabella</w:t></w:r></w:p>",
         {"Prima NUOVO", "dopo ", "dopo la tabella"},
         {"Prima ", "dopo la tabella"}},
        {"in a cell that has no paragraph",
         "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>"
         "<w:bookmarkStart w:id=\"1\" w:name=\"Titolo\"/><w:bookmarkEnd w:id=\"1\"/></w:tc></w:tr></w:tbl>",
         {"NUOVO", "dopo "},
         {""}},
        {"around the rows of a table",
         "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:bookmarkStart w:id=\"1\" w:name=\"Titolo\"/>"
         "<w:tr>" +
             cellA + "</w:tr><w:tr>" + cellA +
             "</w:tr><w:bookmarkEnd w:id=\"1\"/></w:tbl>"
             "<w:p><w:r><w:t>dopo la tabella</w:t></w:r></w:p>",
         {"NUOVO", "dopo dopo la tabella"},
         {"dopo la tabella"}},
        {"ending before it starts",
         "<w:p><w:r><w:t>uno</w:t></w:r><w:bookmarkEnd w:id=\"1\"/></w:p>"
         "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"Titolo\"/><w:r><w:t>due</w:t></w:r></w:p>",
         {"uno", "NUOVO", "dopo due"},
         {"uno", "ue"}},
    };
    TempDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The running number gives each case its own template and its own result file.
        const QString templ = TemplateWithBody(dir, QString::number(++n), c.body);
        WordApplication app;
        Document& doc = app.Documents().Add(templ);
        Selection& s = app.Selection();
        doc.Bookmarks()("Titolo").Select();
        // Typing replaces what the bookmark covers, across paragraphs too. In the second case
        // "vecchio", the paragraph mark and "titolo" give way to NUOVO; the new paragraph mark
        // then puts "dopo " in front of "secondo".
        s.TypeText("NUOVO");
        s.TypeParagraph();
        s.TypeText("dopo ");
        EXPECT_EQ(doc.Content().split('\n'), c.typed);
        const QString out = dir.path() + QStringLiteral("/%1.docx").arg(n);
        doc.SaveAs(out);
        EXPECT_EQ(Dump(out)["body"].toArray().isEmpty(), false) << "another reader opens it";

        // The first document has been edited, so the deletion starts from a fresh one. Adding it
        // makes it the active one, and the selection is asked for anew below.
        Document& other = app.Documents().Add(templ);
        other.Bookmarks()("Titolo").Select();
        // Where the bookmark covers text, all of it goes. Where it covers none, as when it ends
        // before it starts, the one character after it goes, so "due" becomes "ue".
        app.Selection().Delete(wdCharacter, 1);
        EXPECT_EQ(other.Content().split('\n'), c.deleted);
        // Even when the deletion took paragraphs or a whole table, the insertion point must stand
        // where text can be typed.
        app.Selection().TypeText("x");
        EXPECT_TRUE(other.Content().contains("x"));
    }
}
