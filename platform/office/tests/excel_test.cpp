// The Excel-like layer, read back by openpyxl.

#include "common/testsupport/testsupport.h"
#include "officetest.h"
#include "platform/office/desktopopen.h"
#include "platform/office/excelapp.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>
#include <csignal>

#include <functional>

using namespace office;
using namespace office::excel;
using testsupport::TempDir;

namespace {

// Prints the first sheet as JSON, with cells keyed by address. A cell with no value, no bold and
// no fill is left out, so one that has only a border or italics does not appear. Formulas come
// back as their text, because openpyxl computes nothing.
const char* kDump = R"PY(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames}
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None and not c.font.b and c.fill.fill_type is None:
            continue
        v = c.value
        kind = type(v).__name__
        if isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
            v = v.isoformat()
        cells[c.coordinate] = {"v": v, "type": kind, "bold": bool(c.font.b), "fmt": c.number_format,
                               "fill": c.fill.fgColor.rgb if c.fill.fill_type == "solid" else None,
                               "border": c.border.left.style, "italic": bool(c.font.i)}
out["cells"] = cells
out["widths"] = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
out["merged"] = sorted(str(r) for r in ws.merged_cells.ranges)
out["charts"] = len(ws._charts)
print(json.dumps(out))
)PY";

// Uses EXPECT because ASSERT cannot return from a function with a result. If the script fails, its
// output is shown and the object normally comes back empty, so the caller's own checks fail too.
QJsonObject Dump(const QString& path) {
    QString out;
    EXPECT_EQ(testsupport::RunPython(kDump, {path}, &out), 0) << out.toStdString();
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

} // namespace

