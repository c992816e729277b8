/*
 * Draws a grid of text and picture cells in a scrolling view and handles its current cell,
 * selection, scrolling, merging and cell formats. MSFlexGrid owns the state; GridView, its inner
 * view, reads and writes that state directly, turns mouse and key input into moves of the current
 * cell, and paints from it. Layout is kept in twips and turned into pixels only when drawing or
 * hit testing. The scroll position is a row and a column number, not an offset, so topRow_,
 * leftCol_ and the scroll bar values must agree. Most setters store a value and then call Changed,
 * which does nothing while redraw_ is off.
 */
#include "platform/forms/flexgrid.h"

#include "common/vbnum.h"
#include "platform/forms/twips.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <climits>

namespace forms {

namespace {
// In twips; used for a column whose stored width is negative.
constexpr int kDefaultColWidth = 960;
// A marker no sum of heights or widths gives, since 0 is itself a valid position. Callers must
// test for it before doing arithmetic on a position.
constexpr int kOff = INT_MIN; // a row or column scrolled out of view

bool IsSymbolFont(const QString& name) { return name.compare(QStringLiteral("Wingdings 2"), Qt::CaseInsensitive) == 0; }

// Codes 0 to 8 run down the three vertical places of the left, then the centre, then the right.
// The general code, and a code out of range, go by the text: numbers to the right, the rest to the
// left.
Qt::Alignment QtAlignment(int a, const QString& text) {
    if (a == flexAlignGeneral || a < 0 || a > 9)
        return (vb::IsNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    // For example 5 is at most 5, so it is centred across, and 5 % 3 is 2, so it sits at the
    // bottom; 6 is right and top.
    const Qt::Alignment h = a <= 2 ? Qt::AlignLeft : a <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    const Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return h | v;
}

// The check boxes of the symbol font, drawn with lines.
void DrawCheckGlyph(QPainter& g, const QRect& cell, bool ticked, const QColor& ink, Qt::Alignment al) {
    // The box leaves 2 pixels on each side but stays between 7 and 13. A cell 64 by 16 gives
    // min(60, 12, 13) = 12; one 8 high gives 4, raised to 7 so that the tick can still be read.
    const int side = std::max(7, std::min({cell.width() - 4, cell.height() - 4, 13}));
    int x = cell.left() + 2;
    if (al & Qt::AlignHCenter)
        x = cell.left() + (cell.width() - side) / 2;
    else if (al & Qt::AlignRight)
        x = cell.right() - 2 - side;
    int y = cell.top() + (cell.height() - side) / 2;
    if (al & Qt::AlignTop)
        y = cell.top() + 2;
    else if (al & Qt::AlignBottom)
        y = cell.bottom() - 2 - side;
    const QRect box(x, y, side, side);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(ink, 1.2));
    g.setBrush(Qt::NoBrush);
    // The half pixel inset puts the outline on pixel centres; with antialiasing on, a line on
    // whole coordinates would smear over two pixels.
    g.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    if (ticked) {
        QPen p(ink, std::max(1.6, side / 6.0));
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
        g.setPen(p);
        // The tick's three points are fractions of the side, so it keeps its shape at each box
        // size.
        const QPointF a(box.left() + side * 0.22, box.top() + side * 0.52);
        const QPointF b(box.left() + side * 0.43, box.top() + side * 0.75);
        const QPointF c(box.left() + side * 0.80, box.top() + side * 0.25);
        g.drawPolyline(QPolygonF({a, b, c}));
    }
    g.restore();
}
} // namespace

// ------------------------------------------------------------------ the view

class GridView : public QAbstractScrollArea {
public:
    explicit GridView(MSFlexGrid* owner) : QAbstractScrollArea(owner), g_(owner) {
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, moves would arrive only while a button is down, and mouseRow_ and
        // mouseCol_ would go stale between clicks.
        viewport()->setMouseTracking(true);
        // The bar's value is the row number to show first. This runs when the bar itself is moved;
        // UpdateScrollRanges blocks the bar's signals when it sets the value, so Scroll is not
        // raised a second time from there.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
            if (g_->topRow_ == v || v < g_->fixedRows_) return;
            g_->topRow_ = v;
            viewport()->update();
            emit g_->Scroll();
        });
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
            if (g_->leftCol_ == v || v < g_->fixedCols_) return;
            g_->leftCol_ = v;
            viewport()->update();
            emit g_->Scroll();
        });
    }

    // Twips from the view's inner corner; kOff when scrolled away.
    int RowY(int r) const {
        // Fixed rows stack from the top whatever the scroll position. The others start below them
        // at topRow_: with one fixed row, all rows 240 high and topRow_ 5, row 6 lies at 240 + 240
        // = 480 and row 3 gives kOff.
        if (r < g_->fixedRows_) {
            int y = 0;
            for (int i = 0; i < r; ++i) y += g_->RowHeight(i);
            return y;
        }
        if (r < g_->topRow_) return kOff;
        int y = g_->FixedHeight();
        for (int i = g_->topRow_; i < r; ++i) y += g_->RowHeight(i);
        return y;
    }
    int ColX(int c) const {
        if (c < g_->fixedCols_) {
            int x = 0;
            for (int i = 0; i < c; ++i) x += g_->ColWidth(i);
            return x;
        }
        if (c < g_->leftCol_) return kOff;
        int x = g_->FixedWidth();
        for (int i = g_->leftCol_; i < c; ++i) x += g_->ColWidth(i);
        return x;
    }
    // Pixel rectangle of a cell in the viewport, empty when it is scrolled away. It may reach past
    // the viewport's lower or right edge.
    QRect CellRectPx(int r, int c) const {
        const int y = RowY(r), x = ColX(c);
        if (y == kOff || x == kOff) return {};
        // Both edges are converted from twips, not one edge and a size. A row's bottom and the
        // next row's top are then the same number, so rounding leaves no gap or overlap.
        const int top = TwipsToPixelsY(y), bottom = TwipsToPixelsY(y + g_->RowHeight(r));
        const int left = TwipsToPixelsX(x), right = TwipsToPixelsX(x + g_->ColWidth(c));
        // QRect's right and bottom are the last pixels inside, hence the - 1. A hidden row or
        // column gives an invalid rectangle.
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    // The cell under a point of the viewport (pixels).
    QPoint CellAt(QPoint p) const {
        const double ty = p.y() * TwipsPerPixelY(), tx = p.x() * TwipsPerPixelX();
        int row = -1, col = -1;
        for (int r = 0; r < g_->rows_ && row < 0; ++r) {
            // Rows between the fixed ones and topRow_ are scrolled away and must be skipped before
            // RowY, whose kOff would enter the comparison as a position.
            if (r >= g_->fixedRows_ && r < g_->topRow_) continue;
            const int y = RowY(r), h = g_->RowHeight(r);
            if (h > 0 && ty >= y && ty < y + h) row = r;
            // Positions only grow from here on, so no later row can hold the point.
            if (y > ty) break;
        }
        for (int c = 0; c < g_->cols_ && col < 0; ++c) {
            if (c >= g_->fixedCols_ && c < g_->leftCol_) continue;
            const int x = ColX(c), w = g_->ColWidth(c);
            if (w > 0 && tx >= x && tx < x + w) col = c;
            if (x > tx) break;
        }
        if (row < 0 || col < 0) return QPoint(-1, -1);
        return QPoint(col, row);
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint cell = CellAt(e->position().toPoint());
        // Before the button test, so that a press of any button updates the mouse cell.
        Track(cell);
        if (e->button() != Qt::LeftButton) return;
        // Set before the cell test, so a press on the empty background still counts as a click on
        // release.
        pressed_ = true;
        if (cell.x() < 0) return;
        const int r = cell.y(), c = cell.x();
        // A press on a fixed cell neither moves the current cell nor starts a drag, but still ends
        // in a click.
        if (r >= g_->fixedRows_ && c >= g_->fixedCols_) {
            if (e->modifiers() & Qt::ShiftModifier) {
                g_->SetRowSel(r);
                g_->SetColSel(c);
            } else {
                g_->MoveCurrent(r, c);
            }
            dragging_ = true;
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint cell = CellAt(e->position().toPoint());
        Track(cell);
        if (dragging_ && cell.x() >= g_->fixedCols_ && cell.y() >= g_->fixedRows_ &&
            (cell.y() != g_->rowSel_ || cell.x() != g_->colSel_)) {
            // Written straight to the members instead of through SetRowSel and SetColSel, so that
            // one move raises one SelChange and not two. The test above keeps moves within the
            // same cell silent, and moves over fixed cells or the background leave the selection
            // as it was.
            g_->rowSel_ = cell.y();
            g_->colSel_ = cell.x();
            viewport()->update();
            emit g_->SelChange();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        dragging_ = false;
        // The click is raised on release, wherever the pointer then is, after the press has
        // already moved the current cell. Handlers thus see the new cell.
        if (e->button() == Qt::LeftButton && pressed_) {
            pressed_ = false;
            g_->RaiseClick();
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Copy)) {
            g_->CopyToClipboard();
            return;
        }
        int r = g_->row_, c = g_->col_;
        // A page is one row less than is shown, so that a row of the old page stays in sight: 10
        // shown rows give a step of 9. It is at least 1, or the page keys would stand still in a
        // low view.
        const int page = std::max(1, VisibleRows() - 1);
        switch (e->key()) {
        case Qt::Key_Up: --r; break;
        case Qt::Key_Down: ++r; break;
        case Qt::Key_Left: --c; break;
        case Qt::Key_Right: ++c; break;
        case Qt::Key_PageUp: r -= page; break;
        case Qt::Key_PageDown: r += page; break;
        case Qt::Key_Home:
            c = g_->fixedCols_;
            if (e->modifiers() & Qt::ControlModifier) r = g_->fixedRows_;
            break;
        case Qt::Key_End:
            c = g_->cols_ - 1;
            if (e->modifiers() & Qt::ControlModifier) r = g_->rows_ - 1;
            break;
        default: QAbstractScrollArea::keyPressEvent(e); return;
        }
        // With no scrollable cell there is nowhere to go, and the clamps below would get a lower
        // bound above the upper one, which std::clamp does not allow. It comes after the switch so
        // that unhandled keys still reach the base class.
        if (g_->rows_ <= g_->fixedRows_ || g_->cols_ <= g_->fixedCols_) return;
        // Hidden rows and columns are stepped over in the direction of travel.
        const int dr = r > g_->row_ ? 1 : r < g_->row_ ? -1 : 0;
        const int dc = c > g_->col_ ? 1 : c < g_->col_ ? -1 : 0;
        // The page keys can overshoot by many rows, and a step from a fixed cell can land on
        // another fixed cell; both are brought back to the scrollable range before any height is
        // read.
        r = std::clamp(r, g_->fixedRows_, g_->rows_ - 1);
        c = std::clamp(c, g_->fixedCols_, g_->cols_ - 1);
        while (dr && g_->RowHeight(r) == 0 && r + dr >= g_->fixedRows_ && r + dr < g_->rows_) r += dr;
        while (dc && g_->ColWidth(c) == 0 && c + dc >= g_->fixedCols_ && c + dc < g_->cols_) c += dc;
        // Still hidden means the run of hidden rows reached the edge, so the row stays. With row 5
        // current and 6 and 7, the last, hidden, Down goes to 6, then 7, then back to 5.
        if (g_->RowHeight(r) == 0) r = g_->row_;
        if (g_->ColWidth(c) == 0) c = g_->col_;
        const bool extend = e->modifiers() & Qt::ShiftModifier;
        if (extend) {
            g_->SetRowSel(r);
            g_->SetColSel(c);
        } else if (r != g_->row_ || c != g_->col_) {
            g_->MoveCurrent(r, c);
        }
        // MoveCurrent and the selection setters do not scroll, so the target is brought into view
        // here.
        g_->ScrollIntoView(r, c);
    }
    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        // A new size changes which bars are needed and how far the grid can scroll.
        g_->UpdateScrollRanges();
    }
    void focusInEvent(QFocusEvent* e) override {
        QAbstractScrollArea::focusInEvent(e);
        // The selection colour and the focus rectangle depend on hasFocus, so gaining or losing
        // the focus must repaint.
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QAbstractScrollArea::focusOutEvent(e);
        viewport()->update();
    }

private:
    void Track(QPoint cell) {
        // Off the cells the last cell touched is kept.
        if (cell.x() >= 0) {
            g_->mouseRow_ = cell.y();
            g_->mouseCol_ = cell.x();
        }
    }
    int VisibleRows() const {
        int n = 0, h = g_->FixedHeight();
        // Counts a partly shown last row too. With fixed rows of 240, a view of 1000 and rows of
        // 240, the heights run 480, 720, 960, 1200, which makes 4.
        for (int r = g_->topRow_; r < g_->rows_ && h < g_->ViewHeightTwips(); ++r, ++n) h += g_->RowHeight(r);
        return n;
    }
    void PaintCell(QPainter& g, int r, int c, const QRect& rect);

    MSFlexGrid* g_;
    bool dragging_ = false;
    bool pressed_ = false;
};

