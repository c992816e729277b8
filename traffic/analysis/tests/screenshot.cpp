// Looks at the engine's pages as a user would: starts the program on a
// project (written to --project, by default in the output folder), opens
// each page from the tree, computes and writes the screen to one PNG file
// per page.

#include "common/regional.h"
#include "platform/forms/lists.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/testsupport/screenshotdriver.h"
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

#include <functional>

namespace {

bool Avvia(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreAnalisi();
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    ImpostaApriFileTesto([](const QString&) { return true; });
    const QString uscita = run.Output();
    // The results workbook is kept beside the pictures, for a look through LibreOffice.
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
        // Lorries and buses: flows and capacities in passenger-car units.
        clsComposizioneTraffico& c = r->Ramo(i).ComposizioneTraffico();
        c.Autoarticolati(2.0f * i);
        c.Pullman(4);
        c.Autovetture(96.0f - 2.0f * i);
    }
    r->NomeProgetto(QStringLiteral("Rotatoria SP12"));
    const QString progetto = run.Project(QStringLiteral("schermate.kyk"));
    r->Salva(progetto);
    return Main({progetto});
}

void Premi(const char* pagina, const char* key) {
    if (auto* p = qobject_cast<PaginaRisultati*>(FinestraCaricata(QString::fromLatin1(pagina))))
        p->ctlToolbar_ButtonClick(p->ctlToolbar->Buttons(QString::fromLatin1(key)));
}

struct Pagina {
    const char* key;
    const char* file;
    std::function<void()> azione;
};

// Each page opened from the tree, worked on half a second later, and its
// picture taken before the next is opened.
std::vector<screenshot::Step> Passi(const std::vector<Pagina>& pagine) {
    std::vector<screenshot::Step> passi;
    const char* prima = nullptr;
    for (const Pagina& p : pagine) {
        const QString key = QString::fromLatin1(p.key);
        passi.push_back({prima ? 900 : 1500, prima ? QString::fromLatin1(prima) : QString(), [key](screenshot::Run&) {
                             if (key.startsWith(QLatin1String("keyAnalisiMarginale"))) {
                                 ObjRotonda().OttimizzazioneGeometrica(true);
                                 ObjRotonda().Ramo(2).AnalisiMarginale().Varia(0, true);
                                 ObjRotonda().Ramo(2).AnalisiMarginale().Varia(4, true);
                                 pubMDI()->SetUpOpzioni();
                             }
                             if (auto* tree =
                                     qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")))) {
                                 tree->SelezionaNodo(key);
                                 tree->UserClick(key);
                             }
                         }});
        passi.push_back({500, {}, [azione = p.azione](screenshot::Run&) { azione(); }});
        prima = p.file;
    }
    passi.push_back({900, QString::fromLatin1(prima), {}});
    return passi;
}

} // namespace

int main(int argc, char** argv) {
    screenshot::Program programma;
    programma.description = QStringLiteral("The engine's pages on a four-leg project.");
    programma.scenes = {
        {QStringLiteral("pagine"),
         QStringLiteral("The simulation, ultimate capacity, bypass lanes and marginal analysis pages."),
         {},
         Avvia,
         Passi({
             {"keyCodeRitardi_Out", "simulazione",
              [] {
                  Premi("frmCapacitaCodeRitardi", "keyCalcola");
                  Premi("frmCapacitaCodeRitardi", "keyExcel");
              }},
             {"keyCapacitaUltima_Out", "capacita-ultima", [] { Premi("frmCapacitaUltima", "keyCalcola"); }},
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
         })}};
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
