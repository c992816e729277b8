/*
 * Checks the file, folder and drive lists, the plain list box and the browser pane against real
 * files in temporary folders. Paths go in with Windows habits (backslashes, any case) and are
 * expected back in the spelling on disk. The focus tests show the form, send keys and clicks, and
 * call Pump so that pending events are handled before the state is read. Their Click handlers
 * record ListIndex at the moment of the signal, which proves that the index is already updated
 * when Click is raised.
 */
#include "platform/forms/filelists.h"
#include "common/testsupport/testsupport.h"
#include "common/vbnum.h"
#include "platform/forms/browserpane.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

using namespace forms;

namespace {

using formtest::ErrorOf;

// Reads through the control's own List and ListCount, so the comparison covers the order as
// callers see it.
QStringList Listed(const FileListBox& l) {
    QStringList v;
    for (int i = 0; i < l.ListCount(); ++i) v << l.List(i);
    return v;
}

TEST(FileListBox, FixedOrderAndCaseFreePattern) {
    testsupport::TempDir dir;
    // "A.dwg" and "a.DWG" must exist side by side, so this needs a file system that distinguishes
    // case.
    for (const char* n : {"b.dwg", "A.dwg", "a.DWG", "2x.dwg", "10x.dwg", "_u.dwg", "Ñ.dwg", ".nascosto.dwg", "x.txt",
                          "4ATTRAVERSAMENTO PEDONALE - Fig.II 303 Art.135.dwg"})
        dir.Write(n, "0");
    // A folder whose name fits the pattern; it must not show up in the list.
    dir.Mkdir("cartella.dwg");
    Form f("frmSegnali");
    // Declared after the form so that it is destroyed first; otherwise the form would go while its
    // child still stood on the stack.
    FileListBox l(&f, "FileDWG");
    l.SetPattern("*.dwg");
    l.SetPath(dir.path());
    // Digits compare as characters, so 10x comes before 2x. The underscore falls between digits
    // and letters, names equal but for case put the capital first, and the accented Ñ comes after
    // b.
    const QStringList want = {"10x.dwg", "2x.dwg", "4ATTRAVERSAMENTO PEDONALE - Fig.II 303 Art.135.dwg",
                              "_u.dwg",  "A.dwg",  "a.DWG",
                              "b.dwg",   "Ñ.dwg"};
    EXPECT_EQ(Listed(l), want);
    l.SetHidden(true);
    // The eight names above plus the one starting with a dot, which sorts before the digits.
    EXPECT_EQ(l.ListCount(), want.size() + 1);
    EXPECT_EQ(l.List(0), ".nascosto.dwg");
    l.SetHidden(false);
    // Patterns are separated by semicolons and ignore case: *.TXT finds x.txt, *.kyk finds
    // nothing.
    l.SetPattern("*.TXT;*.kyk");
    EXPECT_EQ(Listed(l), QStringList{"x.txt"});
    // The order rule itself, for names a folder cannot hold at once.
    QStringList names = {"b", "B", "a", "À", "1"};
    // "b" goes in before "B" and comes out after it, so the tie is decided by the rule and not by
    // input order. À sorts after b, not beside a.
    SortListNames(names);
    EXPECT_EQ(names, (QStringList{"1", "a", "B", "b", "À"}));

    int clicks = 0;
    QObject::connect(&l, &Control::Click, [&] { ++clicks; });
    // Refilling the list raises no Click: the count below is 1, from SetListIndex alone.
    l.SetPattern("*.dwg");
    l.SetListIndex(2);
    EXPECT_EQ(l.FileName(), want[2]);
    EXPECT_EQ(clicks, 1);
    // A missing folder throws, and the list keeps the path it had.
    EXPECT_EQ(ErrorOf([&] { l.SetPath(dir.path() + "/manca"); }), kErrPathNotFound);
    EXPECT_EQ(l.Path(), dir.path());
}

// In the event loop, as the window system delivers focus, keys and clicks:
// the list has no chosen entry until one is chosen.
TEST(FileListBox, FocusChoosesNothingAndTheUserOrTheCodeChooses) {
    testsupport::TempDir dir;
    for (const char* n : {"a.kyk", "b.kyk", "c.kyk", "d.kyk"}) dir.Write(n, "0");
    Form f("frmAvvio");
    f.SetClientSize(4000, 3000);
    // A second control that can hold the focus, so that Tab has somewhere to come from.
    auto* altro = new TextBox(&f, "txtAltro");
    altro->Move(120, 120, 2000, 315);
    auto* l = new FileListBox(&f, "FileKYK");
    l->Move(120, 600, 3000, 2000);
    l->SetPattern("*.kyk");
    l->SetPath(dir.path());
    std::vector<int> clicks;
    QObject::connect(l, &Control::Click, l, [&] { clicks.push_back(l->ListIndex()); });
    formtest::ShowActive(f);
    // The row's centre in viewport coordinates, which is why the clicks below go to the viewport
    // and not to the list widget.
    const auto riga = [&](int r) { return l->ListWidget()->visualItemRect(l->ListWidget()->item(r)).center(); };

    // Focus by the keyboard and by code: nothing chosen, nothing raised, no
    // row current either.
    altro->SetFocus();
    formtest::Pump();
    formtest::Key(Qt::Key_Tab);
    formtest::Pump();
    // The Down key further on goes to the focused widget, so there is no point in continuing
    // without this.
    ASSERT_EQ(QApplication::focusWidget(), l->ListWidget());
    l->SetFocus();
    formtest::Pump();
    EXPECT_EQ(l->ListIndex(), -1);
    EXPECT_EQ(l->FileName(), "");
    // Qt's item views by themselves make a row current when keyboard focus arrives. Were row 0
    // current already, Down would move to row 1 instead of choosing the first entry.
    EXPECT_EQ(l->ListWidget()->currentRow(), -1);
    EXPECT_TRUE(clicks.empty());

    // The arrow key chooses the first entry; a click another; Ctrl on the
    // chosen one leaves it chosen.
    formtest::Key(Qt::Key_Down);
    EXPECT_EQ(clicks, std::vector<int>{0});
    QTest::mouseClick(l->ListWidget()->viewport(), Qt::LeftButton, Qt::NoModifier, riga(2));
    EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
    // In a plain Qt list Ctrl with a click can deselect the row; here the choice stays and no
    // further Click is raised.
    QTest::mouseClick(l->ListWidget()->viewport(), Qt::LeftButton, Qt::ControlModifier, riga(2));
    EXPECT_EQ(l->FileName(), "c.kyk");
    EXPECT_EQ(clicks.size(), 2u);
    // Code chooses as a click does, and clears.
    l->SetListIndex(3);
    EXPECT_EQ(clicks.back(), 3);
    // Clearing raises Click as well, with ListIndex already at -1.
    l->SetListIndex(-1);
    EXPECT_EQ(l->ListIndex(), -1);
    EXPECT_EQ(clicks.back(), -1);
    // Focus coming back after the list was cleared chooses nothing again.
    altro->SetFocus();
    formtest::Pump();
    l->SetFocus();
    formtest::Pump();
    EXPECT_EQ(l->ListIndex(), -1);

    // A handler that moves the choice itself runs once per click.
    clicks.clear();
    // Removes the recording handler, so that only the new one adds to clicks.
    QObject::disconnect(l, &Control::Click, nullptr, nullptr);
    QObject::connect(l, &Control::Click, l, [&] {
        clicks.push_back(l->ListIndex());
        // Setting the index inside the handler must not raise a nested Click: that would record
        // {3, 1}, not {3}. The index still ends at 1.
        if (l->ListIndex() != 1) l->SetListIndex(1);
    });
    QTest::mouseClick(l->ListWidget()->viewport(), Qt::LeftButton, Qt::NoModifier, riga(3));
    EXPECT_EQ(clicks, std::vector<int>{3});
    EXPECT_EQ(l->ListIndex(), 1);
    f.Hide();
}

// The list box (the sign archive's list) follows the same rule.
TEST(ListBox, FocusChoosesNothingUntilTheUserChooses) {
    Form f("frmSegnali");
    f.SetClientSize(4000, 3000);
    auto* altro = new TextBox(&f, "txtAltro");
    altro->Move(120, 120, 2000, 315);
    auto* l = new ListBox(&f, "lstSegnali");
    l->Move(120, 600, 3000, 2000);
    for (const char* n : {"Fig.II 36", "Fig.II 37", "Fig.II 38"}) l->AddItem(n);
    std::vector<int> clicks;
    int changes = 0;
    QObject::connect(l, &Control::Click, l, [&] { clicks.push_back(l->ListIndex()); });
    // Change is counted separately, to show that focus alone raises neither signal.
    QObject::connect(l, &Control::Change, l, [&] { ++changes; });
    formtest::ShowActive(f);

    altro->SetFocus();
    formtest::Pump();
    formtest::Key(Qt::Key_Tab);
    formtest::Pump();
    ASSERT_EQ(QApplication::focusWidget(), l->ListWidget());
    EXPECT_EQ(l->ListIndex(), -1);
    EXPECT_EQ(l->Text(), "");
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(changes, 0);

    formtest::Key(Qt::Key_Down);
    EXPECT_EQ(clicks, std::vector<int>{0});
    const QPoint terza = l->ListWidget()->visualItemRect(l->ListWidget()->item(2)).center();
    QTest::mouseClick(l->ListWidget()->viewport(), Qt::LeftButton, Qt::NoModifier, terza);
    EXPECT_EQ(clicks, (std::vector<int>{0, 2}));
    EXPECT_EQ(l->Text(), "Fig.II 38");
    // Focus that comes back keeps the choice and raises nothing.
    altro->SetFocus();
    formtest::Pump();
    l->SetFocus();
    formtest::Pump();
    // Unlike the cleared file list above, there is a choice here, and it survives the focus round
    // trip.
    EXPECT_EQ(l->ListIndex(), 2);
    EXPECT_EQ(clicks.size(), 2u);
    f.Hide();
}

TEST(DirAndDriveLists, ChainChildrenAndMountPoints) {
    testsupport::TempDir dir;
    dir.Mkdir("progetti/b");
    dir.Mkdir("progetti/A");
    // A hidden folder, left out of the count of 2 below.
    dir.Mkdir("progetti/.cache");
    Form f("Form2");
    DirListBox d(&f, "Dir1");
    int changes = 0;
    QObject::connect(&d, &Control::Change, [&] { ++changes; });
    d.SetPath(dir.path() + "\\PROGETTI"); // any case, backslashes
    EXPECT_EQ(d.Path(), dir.path() + "/progetti");
    // Index -1 is the current folder, -2 its parent, and 0 upwards its subfolders, given as full
    // paths.
    EXPECT_EQ(d.List(-1), d.Path());
    EXPECT_EQ(d.List(-2), dir.path());
    EXPECT_EQ(d.ListCount(), 2);
    // Sorted, not in the order of creation: b was made first.
    EXPECT_EQ(d.List(0), d.Path() + "/A");
    EXPECT_EQ(d.List(1), d.Path() + "/b");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ErrorOf([&] { d.SetPath(dir.path() + "/nessuna"); }), kErrPathNotFound);