// Paints the cell's background, picture, text and focus rectangle into rect. For a merged block r
// and c name the block's first cell while rect covers its shown part, so selection and focus are
// judged by that first cell.
void GridView::PaintCell(QPainter& g, int r, int c, const QRect& rect) {
    const auto& cell = g_->At(r, c);
    const bool fixed = r < g_->fixedRows_ || c < g_->fixedCols_;
    // The selection can run up or left of the current cell, so its corners are put in order first.
    const int r0 = std::min(g_->row_, g_->rowSel_), r1 = std::max(g_->row_, g_->rowSel_);
    const int c0 = std::min(g_->col_, g_->colSel_), c1 = std::max(g_->col_, g_->colSel_);
    const bool multi = r0 != r1 || c0 != c1;
    const bool showSel =
        g_->highLight_ == flexHighlightAlways || (g_->highLight_ == flexHighlightWithFocus && hasFocus());
    // The current cell keeps its own colours inside a selection, and a selection of one cell is
    // not coloured at all. With row_ 2 and rowSel_ 4 in one column, rows 3 and 4 are coloured.
    const bool selected =
        !fixed && multi && showSel && r >= r0 && r <= r1 && c >= c0 && c <= c1 && !(r == g_->row_ && c == g_->col_);

    // The cell's own colour comes first, then that of the fixed or ordinary cells. The selection,
    // applied after, overrides both.
    QColor back = ToQColor(cell.back ? *cell.back : fixed ? g_->backFixed_ : g_->back_);
    QColor ink = ToQColor(cell.fore ? *cell.fore : fixed ? g_->foreFixed_ : g_->fore_);
    if (selected) {
        back = ToQColor(g_->backSel_);
        ink = palette().color(QPalette::HighlightedText);
    }
    g.fillRect(rect, back);

    QFont f = g_->font();
    // The symbol font is not set on the painter: its check box characters are drawn as lines
    // below, so the result does not depend on the font being installed.
    if (!cell.fontName.isEmpty() && !IsSymbolFont(cell.fontName)) f.setFamily(cell.fontName);
    if (cell.fontSize > 0) f.setPointSizeF(cell.fontSize);
    // A negative value means not set, so the cell takes the grid's font; 0 is an explicit "not
    // bold".
    if (cell.bold >= 0) f.setBold(cell.bold);
    if (cell.italic >= 0) f.setItalic(cell.italic);

    const int align = cell.align >= 0 ? cell.align : g_->colAlign_[size_t(c)];
    const Qt::Alignment al = QtAlignment(align, cell.text);
    QRect inner = rect.adjusted(2, 1, -2, -1);
    if (!cell.picture.isNull()) {
        // With no alignment of its own, a picture is centred in a cell without text, and otherwise
        // put at the left so that the text can follow it.
        const int pa = cell.pictureAlign >= 0 ? cell.pictureAlign
                       : cell.text.isEmpty()  ? flexAlignCenterCenter
                                              : flexAlignLeftCenter;
        QSize s = cell.picture.size();
        // Pictures are only ever shrunk to fit, not enlarged.
        if (s.width() > inner.width() || s.height() > inner.height()) s.scale(inner.size(), Qt::KeepAspectRatio);
        const Qt::Alignment pal = QtAlignment(pa, QString());
        int x = inner.left(), y = inner.top();
        if (pal & Qt::AlignHCenter)
            x = inner.left() + (inner.width() - s.width()) / 2;
        else if (pal & Qt::AlignRight)
            x = inner.right() - s.width();
        if (pal & Qt::AlignVCenter)
            y = inner.top() + (inner.height() - s.height()) / 2;
        else if (pal & Qt::AlignBottom)
            y = inner.bottom() - s.height();
        g.drawPixmap(QRect(QPoint(x, y), s), cell.picture);
        // The text starts 2 pixels right of a left aligned picture. For a centred or right aligned
        // picture the text area stays whole.
        if (pal & Qt::AlignLeft) inner.setLeft(x + s.width() + 2);
    }
    if (IsSymbolFont(cell.fontName) && cell.text.size() == 1 &&
        (cell.text.at(0).unicode() == 163 || cell.text.at(0) == QLatin1Char('R'))) {
        // R draws a ticked box and the other character an empty one. The full cell rectangle is
        // passed because the glyph keeps its own margins.
        DrawCheckGlyph(g, rect, cell.text.at(0) == QLatin1Char('R'), ink, al);
    } else if (!cell.text.isEmpty()) {
        g.setFont(f);
        g.setPen(ink);
        const int flags = int(al) | (g_->wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine);
        g.drawText(inner, flags, cell.text);
    }
    if (r == g_->row_ && c == g_->col_ && !fixed && g_->focusRect_ && hasFocus()) {
        g.save();
        QPen p(ink, 1, Qt::DotLine);
        g.setPen(p);
        g.setBrush(Qt::NoBrush);
        g.drawRect(rect.adjusted(1, 1, -1, -1));
        g.restore();
    }
}