TEST(ExcelWorkbook, QuantitiesSheetReadsBack) {
    TempDir dir;
    ExcelApplication xl;
    Workbook& wb = xl.Workbooks().Add();
    Worksheet& ws = wb.Sheets(1);
    ws.SetName("SEGNALETICA STRADALE");
    ws.Cells(1, 1).SetValue("NOME FILE ");
    ws.Cells(1, 2).SetValue("Rotatoria via Roma.dwg");
    ws.Cells(2, 1).SetValue("DATA ");
    ws.Cells(2, 2).SetValue(QDate(2014, 12, 31));
    ws.Cells(3, 1).SetValue("ORA ");
    ws.Cells(3, 2).SetValue(QTime(17, 5, 30));
    const char* grid[3][4] = {{"RIFERIMENTO", "DESCRIZIONE", "QUANTITA'", "U.M."},
                              {"Fig. II 36 Art. 86", "Dare precedenza triangolare lato 90 cm", "12", "cad"},
                              {"01", "Rotatoria", "3", "cad"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // Quantities are numbers; references such as "01" stay texts.
            const QString text = grid[r][c];
            // Grid row r lands on sheet row r + 5, so the heading is row 5 and the quantity "12"
            // (r = 1, c = 2) becomes the number 12 in C6.
            if (c == 2 && r > 0)
                ws.Cells(r + 5, c + 1).SetValue(text.toDouble());
            else
                ws.Cells(r + 5, c + 1).SetValue(text);
        }
    for (const char* rows : {"1:1", "2:2", "3:3", "5:5"}) ws.Rows(rows).Font().SetBold(true);
    ws.Rows("1:1").Interior().SetColorIndex(20);
    // Asked for before the save because the widths are worked out from the cell texts at that
    // moment.
    ws.Columns("A:H").EntireColumn().AutoFit();
    const QString path = dir.path() + "/Computo.xls";
    wb.SaveAs(path);
    ASSERT_TRUE(QFile::exists(dir.path() + "/Computo.xlsx"));

    const QJsonObject d = Dump(dir.path() + "/Computo.xlsx");
    EXPECT_EQ(d["sheets"].toArray()[0].toString(), "SEGNALETICA STRADALE");
    const QJsonObject cells = d["cells"].toObject();
    auto cell = [&](const char* a) { return cells[a].toObject(); };
    EXPECT_EQ(cell("B1")["v"].toString(), "Rotatoria via Roma.dwg");
    EXPECT_EQ(cell("B2")["type"].toString(), "datetime");
    // openpyxl gives a date cell as a datetime, whose ISO text goes on with a time after the day;
    // only the day matters here.
    EXPECT_TRUE(cell("B2")["v"].toString().startsWith("2014-12-31"));
    EXPECT_EQ(cell("B3")["type"].toString(), "time");
    EXPECT_EQ(cell("B3")["v"].toString(), "17:05:30");
    EXPECT_EQ(cell("A7")["v"].toString(), "01");
    // openpyxl may give int or float for a whole number, so the check only rules out text.
    EXPECT_NE(cell("C6")["type"].toString(), "str") << "a quantity is a number";
    EXPECT_EQ(cell("C6")["v"].toDouble(), 12.0);
    // Bold was set on whole rows 1, 2, 3 and 5, after the values; A6 lies in a row left alone.
    for (const char* a : {"A1", "B1", "A2", "B3", "A5", "D5"}) EXPECT_TRUE(cell(a)["bold"].toBool()) << a;
    EXPECT_FALSE(cell("A6")["bold"].toBool());
    // The colour comes back as ARGB, with two alpha digits in front, so only its end is compared.
    EXPECT_TRUE(cell("A1")["fill"].toString().endsWith("CCFFFF")) << cell("A1")["fill"].toString().toStdString();
    // isNull holds for a JSON null but not for a missing key, so A2 must be in the dump and have
    // no fill.
    EXPECT_TRUE(cell("A2")["fill"].isNull());
    // Widths follow the longest text of each column (bold a little wider).
    const QJsonObject widths = d["widths"].toObject();
    // The longest text in B has 38 characters, so the width must fall from 38 up to, but not
    // including, 50. In A the longest has 18 characters against 4 in D.
    const double b = widths["B"].toDouble();
    EXPECT_GE(b, QString("Dare precedenza triangolare lato 90 cm").size());
    EXPECT_LT(b, 50);
    EXPECT_GT(widths["A"].toDouble(), widths["D"].toDouble());
}

TEST(ExcelWorkbook, FormatsMergesFormulasAndChart) {
    TempDir dir;
    ExcelApplication xl;
    Workbook& wb = xl.Workbooks().Add();
    Worksheet& ws = wb.Sheets(1);
    ws.Range("A1:C1").Merge();
    // Written after the merge, to the first cell of A1:C1; the italic set next must join the
    // merged cell's format, not replace its text.
    ws.Cells(1, 1).SetValue("Risultati: Verifiche prestazionali");
    ws.Range("A1").Font().SetItalic(true);
    for (int r = 2; r <= 4; ++r) {
        ws.Cells(r, 1).SetValue(QStringLiteral("Ingresso %1").arg(QChar('A' + r - 2)));
        // Steps of 0.125 are exact in binary: row 3 holds 1000.375. Read back unrounded, it shows
        // that the format "0.00" changes only the display.
        ws.Cells(r, 2).SetValue(1000.0 + r * 0.125);
    }
    ws.Range("B2:B4").SetNumberFormat("0.00");
    ws.Range("A2:B4").Borders().SetLineStyle(xlContinuous);
    ws.Cells(5, 2).SetFormula("=SUM(B2:B4)");
    // C2:C4 hold no values and reach the dump through their fill alone. Green is the middle byte,
    // so it reads the same in VB's order and in RGB.
    ws.Range(ws.Cells(2, 3), ws.Cells(4, 3)).Interior().SetColor(0x00FF00); // VB green
    Chart chart = ws.AddChart(xlColumnClustered, 7, 1);
    chart.SetTitle("Capacità");
    chart.AddSeries("Capacità", ws.Range("B2:B4"), ws.Range("A2:A4"));
    ws.Columns("A").SetColumnWidth(20);
    wb.SaveAs(dir.path() + "/r.xlsx");

    const QJsonObject d = Dump(dir.path() + "/r.xlsx");
    const QJsonObject cells = d["cells"].toObject();
    auto cell = [&](const char* a) { return cells[a].toObject(); };
    EXPECT_EQ(d["merged"].toArray()[0].toString(), "A1:C1");
    EXPECT_TRUE(cell("A1")["italic"].toBool());
    EXPECT_EQ(cell("B3")["fmt"].toString(), "0.00");
    EXPECT_DOUBLE_EQ(cell("B3")["v"].toDouble(), 1000.375);
    // No weight was set, so a continuous line must come out thin by default.
    EXPECT_EQ(cell("A2")["border"].toString(), "thin");
    EXPECT_EQ(cell("B5")["v"].toString(), "=SUM(B2:B4)");
    EXPECT_TRUE(cell("C3")["fill"].toString().endsWith("00FF00"));
    // Stored widths carry the cell padding Excel adds to the characters.
    EXPECT_NEAR(d["widths"].toObject()["A"].toDouble(), 20.0, 0.75);
    EXPECT_EQ(d["charts"].toInt(), 1);
}

TEST(ExcelWorkbook, ErrorsAndShowing) {
    TempDir dir;
    ExcelApplication xl;
    xl.SetTempFolder(dir.path() + "/Tmp");
    Workbook& wb = xl.Workbooks().Add();
    EXPECT_EQ(ErrorOf([&] { wb.Sheets(1).SetName("A/B"); }), kXlErrApplication);
    // Excel allows 31 characters in a sheet name; 32 is the first length to fail.
    EXPECT_EQ(ErrorOf([&] { wb.Sheets(1).SetName(QString(32, 'x')); }), kXlErrApplication);
    // A new workbook has one sheet, so index 2 is a missing member; likewise 57 is one past the
    // palette's 56 colours.
    EXPECT_EQ(ErrorOf([&] { wb.Sheets(2); }), kXlErrSubscript);
    EXPECT_EQ(ErrorOf([&] { wb.Sheets(1).Rows("1:1").Interior().SetColorIndex(57); }), kXlErrSubscript);
    EXPECT_EQ(ExcelColorIndexRgb(20), 0xCCFFFFu);
    EXPECT_EQ(ErrorOf([&] { wb.Sheets(1).Range("A0"); }), kXlErrApplication);

    // A folder that cannot be made: status, path, and no file left.
    wb.Sheets(1).Cells(1, 1).SetValue(1.5);
    // A plain file stands where the path needs a folder, so the folder cannot be made.
    const QString blocker = dir.Write("file", "x");
    QString text;
    EXPECT_EQ(ErrorOf([&] { wb.SaveAs(blocker + "/x.xlsx"); }, &text), kXlErrApplication);
    EXPECT_TRUE(text.contains(blocker + "/x.xlsx")) << text.toStdString();
    // A target that cannot be replaced keeps what it was, with no temporary beside it.
    const QString target = dir.Mkdir("busy.xlsx");
    EXPECT_EQ(ErrorOf([&] { wb.SaveAs(target); }), kXlErrApplication);
    // Hidden files are listed too, so a leftover temporary with a dot name would show; busy.xlsx
    // is a folder and is not listed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join('|').toStdString(), "file");

    // "Left open in Excel": saved under Tmp with a new name, then opened.
    QStringList opened;
    const DesktopOpener previous = SetDesktopOpener([&](const QString& p) {
        opened << p;
        return true;
    });
    // Both saves above failed, so the workbook still counts as never saved and gets a file under
    // Tmp first.
    xl.SetVisible(true);
    xl.SetWindowState(xlMaximized);
    SetDesktopOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith(dir.path() + "/Tmp/"));
    EXPECT_EQ(Dump(opened[0])["cells"].toObject()["A1"].toObject()["v"].toDouble(), 1.5);
    xl.Quit();
    EXPECT_EQ(xl.Workbooks().Count(), 0);
}

