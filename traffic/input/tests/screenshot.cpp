// Looks at the data pages as a user would: starts the program from a staged
// folder on a four-leg project, opens each page from the tree and writes the
// screen to one PNG file per page.
//   traffic_input_screenshot <program folder> <project.kyk> <output folder>
// The program folder holds Kyklo.ini and a file named as the program.

#include "common/paths.h"
#include "common/regional.h"
#include "platform/system/msgbox_widgets.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

namespace {

// A project worth looking at: named legs, a composition, traffic per segment.
void ScriviProgetto(const QString& path) {
    clsRotonda r;
    r.NomeProgetto(QStringLiteral("Rotatoria SP12"));
    r.Titolo(QStringLiteral("Rotatoria tra la SP12 e la SS20"));
    r.Comune(QStringLiteral("Cuneo"));
    r.Provincia(QStringLiteral("CN"));
    r.Localita(QStringLiteral("Borgo San Giuseppe"));
    r.StatoAvanzamento(QStringLiteral("Progetto Definitivo"));
    r.Professionista(QStringLiteral("Ing. Maria Rossi"));
    r.IndirizzoProfessionista(QStringLiteral("Via Roma 12"));
    r.CAPProfessionista(QStringLiteral("12100"));
    r.CittaProfessionista(QStringLiteral("Cuneo"));
    r.ProvinciaProfessionista(QStringLiteral("CN"));
    r.TelProfessionista(QStringLiteral("0171 123456"));
    r.EMailProfessionista(QStringLiteral("m.rossi@example.org"));
    const char* nomi[4] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini"};
    r.ModoTraffico(2);
    for (int L = 1; L <= 4; ++L) {
        clsRamo& ramo = r.Ramo(L);
        ramo.NomeRamo(QString::fromLatin1(nomi[L - 1]));
        const float quote[7] = {3.5f, 2, 1.5f, 1, 0.5f, 6, 85.5f};
        for (int k = 0; k < 7; ++k) ramo.ComposizioneTraffico().Percentuale(k, quote[k]);
        clsDatiTraffico& dt = ramo.theDatiTraffico();
        for (int s = 0; s < dt.NumSegmentiTempo(); ++s) {
            dt.ImpostaFlussoSegmento(float(100 + 20 * s + 10 * L), s, 0);
            const float v[7] = {3, 2, 1, 1, 0, 5, 0};
            for (int k = 0; k < 6; ++k) ramo.ComposizioneTraffico().ImpostaValoreSegmento(v[k], s, k);
            ramo.ComposizioneTraffico().ImpostaValoreSegmento(float(100 + 20 * s + 10 * L - 12), s, 6);
        }
    }
    r.Salva(path);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    InstallWidgetDialogs();
    SetProgramSeparators(NumberSeparators{',', '.'});
    SetProgramFolderForTests(QString::fromLocal8Bit(argv[1]));
    RegistraFinestreShell();
    RegistraFinestreDati();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString progetto = QString::fromLocal8Bit(argv[2]);
    const QString uscita = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(uscita);
    ScriviProgetto(progetto);
    // Whatever stands in the way of the start (a question) is on the first picture.
    QTimer::singleShot(
        3000, [uscita] { QApplication::primaryScreen()->grabWindow(0).save(uscita + QStringLiteral("/avvio.png")); });
    if (!Main({progetto})) return 1;
    struct Passo {
        const char* key;
        const char* file;
        bool perSegmenti;
    };
    static const Passo passi[] = {
        {"keyAnagraficaRotonda", "anagrafica", false},
        {"keyAnagraficaProfessionista", "professionista", false},
        {"keyToponomasticaIntersezione", "toponomastica", false},
        {"keyTempoModellazione", "tempo", false},
        {"keyComposizioneTraffico2", "composizione", false},
        {"keyComposizioneTraffico3", "composizione-st", true},
    };
    static int i = 0;
    static std::function<void()> prossimo;
    prossimo = [uscita] {
        if (i == int(std::size(passi))) {
            QCoreApplication::exit(0);
            return;
        }
        const Passo& p = passi[i++];
        if (p.perSegmenti) {
            ObjRotonda().ModoComposizione(1);
            pubMDI()->SetUpOpzioni();
        }
        if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))))
            tree->UserClick(QString::fromLatin1(p.key));
        QTimer::singleShot(900, [uscita, p] {
            QApplication::primaryScreen()->grabWindow(0).save(uscita + QLatin1Char('/') + QString::fromLatin1(p.file) +
                                                              QStringLiteral(".png"));
            prossimo();
        });
    };
    QTimer::singleShot(1500, [] { prossimo(); });
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
