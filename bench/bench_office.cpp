// A long report: 50 pages of text with 30 tables walked cell by cell, 20
// pictures, placeholders replaced everywhere, then saved. Budget: under 2 s.
// And a results workbook built and saved, beside openpyxl doing the same.
#include "platform/office/excelapp.h"
#include "platform/office/ooxmlpackage.h"
#include "platform/office/wordapp.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The test template, zipped from its readable folder.
QString MakeTemplate(const QString& folder) {
    const QDir root(QStringLiteral(KYKLO_SOURCE_ROOT "/platform/office/tests/data/Prova"));
    office::OoxmlPackage pkg;
    // Hidden files are needed because the package's root relationships part, _rels/.rels, starts
    // with a dot and would be passed over on Unix.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        // Part names are paths relative to the template folder with forward slashes, as a package
        // expects, for example word/document.xml.
        pkg.Set(root.relativeFilePath(f.fileName()), f.readAll());
    }
    QString error;
    const QString path = folder + "/Prova.dotx";
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(pkg.Save(&error));
    return path;
}

void BM_LongReport(benchmark::State& state) {
    QTemporaryDir dir;
    // Template and picture are made before the loop and reused, so their cost is not in the
    // measured time.
    const QString templ = MakeTemplate(dir.path());
    QImage img(600, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    // One blue dot in each column, at a height that wraps at 300: column 42 is at 294, column 43
    // at 1.
    for (int x = 0; x < 600; ++x) img.setPixel(x, (x * 7) % 300, qRgb(0, 0, 200));
    const QString png = dir.path() + "/grafico.png";
    img.save(png, "PNG");
    // The placeholder occurs once in this text, which is typed twice in each of four paragraphs on
    // 50 pages: 400 replacements.
    const QString lorem = QStringLiteral(
        "La capacità dell'ingresso [NOME_PROGETTO] dipende dalla geometria: "
        "larghezza della corsia, svasatura, raggio e angolo di ingresso. ");
    for (auto _ : state) {
        office::WordApplication app;
        office::Document& doc = app.Documents().Add(templ);
        office::Selection& s = app.Selection();
        // Typing starts at this bookmark, so the template must keep one with this name.
        doc.Bookmarks()("Titolo").Select();
        for (int page = 0; page < 50; ++page) {
            s.SetStyle("Titolo1");
            s.TypeText(QStringLiteral("Capitolo %1").arg(page + 1));
            s.TypeParagraph();
            for (int p = 0; p < 4; ++p) {
                s.TypeText(lorem + lorem);
                s.TypeParagraph();
            }
            // Pages 1 to 20 carry a table and a picture, 21 to 30 a table only, and the rest just
            // text.
            if (page < 30) {
                office::Table t = s.Tables().Add(2, 4);
                (void)t;
                s.TypeText("Ramo");
                // The first cell is already filled, so three moves complete the header row of four
                // columns.
                for (int c = 0; c < 3; ++c) {
                    s.MoveRight(office::wdCell);
                    s.TypeText(QStringLiteral("Colonna %1").arg(c + 1));
                }
                // The table starts with two rows. The first four of these 40 moves fill the second
                // row; after that, moving on from the last cell has to append a row, as in Word,
                // which makes eleven rows in the end.
                for (int r = 0; r < 10 * 4; ++r) {
                    s.MoveRight(office::wdCell);
                    s.TypeText(QString::number(r * 1.25, 'f', 2));
                }
                // Leaves the table from its last row; without this the caption or page break would
                // go into the last cell.
                s.MoveDown(office::wdLine);
            }
            if (page < 20) {
                s.TypeText(QStringLiteral("Figura %1").arg(page + 1));
                s.TypeParagraph();
                s.InlineShapes().AddPicture(png);
                s.TypeParagraph();
            }
            s.InsertBreak(office::wdPageBreak);
        }
        // The replacement comes after all the typing, so that it meets the placeholders of every
        // page.
        office::Find& f = s.Find();
        f.Text = "[NOME_PROGETTO]";
        f.Replacement.Text = "Rotonda Nord";
        f.Execute(office::wdReplaceAll);
        doc.SaveAs(dir.path() + "/Relazione.docx");
        // Read before Quit, since the document and the selection are references obtained from the
        // application.
        state.counters["tables"] = doc.Tables().Count();
        state.counters["pictures"] = s.InlineShapes().Count();
        app.Quit();
    }
    // The variable holds the path for the copy. It must be made here, before the temporary folder
    // is removed on return; QFile::copy does not overwrite, so a file already at that path stays.
    if (qEnvironmentVariableIsSet("KYKLO_KEEP_REPORT"))
        QFile::copy(dir.path() + "/Relazione.docx", qEnvironmentVariable("KYKLO_KEEP_REPORT"));
}
BENCHMARK(BM_LongReport)->Unit(benchmark::kMillisecond);

// The results of seven legs, one sheet each: a bold header of twelve
// columns over 96 rows of numbers with two decimals, saved.
void BM_Xlsx7Fogli(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        office::excel::ExcelApplication app;
        office::excel::Workbook& wb = app.Workbooks().Add();
        for (int f = 1; f <= 7; ++f) {
            // The new workbook's first sheet is used for leg 1, and only the other six are added.
            office::excel::Worksheet& ws = f == 1 ? wb.Sheets(1) : wb.Sheets().Add();
            ws.SetName(QStringLiteral("Ramo %1").arg(f));
            for (int c = 1; c <= 12; ++c) {
                office::excel::Range h = ws.Cells(1, c);
                h.SetValue(QStringLiteral("Colonna %1").arg(c));
                h.Font().SetBold(true);
            }
            for (int r = 2; r <= 97; ++r)
                for (int c = 1; c <= 12; ++c) {
                    office::excel::Range cella = ws.Cells(r, c);
                    // Sheet 1, row 2, column 1 holds 2.5 + 0.5 + 1 = 4. The Python script below
                    // uses the same formula, ranges and number format; change both together or the
                    // comparison no longer holds.
                    cella.SetValue(r * 1.25 + c * 0.5 + f);
                    cella.SetNumberFormat(QStringLiteral("0.00"));
                }
        }
        wb.SaveAs(dir.path() + QStringLiteral("/Risultati.xlsx"));
    }
}
BENCHMARK(BM_Xlsx7Fogli)->Unit(benchmark::kMillisecond);

