// Looks at the project tree and the small windows as a user would: starts the
// program from a staged folder on a five-leg project and writes the screen
// to a PNG file.
//   traffic_shell_screenshot_albero <program folder> <perrami|pertipo|info|legenda|avvio|pubblicita|trascina> <out.png>
// "trascina" drags leg 1's traffic data onto leg 3 with the real pointer (xdotool),
// writes the question to the PNG, answers Yes and prints leg 3's hourly flow.

#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/treeview.h"
#include "platform/system/msgbox_widgets.h"
#include "platform/system/waits.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmLEGENDA.h"
#include "traffic/shell/frmSplash.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>

namespace {

void Scrivi(const QString& path, const QByteArray& testo) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(testo);
}

QString Progetto(const QString& cartella) {
    clsRotonda r;
    r.NomeProgetto(QStringLiteral("Rotatoria di Borgo Panigale"));
    r.NumeroRami(5);
    const char* nomi[] = {"Via Emilia Ponente", "Via Marco Emilio Lepido", "Via Normandia", "Via della Pietra",
                          "Via Cavalieri Ducati"};
    for (int i = 1; i <= 5; ++i) r.Ramo(i).NomeRamo(QString::fromUtf8(nomi[i - 1]));
    r.OttimizzazioneGeometrica(true);
    r.Ramo(2).OpzioniAnalisiMarginale().Varia(0, true);
    r.Ramo(1).DatiTraffico().FlussoOrario(750);
    const QString path = cartella + QStringLiteral("/Progetti/Borgo Panigale.kyk");
    QDir().mkpath(cartella + QStringLiteral("/Progetti"));
    r.Salva(path);
    return path;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    InstallWidgetDialogs();
    SetProgramSeparators(NumberSeparators{',', '.'});
    const QString programma = QString::fromLocal8Bit(argv[1]);
    const QString modo = QString::fromLocal8Bit(argv[2]);
    const QString out = QString::fromLocal8Bit(argv[3]);
    SetProgramFolderForTests(programma);
    QFile ini(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Kyklo.ini"));
    ini.open(QIODevice::ReadOnly);
    QByteArray testo = ini.readAll();
    testo.replace("\nRami=1", modo == QLatin1String("perrami") ? "\nRami=0" : "\nRami=1");
    Scrivi(programma + QStringLiteral("/Kyklo.ini"), testo);
    RegistraFinestreShell();
    const bool avvio = modo == QLatin1String("avvio") || modo == QLatin1String("pubblicita");
    if (!avvio) ImpostaFinestreAvvio({});
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString progetto = Progetto(programma + QStringLiteral("/.."));
    if (avvio) {
        // The splash halfway through its bar, or the picture after it.
        Scrivi(programma + QStringLiteral("/Kyklo 2014"), QByteArray());
        SetWaitScaleForTests(0.5);
        QTimer::singleShot(modo == QLatin1String("avvio") ? 1200 : 3500,
                           [&] { QApplication::primaryScreen()->grabWindow(0).save(out); });
    }
    if (!Main({progetto})) return 1;
    QTimer::singleShot(1200, [&] {
        MDI_Form* mdi = pubMDI();
        auto* t = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
        if (modo == QLatin1String("perrami")) {
            t->ctlTree()->Item(QStringLiteral("keyRami2"))->SetExpanded(true);
            t->UserClick(QStringLiteral("keyRisultati"));
        } else if (modo == QLatin1String("pertipo")) {
            t->UserClick(QStringLiteral("keyRisultati"));
        } else if (modo == QLatin1String("trascina")) {
            QTreeWidget* w = t->ctlTree()->Tree();
            auto centro = [&](const char* key) {
                QTreeWidgetItem* it = t->ctlTree()->Item(QString::fromLatin1(key))->Item();
                return w->viewport()->mapToGlobal(w->visualItemRect(it).center());
            };
            const QPoint a = centro("keyDatiTraffico1"), b = centro("keyDatiTraffico3");
            auto n = [](int v) { return QString::number(v); };
            QProcess::startDetached(
                QStringLiteral("xdotool"),
                {"mousemove",  n(a.x()),    n(a.y()),     "sleep",       "0.3",    "mousedown", "1",         "sleep",
                 "0.3",        "mousemove", n(a.x() + 4), n(a.y() + 12), "sleep",  "0.3",       "mousemove", n(b.x()),
                 n(b.y() - 6), "sleep",     "0.3",        "mousemove",   n(b.x()), n(b.y()),    "sleep",     "0.5",
                 "mouseup",    "1",         "sleep",      "1.5",         "key",    "Return"});
            QTimer::singleShot(2600, [&, mdi] { QApplication::primaryScreen()->grabWindow(0).save(out); });
            QTimer::singleShot(5000, [&, mdi] {
                std::printf("FlussoOrario ramo 3 = %g\n", double(ObjRotonda().Ramo(3).DatiTraffico().FlussoOrario()));
                std::fflush(stdout);
                if (mdi) mdi->TerminaSenzaDomande();
                QCoreApplication::exit(0);
            });
            return;
        } else if (modo == QLatin1String("info")) {
            Finestra(QStringLiteral("frmINFO"))->Show();
        } else if (modo == QLatin1String("legenda")) {
            forms::Form* l = Finestra(QStringLiteral("frmLEGENDA"));
            // Where the results grid puts it.
            QPoint base = t->FrameWindow()->mapToGlobal(QPoint(t->FrameWindow()->width(), 0));
            l->FrameWindow()->move(base + QPoint(2000 / 15, 5000 / 15));
            l->Show();
        }
        QTimer::singleShot(900, [&, mdi] {
            if (!avvio) QApplication::primaryScreen()->grabWindow(0).save(out);
            if (mdi) mdi->TerminaSenzaDomande();
            QCoreApplication::exit(0);
        });
    });
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