void GridView::paintEvent(QPaintEvent*) {
    if (!g_->redraw_) return;
    QPainter g(viewport());
    const QRect all = viewport()->rect();
    g.fillRect(all, ToQColor(g_->backBkg_));
    const QColor grid = ToQColor(g_->gridColor_);
    const QColor gridFixed = palette().color(QPalette::Dark);
    // The shown rows in ascending order, fixed ones first, hidden and scrolled ones left out. The
    // firstShown search below relies on that order.
    auto visibleRows = [&] {
        std::vector<int> v;
        for (int r = 0; r < g_->rows_; ++r) {
            if (r >= g_->fixedRows_ && r < g_->topRow_) continue;
            if (g_->RowHeight(r) <= 0) continue;
            if (TwipsToPixelsY(RowY(r)) > all.bottom()) break;
            v.push_back(r);
        }
        return v;
    }();
    std::vector<int> visibleCols;
    for (int c = 0; c < g_->cols_; ++c) {
        if (c >= g_->fixedCols_ && c < g_->leftCol_) continue;
        if (g_->ColWidth(c) <= 0) continue;
        if (TwipsToPixelsX(ColX(c)) > all.right()) break;
        visibleCols.push_back(c);
    }
    // First listed row or column within a merged range. A block may begin above topRow_ or in a
    // hidden row, so its own first cell cannot be the one that triggers the drawing.
    auto firstShown = [](const std::vector<int>& list, int from, int to) {
        for (int v : list)
            if (v >= from && v <= to) return v;
        return -1;
    };
    for (int r : visibleRows)
        for (int c : visibleCols) {
            const QRect m = g_->MergedRange(r, c); // x = left col, y = top row
            // With rows 3 to 6 merged and topRow_ 5, row 5 is the first shown. The block is drawn
            // once, at row 5, over rows 5 and 6, with the content of row 3.
            const int ar = firstShown(visibleRows, m.top(), m.bottom());
            const int ac = firstShown(visibleCols, m.left(), m.right());
            if (ar != r || ac != c) continue; // drawn with the block's first shown cell
            QRect rect = CellRectPx(r, c);
            for (int rr = m.top(); rr <= m.bottom(); ++rr)
                for (int cc = m.left(); cc <= m.right(); ++cc) {
                    const QRect part = CellRectPx(rr, cc);
                    // Scrolled parts are invalid rectangles and add nothing; hidden rows and
                    // columns are left out by their size.
                    if (part.isValid() && g_->RowHeight(rr) > 0 && g_->ColWidth(cc) > 0) rect |= part;
                }
            // Merged blocks draw with the format of their first cell.
            PaintCell(g, m.top(), m.left(), rect);
            if (g_->gridLines_ != 0) {
                const bool fixed = r < g_->fixedRows_ || c < g_->fixedCols_;
                g.setPen(fixed ? gridFixed : grid);
                // Each block draws only its right and bottom edge, so the line between two
                // neighbours is one pixel wide.
                g.drawLine(rect.topRight(), rect.bottomRight());
                g.drawLine(rect.bottomLeft(), rect.bottomRight());
            }
        }
}

