// Looks at the main window as a user would: starts the program from a staged
// folder on a project (--project), drops a menu down, or opens the
// new-project dialog, and writes the screen to PNG files.

#include "common/regional.h"
#include "platform/forms/buttons.h"
#include "platform/forms/menucontrol.h"
#include "platform/testsupport/screenshotdriver.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

bool Avvia(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    RegistraFinestreShell();
    ImpostaFinestreAvvio({});
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    return Main({run.Project(QStringLiteral("schermate.kyk"))});
}

} // namespace

int main(int argc, char** argv) {
    screenshot::Program programma;
    programma.description = QStringLiteral("The main window on a project.");
    programma.scenes = {
        {QStringLiteral("menu"),
         QStringLiteral("The menu of <key> dropped down, with its first submenu open or the one named: "
                        "<key>.png, and the window before it, <key>-finestra.png."),
         {QStringLiteral("<key>"), QStringLiteral("[submenu caption]")},
         Avvia,
         {{1500,
           {},
           [](screenshot::Run& run) {
               run.Screen(run.Argument(0) + QStringLiteral("-finestra"));
               MDI_Form* mdi = pubMDI();
               QMenu* m = mdi->Menu().MenuOf(mdi->Menu().IndexOf(run.Argument(0)));
               mdi->findChild<QMenuBar*>()->setActiveAction(m->menuAction());
           }},
          {700,
           {},
           [](screenshot::Run& run) {
               // A submenu too, as a user pointing at it would.
               QMenu* m = pubMDI()->Menu().MenuOf(pubMDI()->Menu().IndexOf(run.Argument(0)));
               for (QAction* a : m->actions())
                   if (a->menu() && (run.Argument(1).isEmpty() || a->text() == run.Argument(1))) {
                       m->setActiveAction(a);
                       break;
                   }
           }},
          {700, {}, [](screenshot::Run& run) { run.Screen(run.Argument(0)); }}}},
        {QStringLiteral("nuovo"),
         QStringLiteral("The new-project dialog, one step up from its four legs: nuovo.png, and the window "
                        "before it, nuovo-finestra.png."),
         {},
         Avvia,
         {{1500, QStringLiteral("nuovo-finestra"),
           [](screenshot::Run& run) {
               // The dialog is modal: what is done on it is set before it opens.
               QTimer::singleShot(800, [&run] {
                   auto* d = qobject_cast<frmInputNumeroRami*>(FinestraCaricata(QStringLiteral("frmInputNumeroRami")));
                   d->UpDown1->ClickUp();
                   QTimer::singleShot(500, [&run, d] {
                       run.Screen(QStringLiteral("nuovo"));
                       d->cmdCancel->Press();
                       QCoreApplication::exit(0);
                   });
               });
               pubMDI()->NewRotonda();
           }}}},
    };
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
