// KykloDraw: the drawing host that the CAD program drives.
//   KykloDraw [--headless] [--script FILE] [/nologo] [/t TEMPLATE] [/p PROFILE] [DRAWING...]

#include "cadhost/app/kyklodraw.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const cadhost::app::StartOptions options = cadhost::app::ParseStartOptions(args);
    // The window needs a display; without it the program still serves its clients.
    std::unique_ptr<QCoreApplication> app;
    if (options.headless) app = std::make_unique<QCoreApplication>(argc, argv);
    else app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KykloDraw"));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "KykloDraw: %s\n", qPrintable(options.error));
        return 2;
    }
    cadhost::app::KykloDraw draw;
    QString why;
    if (!draw.Start(options, &why)) {
        std::fprintf(stderr, "KykloDraw: %s\n", qPrintable(why));
        return 1;
    }
    draw.QuitOnSignals();
    const int rc = app->exec();
    draw.Shutdown();
    return rc;
}