// ------------------------------------------------------------------ the grid

MSFlexGrid::MSFlexGrid(QWidget* container, const QString& name) : Control(ControlKind::FlexGrid, container, name) {
    // The view must exist before Resize, which ends in Changed and uses it.
    view_ = new GridView(this);
    SetInner(view_);
    Resize(2, 2);
    resize(TwipsToPixelsX(2 * kDefaultColWidth + 60), TwipsToPixelsY(3 * DefaultRowHeight()));
}

MSFlexGrid::~MSFlexGrid() = default;

QAbstractScrollArea* MSFlexGrid::View() const { return view_; }

// Worked out from the font at each call, so rows without a height of their own follow a change of
// font. It is at least 240 twips.
int MSFlexGrid::DefaultRowHeight() const { return std::max(240, PixelsToTwipsY(fontMetrics().height() + 3)); }

// Changes the grid's size and keeps the cells and settings that fit. It also brings every stored
// position back into range, which is why the setters of the fixed counts call it with the size
// unchanged. The current cell may move here without LeaveCell, EnterCell or RowColChange.
void MSFlexGrid::Resize(int rows, int cols) {
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    std::vector<Cell> next(size_t(rows) * size_t(cols));
    // Cells lie row after row, so a change of column count moves them: going from 3 to 4 columns,
    // cell (1, 2) goes from index 5 to 1 * 4 + 2 = 6. The copy must come before rows_ and cols_
    // change, because At still reads the old layout.
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c) next[size_t(r) * size_t(cols) + size_t(c)] = At(r, c);
    cells_.swap(next);
    // New rows and columns get -1, the default size; those cut off lose their settings for good.
    rowH_.resize(size_t(rows), -1);
    mergeRow_.resize(size_t(rows), 0);
    colW_.resize(size_t(cols), -1);
    colAlign_.resize(size_t(cols), flexAlignGeneral);
    mergeCol_.resize(size_t(cols), 0);
    rows_ = rows;
    cols_ = cols;
    // The fixed counts are cut first, since they are the lower bound of all the positions below.
    fixedRows_ = std::min(fixedRows_, rows_);
    fixedCols_ = std::min(fixedCols_, cols_);
    // When no scrollable row is left, the upper bound is below the lower one and the position
    // becomes the fixed count. With one row, fixed, row_ becomes 1, past the end, and CheckRow
    // then refuses it in the cell properties.
    auto clampTo = [](int v, int lo, int hi) { return hi < lo ? lo : std::clamp(v, lo, hi); };
    row_ = clampTo(row_, fixedRows_, rows_ - 1);
    col_ = clampTo(col_, fixedCols_, cols_ - 1);
    rowSel_ = clampTo(rowSel_, fixedRows_, rows_ - 1);
    colSel_ = clampTo(colSel_, fixedCols_, cols_ - 1);
    topRow_ = clampTo(topRow_, fixedRows_, rows_ - 1);
    leftCol_ = clampTo(leftCol_, fixedCols_, cols_ - 1);
    Changed();
}

void MSFlexGrid::SetRows(int n) {
    if (n < 0) throw vb::Error(kErrInvalidRow, QStringLiteral("Invalid Row value"));
    Resize(n, cols_);
}
void MSFlexGrid::SetCols(int n) {
    if (n < 0) throw vb::Error(kErrInvalidCol, QStringLiteral("Invalid Col value"));
    Resize(rows_, n);
}
void MSFlexGrid::SetFixedRows(int n) {
    // All rows may be fixed, so n may equal rows_.
    if (n < 0 || n > rows_) throw vb::Error(kErrInvalidRow, QStringLiteral("Invalid Row value"));
    fixedRows_ = n;
    Resize(rows_, cols_);
}
void MSFlexGrid::SetFixedCols(int n) {
    if (n < 0 || n > cols_) throw vb::Error(kErrInvalidCol, QStringLiteral("Invalid Col value"));
    fixedCols_ = n;
    Resize(rows_, cols_);
}

