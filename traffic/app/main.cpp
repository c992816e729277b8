// Kyklo 2014: the traffic program.

#include "platform/registry/regionalstore.h"
#include "platform/system/msgbox_widgets.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/report/RegistraFinestreRelazione.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/marginale/RegistraFinestreMarginale.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modImmagini.h"
#include "traffic/shell/modRecupero.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kyklo 2014"));
    // The program's icon on every window and box, never Qt's.
    QApplication::setWindowIcon(IconaProgramma());
    // The main window's unload ends the program, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallWidgetDialogs();
    InstallRegionalStore();
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    // A request to end (a logout, kill) ends at once; unsaved work goes to a recovery file.
    InstallaFineSuSegnale();
    RegistraFinestreDati();
    RegistraFinestreAnalisi();
    RegistraFinestreRisultati();
    RegistraFinestreMarginale();
    RegistraFinestreRelazione();
    if (!Main(QApplication::arguments().mid(1))) return 0;
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
