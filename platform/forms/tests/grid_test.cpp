#include "common/vbnum.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "platform/forms/twips.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

using namespace forms;
using formtest::Pump;

namespace {

class GridForm : public Form {
public:
    GridForm() : Form(QStringLiteral("frmGrid")) {
        SetClientSize(9000, 9000);
        grid = new MSFlexGrid(this, QStringLiteral("ctlGrid"));
        grid->Move(120, 120, 7455, 7695);
    }
    MSFlexGrid* grid;
};

using formtest::ErrorOf;

// Clicks the middle of a cell as the mouse would.
void ClickCell(MSFlexGrid& g, int row, int col, Qt::MouseButton b = Qt::LeftButton) {
    const int keepR = g.Row(), keepC = g.Col();
    g.SetRedraw(false);
    // Place found through the members the forms use; restore the current cell.
    QSignalBlocker block(&g);
    g.SetRow(row);
    g.SetCol(col);
    const int x = g.CellLeft() + g.CellWidth() / 2, y = g.CellTop() + g.CellHeight() / 2;
    g.SetRow(keepR);
    g.SetCol(keepC);
    block.unblock();
    g.SetRedraw(true);
    QWidget* vp = g.View()->viewport();
    const QPoint p = vp->mapFrom(&g, QPoint(TwipsToPixelsX(x), TwipsToPixelsY(y)));
    QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), b, b, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
}

TEST(FlexGrid, TextMatrixRoundTripAndBounds) {
    GridForm f;
    MSFlexGrid& g = *f.grid;
    g.SetRows(5);
    g.SetCols(4);
    struct Case {
        int r, c;
        QString text;
    } cases[] = {
        {0, 0, ""},          {0, 1, "[SI]"},          {1, 0, "Ingresso A"},
        {2, 3, "12,75"},     {4, 3, "Capacità ÷ 10"}, {3, 2, "riga\ncon a capo"},
        {4, 0, "  spazi  "},
    };
    for (const auto& k : cases) g.SetTextMatrix(k.r, k.c, k.text);
    for (const auto& k : cases) EXPECT_EQ(g.TextMatrix(k.r, k.c), k.text) << k.r << "," << k.c;
    // Text is the current cell's.
    g.SetRow(2);
    g.SetCol(3);
    EXPECT_EQ(g.Text(), "12,75");
    g.SetText("13");
    EXPECT_EQ(g.TextMatrix(2, 3), "13");
    // Growing keeps the texts, shrinking drops only what falls outside.
    g.SetRows(8);
    EXPECT_EQ(g.TextMatrix(4, 3), "Capacità ÷ 10");
    EXPECT_EQ(g.TextMatrix(7, 3), "");
    g.SetCols(2);
    EXPECT_EQ(g.TextMatrix(1, 0), "Ingresso A");
    EXPECT_EQ(ErrorOf([&] { g.TextMatrix(8, 0); }), kErrInvalidRow);
    EXPECT_EQ(ErrorOf([&] { g.TextMatrix(-1, 0); }), kErrInvalidRow);
    EXPECT_EQ(ErrorOf([&] { g.SetTextMatrix(0, 2, "x"); }), kErrInvalidCol);
    EXPECT_EQ(ErrorOf([&] { g.SetRow(8); }), kErrInvalidRow);
}

TEST(FlexGrid, MergedBlocks) {
    GridForm f;
    MSFlexGrid& g = *f.grid;
    g.SetRows(5);
    g.SetCols(5);
    g.SetFixedRows(1);
    g.SetFixedCols(0);
    const QStringList row0 = {"Tempo", "Veicoli Pesanti", "Veicoli Pesanti", "Veicoli Pesanti", "Auto"};
    for (int c = 0; c < 5; ++c) g.SetTextMatrix(0, c, row0[c]);
    for (int r = 1; r < 5; ++r) g.SetTextMatrix(r, 0, r < 4 ? "08:00" : "08:15");
    g.SetTextMatrix(1, 1, "x");
    g.SetTextMatrix(2, 1, "x");
    // Never merging by default.
    EXPECT_EQ(g.MergedRange(0, 1), QRect(QPoint(1, 0), QPoint(1, 0)));
    g.SetMergeCells(flexMergeFree);
    g.SetMergeRow(0, true);
    g.SetMergeCol(0, true);
    struct Case {
        int r, c;
        QRect block;
    } cases[] = {
        {0, 2, QRect(QPoint(1, 0), QPoint(3, 0))}, // across the header
        {0, 0, QRect(QPoint(0, 0), QPoint(0, 0))}, // a fixed cell never joins the cells below it
        {2, 0, QRect(QPoint(0, 1), QPoint(0, 3))}, // down column 0
        {4, 0, QRect(QPoint(0, 4), QPoint(0, 4))}, // other text
        {1, 1, QRect(QPoint(1, 1), QPoint(1, 1))}, // column 1 is not marked
        {3, 3, QRect(QPoint(3, 3), QPoint(3, 3))}, // empty cells stay apart
    };
    for (const auto& k : cases) EXPECT_EQ(g.MergedRange(k.r, k.c), k.block) << k.r << "," << k.c;
    g.SetMergeCells(flexMergeRestrictRows); // across only
    EXPECT_EQ(g.MergedRange(2, 0), QRect(QPoint(0, 2), QPoint(0, 2)));
    EXPECT_EQ(g.MergedRange(0, 1), QRect(QPoint(1, 0), QPoint(3, 0)));
}

