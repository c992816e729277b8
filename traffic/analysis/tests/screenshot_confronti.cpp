// Looks at the comparison page as a user would: starts the program on a
// project, opens "Analizzatore" from the tree, shows a quantity, the level
// of service, a playback half way and at its end, and writes the screen to
// one PNG file per step, the two chart kinds as the report saves them and
// the chart report itself.
//   traffic_confronti_screenshot <program folder> <output folder>

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "platform/chart/chartview.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/system/msgbox_widgets.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/frmConfronti.h"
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

namespace {
frmConfronti* Pagina() { return qobject_cast<frmConfronti*>(FinestraCaricata(QStringLiteral("frmConfronti"))); }
} // namespace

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
    const QString uscita = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(uscita);
    office::SetDesktopOpener([uscita](const QString& p) {
        QFile::remove(QDir(uscita).filePath(QFileInfo(p).fileName()));
        return QFile::copy(p, QDir(uscita).filePath(QFileInfo(p).fileName()));
    });
    // A busy morning: more traffic than the entries can take at the peak.
    auto r = analisitest::Progetto(4, 2, 450, 570, 15);
    const char* nomi[4] = {"SP12 Nord", "SS20 Est", "SP12 Sud", "Via dei Mulini"};
    for (int i = 1; i <= 4; ++i) {
        r->Ramo(i).NomeRamo(QString::fromLatin1(nomi[i - 1]));
        for (int s = 0; s < 8; ++s)
            r->Ramo(i).DatiTraffico().ImpostaFlussoSegmento(150.0f + 40.0f * i + 35.0f * (s < 4 ? s : 7 - s), s, 0);
    }
    r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
    const QString progetto = QDir(uscita).filePath(QStringLiteral("confronti.kyk"));
    r->Salva(progetto);
    if (!Main({progetto})) return 1;

    // The whole screen, and the page alone at its own size.
    const auto schermo = [uscita](const char* nome) {
        QApplication::primaryScreen()->grabWindow(0).save(uscita + QLatin1Char('/') + QString::fromLatin1(nome) +
                                                          QStringLiteral(".png"));
        if (frmConfronti* f = Pagina())
            f->grab().save(uscita + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral("-pagina.png"));
    };
    const auto grafico = [uscita](const char* nome) {
        if (frmConfronti* f = Pagina())
            f->ctlChartConfronti->SavePng(uscita + QLatin1Char('/') + QString::fromLatin1(nome) +
                                          QStringLiteral(".png"));
    };
    struct Passo {
        int attesa;
        std::function<void()> azione;
    };
    static std::vector<Passo> passi = {
        {1500,
         [] {
             if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")))) {
                 tree->SelezionaNodo(QStringLiteral("keyConfronti"));
                 tree->UserClick(QStringLiteral("keyConfronti"));
             }
         }},
        {800,
         [=] {
             if (frmConfronti* f = Pagina()) {
                 f->txtTipoVariabile->SetListIndex(1);
                 f->listTEMPO->SetListIndex(4);
             }
         }},
        {800,
         [=] {
             schermo("confronti-capacita");
             grafico("grafico-capacita");
             if (frmConfronti* f = Pagina()) {
                 f->txtTipoVariabile->SetListIndex(5);
                 f->listTEMPO->SetListIndex(6);
             }
         }},
        {800,
         [=] {
             schermo("confronti-los");
             grafico("grafico-los");
             if (frmConfronti* f = Pagina()) {
                 f->txtTipoVariabile->SetListIndex(2);
                 f->ImagePIU->Click();
                 f->ImagePLAY->Click();
             }
         }},
        {1300, [=] { schermo("confronti-riproduzione"); }},
        {4000,
         [=] {
             schermo("confronti-fine");
             grafico("grafico-riproduzione");
             ScopedMsgBoxAnswerer* risposte = new ScopedMsgBoxAnswerer({vbYes});
             QDir().mkpath(uscita + QStringLiteral("/Relazioni"));
             risposte->PushFile(
                 {true, uscita + QStringLiteral("/Relazioni/Analizzatore.docx"), QStringLiteral("Analizzatore.docx")});
             if (frmConfronti* f = Pagina()) f->StampaGrafico();
             delete risposte;
         }},
        // The report leaves the page as it was.
        {800, [=] { schermo("confronti-dopo-relazione"); }},
    };
    static size_t i = 0;
    static std::function<void()> prossimo;
    prossimo = [] {
        if (i == passi.size()) {
            QCoreApplication::exit(0);
            return;
        }
        const Passo& p = passi[i++];
        QTimer::singleShot(p.attesa, [&p] {
            p.azione();
            prossimo();
        });
    };
    prossimo();
    const int rc = QApplication::exec();
    RilasciaIstanza();
    return rc;
}
