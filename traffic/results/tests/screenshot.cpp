// Looks at the per-leg results page as a user would: starts the program from
// a staged folder on a four-leg project, opens the results of one leg from
// the tree, runs the simulation and writes the screen once per tab.
//   traffic_results_screenshot <program folder> <project.kyk> <output folder>

#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/toolbar.h"
#include "platform/system/msgbox_widgets.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/testsupport/progetti.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    InstallWidgetDialogs();
    SetProgramSeparators(NumberSeparators{',', '.'});
    SetProgramFolderForTests(QString::fromLocal8Bit(argv[1]));
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreRisultati();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString progetto = QString::fromLocal8Bit(argv[2]);
    static QString uscita = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(uscita);
    {
        auto r = risultatitest::Progetto(4, 2, 450, 600, 15);
        const char* nomi[4] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini"};
        for (int L = 1; L <= 4; ++L) r->Ramo(L).NomeRamo(QString::fromLatin1(nomi[L - 1]));
        r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
        r->Salva(progetto);
    }
    if (!Main({progetto})) return 1;
    static auto scatta = [](const QString& nome) {
        QApplication::primaryScreen()->grabWindow(0).save(uscita + QLatin1Char('/') + nome + QStringLiteral(".png"));
    };
    static int tab = 0;
    static std::function<void()> prossimo;
    prossimo = [] {
        auto* f =
            qobject_cast<frmCapacitaCodeRitardiRamo*>(FinestraCaricata(QStringLiteral("frmCapacitaCodeRitardiRamo")));
        if (!f || tab == 6) {
            QCoreApplication::exit(f ? 0 : 3);
            return;
        }
        ++tab;
        f->TabStrip1->SetSelectedItem(tab);
        QTimer::singleShot(700, [f] {
            scatta(QStringLiteral("tab%1").arg(tab));
            prossimo();
        });
    };
    QTimer::singleShot(1500, [] {
        if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))))
            tree->UserClick(QStringLiteral("keyCodeRitardi_Out2"));
        QTimer::singleShot(700, [] {
            scatta(QStringLiteral("apertura"));
            auto* f = qobject_cast<frmCapacitaCodeRitardiRamo*>(
                FinestraCaricata(QStringLiteral("frmCapacitaCodeRitardiRamo")));
            if (f) f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
            QTimer::singleShot(700, [] { prossimo(); });
        });
    });
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
