/*
 * Builds a seven-column report list, fills it by key, then checks lookups, errors and selection on
 * that one control. State carries through the test: the failing adds need the two rows already
 * there, and the mouse click must replace a selection made from code. Errors are compared as the
 * numbers ErrorOf returns.
 */
#include "platform/forms/listview.h"
#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

using namespace forms;
using formtest::ErrorOf;

namespace {

TEST(ListView, ReportRowsByKeyWithSubItems) {
    Form f("frmPreviewRami");
    f.SetClientSize(9000, 4000);
    ImageList icons;
    icons.Add("Rami", SamplePicture(Qt::darkGreen, "R"));
    ListView lv(&f, "ctlListView");
    lv.Move(120, 120, 8500, 3000);
    lv.SetSmallIcons(&icons);
    const char* cols[][2] = {{"keyToponomastica", "Toponomastica"},
                             {"keyLarghezzaIngresso", "Larghezza ingresso"},
                             {"keySemilarghezzaAccesso", "Semilarghezza accesso"},
                             {"keyLunghezzaSvasatura", "Lunghezza svasatura"},
                             {"keyAngoloConflitto", "Angolo conflitto"},
                             {"keyRaggioCurvatura", "Raggio curvatura ingresso"},
                             {"keyDiametroInscritto", "Diametro inscritto"}};
    // Column 1 shows the row's own text, so seven columns leave subitems 1 to 6.
    for (const auto& c : cols) lv.AddColumn(c[0], c[1]);
    EXPECT_EQ(lv.ColumnIndex("keyAngoloConflitto"), 5);
    EXPECT_EQ(ErrorOf([&] { lv.ColumnIndex("keyNessuna"); }), kErrElementNotFound);
    struct Row {
        QString key, name;
        QStringList values;
    } rows[] = {
        {"1", "Via Roma", {"4", "3,5", "20", "30", "25", "40"}},
        {"2", "Via Milano", {"3,75", "3", "15", "28,5", "20", "40"}},
    };
    for (const auto& r : rows) {
        ListItem* li = lv.Add(r.key, r.name, "Rami");
        // Subitems count from 1 but the list from 0: for "Via Roma", subitem 2 takes values[1],
        // "3,5".
        for (int i = 1; i <= 6; ++i) li->SetSubItems(i, r.values[i - 1]);
    }
    EXPECT_EQ(lv.Count(), 2);
    // Items takes a string as a key and an int as a position from 1.
    EXPECT_EQ(lv.Items("2")->Text(), "Via Milano");
    EXPECT_EQ(lv.Items(1)->SubItems(2), "3,5");
    EXPECT_EQ(lv.Items(2)->SubItems(6), "40");
    EXPECT_EQ(ErrorOf([&] { lv.Items(1)->SubItems(7); }), 35600);
    EXPECT_EQ(ErrorOf([&] { lv.Add("1", "doppio"); }), kErrKeyNotUnique);
    EXPECT_EQ(ErrorOf([&] { lv.Add("3", "x", "Manca"); }), kErrElementNotFound);
    // Still two rows, so neither failed add left a partly built one behind.
    EXPECT_EQ(lv.Count(), 2);

    // Selecting from code raises nothing; a click on a row does.
    QStringList clicked;
    QObject::connect(&lv, &ListView::ItemClick, [&](ListItem* li) { clicked << li->Key(); });
    lv.Items(1)->SetSelected(true);
    EXPECT_EQ(lv.SelectedItem()->Key(), "1");
    EXPECT_TRUE(clicked.isEmpty());
    formtest::ShowActive(f);
    QTreeWidget* w = lv.Widget();
    // The rectangle is in viewport coordinates, so the events go to the viewport and not to the
    // tree widget itself.
    const QPoint p = w->visualItemRect(lv.Items(2)->Item()).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, w->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w->viewport(), &release);
    // Row 1, selected from code, must not appear here.
    EXPECT_EQ(clicked, QStringList{"2"});
    EXPECT_EQ(lv.SelectedItem()->Key(), "2");
    lv.Clear();
    EXPECT_EQ(lv.Count(), 0);
    EXPECT_EQ(lv.SelectedItem(), nullptr);
    EXPECT_EQ(lv.ColumnCount(), 7); // the headers stay
}

} // namespace
