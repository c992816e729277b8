// Kyklo Files Utility: brings an older project file up to format 2.0.2.

#include "utilities/KykloFilesUtility/frmMain.h"
#include "utilities/comune/ProgrammaUtilita.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (utilita::RichiestaAiuto(
            argc, argv,
            QStringLiteral("Uso: Kyklo Files Utility\n"
                           "Converte un file di progetto Kyklo (.kyk) di una versione precedente nel formato 2.0.2\n"
                           "(Kyklo 2010.2 e 2010.3). La copia convertita si salva accanto al file scelto, con il\n"
                           "nome del file seguito da \"_2010_2.kyk\"; il file scelto non viene modificato.\n"
                           "Il programma non accetta argomenti: il file si sceglie nella finestra.\n")))
        return 0;
    QApplication app(argc, argv);
    // Closing the window ends the program.
    static forms::FormRef<kfu::frmMain> frmMain;
    // The end on a signal skips the destructors: the temporary folder goes first.
    utilita::PreparaProgramma(QStringLiteral("Kyklo Files Utility"), [] {
        if (kfu::frmMain* f = frmMain.Peek()) f->RimuoviTemporanei();
    });
    frmMain->Show();
    utilita::CentraSulloSchermo(&*frmMain);
    return QApplication::exec();
}