// Fixed rows count as valid here; code that wants scrollable rows only must test that itself.
void MSFlexGrid::CheckRow(int r) const {
    if (r < 0 || r >= rows_) throw vb::Error(kErrInvalidRow, QStringLiteral("Invalid Row value"));
}
void MSFlexGrid::CheckCol(int c) const {
    if (c < 0 || c >= cols_) throw vb::Error(kErrInvalidCol, QStringLiteral("Invalid Col value"));
}

// For changes that can affect the layout. Skipped work is not queued; SetRedraw makes up for it
// with a single call.
void MSFlexGrid::Changed() {
    if (!redraw_) return;
    UpdateScrollRanges();
    view_->viewport()->update();
}

QString MSFlexGrid::TextMatrix(int r, int c) const {
    CheckRow(r);
    CheckCol(c);
    return At(r, c).text;
}

void MSFlexGrid::SetTextMatrix(int r, int c, const QString& t) {
    CheckRow(r);
    CheckCol(c);
    At(r, c).text = t;
    // Text does not change row or column sizes, so a repaint is enough and the scroll ranges are
    // left alone.
    if (redraw_) view_->viewport()->update();
}

template <class F>
void MSFlexGrid::ForTarget(F f) {
    // In a grid without cells, or with fixed ones only, row_ can lie past the end; this raises the
    // error before At is reached.
    CheckRow(row_);
    CheckCol(col_);
    if (fillStyle_ == flexFillRepeat) {
        for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
            for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) f(At(r, c));
    } else {
        f(At(row_, col_));
    }
    if (redraw_) view_->viewport()->update();
}

void MSFlexGrid::SetText(const QString& t) {
    ForTarget([&](Cell& c) { c.text = t; });
}

// Empties texts, pictures and cell formats. The grid's size, row heights, column alignments, merge
// marks, current cell and selection stay.
void MSFlexGrid::Clear() {
    for (auto& c : cells_) c = Cell();
    if (redraw_) view_->viewport()->update();
}

// Moves the current cell and, unless keepSel is set, shrinks the selection to it. LeaveCell is
// raised while row_ and col_ still name the old cell, EnterCell and RowColChange once they name
// the new one. Moving to the same cell raises none of them but still drops the selection.
void MSFlexGrid::MoveCurrent(int r, int c, bool keepSel) {
    if (moving_) {
        // Set from a LeaveCell or EnterCell handler: taken, without events.
        row_ = r;
        col_ = c;
        if (!keepSel) {
            rowSel_ = r;
            colSel_ = c;
        }
        return;
    }
    const bool changed = r != row_ || c != col_;
    // Stops handlers that set the row or column from raising the events again without end. A move
    // made in LeaveCell is overwritten by the assignments below; one made in EnterCell or
    // RowColChange stands.
    moving_ = true;
    if (changed) RunGuarded(Name() + QStringLiteral(":LeaveCell"), [&] { emit LeaveCell(); });
    row_ = r;
    col_ = c;
    if (!keepSel) {
        rowSel_ = r;
        colSel_ = c;
    }
    if (changed) {
        RunGuarded(Name() + QStringLiteral(":EnterCell"), [&] { emit EnterCell(); });
        RunGuarded(Name() + QStringLiteral(":RowColChange"), [&] { emit RowColChange(); });
    }
    moving_ = false;
    if (redraw_) view_->viewport()->update();
}

// Code can put the current cell in a fixed row, which mouse and keys do not. As the selection
// shrinks to the cell, Row and Col must be set before RowSel and ColSel.
void MSFlexGrid::SetRow(int r) {
    CheckRow(r);
    MoveCurrent(r, col_);
}
void MSFlexGrid::SetCol(int c) {
    CheckCol(c);
    MoveCurrent(row_, c);
}
void MSFlexGrid::SetRowSel(int r) {
    CheckRow(r);
    rowSel_ = r;
    if (redraw_) view_->viewport()->update();
    // Raised on every call, even if the value is unchanged.
    emit SelChange();
}
void MSFlexGrid::SetColSel(int c) {
    CheckCol(c);
    colSel_ = c;
    if (redraw_) view_->viewport()->update();
    emit SelChange();
}

// ------------------------------------------------------------------ layout

int MSFlexGrid::RowHeight(int r) const {
    CheckRow(r);
    const int h = rowH_[size_t(r)];
    // Negative means the default height. 0 is a real height and hides the row.
    return h < 0 ? DefaultRowHeight() : h;
}
void MSFlexGrid::SetRowHeight(int r, int twips) {
    // Any negative height becomes -1, the mark for the default, so -20 resets the row. Row -1
    // means all rows.
    twips = std::max(-1, twips);
    if (r == -1)
        std::fill(rowH_.begin(), rowH_.end(), twips);
    else {
        CheckRow(r);
        rowH_[size_t(r)] = twips;
    }
    Changed();
}
int MSFlexGrid::ColWidth(int c) const {
    CheckCol(c);
    const int w = colW_[size_t(c)];
    return w < 0 ? kDefaultColWidth : w;
}
void MSFlexGrid::SetColWidth(int c, int twips) {
    twips = std::max(-1, twips);
    if (c == -1)
        std::fill(colW_.begin(), colW_.end(), twips);
    else {
        CheckCol(c);
        colW_[size_t(c)] = twips;
    }
    Changed();
}
int MSFlexGrid::RowPos(int r) const {
    CheckRow(r);
    const int y = view_->RowY(r);
    // A row scrolled away gives 0, the same as the first row; RowIsVisible tells them apart.
    return y == kOff ? 0 : y;
}
int MSFlexGrid::ColPos(int c) const {
    CheckCol(c);
    const int x = view_->ColX(c);
    return x == kOff ? 0 : x;
}
void MSFlexGrid::SetWordWrap(bool on) {
    wordWrap_ = on;
    Changed();
}

