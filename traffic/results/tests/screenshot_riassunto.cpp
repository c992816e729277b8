// Looks at the entry summary and the markers as a user would: the program on
// a four-leg project, the results of one leg from the tree, the simulation,
// the level-of-service tab, the summary page with markers set, and the grid
// coloured by them.
//   traffic_results_screenshot_riassunto <program folder> <project.kyk> <output folder>

#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/system/msgbox_widgets.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/results/frmRAMO_AGGIUNTIVA.h"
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

namespace {
QString uscita;
void Scatta(const QString& nome) {
    QApplication::primaryScreen()->grabWindow(0).save(uscita + QLatin1Char('/') + nome + QStringLiteral(".png"));
}
frmCapacitaCodeRitardiRamo* Pagina() {
    return qobject_cast<frmCapacitaCodeRitardiRamo*>(FinestraCaricata(QStringLiteral("frmCapacitaCodeRitardiRamo")));
}
frmRAMO_AGGIUNTIVA* Riassunto() {
    return qobject_cast<frmRAMO_AGGIUNTIVA*>(FinestraCaricata(QStringLiteral("frmRAMO_AGGIUNTIVA")));
}
void Poi(int ms, std::function<void()> f) { QTimer::singleShot(ms, std::move(f)); }
} // namespace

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
    uscita = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(uscita);
    {
        auto r = risultatitest::Progetto(4, 2, 450, 600, 15);
        const char* nomi[4] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini"};
        for (int L = 1; L <= 4; ++L) r->Ramo(L).NomeRamo(QString::fromLatin1(nomi[L - 1]));
        r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
        r->Salva(progetto);
    }
    // Whatever a start-up box asks stays on record.
    Poi(4000, [] { Scatta(QStringLiteral("avvio")); });
    if (!Main({progetto})) return 1;
    Poi(1500, [] {
        if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))))
            tree->UserClick(QStringLiteral("keyCodeRitardi_Out2"));
        Poi(700, [] {
            frmCapacitaCodeRitardiRamo* f = Pagina();
            if (!f) return QCoreApplication::exit(3);
            f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
            f->TabStrip1->SetSelectedItem(6);
            Poi(700, [] {
                Scatta(QStringLiteral("los_barre"));
                Pagina()->Option1LINEE->SetValue(true);
                Poi(500, [] {
                    Scatta(QStringLiteral("los_linee"));
                    frmCapacitaCodeRitardiRamo* f = Pagina();
                    f->TabStrip1->SetSelectedItem(1);
                    f->Toolbar1_ButtonClick(f->Toolbar1->Buttons(QStringLiteral("Aggiuntivi")));
                    Poi(700, [] {
                        frmRAMO_AGGIUNTIVA* r = Riassunto();
                        if (!r) return QCoreApplication::exit(4);
                        Scatta(QStringLiteral("riassunto"));
                        // Markers on the flow and the delay, letters B to C.
                        r->chMarker[1]->SetValue(1);
                        r->txtvalMIN[1]->SetText(QStringLiteral("12"));
                        r->txtvalMAX[1]->SetText(QStringLiteral("16"));
                        r->chMarker[6]->SetValue(1);
                        r->comboLOSmin->SetListIndex(1);
                        r->comboLOSmax->SetListIndex(1);
                        r->txtminLOS = QStringLiteral("10");
                        r->txtmaxLOS = QStringLiteral("10");
                        Poi(500, [] {
                            Scatta(QStringLiteral("riassunto_marker"));
                            Riassunto()->ctlToolbar_ButtonClick(
                                Riassunto()->ctlToolbar->Buttons(QStringLiteral("Ritorno")));
                            Poi(700, [] {
                                frmCapacitaCodeRitardiRamo* f = Pagina();
                                f->Toolbar1_ButtonClick(f->Toolbar1->Buttons(QStringLiteral("Visualizza")));
                                Poi(700, [] {
                                    Scatta(QStringLiteral("marker_griglia"));
                                    QCoreApplication::exit(0);
                                });
                            });
                        });
                    });
                });
            });
        });
    });
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
