// Looks at the engine's pages as a user would: starts the program on a
// project, opens each page from the tree, computes and writes the screen to
// one PNG file per page.
//   traffic_analysis_screenshot <program folder> <output folder>

#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/lists.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/system/msgbox_widgets.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/frmAnalisiMarginale.h"
#include "traffic/analysis/frmCapacitaCodeRitardi.h"
#include "traffic/analysis/frmCapacitaUltima.h"
#include "traffic/analysis/frmDX.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/testsupport/progetti.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

#include <functional>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    InstallWidgetDialogs();
    SetProgramSeparators(NumberSeparators{',', '.'});
    SetProgramFolderForTests(QString::fromLocal8Bit(argv[1]));
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreAnalisi();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    ImpostaApriFileTesto([](const QString&) { return true; });
    const QString uscita = QString::fromLocal8Bit(argv[2]);
    // The results workbook is kept beside the pictures, for a look through LibreOffice.
    office::SetDesktopOpener([uscita](const QString& p) {
        QFile::remove(QDir(uscita).filePath(QFileInfo(p).fileName()));
        return QFile::copy(p, QDir(uscita).filePath(QFileInfo(p).fileName()));
    });
    QDir().mkpath(uscita);
    // A busy morning: more traffic than the entries can take at the peak.
    auto r = analisitest::Progetto(4, 2, 450, 570, 15);
    const char* nomi[4] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini"};
    for (int i = 1; i <= 4; ++i) {
        r->Ramo(i).NomeRamo(QString::fromLatin1(nomi[i - 1]));
        for (int s = 0; s < 8; ++s)
            r->Ramo(i).DatiTraffico().ImpostaFlussoSegmento(150.0f + 40.0f * i + 35.0f * (s < 4 ? s : 7 - s), s, 0);
    }
    r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
    const QString progetto = QDir(uscita).filePath(QStringLiteral("schermate.kyk"));
    r->Salva(progetto);
    if (!Main({progetto})) return 1;
    struct Passo {
        const char* key;
        const char* file;
        std::function<void()> azione;
    };
    auto premi = [](const char* pagina, const char* key) {
        if (auto* p = qobject_cast<PaginaRisultati*>(FinestraCaricata(QString::fromLatin1(pagina))))
            p->ctlToolbar_ButtonClick(p->ctlToolbar->Buttons(QString::fromLatin1(key)));
    };
    static std::vector<Passo> passi = {
        {"keyCodeRitardi_Out", "simulazione",
         [=] {
             premi("frmCapacitaCodeRitardi", "keyCalcola");
             premi("frmCapacitaCodeRitardi", "keyExcel");
         }},
        {"keyCapacitaUltima_Out", "capacita-ultima", [=] { premi("frmCapacitaUltima", "keyCalcola"); }},
        {"keyCorsiaDX", "corsie",
         [] {
             if (auto* f = qobject_cast<frmDX*>(FinestraCaricata(QStringLiteral("frmDX")))) {
                 f->listDX->SetSelected(0, true);
                 f->listDX->SetSelected(2, true);
             }
         }},
        {"keyAnalisiMarginale2", "analisi-marginale", [] {}},
        // Straight on to another leg: the page shows that leg.
        {"keyAnalisiMarginale4", "analisi-marginale-ramo4", [] {}},
    };
    static size_t i = 0;
    static std::function<void()> prossimo;
    prossimo = [uscita] {
        if (i == passi.size()) {
            QCoreApplication::exit(0);
            return;
        }
        const Passo& p = passi[i++];
        if (QString::fromLatin1(p.key).startsWith(QLatin1String("keyAnalisiMarginale"))) {
            ObjRotonda().OttimizzazioneGeometrica(true);
            ObjRotonda().Ramo(2).AnalisiMarginale().Varia(0, true);
            ObjRotonda().Ramo(2).AnalisiMarginale().Varia(4, true);
            pubMDI()->SetUpOpzioni();
        }
        if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")))) {
            tree->SelezionaNodo(QString::fromLatin1(p.key));
            tree->UserClick(QString::fromLatin1(p.key));
        }
        QTimer::singleShot(500, [uscita, &p] {
            p.azione();
            QTimer::singleShot(900, [uscita, &p] {
                QApplication::primaryScreen()->grabWindow(0).save(uscita + QLatin1Char('/') +
                                                                  QString::fromLatin1(p.file) + QStringLiteral(".png"));
                prossimo();
            });
        });
    };
    QTimer::singleShot(1500, [] { prossimo(); });
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
