#pragma once
// A spreadsheet's object model with the calls the programs made on Excel by
// automation: workbooks, sheets, cells by row and column (1-based), values,
// formulas, number formats, fonts, fills, borders, widths, merged cells and
// simple charts. The workbook is held in memory and written as .xlsx by
// libxlsxwriter on save; "visible" saves and opens it with the desktop's
// program.
//
// Errors are vb::Error: 9 for a missing member, 1004 for what Excel reports
// as an application error (bad sheet name, failed save), with the path or
// the name in the description.

#include "common/vbnum.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// Word and Excel both have Range, Border and Borders: the workbook classes
// live in office::excel.
namespace office::excel {

// Window states
constexpr int xlMaximized = -4137;
constexpr int xlMinimized = -4140;
constexpr int xlNormal = -4143;
// Alignment
constexpr int xlGeneral = 1;
constexpr int xlLeft = -4131;
constexpr int xlCenter = -4108;
constexpr int xlRight = -4152;
constexpr int xlTop = -4160;
constexpr int xlBottom = -4107;
// Borders
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlInsideVertical = 11;
constexpr int xlInsideHorizontal = 12;
constexpr int xlContinuous = 1;
constexpr int xlDash = -4115;
constexpr int xlDot = -4118;
constexpr int xlDouble = -4119;
constexpr int xlLineStyleNone = -4142;
constexpr int xlHairline = 1;
constexpr int xlThin = 2;
constexpr int xlMedium = -4138;
constexpr int xlThick = 4;
// Charts
constexpr int xlColumnClustered = 51;
constexpr int xlBarClustered = 57;
constexpr int xlLine = 4;
constexpr int xlPie = 5;
constexpr int xlXYScatterLines = 74;

constexpr int kXlErrSubscript = 9;
constexpr int kXlErrApplication = 1004;

// The 56 colours of the default palette, 1-based, as 0xRRGGBB (20 = #CCFFFF).
unsigned ExcelColorIndexRgb(int index);

namespace detail {
struct XlApp;
struct XlBook;
struct XlSheet;
struct XlStyle;
} // namespace detail

class Range;

class RangeFont {
public:
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetSize(double points);
    void SetName(const QString& name);
    void SetColor(long vbColor);
    void SetColorIndex(int index);

private:
    friend class Range;
    explicit RangeFont(const Range* r) : r_(r) {}
    const Range* r_;
};

class Interior {
public:
    void SetColorIndex(int index);
    void SetColor(long vbColor);

private:
    friend class Range;
    explicit Interior(const Range* r) : r_(r) {}
    const Range* r_;
};

class Border {
public:
    void SetLineStyle(int style);
    void SetWeight(int weight);
    void SetColor(long vbColor);

private:
    friend class Borders;
    Border(const Range* r, int edge) : r_(r), edge_(edge) {}
    const Range* r_;
    int edge_; // 0: every edge
};

class Borders {
public:
    Border Item(int edge) const { return Border(r_, edge); }
    Border operator()(int edge) const { return Item(edge); }
    // Every edge and the inside lines at once.
    void SetLineStyle(int style) { Border(r_, 0).SetLineStyle(style); }
    void SetWeight(int weight) { Border(r_, 0).SetWeight(weight); }
    void SetColor(long vbColor) { Border(r_, 0).SetColor(vbColor); }

private:
    friend class Range;
    explicit Borders(const Range* r) : r_(r) {}
    const Range* r_;
};

class Range {
public:
    // A number stays a number, a text stays a text (never read as a number),
    // QDate/QTime/QDateTime become date values, bool a logical value; an
    // empty QVariant clears the cell.
    void SetValue(const QVariant& value);
    QVariant Value() const; // of the first cell
    void SetFormula(const QString& formula); // "=SUM(A1:A3)"
    QString Formula() const;
    void SetNumberFormat(const QString& format); // Excel codes: "0.00", "dd/mm/yyyy"
    RangeFont Font() const { return RangeFont(this); }
    excel::Interior Interior() const { return excel::Interior(this); }
    excel::Borders Borders() const { return excel::Borders(this); }
    void SetHorizontalAlignment(int alignment);
    void SetVerticalAlignment(int alignment);
    void SetWrapText(bool on);
    void Merge();
    Range EntireColumn() const;
    Range EntireRow() const;
    // Widths computed from the texts the columns hold when the workbook is saved.
    void AutoFit();
    void SetColumnWidth(double characters);
    void SetRowHeight(double points);
    int Row() const { return r1_; }
    int Column() const { return c1_; }
    QString Address() const; // "$A$1:$B$3"
private:
    friend class Worksheet;
    friend class RangeFont;
    friend class Interior;
    friend class Border;
    friend class Chart;
    Range(detail::XlSheet* s, int r1, int c1, int r2, int c2, bool rows, bool cols)
        : s_(s), r1_(r1), c1_(c1), r2_(r2), c2_(c2), rows_(rows), cols_(cols) {}
    void Apply(const detail::XlStyle& change) const;
    detail::XlSheet* s_;
    int r1_, c1_, r2_, c2_;
    bool rows_, cols_; // whole rows / whole columns
};

class Chart {
public:
    void SetTitle(const QString& title);
    // Values and categories are ranges of this workbook; name is the legend text.
    void AddSeries(const QString& name, const Range& values, const Range& categories);
    void SetSize(int widthPx, int heightPx);

private:
    friend class Worksheet;
    friend struct detail::XlSheet;
    explicit Chart(size_t index, detail::XlSheet* s) : index_(index), s_(s) {}
    size_t index_;
    detail::XlSheet* s_;
};

class Worksheet {
public:
    QString Name() const;
    void SetName(const QString& name);
    excel::Range Cells(int row, int column);
    excel::Range Range(const QString& address); // "A1", "A1:D5"
    excel::Range Range(const excel::Range& first, const excel::Range& last);
    excel::Range Rows(const QString& rows); // "1:1", "5:7"
    excel::Range Rows(int row);
    excel::Range Columns(const QString& columns); // "A:H", "C"
    excel::Range Columns(int column);
    // A chart anchored at a cell.
    Chart AddChart(int type, int row, int column);

private:
    friend class Workbook;
    friend class Sheets;
    friend struct detail::XlBook;
    explicit Worksheet(detail::XlSheet* s) : s_(s) {}
    detail::XlSheet* s_;
};

class Sheets {
public:
    int Count() const;
    Worksheet& Item(int index); // 1-based
    Worksheet& Item(const QString& name);
    Worksheet& operator()(int index) { return Item(index); }
    Worksheet& Add(); // after the last sheet
private:
    friend class Workbook;
    explicit Sheets(detail::XlBook* b) : b_(b) {}
    detail::XlBook* b_;
};

class Workbook {
public:
    ~Workbook();
    QString Name() const;
    QString FullName() const; // empty until saved
    bool Saved() const;
    excel::Sheets& Sheets() { return sheets_; }
    Worksheet& Sheets(int index) { return sheets_.Item(index); }
    excel::Sheets& Worksheets() { return sheets_; }
    Worksheet& ActiveSheet() { return sheets_.Item(1); }
    // ".xls" becomes ".xlsx"; written to a temporary file that replaces the target.
    void SaveAs(const QString& fileName);
    void Save();
    void Close(bool saveChanges = false);

private:
    friend class Workbooks;
    friend class ExcelApplication;
    friend struct detail::XlApp;
    explicit Workbook(std::unique_ptr<detail::XlBook> b);
    std::unique_ptr<detail::XlBook> b_;
    excel::Sheets sheets_;
};

class Workbooks {
public:
    int Count() const;
    Workbook& Item(int index); // 1-based
    Workbook& operator()(int index) { return Item(index); }
    Workbook& Add();

private:
    friend class ExcelApplication;
    explicit Workbooks(detail::XlApp* a) : a_(a) {}
    detail::XlApp* a_;
};

class ExcelApplication {
public:
    ExcelApplication();
    ~ExcelApplication(); // releases the workbooks; nothing is left on disk
    ExcelApplication(const ExcelApplication&) = delete;
    ExcelApplication& operator=(const ExcelApplication&) = delete;

    excel::Workbooks& Workbooks() { return workbooks_; }
    Workbook& ActiveWorkbook();
    bool Visible() const;
    // Making the application visible shows every workbook: one never saved,
    // or changed since, is saved under TempFolder() with a new name first,
    // then opened with the desktop's program.
    void SetVisible(bool visible);
    void SetWindowState(int state) { windowState_ = state; } // kept, not applied
    int WindowState() const { return windowState_; }
    void Quit();
    void SetTempFolder(const QString& folder);
    QString TempFolder() const;

private:
    std::unique_ptr<detail::XlApp> a_;
    excel::Workbooks workbooks_;
    int windowState_ = xlNormal;
};

// ".xls" -> ".xlsx"; other names unchanged.
QString ModernExcelName(const QString& fileName);

} // namespace office::excel