// A workbook is written as every file is: the user's usual mode, and on a
// full disk a message that says so, with nothing left behind.
TEST(ExcelSave, NormalModeAndFullDisk) {
    TempDir dir;
    ExcelApplication xl;
    xl.SetTempFolder(dir.path() + "/Tmp");
    Workbook& wb = xl.Workbooks().Add();
    for (int r = 1; r <= 400; ++r) wb.Sheets(1).Cells(r, 1).SetValue(QStringLiteral("riga %1 ").arg(r).repeated(20));
    const QString path = dir.path() + "/Computo.xlsx";
    wb.SaveAs(path);
    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // With a mask of 022 this expects 0644. A file made by mkstemp starts as 0600, so a temporary
    // renamed without new permissions would fail here.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    testsupport::FullDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "no right to mount a small disk here";
    // The old file is written before the disk is filled; the failed save must leave its content as
    // it was.
    disk.Prepare("Computo.xlsx", "vecchio");
    disk.Fill();
    QString text;
    EXPECT_EQ(ErrorOf([&] { wb.SaveAs(disk.path() + "/Computo.xlsx"); }, &text), kXlErrApplication);
    EXPECT_TRUE(text.contains("spazio su disco esaurito")) << text.toStdString();
    QFile f(disk.path() + "/Computo.xlsx");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "vecchio");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).join('|').toStdString(),
              ".riempimento|Computo.xlsx");
}

