// Looks at KykloDraw as a user would, under a real X server: a roundabout
// drawn by a client, the client's menu dropped down and its toolbar, a
// point request on the command line and a snap marker under the cursor
// (scene "menu"), or the layer dialog open over it ("layers").

#include "cadhost/automation/loopback.h"
#include "cadhost/gui/guihost.h"
#include "cadhost/gui/layerdialog.h"
#include "cadhost/gui/startup.h"
#include "platform/cad/acad.h"
#include "platform/testsupport/screenshotdriver.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <memory>

using cad::Point3;

namespace {

// KykloDraw with a client attached through the loopback.
struct Disegno {
    // Members are destroyed in reverse order: the client's document and application go first, then
    // the program, then the window host it points to, and the icon folder last.
    QTemporaryDir dir;
    kyklodraw::GuiHost gui;
    cadhost::app::KykloDraw draw{&gui};
    cad::AcadApplication app;
    cad::AcadDocument doc;
};
// Shared by the scene steps and the timer, whose lambdas capture nothing. Prepara fills it and the
// end step empties it.
std::unique_ptr<Disegno> d;

bool Prepara(screenshot::Run&) {
    d = std::make_unique<Disegno>();
    QImage icon(16, 16, QImage::Format_RGB32);
    // Writes Icona_01.bmp to Icona_11.bmp, each in its own hue: 33 for the first, 363 % 360 = 3
    // for the last. The two-digit names must match those built for the toolbar below.
    for (int i = 1; i <= 11; ++i) {
        icon.fill(QColor::fromHsv((i * 33) % 360, 200, 200));
        icon.save(d->dir.filePath(QStringLiteral("Icona_%1.bmp").arg(i, 2, 10, QChar(u'0'))), "BMP");
    }
    d->gui.Attach(d->draw);
    // The program folder is the source tree's, so the customisation is looked for in the support
    // folder under cadhost/gui.
    kyklodraw::PrepareStart(d->draw, cadhost::app::ParseStartOptions({}),
                            QStringLiteral(KYKLO_SOURCE_ROOT "/cadhost/gui"));
    d->app = cadserver::LoopbackApplication(d->draw.Server());
    d->gui.Window()->resize(1100, 760);
    d->gui.Window()->move(0, 0);
    d->gui.Window()->show();

    // A roundabout: ring, island, four legs, a label.
    d->doc = d->app.ActiveDocument();
    cad::AcadBlock ms = d->doc.ModelSpace();
    ms.AddCircle(Point3(0, 0), 20);
    ms.AddCircle(Point3(0, 0), 12);
    for (int k = 0; k < 4; ++k) {
        // The legs stand a quarter turn apart, turned by 0.3 radians. The snap step of the "menu"
        // scene repeats this angle, the side 4 and the length 55, so they must change together.
        const double a = k * cadhost::kPi / 2 + 0.3;
        for (double side : {-4.0, 4.0}) {
            const Point3 dir(std::cos(a), std::sin(a)), n(-std::sin(a), std::cos(a));
            // Starts the edge on the ring instead of at the centre: at 4 units from the axis,
            // sqrt(400 - 16) is about 19.6 along it.
            const double s = std::sqrt(20.0 * 20.0 - side * side);
            ms.AddLine(dir * s + n * side, dir * 55 + n * side);
        }
    }
    ms.AddText("Rotatoria", Point3(-8, -1.2), 2.5);
    d->app.ZoomExtents();

    // Character 3 is Ctrl+C; CAD menu macros begin with two of them to cancel a command still
    // running.
    const QString c3 = QString(QChar(3)) + QChar(3);
    cad::AcadMenuGroup group = d->app.MenuGroups().Item(0);
    cad::AcadPopupMenu menu = group.Menus().Add("KykloCAD 2014");
    // A null pair stands for a separator and still takes up an index.
    const char* items[][2] = {{"Inserisci rotatoria", "KykloInserisci "},
                              {nullptr, nullptr},
                              {"Modifica rotatoria", "KykloModifica "},
                              {"Recupera rotatoria", "KykloRipristina "},
                              {nullptr, nullptr},
                              {"Archivio segnaletica", "KykloSegnaletica "},
                              {"Computo segnaletica", "KykloComputo "},
                              {nullptr, nullptr},
                              {"Archivio particolari", "KykloParticolari "},
                              {nullptr, nullptr},
                              {"Verifiche D.M. 19.04.06", "KykloVerifiche "},
                              {"Informazioni", "KykloInfo "},
                              {"Guida PDF", "KykloPdf "},
                              {"Opzioni", "KykloOpzioni "}};
    cad::AcadToolbar tb = group.Toolbars().Add("KykloCAD 2014");
    tb.SetVisible(true);
    // Runs parallel to items, with 0 at the separators: index 2, "Modifica rotatoria", gets
    // Icona_10.bmp. An entry added to one needs its partner in the other.
    int i = 0, icons[] = {1, 0, 10, 11, 0, 2, 3, 0, 4, 0, 5, 7, 8, 9};
    for (const auto& it : items) {
        if (!it[0]) {
            menu.AddSeparator(i);
        } else {
            menu.AddMenuItem(i, it[0], c3 + it[1]);
            cad::AcadToolbarItem b = tb.AddToolbarButton(i, it[0], it[0], c3 + it[1]);
            const QString bmp = d->dir.filePath(QStringLiteral("Icona_%1.bmp").arg(icons[i], 2, 10, QChar(u'0')));
            b.SetBitmaps(bmp, bmp);
        }
        ++i;
    }
    // These are the indexes of the null pairs in items. They go in ascending order, because each
    // position counts the separators already placed before it.
    for (int s : {1, 4, 7, 9}) tb.AddSeparator(s);
    // Placed after the last menu, where the "menu" scene looks for it.
    menu.InsertInMenuBar(d->app.MenuBar().Count() + 1);
    tb.Dock(0);
    d->doc.Utility().Prompt("KykloCAD caricato correttamente.\nComando:");
    // Gives the layer dialog a layer with a colour of its own and one that is off.
    d->doc.Layers().Add("KYKLO_CAD_ASSI").SetColor(10);
    d->doc.Layers().Add("KYKLO_CAD_BAK").SetLayerOn(false);

    // A point request waits, as the CAD program's look at the drawing does.
    QTimer::singleShot(100, [] {
        try {
            d->doc.Utility().GetPoint({}, "Fare clik sull'area di disegno per uscire");
        } catch (const vb::Error&) {
        }
    });
    return true;
}

// The point request ends with the scene.
void Annulla(screenshot::Run&) { d->gui.Window()->CancelRunning(); }

} // namespace

