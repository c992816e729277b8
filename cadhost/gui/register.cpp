// kyklo-register: setup's registration of the staged suite for this user.
// It registers KykloDraw, which lies beside it, as a CAD product.
//   kyklo-register [SUITE_FOLDER]

#include "cadhost/gui/profiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::printf(
            "Uso: kyklo-register [CARTELLA_SUITE]\n"
            "Registra per l'utente KykloDraw, che sta accanto a questo programma, come prodotto CAD.\n");
        return 0;
    }
    const QString folder = QCoreApplication::applicationDirPath();
    kyklodraw::Registration r;
    r.installFolder = folder;
    if (!QFileInfo(QDir(folder).filePath(r.executable)).isExecutable()) {
        // Nothing to register in a tree staged without it.
        std::printf("kyklo-register: KykloDraw non trovato in %s, non registrato\n", qPrintable(folder));
        return 0;
    }
    if (!kyklodraw::RegisterProduct(r)) {
        std::fprintf(stderr, "kyklo-register: il registro non può essere scritto\n");
        return 1;
    }
    std::printf("KykloDraw registrato come prodotto CAD (%s)\n", qPrintable(QDir::toNativeSeparators(folder)));
    return 0;
}