// The check list: 44 rows, the last ten 7350 twips high, the last eleven
// 8150, in a grid 7695 high with four columns wider than the grid.
TEST(FlexGrid, TopRowClampFromTwipHeights) {
    GridForm f;
    MSFlexGrid& g = *f.grid;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    g.SetRows(44);
    g.SetCols(4);
    const int widths[] = {6200, 500, 500, 500};
    for (int c = 0; c < 4; ++c) g.SetColWidth(c, widths[c]);
    for (int r = 0; r < 44; ++r) g.SetRowHeight(r, r >= 34 ? 735 : r == 33 ? 800 : 300 + 100 * (r % 5));
    formtest::ShowActive(f);
    EXPECT_EQ(g.TopRow(), 0);
    EXPECT_EQ(g.MaxTopRow(), 34);
    struct Case {
        int asked, got;
    } cases[] = {{8, 8}, {21, 21}, {28, 28}, {35, 34}, {43, 34}, {34, 34}, {0, 0}};
    for (const auto& k : cases) {
        g.SetTopRow(k.asked);
        EXPECT_EQ(g.TopRow(), k.got) << "asked " << k.asked;
    }
    // A taller grid lets row 33 reach the top; with fixed rows TopRow
    // counts the scrolled rows only.
    g.SetHeight(8700);
    EXPECT_EQ(g.MaxTopRow(), 33);
    g.SetFixedRows(2);
    g.SetTopRow(0);
    EXPECT_EQ(g.TopRow(), 2);
}

TEST(FlexGrid, HiddenColumnsTakeNoRoom) {
    GridForm f;
    MSFlexGrid& g = *f.grid;
    g.SetRows(3);
    g.SetCols(5);
    g.SetFixedCols(1);
    for (int c = 0; c < 5; ++c) g.SetColWidth(c, 1000);
    g.SetColWidth(2, 0);
    g.SetRow(1);
    g.SetCol(1);
    const int left1 = g.CellLeft();
    g.SetCol(3);
    EXPECT_EQ(g.CellLeft(), left1 + 1000);
    EXPECT_EQ(g.ColWidth(2), 0);
    formtest::ShowActive(f);
    // Nothing is under the mouse for the hidden column: just right of
    // column 1 is column 3.
    g.SetCol(1);
    const QPoint hit = g.HitCell(float(g.CellLeft() + 1000 + 30), float(g.CellTop() + 30));
    EXPECT_EQ(hit, QPoint(3, 1));
    // The text stays and shows again with a width.
    g.SetTextMatrix(1, 2, "nascosto");
    g.SetColWidth(2, 800);
    EXPECT_EQ(g.TextMatrix(1, 2), "nascosto");
    g.SetCol(3);
    EXPECT_EQ(g.CellLeft(), left1 + 1000 + 800);
    // The arrow keys step over a hidden column.
    g.SetColWidth(2, 0);
    g.SetCol(1);
    g.View()->setFocus();
    formtest::Key(Qt::Key_Right);
    EXPECT_EQ(g.Col(), 3);
    formtest::Key(Qt::Key_Left);
    EXPECT_EQ(g.Col(), 1);
}

TEST(FlexGrid, CurrentCellFormats) {
    GridForm f;
    MSFlexGrid& g = *f.grid;
    g.SetRows(4);
    g.SetCols(4);
    g.SetRow(1);
    g.SetCol(2);
    g.SetCellBackColor(RGB(164, 196, 0));
    g.SetCellForeColor(vbBlack);
    g.SetCellFontName("Arial");
    g.SetCellFontSize(10);
    g.SetCellFontBold(true);
    g.SetCellAlignment(flexAlignCenterCenter);
    g.SetCol(3); // another cell keeps the defaults
    EXPECT_FALSE(g.CellFontBold());
    EXPECT_EQ(g.CellAlignment(), flexAlignGeneral);
    g.SetCol(2);
    EXPECT_EQ(g.CellBackColor(), RGB(164, 196, 0));
    EXPECT_EQ(g.CellForeColor(), vbBlack);
    EXPECT_EQ(g.CellFontName(), "Arial");
    EXPECT_DOUBLE_EQ(g.CellFontSize(), 10);
    EXPECT_TRUE(g.CellFontBold());
    EXPECT_EQ(g.CellAlignment(), flexAlignCenterCenter);
    // Column alignment is what a cell without its own reads.
    g.SetColAlignment(1, flexAlignRightCenter);
    g.SetCol(1);
    EXPECT_EQ(g.CellAlignment(), flexAlignRightCenter);
    // FillStyle repeat styles the whole selection.
    g.SetRow(2);
    g.SetCol(1);
    g.SetRowSel(3);
    g.SetColSel(3);
    g.SetFillStyle(flexFillRepeat);
    g.SetCellFontBold(true);
    g.SetFillStyle(flexFillSingle);
    for (int r = 2; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            g.SetRow(r);
            g.SetCol(c);
            EXPECT_TRUE(g.CellFontBold()) << r << "," << c;
        }
    // Clear takes texts and formats, keeps the structure and sizes.
    g.SetColWidth(1, 1500);
    g.SetTextMatrix(1, 2, "x");
    g.Clear();
    g.SetRow(1);
    g.SetCol(2);
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_FALSE(g.CellFontBold());
    EXPECT_EQ(g.CellBackColor(), 0);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.ColWidth(1), 1500);
}