// The clock starts after the imports, so neither the interpreter's start nor loading openpyxl
// counts. The elapsed seconds must stay the last line printed, because the caller reads that one.
const char* kOpenpyxl = R"(
import sys, time, openpyxl
from openpyxl.styles import Font
t = time.perf_counter()
wb = openpyxl.Workbook()
bold = Font(bold=True)
for f in range(1, 8):
    ws = wb.active if f == 1 else wb.create_sheet()
    ws.title = 'Ramo %d' % f
    for c in range(1, 13):
        h = ws.cell(row=1, column=c, value='Colonna %d' % c)
        h.font = bold
    for r in range(2, 98):
        for c in range(1, 13):
            cell = ws.cell(row=r, column=c, value=r * 1.25 + c * 0.5 + f)
            cell.number_format = '0.00'
wb.save(sys.argv[1])
print(time.perf_counter() - t)
)";

void BM_Openpyxl7Fogli(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromLatin1(kOpenpyxl), dir.path() + QStringLiteral("/o.xlsx")});
        // Waits up to ten minutes; a process that cannot start also ends up here.
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("openpyxl failed");
            break;
        }
        // Only the script's own figure is reported, not the time spent around the process.
        state.SetIterationTime(
            QString::fromUtf8(p.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1).toDouble());
    }
}
// Manual time makes the benchmark use the seconds handed to SetIterationTime; a single iteration
// runs the script once.
BENCHMARK(BM_Openpyxl7Fogli)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The application object comes first and outlives the benchmarks, which use QProcess. No GUI
    // application is needed, as QImage works without one.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
