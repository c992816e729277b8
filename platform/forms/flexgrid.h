#pragma once
// The flexible grid: a table of text cells with fixed (header) rows and
// columns, a current cell (Row, Col) and a selection (RowSel, ColSel).
//
// As the grid the forms were written for:
//  - rows and columns are numbered from 0, fixed ones included;
//  - the Cell* members read and set the format of the current cell, or of
//    the whole selection when FillStyle is flexFillRepeat, so code sets Row
//    and Col first and then styles;
//  - heights and widths are in twips; ColWidth 0 hides a column and
//    RowHeight 0 a row;
//  - TopRow is the first scrolled row in view; it is clamped where the last
//    row sits at the bottom of the view, computed from the twip heights;
//  - a change of the current cell, by the user or by code, raises
//    LeaveCell before it and EnterCell and RowColChange after it; Click
//    comes after a mouse click, with Row and Col already on the clicked cell;
//  - CellLeft/CellTop/CellWidth/CellHeight give the current cell's place
//    in twips from the grid's outer corner, so that an edit box laid at the
//    grid's Left + CellLeft covers the cell;
//  - cells in the font "Wingdings 2" holding character 163 or "R" are drawn
//    as an empty box and a ticked box (that font does not exist here);
//  - Ctrl+C copies the selection to the clipboard, tab-separated.

#include "platform/forms/control.h"

#include <QPixmap>
#include <optional>
#include <vector>

class QAbstractScrollArea;

namespace forms {

// CellAlignment / ColAlignment.
constexpr int flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2, flexAlignCenterTop = 3,
              flexAlignCenterCenter = 4, flexAlignCenterBottom = 5, flexAlignRightTop = 6, flexAlignRightCenter = 7,
              flexAlignRightBottom = 8, flexAlignGeneral = 9;
// MergeCells.
constexpr int flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2, flexMergeRestrictColumns = 3,
              flexMergeRestrictAll = 4;
// FillStyle.
constexpr int flexFillSingle = 0, flexFillRepeat = 1;
// HighLight.
constexpr int flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2;
// ScrollBars.
constexpr int flexScrollBarNone = 0, flexScrollBarHorizontal = 1, flexScrollBarVertical = 2, flexScrollBarBoth = 3;
// Errors the grid raises for a row or column outside the grid.
constexpr int kErrInvalidRow = 30009, kErrInvalidCol = 30010;

class GridView;

class MSFlexGrid : public Control {
    Q_OBJECT
public:
    MSFlexGrid(QWidget* container, const QString& name);
    ~MSFlexGrid() override;

    // --- structure --------------------------------------------------------
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    void SetRows(int n);
    void SetCols(int n);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int n);
    void SetFixedCols(int n);