int main(int argc, char** argv) {
    screenshot::Program programma;
    programma.description = QStringLiteral("KykloDraw with a roundabout drawn by a client.");
    programma.needsProgramFolder = false;
    programma.scenes = {
        {QStringLiteral("menu"),
         QStringLiteral("The client's menu dropped down, a snap marker under the cursor."),
         {},
         Prepara,
         {{800,
           {},
           [](screenshot::Run&) {
               QMenuBar* bar = d->gui.Window()->menuBar();
               // The last entry is the client's menu, which Prepara inserted at the end of the
               // bar.
               bar->setActiveAction(bar->actions().last());
           }},
          // The cursor near the end of a leg's edge: the end snap shows (the
          // open menu holds the mouse, so the move is given to the view).
          {500,
           {},
           [](screenshot::Run&) {
               kyklodraw::DrawingView* view = d->gui.Window()->View();
               const double a = 0.3, side = 4.0;
               // The outer end of the first leg's left edge, about (51.4, 20.1). The cursor is
               // then put 4 and 3 away from it on the screen, a distance of 5, so the marker shows
               // beside the cursor.
               const cadhost::Point3 end(std::cos(a) * 55 - std::sin(a) * side, std::sin(a) * 55 + std::cos(a) * side);
               const QPointF at = view->View().ToScreen(end) + QPointF(4, 3);
               QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                Qt::NoModifier);
               // The event is handled before sendEvent returns, so it can live on the stack.
               QApplication::sendEvent(view, &move);
           }},
          {500, QStringLiteral("menu"), Annulla}}},
        {QStringLiteral("layers"),
         QStringLiteral("The layer dialog open over the drawing."),
         {},
         Prepara,
         {{800,
           {},
           [](screenshot::Run&) {
               // The window owns the dialog and deletes it. It is opened with show, which returns
               // at once and lets the next step take the picture.
               auto* dlg = new kyklodraw::LayerDialog(d->draw.Server().ActiveDatabase(), d->gui.Window());
               dlg->show();
               dlg->move(300, 150);
           }},
          {700, QStringLiteral("layers"), Annulla}}},
    };
    programma.end = [] {
        // Without a prepared scene there is nothing to shut down. Otherwise the program is shut
        // down while its window and client still exist.
        if (!d) return;
        d->draw.Shutdown();
        d.reset();
    };
    return screenshot::Main(argc, argv, programma);
}