int MSFlexGrid::FixedHeight() const {
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r) h += RowHeight(r);
    return h;
}
int MSFlexGrid::FixedWidth() const {
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c) w += ColWidth(c);
    return w;
}
int MSFlexGrid::FrameTwipsX() const { return PixelsToTwipsX(view_->frameWidth()); }
int MSFlexGrid::FrameTwipsY() const { return PixelsToTwipsY(view_->frameWidth()); }

namespace {
// The room left for cells in twips, without frame and scroll bars, and which bars are shown.
struct ViewNeeds {
    int width, height;
    bool hbar, vbar;
};
} // namespace

// The inner view from the control's size in twips and the content's, so
// that the answer does not wait for a layout pass.
static ViewNeeds Needs(const MSFlexGrid& g, int contentW, int contentH, int outerW, int outerH, int frameX, int frameY,
                       int sbW, int sbH) {
    const int w0 = outerW - 2 * frameX, h0 = outerH - 2 * frameY;
    const int sb = g.ScrollBars();
    bool h = (sb & flexScrollBarHorizontal) && contentW > w0;
    // Each bar takes room from the other direction, so one can make the other necessary. With 3000
    // by 2000 inside the frame, content of 2900 by 2500 and bars of 240, the width fits at first,
    // the height does not, and then 2900 > 2760 calls for the horizontal bar too. The result is
    // 2760 by 1760.
    bool v = (sb & flexScrollBarVertical) && contentH > h0 - (h ? sbH : 0);
    if (v && !h) h = (sb & flexScrollBarHorizontal) && contentW > w0 - sbW;
    return {w0 - (v ? sbW : 0), h0 - (h ? sbH : 0), h, v};
}

int MSFlexGrid::ViewHeightTwips() const {
    int cw = 0, ch = 0;
    for (int c = 0; c < cols_; ++c) cw += ColWidth(c);
    for (int r = 0; r < rows_; ++r) ch += RowHeight(r);
    const int ext = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return Needs(*this, cw, ch, Width(), Height(), FrameTwipsX(), FrameTwipsY(), PixelsToTwipsX(ext),
                 PixelsToTwipsY(ext))
        .height;
}
int MSFlexGrid::ViewWidthTwips() const {
    int cw = 0, ch = 0;
    for (int c = 0; c < cols_; ++c) cw += ColWidth(c);
    for (int r = 0; r < rows_; ++r) ch += RowHeight(r);
    const int ext = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return Needs(*this, cw, ch, Width(), Height(), FrameTwipsX(), FrameTwipsY(), PixelsToTwipsX(ext),
                 PixelsToTwipsY(ext))
        .width;
}

// The first scrollable row at which the last row is still fully shown. It adds up heights from the
// bottom: with rows of 240, the last being 9, and room for 1000, rows 9 to 6 use 960 and row 5
// would not fit, so it returns 6. A last row higher than the room is returned itself.
int MSFlexGrid::MaxTopRow() const {
    if (rows_ <= fixedRows_) return fixedRows_;
    const int room = ViewHeightTwips() - FixedHeight();
    int r = rows_ - 1, used = RowHeight(r);
    while (r - 1 >= fixedRows_ && used + RowHeight(r - 1) <= room) {
        --r;
        used += RowHeight(r);
    }
    return r;
}

int MSFlexGrid::MaxLeftCol() const {
    if (cols_ <= fixedCols_) return fixedCols_;
    const int room = ViewWidthTwips() - FixedWidth();
    int c = cols_ - 1, used = ColWidth(c);
    while (c - 1 >= fixedCols_ && used + ColWidth(c - 1) <= room) {
        --c;
        used += ColWidth(c);
    }
    return c;
}

