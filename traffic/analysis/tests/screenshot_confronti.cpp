// Looks at the comparison page as a user would: starts the program on a
// project (written to --project, by default in the output folder), opens
// "Analizzatore" from the tree, takes it as it opens, shows a quantity, the
// level of service, a playback half way and at its end, and writes the
// screen to one PNG file per step, the two chart kinds as the report saves
// them and the chart report itself.

#include "common/msgbox.h"
#include "common/regional.h"
#include "platform/chart/chartview.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/testsupport/screenshotdriver.h"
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

namespace {

frmConfronti* Pagina() { return qobject_cast<frmConfronti*>(FinestraCaricata(QStringLiteral("frmConfronti"))); }

bool Avvia(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreAnalisi();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString uscita = run.Output();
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
    const QString progetto = run.Project(QStringLiteral("confronti.kyk"));
    r->Salva(progetto);
    return Main({progetto});
}

// The whole screen, and the page alone at its own size.
void Schermo(screenshot::Run& run, const char* nome) {
    run.Screen(QString::fromLatin1(nome));
    if (frmConfronti* f = Pagina()) run.Picture(*f, QString::fromLatin1(nome) + QStringLiteral("-pagina"));
}

// The chart as the report saves it.
void Grafico(screenshot::Run& run, const char* nome) {
    if (frmConfronti* f = Pagina()) f->ctlChartConfronti->SavePng(run.Path(QString::fromLatin1(nome)));
}

} // namespace

int main(int argc, char** argv) {
    using screenshot::Run;
    screenshot::Program programma;
    programma.description = QStringLiteral("The comparison page on a four-leg project.");
    programma.scenes = {{QStringLiteral("confronti"),
                         QStringLiteral("A quantity, the level of service, a playback, the chart report."),
                         {},
                         Avvia,
                         {{1500,
                           {},
                           [](Run&) {
                               if (auto* tree =
                                       qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")))) {
                                   tree->SelezionaNodo(QStringLiteral("keyConfronti"));
                                   tree->UserClick(QStringLiteral("keyConfronti"));
                               }
                           }},
                          {800,
                           {},
                           [](Run& run) {
                               // As it opens: the window's start, the first segment's values.
                               Schermo(run, "confronti-apertura");
                               if (frmConfronti* f = Pagina()) {
                                   f->txtTipoVariabile->SetListIndex(1);
                                   f->listTEMPO->SetListIndex(4);
                               }
                           }},
                          {800,
                           {},
                           [](Run& run) {
                               Schermo(run, "confronti-capacita");
                               Grafico(run, "grafico-capacita");
                               if (frmConfronti* f = Pagina()) {
                                   f->txtTipoVariabile->SetListIndex(5);
                                   f->listTEMPO->SetListIndex(6);
                               }
                           }},
                          {800,
                           {},
                           [](Run& run) {
                               Schermo(run, "confronti-los");
                               Grafico(run, "grafico-los");
                               if (frmConfronti* f = Pagina()) {
                                   f->txtTipoVariabile->SetListIndex(2);
                                   f->ImagePIU->Click();
                                   f->ImagePLAY->Click();
                               }
                           }},
                          {1300, {}, [](Run& run) { Schermo(run, "confronti-riproduzione"); }},
                          {4000,
                           {},
                           [](Run& run) {
                               Schermo(run, "confronti-fine");
                               Grafico(run, "grafico-riproduzione");
                               ScopedMsgBoxAnswerer risposte({vbYes});
                               const QString relazioni = QDir(run.Output()).filePath(QStringLiteral("Relazioni"));
                               QDir().mkpath(relazioni);
                               risposte.PushFile({true, relazioni + QStringLiteral("/Analizzatore.docx"),
                                                  QStringLiteral("Analizzatore.docx")});
                               if (frmConfronti* f = Pagina()) f->StampaGrafico();
                           }},
                          // The report leaves the page as it was.
                          {800, {}, [](Run& run) { Schermo(run, "confronti-dopo-relazione"); }}}}};
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
