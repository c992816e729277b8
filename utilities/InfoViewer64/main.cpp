// InfoViewer64: completes the installation of the 64-bit viewer component.

#include "utilities/InfoViewer64/Form1.h"
#include "utilities/comune/ProgrammaUtilita.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Answered before QApplication exists, so asking for help opens no window and needs no
    // display.
    if (utilita::RichiestaAiuto(
            argc, argv,
            QStringLiteral(
                "Uso: InfoViewer64\n"
                "Completa l'installazione del componente aggiuntivo a 64 bit di Volo View Express: copia il\n"
                "contenuto della cartella \"support\" del programma nella cartella di installazione del\n"
                "visualizzatore, dopo aver verificato che contenga \"voloview.exe\".\n"
                "Il programma non accetta argomenti: la cartella si sceglie nella finestra.\n")))
        return 0;
    // Must exist before the first widget. The form reference is a global, but its window is first
    // used below.
    QApplication app(argc, argv);
    utilita::PreparaProgramma(QStringLiteral("InfoViewer64"));
    // Closing the window ends the program.
    infoviewer::FrmForm1->Show();
    // Centred after Show(). The &* turns the form reference into the plain pointer the helper
    // takes.
    utilita::CentraSulloSchermo(&*infoviewer::FrmForm1);
    return QApplication::exec();
}
