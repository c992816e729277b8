// The traffic program's shell as a process the tests end with kill -TERM:
// started as the program starts, with its end on a signal; a title given in
// KYKLO_PROBE_TITOLO is typed into the open project, and "pronto" with the
// project's title tells the test the event loop runs. Boxes answer their
// default (no dialogs are installed).

#include "platform/registry/regionalstore.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modRecupero.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kyklo 2014"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallRegionalStore();
    RegistraFinestreShell();
    // No start-up pictures: the test waits for the loop only.
    ImpostaFinestreAvvio({});
    InstallaFineSuSegnale();
    if (!Main(QApplication::arguments().mid(1))) return 3;
    QTimer::singleShot(0, [] {
        const QString titolo = qEnvironmentVariable("KYKLO_PROBE_TITOLO");
        if (!titolo.isEmpty() && pubProgettoAperto) ObjRotonda().Titolo(titolo);
        std::printf("pronto titolo=%s\n", qPrintable(pubProgettoAperto ? ObjRotonda().Titolo() : QString()));
        std::fflush(stdout);
    });
    return QApplication::exec();
}
