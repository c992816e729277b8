// KYKLO_Wizard: the suite's start panel.

#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO.h"
#include "utilities/comune/ProgrammaUtilita.h"

#include <QApplication>

int main(int argc, char** argv) {
    // A request for help ends the process with 0 before QApplication is constructed and before the
    // screen is loaded.
    if (utilita::RichiestaAiuto(
            argc, argv,
            QStringLiteral("Uso: KYKLO_Wizard\n"
                           "Pannello di avvio della suite KYKLO 2014: inizia un nuovo progetto di rotatoria o apre\n"
                           "un progetto esistente della cartella \"progetti\", con l'approccio analitico (Kyklo 2014)\n"
                           "o grafico (KykloCAD 2014), e apre la guida utente. Il programma non accetta argomenti.\n")))
        return 0;
    QApplication app(argc, argv);
    utilita::PreparaProgramma(QStringLiteral("KYKLO_Wizard"));
    // The screens take turns: the panel ends only where it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    wizard::FrmKykloAvvio->Show();
    // With quitting on the last closed window off, exec() returns once FinePannello calls
    // QCoreApplication::exit(0), and that 0 becomes the exit code of the process.
    return QApplication::exec();
}
