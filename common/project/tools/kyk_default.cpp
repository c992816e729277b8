// Writes the default projects default3.kyk .. default7.kyk, one per number
// of legs, from the project's own defaults, into the folder given.

#include "common/project/clsRotonda.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: kyk_default <cartella>\n");
        return 2;
    }
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(cartella)) {
        std::fprintf(stderr, "impossibile creare %s\n", argv[1]);
        return 1;
    }
    for (int n = clsRotonda::kMinRami; n <= clsRotonda::kMaxRami; ++n) {
        clsRotonda r;
        r.Azzera();
        r.NumeroRami(static_cast<int16_t>(n));
        QString messaggio;
        if (!r.Salva(cartella + QStringLiteral("/default%1.kyk").arg(n), messaggio)) {
            std::fprintf(stderr, "%s\n", qPrintable(messaggio));
            return 1;
        }
    }
    return 0;
}
