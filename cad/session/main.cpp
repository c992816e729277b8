// KykloCAD 2014: the CAD program. One executable whose role follows its own
// name: the launcher "KykloCAD 2014", the builds in Exe/ (hard links of this
// file), or any copy started with OPERATORE.

#include "cad/session/CadAutomazione.h"
#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD.h"
#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Immagini.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Servizi.h"
#include "cad/tools/StrumentiCAD.h"
#include "cad/wizard/ProgettoWizard.h"

#include "platform/cad/hostwindows.h"
#include "platform/registry/regionalstore.h"
#include "platform/system/msgbox_widgets.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KykloCAD 2014"));
    // The program's icon on every window and box, never Qt's.
    QApplication::setWindowIcon(QIcon(kyklocad::LogoProduttore(64, 64)));
    // The session lives as long as the CAD does, with every form hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // Scripted runs answer every box with its default and write it to the
    // standard error.
    if (qEnvironmentVariable("KYKLO_NO_DIALOGS") != u"1") InstallWidgetDialogs();
    InstallRegionalStore();

    // The drawing host through its automation: binding by class name, and
    // its main window for the window helpers.
    kyklocad::SetCadBinder(kyklocad::BinderAutomazione());
    cad::DrawingHostWindows finestreCAD;

    // However the program ends, the CAD gets back the profile it had.
    std::set_terminate([] {
        kyklocad::SequenzaUscita();
        std::abort();
    });
    // A logout or kill ends at once; an open wizard's roundabout goes to a recovery file.
    kyklocad::InstallaFineSuSegnale();

    // Tests of the program as a process look only at the processes of their
    // own suite folder, not at other programs that run on the machine.
    if (const QString sotto = qEnvironmentVariable("KYKLO_TEST_PROCESSES_UNDER"); !sotto.isEmpty()) {
        const QStringList cartelle = sotto.split(u':', Qt::SkipEmptyParts);
        kyklocad::SetFiltroProcessiForTests([cartelle](const QString& exe) {
            for (const QString& c : cartelle)
                if (exe.startsWith(c)) return true;
            return false;
        });
    }
    // Information, options and user guide for the CAD's menu, the start-up
    // picture and splash screen; the wizard's new, modify and recover
    // commands and the start's project loading (the session calls up into
    // the wizard only through these).
    kyklocad::RegistraComandiProgramma();
    kyklocad::RegistraComandiWizard();
    // Road signs, quantities, details and checks; the give-way rows of the legs.
    kyklocad::RegistraStrumentiCAD();
    kyklocad::CompletaServiziAvvio(kyklocad::Servizi());
    kyklocad::CompletaServiziWizard(kyklocad::Servizi());
    kyklocad::KykloCAD::SetRigaComando(QApplication::arguments().mid(1).join(u' '));
    kyklocad::FormKykloCAD.Get();
    return QApplication::exec();
}