    DriveListBox drv(&f, "Drive1");
    const QStringList mounts = DriveListBox::MountPoints();
    ASSERT_FALSE(mounts.isEmpty());
    EXPECT_EQ(mounts.first(), "/");
    EXPECT_EQ(drv.ListCount(), mounts.size());
    // Which mount point this is depends on the machine, so the check only asks that the folder's
    // path begins with it.
    drv.SetDrive(dir.path()); // the mount point that holds the folder
    EXPECT_TRUE(dir.path().startsWith(drv.Drive()));
    // "/" is a prefix of this path too, yet it is refused, so a matching prefix alone is not
    // enough.
    EXPECT_EQ(ErrorOf([&] { drv.SetDrive("/nessun/disco"); }), 68);
}

TEST(WebBrowser, LocalPagesAnchorsAndRemoteAddresses) {
    testsupport::TempDir dir;
    QString html = "<html><head><title>DPR 495</title></head><body><h1>Codice della strada</h1>";
    // 200 paragraphs before the anchor and 50 after it put it well past the middle, which the
    // scroll check relies on.
    for (int i = 1; i <= 200; ++i) html += QString("<p>Articolo di prova %1</p>").arg(i);
    html += "<p><a name=\"Art135\"></a><b>Art. 135</b> Segnali di indicazione</p>";
    for (int i = 1; i <= 50; ++i) html += "<p>...</p>";
    html += "<p><a href=\"http://www.esempio.it/\">sito</a></p></body></html>";
    const QString page = dir.Write("Help/DPR_16-12-1992_n.495.htm", html.toUtf8());
    Form f("frmSegnali");
    f.SetClientSize(6000, 4000);
    WebBrowser b(&f, "WebBrowser1");
    b.Move(0, 0, 5000, 3000);
    formtest::ShowActive(f);
    QList<QUrl> opened;
    // The opener is static and captures a local list by reference, so it must be reset before the
    // test ends.
    WebBrowser::SetExternalOpenerForTests([&](const QUrl& u) {
        opened << u;
        return true;
    });

    // "help" stands for the folder "Help" on disk, and the part after # has to be split off before
    // the file is looked up.
    b.Navigate(dir.path() + "\\help\\DPR_16-12-1992_n.495.htm#Art135");
    formtest::Pump();
    QScrollBar* sb = b.Browser()->verticalScrollBar();
    EXPECT_GT(sb->value(), sb->maximum() / 2);
    EXPECT_EQ(b.Fragment(), "Art135");
    EXPECT_EQ(b.LocationName(), "DPR 495");
    // The same page without an anchor starts at the top.
    b.Navigate(page);
    formtest::Pump();
    EXPECT_EQ(sb->value(), 0);
    // Remote pages go to the desktop browser; the pane keeps its page.
    b.Navigate("https://www.esempio.it/mappa");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].host(), "www.esempio.it");
    EXPECT_EQ(b.LocationURL(), page);
    // Stands in for a click on the link in the page; it must take the same way out as Navigate.
    emit b.Browser()->anchorClicked(QUrl("http://www.esempio.it/"));
    EXPECT_EQ(opened.size(), 2);
    // A missing local page is reported as text inside the pane, not as an error thrown to the
    // caller.
    b.Navigate(dir.path() + "/manca.htm");
    EXPECT_TRUE(b.Browser()->toPlainText().contains("Pagina non trovata"));
    b.Navigate("about:blank");
    EXPECT_TRUE(b.Browser()->toPlainText().isEmpty());
    WebBrowser::SetExternalOpenerForTests(nullptr);
}

} // namespace
