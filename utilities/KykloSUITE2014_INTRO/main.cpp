// KykloSUITE2014_INTRO: the suite's introduction screen.

#include "utilities/KykloSUITE2014_INTRO/Form1.h"
#include "utilities/comune/ProgrammaUtilita.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Answered before QApplication exists, so the help text needs no display and no window is
    // created.
    if (utilita::RichiestaAiuto(
            argc, argv,
            QStringLiteral("Uso: KykloSUITE2014_INTRO\n"
                           "Mostra la pagina di introduzione della suite KYKLO 2014 (Kyklo 2014 lo avvia alla sua\n"
                           "partenza). L'indirizzo del sito si legge dall'impostazione \"Indirizzo sito\"\n"
                           "(sezione \"Impostazioni\"); senza, si mostra la copia locale nella cartella \"sito\".\n"
                           "Il programma non accetta argomenti.\n")))
        return 0;
    QApplication app(argc, argv);
    // Must come after QApplication, because it draws the icon pixmaps, and before Show, so that
    // the dialogs and termination handling are in place once the window appears.
    utilita::PreparaProgramma(QStringLiteral("KykloSUITE2014_INTRO"));
    // Closing the window by its close button ends the program.
    intro::FrmIntro->Show();
    return QApplication::exec();
}
