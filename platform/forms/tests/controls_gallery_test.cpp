// Draws the grid, tree, menus, toolbar, tabs, lists, browser and the other
// common controls on one form; with KYKLO_FORMS_GALLERY set to a folder the
// picture is kept there for a person to look at.
#include "common/testsupport/testsupport.h"
#include "platform/forms/blockpreview.h"
#include "platform/forms/browserpane.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/filelists.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/listview.h"
#include "platform/forms/menucontrol.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/treeview.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

using namespace forms;

namespace {

// Builds a main window with menus, fills one form with the controls, shows it and takes a picture
// of the whole. Most controls have no check of their own: they have to be created, filled and
// drawn without an error, and the colour count at the end shows that painting took place. The
// controls are created with new under the form, which belongs to the window, so none is deleted
// here.
TEST(ControlsGallery, EveryControlOnOneForm) {
    testsupport::TempDir dir;
    // Only the file names matter to the list that shows them, so the content is a dummy.
    for (const char* n :
         {"1DIVIETO DI SOSTA - Fig.II 74 Art.120.dwg", "1DIVIETO DI TRANSITO - Fig.II 46 Art.116.dwg",
          "4ATTRAVERSAMENTO PEDONALE - Fig.II 303 Art.135.dwg", "6LINEA DI ARRESTO - Fig.II 431 Art.144.dwg"})
        dir.Write(QString("dwg/segnali/") + n, "0");
    // This folder must exist before the Python script further down saves its drawing there; with
    // the others it also gives the folder list something to show.
    dir.Mkdir("dwg/particolari");
    dir.Mkdir("dwg/support");
    QString html =
        "<html><body><h3>Art. 135</h3><p><a name=\"Art135\"></a>Segnali di indicazione: "
        "<b>attraversamento pedonale</b>. Il segnale deve essere posto in corrispondenza "
        "dell'attraversamento.</p><p><a href=\"#top\">inizio</a> · "
        "<a href=\"http://www.esempio.it\">sito</a></p></body></html>";
    const QString page = dir.Write("Help/pagina.htm", html.toUtf8());

    QMainWindow main;
    main.setWindowTitle("Controlli");
    for (const char* k : {"mnuFile", "mnuDati", "mnuRisultati", "mnuHelp"}) {
        // The caption is the name without its first three letters, so mnuFile becomes File;
        // mnuHelp alone is shown as a question mark.
        QMenu* m = main.menuBar()->addMenu(QString(k) == "mnuHelp" ? QString("?") : QString(k).mid(3));
        // MenuControl takes the object name as the menu's key, so it has to be set before Attach.
        m->setObjectName(k);
    }
    ImageList icons;
    const struct {
        const char* key;
        QColor c;
        const char* l;
    } pics[] = {{"Progetto", QColor(0, 114, 198), "P"},   {"GeometriaFolder", QColor(0, 128, 0), "G"},
                {"Geometria", QColor(80, 170, 80), "g"},  {"DatiTraffico", QColor(200, 60, 40), "T"},
                {"Risultati", QColor(140, 60, 170), "R"}, {"Nuovo", QColor(0, 114, 198), "N"},
                {"Apri", QColor(230, 160, 0), "A"},       {"Salva", QColor(0, 140, 140), "S"},
                {"Esci", QColor(190, 0, 0), "X"}};
    for (const auto& p : pics) icons.Add(p.key, SamplePicture(p.c, p.l, 16));
    // Both lists get the same keys in the same order, so a key or position names the same picture
    // in normal and greyed form.
    ImageList big, greyed;
    for (const auto& p : pics) {
        big.Add(p.key, SamplePicture(p.c, p.l, 28));
        greyed.Add(p.key, GreyedPicture(SamplePicture(p.c, p.l, 28)));
    }
    MenuControl menu;
    menu.Attach(&main);
    // Set before the items are added, because each item fetches its icon as it is added.
    menu.SetImageList(&icons);
    // The four attached menus take indices 1 to 4 in bar order, so this is 1 and the first added
    // item gets 5.
    const int file = menu.IndexOf("mnuFile");
    // The last two arguments are tick and enabled, so this item and the next are drawn disabled.
    menu.Add("Nuovo...", "mnuNuovo", "", 0, file, 5, false, false);
    menu.Add("Apri...", "mnuApri", "", 0, file, 6, false, false);
    menu.Add("Salva...", "mnuSalva", "", 0, file, 7);
    menu.Add("Chiudi", "mnuChiudi", "", 0, file);
    menu.Add("-", "", "", 0, file);
    const int head = menu.Add("Geometria", "", "", 0, file, 1);
    // Adding below Geometria turns that plain item into a submenu head; the index held in head
    // stays valid.
    menu.Add("Nord", "keyRamo1", "", 0, head, 2);
    // Both an icon and a tick, to have the two together on one item.
    menu.Add("Esci", "mnuEsci", "", 0, file, 8, true);

    auto* central = new QWidget;
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* f = new Form("frmGalleria");
    // Sizes and positions are in twips, 15 to the pixel in the arithmetic below, so the form is
    // 1000 by 680 pixels.
    f->SetClientSize(15000, 10200);
    lay->addWidget(f);
    main.setCentralWidget(central);

    auto* tb = new Toolbar(f, "ctlToolbar");
    tb->Move(0, 0, 15000, 600);
    tb->SetImageList(&big);
    tb->SetDisabledImageList(&greyed);
    tb->Add("Nuovo", "", tbrDefault, "Nuovo");
    tb->Add("Apri", "", tbrDefault, "Apri");
    // Disabled so that the greyed image list is used too.
    tb->Add("Salva", "", tbrDefault, "Salva")->SetEnabled(false);
    tb->Add("", "", tbrSeparator);
    tb->Add("Esci", "", tbrDefault, "Esci");
    // The same blue as the header panel's gradient, and the one counted at the end.
    tb->SetBackColor(RGB(0, 114, 198));

    auto* header = new HeaderPanel(f, "ctlPanel", "Analisi Check List Progetto");
    header->Move(0, 660, 15000, 510);
    header->SetGradientColors(RGB(0, 114, 198), RGB(0, 114, 198));
    header->SetFontSize(16);

    auto* tree = new TreeView(f, "ctlTree");
    tree->Move(120, 1260, 3300, 4200);
    tree->SetImageList(&icons);
    // Children name their parent by key, so each parent is added before them.
    tree->Add("", tvwLast, "keyMyProject", "Progetto", "Progetto");
    tree->Add("keyMyProject", tvwChild, "keyRami", "Geometria", "GeometriaFolder");
    for (int i = 1; i <= 3; ++i)
        tree->Add("keyRami", tvwChild, QString("keyRamo%1").arg(i), QStringList{"Nord", "Est", "Sud"}[i - 1],
                  "Geometria");
    tree->Add("keyMyProject", tvwChild, "keyDatiTraffico", "Dati di traffico", "DatiTraffico");
    tree->Add("keyMyProject", tvwChild, "keyOttimizzazioneGeometrica1", "Ottimizzazione (non attiva)", "Risultati")
        ->SetForeColor(RGB(192, 192, 192));
    // Expanded so that the lower levels are in the picture as well.
    for (Node* n : tree->Nodes()) n->SetExpanded(true);
    tree->Item("keyRamo2")->SetSelected(true);

    auto* grid = new MSFlexGrid(f, "ctlGrid");
    grid->Move(3540, 1260, 6400, 4200);
    grid->SetRows(9);
    grid->SetCols(4);
    grid->SetFixedCols(0);
    // The widths add up to 6100 twips, which leaves 300 of the grid's 6400 for borders and a
    // scroll bar.
    const int widths[] = {3900, 700, 700, 800};
    for (int c = 0; c < 4; ++c) grid->SetColWidth(c, widths[c]);
    grid->SetMergeCells(flexMergeFree);
    // In a merging row neighbouring cells with equal text are joined, so the two Risposte headings
    // become one cell across columns 1 and 2.
    grid->SetMergeRow(0, true);
    grid->SetTextMatrix(0, 0, "Sezione 1");
    grid->SetTextMatrix(0, 1, "Risposte");
    grid->SetTextMatrix(0, 2, "Risposte");
    grid->SetTextMatrix(0, 3, "Peso");
    const char* qs[] = {"La rotatoria è visibile da 50 m?", "Le isole sono illuminate?", "Segnaletica di preavviso",
                        "Attraversamenti protetti", "Pista ciclabile separata"};
    for (int r = 1; r <= 5; ++r) {
        grid->SetTextMatrix(r, 0, qs[r - 1]);
        // The SetCell calls and SetText act on the current cell, so row and column must be set
        // before them, while SetTextMatrix names its cell itself.
        grid->SetRow(r);
        for (int c = 0; c <= 2; ++c) {
            grid->SetCol(c);
            grid->SetCellBackColor(RGB(164, 196, 0));
            if (c > 0) {
                grid->SetCellFontName("WINGDINGS 2");
                grid->SetCellAlignment(flexAlignCenterCenter);
                // Row 1 gets R in column 1 and the other character in column 2, row 2 the reverse,
                // so each row has exactly one R.
                grid->SetText(r % 2 == c % 2 ? "R" : QString(QChar(163)));
            }
        }
        grid->SetTextMatrix(r, 3, r % 2 ? "6" : "-8");
    }
    grid->SetRow(6);
    grid->SetCol(0);
    grid->SetCellFontBold(true);
    grid->SetCellForeColor(RGB(255, 255, 0));
    grid->SetCellBackColor(RGB(0, 98, 0));
    grid->SetText("Risposte inserite: 5 di 6   -   Indice: 2");
    // Taller than the other rows, so that the long text has room for more than one line once word
    // wrap is on.
    grid->SetRowHeight(7, 600);
    grid->SetWordWrap(true);
    grid->SetTextMatrix(7, 0, "Una riga più alta con un testo lungo che va a capo dentro la cella.");
    grid->SetTextMatrix(8, 0, "Ultima riga");
    // Moves the current cell away from the row just formatted; it is drawn at row 2, column 3.
    grid->SetRow(2);
    grid->SetCol(3);

    auto* hTabs = new TabStrip(f, "TabStrip1");
    hTabs->Move(10080, 1260, 4800, 420);
    for (const char* t : {"Divieto", "Pericolo", "Obbligo", "Indicazione"}) hTabs->Add("", t);
    hTabs->SetSelectedItem(3);
    auto* vTabs = new TabStrip(f, "TabStrip2");
    vTabs->Move(10080, 1800, 700, 3600);
    vTabs->SetPlacement(tabPlacementLeft);
    for (const char* t : {"Capacità", "Code", "Ritardi"}) vTabs->Add("", t);
    // Tabs count from 1, so this replaces the caption Code.
    vTabs->SetCaption(2, "Code [veic]");

    auto* files = new FileListBox(f, "FileDWG");
    files->Move(10900, 1800, 3960, 1500);
    // The pattern is in capitals and the files end in .dwg, so they are listed only if case is
    // ignored.
    files->SetPattern("*.DWG");
    files->SetPath(dir.path() + "/dwg/segnali");
    files->SetListIndex(2);
    auto* dirs = new DirListBox(f, "Dir1");
    dirs->Move(10900, 3360, 3960, 1300);
    dirs->SetPath(dir.path() + "/dwg");
    auto* drives = new DriveListBox(f, "Drive1");
    drives->Move(10900, 4720, 3960, 740);

    auto* browser = new WebBrowser(f, "WebBrowser1");
    browser->Move(120, 5580, 6000, 2900);
    // The fragment names the anchor placed in the page's first paragraph.
    browser->Navigate(page + "#Art135");

    auto* slider = new Slider(f, "Slider1");
    slider->Move(6240, 5580, 4200, 600);
    slider->SetMax(12);
    slider->SetValue(5);
    auto* progress = new ProgressBar(f, "ctlProgressBar");
    progress->Move(6240, 6300, 4200, 400);
    progress->SetMax(13);
    progress->SetValue(8);
    auto* step = new Label(f, "lblAvanzamento", "Passo 8 di 13");
    step->Move(6240, 6760, 4200, 300);

    auto* lv = new ListView(f, "ctlListView");
    lv->Move(10560, 5580, 4320, 2900);
    // Needed before the rows: adding one with an icon throws when the view has no image list.
    lv->SetSmallIcons(&icons);
    lv->AddColumn("keyToponomastica", "Toponomastica", 1500);
    lv->AddColumn("keyLarghezzaIngresso", "e", 700, vbRightJustify);
    // Three columns make sub-items 1 and 2 valid, which the loop below fills; without the columns
    // those calls would throw.
    lv->AddColumn("keyAngoloConflitto", "φ", 700, vbRightJustify);
    const char* legs[][3] = {{"Via Roma", "4", "30"}, {"Via Milano", "3,75", "28,5"}, {"SP 12", "4,5", "25"}};
    for (int i = 0; i < 3; ++i) {
        ListItem* li = lv->Add(QString::number(i + 1), legs[i][0], "Geometria");
        li->SetSubItems(1, legs[i][1]);
        li->SetSubItems(2, legs[i][2]);
    }
    // A number selects by position, so this is the second row, Via Milano.
    lv->Items(2)->SetSelected(true);

    const QString dwg = dir.path() + "/dwg/particolari/isola.dxf";
    QString pyOut;
    // Fatal if the script fails, since the preview needs the file. In the outline the third value
    // of each point is its bulge: 0 gives the straight long sides and 0.6 the curved ends.
    ASSERT_EQ(testsupport::RunPython(R"(
import sys, ezdxf
doc = ezdxf.new("R2000")
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0, 0), (40, 0, 0.6), (40, 8, 0), (0, 8, 0.6)], format="xyb", close=True)
msp.add_circle((20, 4), 2.5)
msp.add_line((-5, 4), (45, 4), dxfattribs={"color": 1})
msp.add_text("ISOLA", dxfattribs={"height": 2}).set_placement((14, 9))
doc.saveas(sys.argv[1])
)",
                                     {dwg}, &pyOut),
              0)
        << pyOut.toStdString();
    auto* preview = new BlockPreview(f, "AvViewX1");
    preview->Move(10560, 8540, 4320, 1500);
    preview->SetSrc(dwg);
    preview->SetZoom("ZoomAll");

    // The menu bar takes its height from the window, so it is added to leave the form its full
    // size; its size hint is used because nothing has been laid out yet.
    main.resize(f->width(), f->height() + main.menuBar()->sizeHint().height());
    main.show();
    // Lets pending events run, so the window is laid out and painted before the menu is placed
    // relative to it.
    formtest::Pump(5);
    QMenu* popup = menu.PopupMenu("mnuFile", main.mapToGlobal(QPoint(6240 / 15, 7300 / 15)));
    formtest::Pump(5);

    // Grabbing the window leaves out the pop-up, which is a window of its own; its picture is
    // painted in below.
    QImage shot = main.grab().toImage();
    ASSERT_NE(popup, nullptr);
    {
        // The inner block ends the painter before the image is saved and read.
        QPainter g(&shot);
        // Drawn at x = 6240 / 15 + 10 = 426 and, in whole pixels, y = 476 plus the height of the
        // menu bar.
        g.drawPixmap(QPoint(6240 / 15 + 10, 7150 / 15 + main.menuBar()->height()), popup->grab());
    }
    popup->close();
    const QString out = qEnvironmentVariable("KYKLO_FORMS_GALLERY");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        ASSERT_TRUE(shot.save(out + "/frmControlli.png"));
    }
    // Not blank: the toolbar's blue and the grid's green are there.
    int blue = 0, green = 0;
    // Steps by two in both directions and so looks at about a quarter of the pixels; 500 hits
    // stand for roughly 2000 pixels. Colours must match exactly. The toolbar alone covers 1000 by
    // 40 pixels, which leaves ample room for its buttons.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            blue += c == QColor(0, 114, 198);
            green += c == QColor(164, 196, 0);
        }
    EXPECT_GT(blue, 500);
    EXPECT_GT(green, 500);
}

} // namespace