TEST(FlexGrid, CellChangeEventsAndClick) {
    GridForm f;
    MSFlexGrid& g = *f.grid;
    g.SetRows(4);
    g.SetCols(4);
    formtest::ShowActive(f);
    std::vector<QString> log;
    QObject::connect(&g, &MSFlexGrid::LeaveCell,
                     [&] { log.push_back(QString("leave %1,%2").arg(g.Row()).arg(g.Col())); });
    QObject::connect(&g, &MSFlexGrid::EnterCell,
                     [&] { log.push_back(QString("enter %1,%2").arg(g.Row()).arg(g.Col())); });
    QObject::connect(&g, &Control::Click, [&] { log.push_back(QString("click %1,%2").arg(g.Row()).arg(g.Col())); });
    g.SetRow(2);
    g.SetRow(2); // no change, no event
    ClickCell(g, 3, 2);
    const std::vector<QString> want = {"leave 1,1", "enter 2,1", "leave 2,1", "enter 3,2", "click 3,2"};
    EXPECT_EQ(log, want);
    // A click on a fixed cell changes nothing but still clicks; a right
    // click does not.
    log.clear();
    ClickCell(g, 0, 2);
    ClickCell(g, 1, 1, Qt::RightButton);
    EXPECT_EQ(log, std::vector<QString>{"click 3,2"});
    EXPECT_EQ(g.MouseRow(), 1);
    EXPECT_EQ(g.MouseCol(), 1);
}

TEST(FlexGrid, SelectionToClipboard) {
    GridForm f;
    MSFlexGrid& g = *f.grid;
    g.SetRows(4);
    g.SetCols(4);
    g.SetTextMatrix(1, 1, "a");
    g.SetTextMatrix(1, 2, "b");
    g.SetTextMatrix(2, 1, "c");
    g.SetTextMatrix(2, 2, "");
    g.SetRow(2);
    g.SetCol(2);
    g.SetRowSel(1);
    g.SetColSel(1);
    EXPECT_EQ(g.Clip(), "a\tb\nc\t");
    formtest::ShowActive(f);
    g.View()->setFocus();
    formtest::Key(Qt::Key_C, QString(), Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "a\tb\nc\t");
}

// The check boxes of the symbol font are drawn, not typed.
TEST(FlexGrid, CheckGlyphsDrawnForSymbolFont) {
    GridForm f;
    MSFlexGrid& g = *f.grid;
    g.SetRows(3);
    g.SetCols(3);
    for (int c = 0; c < 3; ++c) g.SetColWidth(c, 600);
    g.SetRow(1);
    for (int c = 1; c <= 2; ++c) {
        g.SetCol(c);
        g.SetCellFontName("WINGDINGS 2");
        g.SetCellBackColor(vbWhite);
        g.SetCellAlignment(flexAlignCenterCenter);
    }
    g.SetTextMatrix(1, 1, QString(QChar(163)));
    g.SetTextMatrix(1, 2, "R");
    g.SetRow(2);
    g.SetCol(1);
    formtest::ShowActive(f);
    auto inkOf = [&](int col) {
        g.SetRedraw(false);
        QSignalBlocker b(&g);
        const int keep = g.Col();
        g.SetRow(1);
        g.SetCol(col);
        const QRect r = TwipsToPixels(g.CellLeft(), g.CellTop(), g.CellWidth(), g.CellHeight());
        g.SetRow(2);
        g.SetCol(keep);
        b.unblock();
        g.SetRedraw(true);
        const QImage img = g.grab(r.adjusted(2, 2, -2, -2)).toImage();
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 100;
        return dark;
    };
    const int empty = inkOf(1), ticked = inkOf(2);
    EXPECT_GT(empty, 10); // a box outline
    EXPECT_GT(ticked, empty + 5); // the same box with a tick
}

} // namespace