    // --- text -------------------------------------------------------------
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text); // the current cell (or selection, FillStyle repeat)
    // Texts, pictures and formats go; rows, columns and sizes stay.
    void Clear();

    // --- current cell and selection ------------------------------------------
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int r);
    void SetCol(int c);
    int RowSel() const { return rowSel_; }
    int ColSel() const { return colSel_; }
    void SetRowSel(int r);
    void SetColSel(int c);
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // --- scrolling ----------------------------------------------------------
    int TopRow() const { return topRow_; }
    void SetTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int c);
    // The largest TopRow the grid accepts.
    int MaxTopRow() const;
    bool RowIsVisible(int r) const;
    int ScrollBars() const { return scrollBars_; }
    void SetScrollBars(int s);

    // --- sizes (twips) ------------------------------------------------------
    int RowHeight(int r) const;
    void SetRowHeight(int r, int twips); // r = -1: every row
    int ColWidth(int c) const;
    void SetColWidth(int c, int twips); // c = -1: every column
    int RowPos(int r) const; // from the top of the view, as shown now
    int ColPos(int c) const;
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);

    // --- formats ------------------------------------------------------------
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int s) { fillStyle_ = s; }
    long CellBackColor() const;
    void SetCellBackColor(long vbColor);
    long CellForeColor() const;
    void SetCellForeColor(long vbColor);
    QString CellFontName() const;
    void SetCellFontName(const QString& name);
    double CellFontSize() const;
    void SetCellFontSize(double points);
    bool CellFontBold() const;
    void SetCellFontBold(bool on);
    bool CellFontItalic() const;
    void SetCellFontItalic(bool on);
    int CellAlignment() const;
    void SetCellAlignment(int a);
    QPixmap CellPicture() const;
    void SetCellPicture(const QPixmap& p);
    int CellPictureAlignment() const;
    void SetCellPictureAlignment(int a);
    int ColAlignment(int c) const;
    void SetColAlignment(int c, int a); // c = -1: every column
    long BackColorFixed() const { return backFixed_; }
    void SetBackColorFixed(long c);
    long ForeColorFixed() const { return foreFixed_; }
    void SetForeColorFixed(long c);
    long BackColorBkg() const { return backBkg_; }
    void SetBackColorBkg(long c);
    long GridColor() const { return gridColor_; }
    void SetGridColor(long c);
    long BackColorSel() const { return backSel_; }
    void SetBackColorSel(long c);
    int HighLight() const { return highLight_; }
    void SetHighLight(int h);
    bool FocusRect() const { return focusRect_; }
    void SetFocusRect(bool on);
    int GridLines() const { return gridLines_; }
    void SetGridLines(int g);
    void SetBackColor(long vbColor) override;
    void SetForeColor(long vbColor) override;
    // 0 none, 1 a single line around the grid.
    void SetBorderStyle(int s);
    // Repaint suspended while false.
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool on);
    // A pointer of the program's own (MousePointer 99 with MouseIcon).
    void SetMouseIcon(const QCursor& c);

    // --- merged cells -------------------------------------------------------
    int MergeCells() const { return mergeCells_; }
    void SetMergeCells(int m);
    bool MergeRow(int r) const;
    void SetMergeRow(int r, bool on);
    bool MergeCol(int c) const;
    void SetMergeCol(int c, bool on);
    // The block of cells drawn as one with (r, c): top, left, bottom, right.
    QRect MergedRange(int r, int c) const;

    // --- the current cell's place (twips, from the grid's outer corner) ------
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // The selection as text: cells by tabs, rows by line feeds.
    QString Clip() const;
    void CopyToClipboard() const;
    // The cell at a point of the grid in twips, (-1, -1) outside the cells.
    QPoint HitCell(float xTwips, float yTwips) const;

    QAbstractScrollArea* View() const;

signals:
    void LeaveCell();
    void EnterCell();
    void RowColChange();
    void SelChange();
    void Scroll();

private:
    friend class GridView;
    struct Cell {
        QString text;
        std::optional<long> back, fore;
        QString fontName;
        double fontSize = 0;
        int bold = -1, italic = -1;
        int align = -1;
        QPixmap picture;
        int pictureAlign = -1;
    };
    Cell& At(int r, int c) { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    const Cell& At(int r, int c) const { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    void CheckRow(int r) const;
    void CheckCol(int c) const;
    void Resize(int rows, int cols);
    void MoveCurrent(int r, int c, bool keepSel = false);
    template <class F>
    void ForTarget(F f);
    void Changed();
    int DefaultRowHeight() const;
    // Layout helpers (twips from the view's inner corner).
    int ViewWidthTwips() const;
    int ViewHeightTwips() const;
    int FixedHeight() const;
    int FixedWidth() const;
    int MaxLeftCol() const;
    int FrameTwipsX() const;
    int FrameTwipsY() const;
    void UpdateScrollRanges();
    void ScrollIntoView(int r, int c);

    GridView* view_;
    int rows_ = 0, cols_ = 0;
    int fixedRows_ = 1, fixedCols_ = 1;
    std::vector<Cell> cells_;
    std::vector<int> rowH_, colW_, colAlign_;
    std::vector<char> mergeRow_, mergeCol_;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int topRow_ = 1, leftCol_ = 1;
    int mouseRow_ = 0, mouseCol_ = 0;
    int fillStyle_ = flexFillSingle;
    int mergeCells_ = flexMergeNever;
    int highLight_ = flexHighlightAlways;
    int gridLines_ = 1;
    int scrollBars_ = flexScrollBarBoth;
    bool focusRect_ = true;
    bool wordWrap_ = false;
    bool redraw_ = true;
    long backFixed_ = vbButtonFace, foreFixed_ = vbButtonText, backBkg_ = vbApplicationWorkspace;
    long gridColor_ = 0xC0C0C0, backSel_ = vbHighlight;
    long back_ = vbWindowBackground, fore_ = vbWindowText;
    bool moving_ = false;
};

} // namespace forms