// Brings the bars in line with the content, size and scroll position. It must run after any change
// of these, or the bars would allow rows past the end or stop short of it.
void MSFlexGrid::UpdateScrollRanges() {
    int cw = 0, ch = 0;
    for (int c = 0; c < cols_; ++c) cw += ColWidth(c);
    for (int r = 0; r < rows_; ++r) ch += RowHeight(r);
    const int ext = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const ViewNeeds n =
        Needs(*this, cw, ch, Width(), Height(), FrameTwipsX(), FrameTwipsY(), PixelsToTwipsX(ext), PixelsToTwipsY(ext));
    // The bars are forced on or off from the computed need, so what Qt shows agrees with the sizes
    // ViewHeightTwips and ViewWidthTwips report.
    view_->setHorizontalScrollBarPolicy(n.hbar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(n.vbar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QScrollBar* vb = view_->verticalScrollBar();
    QScrollBar* hb = view_->horizontalScrollBar();
    // Setting range and value would otherwise run the view's handlers and raise Scroll for a
    // change the user did not make. The blockers last until the end of the method.
    const QSignalBlocker b1(vb), b2(hb);
    vb->setRange(fixedRows_, std::max(fixedRows_, MaxTopRow()));
    hb->setRange(fixedCols_, std::max(fixedCols_, MaxLeftCol()));
    vb->setPageStep(3);
    hb->setPageStep(1);
    // After rows are removed or the view grows, the old top row may leave empty space below the
    // last row, so it is pulled back without a Scroll event.
    if (topRow_ > vb->maximum() && rows_ > fixedRows_) topRow_ = vb->maximum();
    if (leftCol_ > hb->maximum() && cols_ > fixedCols_) leftCol_ = hb->maximum();
    vb->setValue(topRow_);
    hb->setValue(leftCol_);
}

void MSFlexGrid::SetTopRow(int r) {
    CheckRow(r);
    // A row outside the grid raises an error, but a fixed row or one too far down is only clamped:
    // with a MaxTopRow of 6, asking for 9 gives 6.
    const int top = std::clamp(r, fixedRows_, std::max(fixedRows_, MaxTopRow()));
    if (rows_ <= fixedRows_ || top == topRow_) return;
    topRow_ = top;
    UpdateScrollRanges();
    view_->viewport()->update();
    emit Scroll();
}

void MSFlexGrid::SetLeftCol(int c) {
    CheckCol(c);
    const int left = std::clamp(c, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
    if (cols_ <= fixedCols_ || left == leftCol_) return;
    leftCol_ = left;
    UpdateScrollRanges();
    view_->viewport()->update();
    emit Scroll();
}

bool MSFlexGrid::RowIsVisible(int r) const {
    CheckRow(r);
    if (r < fixedRows_) return true;
    if (r < topRow_) return false;
    // A row shown only in part at the lower edge counts as visible.
    return view_->RowY(r) < ViewHeightTwips();
}

// Scrolls as little as needed to show the cell in full. Fixed rows and columns are always in place
// and cause no scrolling in their direction.
void MSFlexGrid::ScrollIntoView(int r, int c) {
    if (r >= fixedRows_) {
        if (r < topRow_)
            SetTopRow(r);
        else {
            // Moves the top row down until the bottom of r fits. With a fixed row of 240, rows of
            // 240, a view of 1000, top 1 and r 6, the bottom falls from 1680 to 960 at top 4. It
            // stops at r itself when the row is higher than the view.
            int top = topRow_;
            auto bottomOf = [&](int t) {
                int y = FixedHeight();
                for (int i = t; i <= r; ++i) y += RowHeight(i);
                return y;
            };
            while (top < r && bottomOf(top) > ViewHeightTwips()) ++top;
            if (top != topRow_) SetTopRow(top);
        }
    }
    if (c >= fixedCols_) {
        if (c < leftCol_)
            SetLeftCol(c);
        else {
            int left = leftCol_;
            auto rightOf = [&](int l) {
                int x = FixedWidth();
                for (int i = l; i <= c; ++i) x += ColWidth(i);
                return x;
            };
            while (left < c && rightOf(left) > ViewWidthTwips()) ++left;
            if (left != leftCol_) SetLeftCol(left);
        }
    }
}

void MSFlexGrid::SetScrollBars(int s) {
    scrollBars_ = s;
    Changed();
}

// ------------------------------------------------------------------ formats

long MSFlexGrid::CellBackColor() const {
    CheckRow(row_);
    CheckCol(col_);
    const auto& c = At(row_, col_);
    // 0 is returned for a cell without a colour of its own, so a caller cannot tell that from a
    // colour set to 0.
    return c.back ? *c.back : 0;
}
void MSFlexGrid::SetCellBackColor(long v) {
    ForTarget([&](Cell& c) { c.back = v; });
}
long MSFlexGrid::CellForeColor() const {
    CheckRow(row_);
    CheckCol(col_);
    const auto& c = At(row_, col_);
    return c.fore ? *c.fore : 0;
}
void MSFlexGrid::SetCellForeColor(long v) {
    ForTarget([&](Cell& c) { c.fore = v; });
}
QString MSFlexGrid::CellFontName() const {
    CheckRow(row_);
    CheckCol(col_);
    const auto& c = At(row_, col_);
    return c.fontName.isEmpty() ? FontName() : c.fontName;
}
void MSFlexGrid::SetCellFontName(const QString& n) {
    ForTarget([&](Cell& c) { c.fontName = n; });
}
double MSFlexGrid::CellFontSize() const {
    CheckRow(row_);
    CheckCol(col_);
    const auto& c = At(row_, col_);
    // A size of 0 or less counts as not set, so setting it gives the cell back the grid's size.
    return c.fontSize > 0 ? c.fontSize : FontSize();
}
void MSFlexGrid::SetCellFontSize(double s) {
    ForTarget([&](Cell& c) { c.fontSize = s; });
}
bool MSFlexGrid::CellFontBold() const {
    CheckRow(row_);
    CheckCol(col_);
    const auto& c = At(row_, col_);
    return c.bold >= 0 ? c.bold != 0 : FontBold();
}
void MSFlexGrid::SetCellFontBold(bool on) {
    // Either value is an explicit setting: after it, the cell no longer follows the grid's font
    // weight.
    ForTarget([&](Cell& c) { c.bold = on ? 1 : 0; });
}
bool MSFlexGrid::CellFontItalic() const {
    CheckRow(row_);
    CheckCol(col_);
    const auto& c = At(row_, col_);
    return c.italic >= 0 ? c.italic != 0 : FontItalic();
}
void MSFlexGrid::SetCellFontItalic(bool on) {
    ForTarget([&](Cell& c) { c.italic = on ? 1 : 0; });
}
int MSFlexGrid::CellAlignment() const {
    CheckRow(row_);
    CheckCol(col_);
    const auto& c = At(row_, col_);
    // The cell's alignment wins over the column's; storing a negative one hands the cell back to
    // its column.
    return c.align >= 0 ? c.align : colAlign_[size_t(col_)];
}
void MSFlexGrid::SetCellAlignment(int a) {
    ForTarget([&](Cell& c) { c.align = a; });
}
QPixmap MSFlexGrid::CellPicture() const {
    CheckRow(row_);
    CheckCol(col_);
    return At(row_, col_).picture;
}
void MSFlexGrid::SetCellPicture(const QPixmap& p) {
    ForTarget([&](Cell& c) { c.picture = p; });
}
int MSFlexGrid::CellPictureAlignment() const {
    CheckRow(row_);
    CheckCol(col_);
    const int a = At(row_, col_).pictureAlign;
    return a >= 0 ? a : flexAlignLeftCenter;
}
void MSFlexGrid::SetCellPictureAlignment(int a) {
    ForTarget([&](Cell& c) { c.pictureAlign = a; });
}

int MSFlexGrid::ColAlignment(int c) const {
    CheckCol(c);
    return colAlign_[size_t(c)];
}
void MSFlexGrid::SetColAlignment(int c, int a) {
    // Column -1 sets all columns. Cells with an alignment of their own keep it.
    if (c == -1)
        std::fill(colAlign_.begin(), colAlign_.end(), a);
    else {
        CheckCol(c);
        colAlign_[size_t(c)] = a;
    }
    Changed();
}

void MSFlexGrid::SetBackColorFixed(long c) {
    backFixed_ = c;
    Changed();
}
void MSFlexGrid::SetForeColorFixed(long c) {
    foreFixed_ = c;
    Changed();
}
void MSFlexGrid::SetBackColorBkg(long c) {
    backBkg_ = c;
    Changed();
}
void MSFlexGrid::SetGridColor(long c) {
    gridColor_ = c;
    Changed();
}
void MSFlexGrid::SetBackColorSel(long c) {
    backSel_ = c;
    Changed();
}
void MSFlexGrid::SetHighLight(int h) {
    highLight_ = h;
    Changed();
}
void MSFlexGrid::SetFocusRect(bool on) {
    focusRect_ = on;
    Changed();
}
void MSFlexGrid::SetGridLines(int g) {
    gridLines_ = g;
    Changed();
}
void MSFlexGrid::SetBackColor(long c) {
    back_ = c;
    Changed();
}
void MSFlexGrid::SetForeColor(long c) {
    fore_ = c;
    Changed();
}
void MSFlexGrid::SetBorderStyle(int s) {
    // The frame's width is part of the cell room and of CellLeft and CellTop, so the layout is
    // worked out again after the change.
    view_->setFrameShape(s ? QFrame::StyledPanel : QFrame::NoFrame);
    Changed();
}
// While off, setters still store their values but leave view and scroll bars alone. Turning it on
// brings both up to date in one pass, so it must be turned on again after a bulk change.
void MSFlexGrid::SetRedraw(bool on) {
    redraw_ = on;
    if (on) Changed();
}
void MSFlexGrid::SetMouseIcon(const QCursor& c) { view_->viewport()->setCursor(c); }

// ------------------------------------------------------------------ merging

void MSFlexGrid::SetMergeCells(int m) {
    mergeCells_ = m;
    Changed();
}
bool MSFlexGrid::MergeRow(int r) const {
    CheckRow(r);
    return mergeRow_[size_t(r)] != 0;
}
void MSFlexGrid::SetMergeRow(int r, bool on) {
    CheckRow(r);
    mergeRow_[size_t(r)] = on;
    Changed();
}
bool MSFlexGrid::MergeCol(int c) const {
    CheckCol(c);
    return mergeCol_[size_t(c)] != 0;
}
void MSFlexGrid::SetMergeCol(int c, bool on) {
    CheckCol(c);
    mergeCol_[size_t(c)] = on;
    Changed();
}

// Neighbours with the same text merge within their region (fixed cells
// with fixed cells only): across a row marked MergeRow, or down a column
// marked MergeCol. A block merged across does not also merge down, so
// that every block is a rectangle. Empty cells never merge.
QRect MSFlexGrid::MergedRange(int r, int c) const {
    CheckRow(r);
    CheckCol(c);
    QRect single(QPoint(c, r), QPoint(c, r));
    if (mergeCells_ == flexMergeNever) return single;
    const QString& t = At(r, c).text;
    if (t.isEmpty()) return single;
    // Each restricting mode turns off one direction; any other mode but flexMergeNever allows
    // both, subject to the row and column marks.
    const bool across = mergeCells_ != flexMergeRestrictColumns;
    const bool down = mergeCells_ != flexMergeRestrictRows;
    auto sameRegionCol = [&](int a, int b) { return (a < fixedCols_) == (b < fixedCols_); };
    auto sameRegionRow = [&](int a, int b) { return (a < fixedRows_) == (b < fixedRows_); };
    // Finds how far the cell merges along its row; c0 == c1 means not at all. Texts must match
    // exactly, case included.
    auto spanAcross = [&](int row, int col, int& c0, int& c1) {
        c0 = c1 = col;
        const QString& s = At(row, col).text;
        if (!across || !mergeRow_[size_t(row)] || s.isEmpty()) return;
        while (c0 - 1 >= 0 && sameRegionCol(c0 - 1, col) && At(row, c0 - 1).text == s) --c0;
        while (c1 + 1 < cols_ && sameRegionCol(c1 + 1, col) && At(row, c1 + 1).text == s) ++c1;
    };
    int c0, c1;
    spanAcross(r, c, c0, c1);
    if (c0 != c1) return QRect(QPoint(c0, r), QPoint(c1, r));
    if (!down || !mergeCol_[size_t(c)]) return single;
    // True when the cell of that row in column c does not merge across. With the same text in rows
    // 1 to 3 of a column and row 2 merged with its right neighbour, rows 1 and 3 stay single, as
    // row 2 breaks the run.
    auto alone = [&](int row) {
        int a, b;
        spanAcross(row, c, a, b);
        return a == b;
    };
    int r0 = r, r1 = r;
    while (r0 - 1 >= 0 && sameRegionRow(r0 - 1, r) && At(r0 - 1, c).text == t && alone(r0 - 1)) --r0;
    while (r1 + 1 < rows_ && sameRegionRow(r1 + 1, r) && At(r1 + 1, c).text == t && alone(r1 + 1)) ++r1;
    return QRect(QPoint(c, r0), QPoint(c, r1));
}

// ------------------------------------------------------------------ places

int MSFlexGrid::CellLeft() const {
    CheckCol(col_);
    const int x = view_->ColX(col_);
    return FrameTwipsX() + (x == kOff ? 0 : x);
}
int MSFlexGrid::CellTop() const {
    CheckRow(row_);
    const int y = view_->RowY(row_);
    return FrameTwipsY() + (y == kOff ? 0 : y);
}
// The size of the current cell's own column, even when the cell is part of a merged block.
int MSFlexGrid::CellWidth() const { return ColWidth(col_); }
int MSFlexGrid::CellHeight() const { return RowHeight(row_); }

// Takes twips from the control's outer corner; the frame is taken off first because CellAt counts
// from the viewport's corner.
QPoint MSFlexGrid::HitCell(float x, float y) const {
    const QPoint p(int((x - FrameTwipsX()) / TwipsPerPixelX()), int((y - FrameTwipsY()) / TwipsPerPixelY()));
    const QPoint cell = view_->CellAt(p);
    return cell.x() < 0 ? QPoint(-1, -1) : cell;
}

// The selection as text: tabs between cells, line feeds between rows, none at the end. Hidden rows
// and columns inside the selection are included.
QString MSFlexGrid::Clip() const {
    QStringList lines;
    for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r) {
        QStringList cells;
        for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) cells << At(r, c).text;
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void MSFlexGrid::CopyToClipboard() const {
    // An empty grid still has a current position of 0, 0, and Clip would read a cell that does not
    // exist.
    if (rows_ == 0 || cols_ == 0) return;
    QApplication::clipboard()->setText(Clip());
}

} // namespace forms
