// KykloDraw: the drawing host that the CAD program drives.
//   KykloDraw [--headless] [--script FILE] [/nologo] [/t TEMPLATE] [/p PROFILE] [DRAWING...]

#include "cadhost/app/kyklodraw.h"
#include "cadhost/gui/guihost.h"
#include "cadhost/gui/startup.h"
#include "common/msgbox.h"
#include "platform/system/msgbox_widgets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::printf("Uso: KykloDraw [--headless] [--script FILE] [/nologo] [/t MODELLO] [/p PROFILO] [DISEGNO...]\n");
        return 0;
    }
    const cadhost::app::StartOptions options = cadhost::app::ParseStartOptions(args);
    // The window needs a display; without it the program still serves its clients.
    std::unique_ptr<QCoreApplication> app;
    if (options.headless)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KykloDraw"));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "KykloDraw: %s\n", qPrintable(options.error));
        return 2;
    }
    // With a display the automation's host is the window.
    std::unique_ptr<kyklodraw::GuiHost> window;
    if (!options.headless) {
        // Scripted runs answer every box with its default and write it to the standard error.
        const bool dialogs = qEnvironmentVariable("KYKLO_NO_DIALOGS") != u"1";
        if (dialogs) InstallWidgetDialogs();
        window = std::make_unique<kyklodraw::GuiHost>();
    }
    cadhost::app::KykloDraw draw(window.get());
    if (window) window->Attach(draw);
    kyklodraw::PrepareStart(draw, options, QCoreApplication::applicationDirPath());
    QString why;
    if (!draw.Start(options, &why)) {
        std::fprintf(stderr, "KykloDraw: %s\n", qPrintable(why));
        // Started from a menu or by the CAD program, nobody reads the standard error.
        if (window)
            MsgBox(QStringLiteral("KykloDraw non può avviarsi: ") + why, vbCritical, QStringLiteral(" Attenzione"));
        return 1;
    }
    draw.QuitOnSignals();
    if (window) {
        window->Window()->show();
        // Scripted runs too: their boxes answer the default, Sì.
        QTimer::singleShot(0, window.get(), [&window] { window->OfferRecoveredDrawings(); });
    }
    const int rc = app->exec();
    draw.Shutdown();
    return rc;
}
