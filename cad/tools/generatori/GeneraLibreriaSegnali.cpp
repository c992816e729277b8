// Writes, at build time, the sign library, the construction details and the
// road-code page under a program folder.
//   GeneraLibreriaSegnali <program folder>

#include "cad/tools/LibreriaSegnali.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: GeneraLibreriaSegnali <cartella del programma> <file di conferma>\n");
        return 2;
    }
    try {
        kyklocad::ScriviLibreria(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QFile stamp(QString::fromLocal8Bit(argv[2]));
    if (!stamp.open(QIODevice::WriteOnly)) return 1;
    return 0;
}