namespace {

// A sheet whose part is larger than `limit` while its workbook is smaller.
void FillNumbers(Workbook& wb) {
    // 30,000 cells; the last, J3000, is 3000 * 10 + 10 / 8 = 30001.25, exact in binary, so a value
    // read back there shows that the sheet is whole.
    for (int r = 1; r <= 3000; ++r)
        for (int c = 1; c <= 10; ++c) wb.Sheets(1).Cells(r, c).SetValue(r * 10.0 + c / 8.0);
}

// A file that cannot be opened gives an empty array, so comparing it with "vecchio" fails.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The library writes its parts to temporary files and does not say when a
// write there failed: a part cut short is found before the target is
// replaced, and a full temporary folder elsewhere does not matter.
TEST(ExcelSave, APartCutShortIsNeverCalledSaved) {
    TempDir dir;
    ExcelApplication xl;
    xl.SetTempFolder(dir.path() + "/Tmp");
    Workbook& wb = xl.Workbooks().Add();
    FillNumbers(wb);
    const QString path = dir.path() + "/Computo.xlsx";
    wb.SaveAs(path);
    constexpr rlim_t kLimit = 256 * 1024;
    // Makes sure that the limit stops the larger uncompressed part and not the finished workbook,
    // which would fail for another reason.
    ASSERT_LT(QFileInfo(path).size(), qint64(kLimit)) << "the workbook itself fits under the limit";
    ASSERT_EQ(Dump(path)["cells"].toObject()["J3000"].toObject()["v"].toDouble(), 30001.25);

    // Past the size a process may write (a part of about 1 MB), the save
    // fails with its reason and the old file stays.
    ASSERT_TRUE(QFile::remove(path));
    dir.Write("Computo.xlsx", "vecchio");
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG so that the
    // save can report it.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit keep {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &keep), 0);
    struct rlimit small = keep;
    // Only the soft limit drops; with the hard limit kept, the process may raise it again
    // afterwards.
    small.rlim_cur = kLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString text;
    // The result is kept and checked only after the limit and the signal handler are back, so they
    // cannot affect the test's own output or later tests.
    const int error = ErrorOf([&] { wb.SaveAs(path); }, &text);
    ::setrlimit(RLIMIT_FSIZE, &keep);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(error, kXlErrApplication);
    EXPECT_TRUE(text.contains("file troppo grande")) << text.toStdString();
    EXPECT_EQ(ReadFile(path), "vecchio");
    // The target is the only file left, so the failed save removed its temporaries, hidden ones
    // included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join('|').toStdString(), "Computo.xlsx");

    // A full temporary folder: the workbook is made beside its target.
    testsupport::FullDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "no right to mount a small disk here";
    disk.Fill();
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // Temporary files are now sent to the full disk, while the target's folder still has room.
    qputenv("TMPDIR", QFile::encodeName(disk.path()));
    const int again = ErrorOf([&] { wb.SaveAs(path); }, &text);
    // A null array means the variable was not set, which differs from set but empty, so it is
    // removed rather than set to nothing.
    tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);
    EXPECT_EQ(again, 0) << text.toStdString();
    // The last cell proves that the new workbook replaced "vecchio" and is complete.
    EXPECT_EQ(Dump(path)["cells"].toObject()["J3000"].toObject()["v"].toDouble(), 30001.25);
}
