/*
 * Checks the menu, toolbar, tab strip, slider, MDI placement and screen pointer wrappers, mainly
 * which actions raise events and which stay silent. Handlers count or log what they receive, and
 * the tests compare that with steps taken from code or through simulated input. Counters run on
 * through a test, so an added step shifts the later expected numbers. The override cursor is
 * shared by the whole application, so the pointer test must start and end with none set.
 */
#include "common/vbnum.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/menucontrol.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/twips.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>

using namespace forms;

namespace {

using formtest::ErrorOf;

// A window with three top-level menus and four pictures for the menu tests. The menus' object
// names serve as the keys MenuControl finds them by, and their captions drop the first three
// characters, so "mnuDati" shows as "Dati".
struct MainWindow {
    MainWindow() {
        for (const char* k : {"mnuFile", "mnuDati", "mnuStrumenti"}) {
            QMenu* m = w.menuBar()->addMenu(QString(k).mid(3));
            m->setObjectName(k);
        }
        for (const char* k : {"Nuovo", "Apri", "Salva", "Geometria"})
            icons.Add(k, SamplePicture(Qt::blue, QString(k).left(1)));
    }
    QMainWindow w;
    ImageList icons;
};

TEST(MenuControl, IndicesAndKeysAcrossClear) {
    MainWindow mw;
    // Declared after the window, so it is destroyed first, while the menu bar still exists.
    MenuControl m;
    ASSERT_TRUE(m.Attach(&mw.w));
    m.SetImageList(&mw.icons);
    const int file = m.IndexOf("mnuFile"), dati = m.IndexOf("mnuDati");
    // Attach numbers the existing menus from 1 in menu-bar order, which leaves 0 free to mean "not
    // found".
    EXPECT_EQ(file, 1);
    EXPECT_EQ(dati, 2);
    // Picture 0 is a real picture here, as the icon check below shows; the toolbar counts its
    // pictures from 1.
    const int nuovo = m.Add("Nuovo...", "mnuNuovo", "", 0, file, 0);
    // The last two arguments are the enabled and ticked states.
    const int salva = m.Add("Salva...", "mnuSalva", "", 0, file, 2, false, false);
    m.Add("-", "", "", 0, file);
    // An item without a key can still be a parent, because parents are given by index.
    const int head = m.Add("Geometria", "", "", 0, dati, 3);
    const int ramo1 = m.Add("Nord", "keyRamo1", "", 0, head, 3);
    const int ramo2 = m.Add("Sud", "keyRamo2", "", 0, head, 3);
    EXPECT_EQ(m.KeyOf(nuovo), "mnuNuovo");
    EXPECT_EQ(m.IndexOf("keyRamo2"), ramo2);
    EXPECT_EQ(m.ParentOf(ramo1), head);
    EXPECT_FALSE(m.Enabled(salva));
    EXPECT_NE(m.MenuOf(head), nullptr); // a head with items is a submenu
    EXPECT_FALSE(m.ActionOf(nuovo)->icon().isNull());
    // Direct children only: ramo1 and ramo2 lie under head, so they are not listed.
    EXPECT_EQ(m.ChildrenOf(dati), std::vector<int>{head});

    // Clearing goes down the whole branch: head and both items nested under it disappear.
    m.Clear("mnuDati");
    struct Case {
        int index;
        QString key;
    } gone[] = {{head, ""}, {ramo1, ""}, {ramo2, ""}};
    for (const auto& k : gone) EXPECT_EQ(m.KeyOf(k.index), k.key);
    EXPECT_EQ(m.IndexOf("keyRamo1"), 0);
    EXPECT_TRUE(m.ChildrenOf(dati).empty());
    EXPECT_EQ(m.KeyOf(nuovo), "mnuNuovo"); // other menus keep their items
    EXPECT_EQ(m.KeyOf(dati), "mnuDati"); // and the cleared menu itself stays
    // New items never reuse an old index.
    const int again = m.Add("Nord", "keyRamo1", "", 0, dati);
    // An index kept from before the Clear can therefore not hit a new item by mistake.
    EXPECT_GT(again, ramo2);
    EXPECT_EQ(m.IndexOf("keyRamo1"), again);
    EXPECT_EQ(m.ParentOf(again), dati);
    // Unknown indices and keys name nothing.
    EXPECT_EQ(m.KeyOf(999), "");
    EXPECT_FALSE(m.SetCaption("keyNessuno", "x"));
    // An unknown parent gives index 0 and raises no error, so callers have to look at the result.
    EXPECT_EQ(m.Add("x", "k", "", 0, 999), 0);
}

TEST(MenuControl, CaptionsStatesAndClicks) {
    MainWindow mw;
    MenuControl m;
    m.Attach(&mw.w);
    const int file = m.IndexOf("mnuFile");
    const int nuovo = m.Add("Nuovo...", "mnuNuovo", "", 0, file);
    // Picture -1 stands for none; the item starts enabled and ticked.
    const int chiudi = m.Add("Chiudi", "mnuChiudi", "", 0, file, -1, true, true);
    std::vector<int> clicks;
    QObject::connect(&m, &MenuControl::Click, [&](int i) { clicks.push_back(i); });
    m.Choose(nuovo);
    EXPECT_TRUE(m.SetEnabled("mnuNuovo", false));
    m.Choose(nuovo); // disabled: nothing
    m.ActionOf(chiudi)->trigger();
    // Three attempts give two clicks, since the second Choose met a disabled item. Choose and the
    // action's own trigger raise the same Click.
    EXPECT_EQ(clicks, (std::vector<int>{nuovo, chiudi}));
    // Choosing the item has not flipped its tick.
    EXPECT_TRUE(m.Ticked(chiudi));
    EXPECT_TRUE(m.SetTicked("mnuChiudi", false));
    EXPECT_FALSE(m.ActionOf(chiudi)->isChecked());
    EXPECT_TRUE(m.SetCaption("mnuNuovo", "Nuova rotonda"));
    EXPECT_EQ(m.ActionOf(nuovo)->text(), "Nuova rotonda");
    // Only top-level menus hide.
    EXPECT_TRUE(m.SetVisible("mnuStrumenti", false));
    EXPECT_FALSE(m.Visible("mnuStrumenti"));
    // A refusal is reported by the return value, not by an error.
    EXPECT_FALSE(m.SetVisible("mnuNuovo", false));
    // The top-level menus stay after Detach; the items go.
    m.Detach();
    EXPECT_EQ(mw.w.menuBar()->actions().size(), 3);
    EXPECT_TRUE(mw.w.findChild<QMenu*>("mnuFile")->actions().isEmpty());
}

TEST(Toolbar, KeyedButtonsAndDisabledPictures) {
    Form f("frmMain");
    f.SetClientSize(6000, 2000);
    // Both lists get the same keys in the same order, so a number or key that names a picture also
    // names its grey twin.
    ImageList normal, grey;
    for (const char* k : {"Nuovo", "Apri", "Esci"}) {
        normal.Add(k, SamplePicture(Qt::red, QString(k).left(1), 32));
        grey.Add(k, SamplePicture(Qt::gray, QString(k).left(1), 32));
    }
    Toolbar tb(&f, "ctlToolbar");
    tb.SetImageList(&normal);
    tb.SetDisabledImageList(&grey);
    // The picture may be given by position from 1 or by key, as the "Apri" button does.
    tb.Add("Nuovo", "", tbrDefault, 1)->SetToolTipText("Nuovo progetto");
    tb.Add("", "", tbrSeparator);
    tb.Add("Apri", "", tbrDefault, "Apri")->SetToolTipText("Apri progetto");
    tb.Add("Esci", "", tbrDefault, 3);
    EXPECT_EQ(tb.Count(), 4);
    // The separator takes position 2, which makes "Apri" 3 and "Esci" 4.
    EXPECT_EQ(tb.Buttons(3)->Key(), "Apri");
    EXPECT_EQ(tb.Buttons("Esci")->Index(), 4);
    // Each add has one fault only: the first a used key with a valid picture, the second a new key
    // with an unknown picture. The count afterwards shows that neither left a button.
    EXPECT_EQ(ErrorOf([&] { tb.Add("Apri", "", tbrDefault, 2); }), kErrKeyNotUnique);
    EXPECT_EQ(ErrorOf([&] { tb.Add("Google", "", tbrDefault, "Google"); }), kErrElementNotFound);
    EXPECT_EQ(ErrorOf([&] { tb.Buttons("Google"); }), kErrElementNotFound);
    EXPECT_EQ(tb.Count(), 4);

    QStringList pressed;
    QObject::connect(&tb, &Toolbar::ButtonClick, [&](ToolButton* b) { pressed << b->Key(); });
    tb.Buttons("Apri")->SetEnabled(false);
    tb.Press("Apri");
    tb.Press("Nuovo");
    EXPECT_EQ(pressed, QStringList{"Nuovo"});
    // The disabled picture is the twin from the second list.
    const QIcon icon = tb.Buttons("Apri")->Action()->icon();
    // Without a picture of its own for this mode, QIcon would derive one from the normal picture.
    // The centre pixel is compared, with both images in the same format so that the values match
    // exactly.
    const QImage off = icon.pixmap(32, QIcon::Disabled).toImage();
    const QImage twin = grey.Picture(2).toImage();
    EXPECT_EQ(off.convertToFormat(QImage::Format_ARGB32).pixel(16, 16),
              twin.convertToFormat(QImage::Format_ARGB32).pixel(16, 16));
    EXPECT_EQ(tb.Buttons("Apri")->Action()->toolTip(), "Apri progetto");
    // A button never takes the focus.
    formtest::ShowActive(f);
    EXPECT_EQ(tb.WidgetOf(tb.Buttons("Nuovo"))->focusPolicy(), Qt::NoFocus);
}

TEST(TabStrip, ClickOnEveryChoiceAndVerticalCaptions) {
    Form f("frmRisultati");
    f.SetClientSize(6000, 4000);
    TabStrip ts(&f, "TabStrip2");
    ts.Add("t1", "Capacità");
    ts.Add("t2", "Code");
    ts.Add("t3", "Ritardi");
    int clicks = 0;
    QObject::connect(&ts, &Control::Click, [&] { ++clicks; });
    ts.SetSelectedItem(1); // the tab already chosen: VB clicks all the same
    ts.SetSelectedItem(3);
    // Both choices count, including the one that changed nothing.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ts.SelectedItem(), 3);
    // A handler that chooses a tab again does not recurse.
    QObject::connect(&ts, &Control::Click, [&] { ts.SetSelectedItem(2); });
    ts.SetSelectedItem(1);
    // Two clicks came before. Choosing tab 1 adds one and the handler's own choice of tab 2 at
    // most one more, so 4 is the ceiling; endless recursion would never get this far.
    EXPECT_LE(clicks, 4);
    ts.SetPlacement(tabPlacementLeft);
    EXPECT_EQ(ts.Bar()->shape(), QTabBar::RoundedWest);
    ts.SetCaption(2, "Code [m]");
    EXPECT_EQ(ts.Caption(2), "Code [m]");
    EXPECT_EQ(ts.IndexOf("t3"), 3);
    // Positions run from 1 to 3 here, so 4 is the first one out of range.
    EXPECT_EQ(ErrorOf([&] { ts.SetSelectedItem(4); }), 35600);
}

TEST(TabStrip, BeforeClickRefusesTheUsersChoice) {
    Form f("frmSegnali");
    f.SetClientSize(6000, 2000);
    TabStrip ts(&f, "TabStrip1");
    ts.Move(0, 0, 5000, 400);
    for (const char* t : {"Divieto", "Pericolo", "Obbligo"}) ts.Add("", t);
    formtest::ShowActive(f);
    bool refuse = true;
    int clicks = 0;
    // Any nonzero cancel refuses the choice. The flag is captured by reference, so changing it
    // later switches the same handler to accepting.
    QObject::connect(&ts, &TabStrip::BeforeClick, [&](int& cancel) { cancel = refuse; });
    QObject::connect(&ts, &Control::Click, [&] { ++clicks; });
    auto clickTab = [&](int index) {
        // The strip counts tabs from 1, QTabBar from 0.
        const QPoint p = ts.Bar()->tabRect(index - 1).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, ts.Bar()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(ts.Bar(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, ts.Bar()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(ts.Bar(), &release);
        formtest::Pump();
    };
    clickTab(3);
    // A refused click leaves the old tab chosen and raises no Click.
    EXPECT_EQ(ts.SelectedItem(), 1);
    EXPECT_EQ(clicks, 0);
    refuse = false;
    clickTab(3);
    EXPECT_EQ(ts.SelectedItem(), 3);
    EXPECT_EQ(clicks, 1);
    clickTab(3); // the tab already chosen clicks again
    EXPECT_EQ(clicks, 2);
}

TEST(Slider, ScrollOnlyForTheUser) {
    Form f("frmConfronti");
    f.SetClientSize(6000, 2000);
    Slider s(&f, "Slider1");
    s.SetMin(0);
    s.SetMax(12);
    s.Move(120, 120, 4000, 600);
    int scrolls = 0, changes = 0;
    QObject::connect(&s, &Slider::Scroll, [&] { ++scrolls; });
    QObject::connect(&s, &Control::Change, [&] { ++changes; });
    s.SetValue(4);
    // Setting the value from code raises Change but not Scroll; the arrow key below raises both.
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(changes, 1);
    formtest::ShowActive(f);
    s.Bar()->setFocus();
    formtest::Key(Qt::Key_Right);
    EXPECT_EQ(s.Value(), 5);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(changes, 2);
    s.SetValue(12);
    formtest::Key(Qt::Key_Right); // at the end: nothing moves
    s.SetValue(0);
    // Covers three steps at once: the jump to 12, the key press with no room left, and the return
    // to 0. None of them may scroll.
    EXPECT_EQ(scrolls, 1);
}

TEST(MdiPlacement, TwipsInsideTheClientArea) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(900, 700);
    main.show();
    formtest::Pump();
    // The room for children is the viewport's, measured in pixels and converted to twips.
    EXPECT_EQ(MdiClientWidthTwips(area), PixelsToTwipsX(area->viewport()->width()));
    EXPECT_EQ(MdiClientHeightTwips(area), PixelsToTwipsY(area->viewport()->height()));
    Form tree("frmTreeView");
    tree.SetMdiParent(area);
    MakeFixedMdiChild(tree);
    // The tree has not been shown yet, so the place must be remembered until Show. The page takes
    // the other route and is placed once it is visible.
    PlaceMdiChild(tree, 0, 0, 4500, 6000); // before the first show
    Form page("frmOpzioni");
    page.SetMdiParent(area);
    page.Show();
    tree.Show();
    formtest::Pump();
    PlaceMdiChild(page, 4500, 0, 7000, 6000);
    formtest::Pump();
    // The lines below dereference the subwindow, so the test has to stop here if there is none.
    ASSERT_NE(tree.SubWindow(), nullptr);
    // At 96 dpi a pixel is 15 twips, which makes this 300 by 400 pixels; the page then starts at x
    // 300, where the tree ends.
    EXPECT_EQ(tree.SubWindow()->geometry(), TwipsToPixels(0, 0, 4500, 6000));
    EXPECT_TRUE(tree.SubWindow()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(page.SubWindow()->geometry(), TwipsToPixels(4500, 0, 7000, 6000));
}

} // namespace

namespace {

TEST(ScreenPointer, HourglassBackToDefaultOnEveryWayOut) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    SetScreenMousePointer(vbHourglass);
    // Qt keeps override cursors on a stack, so repeated calls must not leave an extra one behind.
    SetScreenMousePointer(vbHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetScreenMousePointer(vbDefault);
    SetScreenMousePointer(vbDefault); // twice, as the report's end does
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A procedure that fails half way still gives the pointer back.
    try {
        MousePointerReset reset;
        SetScreenMousePointer(vbHourglass);
        // Unwinding destroys the reset object before the handler runs, which restores the pointer
        // without a call to set the default.
        throw vb::Error(5, "errore");
    } catch (const vb::Error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ScreenMousePointer(), vbDefault);
    // A pointer pushed by a scope of its own stays while the screen's goes.
    {
        ScopedHourglass wait;
        SetScreenMousePointer(vbHourglass);
        SetScreenMousePointer(vbDefault);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    // The scope's own pointer goes when its block ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
