// Looks at KykloDraw as a user would, under a real X server: a roundabout
// drawn by a client, the client's menu dropped down and its toolbar, a
// point request on the command line and a snap marker under the cursor.
//   kyklodraw_screenshot <out.png> [layers]   (layers: the layer dialog open over it)

#include "cadhost/automation/loopback.h"
#include "cadhost/gui/guihost.h"
#include "cadhost/gui/layerdialog.h"
#include "cadhost/gui/startup.h"
#include "platform/cad/acad.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

using cad::Point3;

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir dir;
    QImage icon(16, 16, QImage::Format_RGB32);
    for (int i = 1; i <= 11; ++i) {
        icon.fill(QColor::fromHsv((i * 33) % 360, 200, 200));
        icon.save(dir.filePath(QStringLiteral("Icona_%1.bmp").arg(i, 2, 10, QChar(u'0'))), "BMP");
    }
    kyklodraw::GuiHost gui;
    cadhost::app::KykloDraw draw(&gui);
    gui.Attach(draw);
    kyklodraw::PrepareStart(draw, cadhost::app::ParseStartOptions({}),
                            QStringLiteral(KYKLO_SOURCE_ROOT "/cadhost/gui"));
    cad::AcadApplication app = cad::LoopbackApplication(draw.Server());
    gui.Window()->resize(1100, 760);
    gui.Window()->move(0, 0);
    gui.Window()->show();

    // A roundabout: ring, island, four legs, a label.
    cad::AcadDocument doc = app.ActiveDocument();
    cad::AcadBlock ms = doc.ModelSpace();
    ms.AddCircle(Point3(0, 0), 20);
    ms.AddCircle(Point3(0, 0), 12);
    for (int k = 0; k < 4; ++k) {
        const double a = k * cadhost::kPi / 2 + 0.3;
        for (double side : {-4.0, 4.0}) {
            const Point3 d(std::cos(a), std::sin(a)), n(-std::sin(a), std::cos(a));
            const double s = std::sqrt(20.0 * 20.0 - side * side);
            ms.AddLine(d * s + n * side, d * 55 + n * side);
        }
    }
    ms.AddText("Rotatoria", Point3(-8, -1.2), 2.5);
    app.ZoomExtents();

    const QString c3 = QString(QChar(3)) + QChar(3);
    cad::AcadMenuGroup group = app.MenuGroups().Item(0);
    cad::AcadPopupMenu menu = group.Menus().Add("KykloCAD 2014");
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
    int i = 0, icons[] = {1, 0, 10, 11, 0, 2, 3, 0, 4, 0, 5, 7, 8, 9};
    for (const auto& it : items) {
        if (!it[0]) {
            menu.AddSeparator(i);
        } else {
            menu.AddMenuItem(i, it[0], c3 + it[1]);
            cad::AcadToolbarItem b = tb.AddToolbarButton(i, it[0], it[0], c3 + it[1]);
            const QString bmp = dir.filePath(QStringLiteral("Icona_%1.bmp").arg(icons[i], 2, 10, QChar(u'0')));
            b.SetBitmaps(bmp, bmp);
        }
        ++i;
    }
    for (int s : {1, 4, 7, 9}) tb.AddSeparator(s);
    menu.InsertInMenuBar(app.MenuBar().Count() + 1);
    tb.Dock(0);
    doc.Utility().Prompt("KykloCAD caricato correttamente.\nComando:");

    const bool layers = argc > 2 && QByteArray(argv[2]) == "layers";
    doc.Layers().Add("KYKLO_CAD_ASSI").SetColor(10);
    doc.Layers().Add("KYKLO_CAD_BAK").SetLayerOn(false);
    if (layers) {
        QTimer::singleShot(800, [&] {
            auto* dlg = new kyklodraw::LayerDialog(draw.Server().ActiveDatabase(), gui.Window());
            dlg->show();
            dlg->move(300, 150);
            QTimer::singleShot(700, [&] {
                QApplication::primaryScreen()->grabWindow(0).save(out);
                gui.Window()->CancelRunning();
                QCoreApplication::exit(0);
            });
        });
    } else
        QTimer::singleShot(800, [&] {
            QMenuBar* bar = gui.Window()->menuBar();
            bar->setActiveAction(bar->actions().last());
            // The cursor near the end of a leg's edge: the end snap shows (the
            // open menu holds the mouse, so the move is given to the view).
            QTimer::singleShot(500, [&] {
                kyklodraw::DrawingView* view = gui.Window()->View();
                const double a = 0.3, side = 4.0;
                const cadhost::Point3 end(std::cos(a) * 55 - std::sin(a) * side, std::sin(a) * 55 + std::cos(a) * side);
                const QPointF at = view->View().ToScreen(end) + QPointF(4, 3);
                QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(view, &move);
                QTimer::singleShot(500, [&] {
                    QApplication::primaryScreen()->grabWindow(0).save(out);
                    gui.Window()->CancelRunning();
                    QCoreApplication::exit(0);
                });
            });
        });
    // A point request waits, as the CAD program's look at the drawing does.
    QTimer::singleShot(100, [&] {
        try {
            doc.Utility().GetPoint({}, "Fare clik sull'area di disegno per uscire");
        } catch (const vb::Error&) {
        }
    });
    const int rc = QApplication::exec();
    draw.Shutdown();
    return rc;
}
