// Looks at the whole of Kyklo 2014 as a user would, under a real X server:
// every page registered as the program registers them, started from a
// staged folder (--program) on a working copy of a project (--project,
// never written), each page opened from the tree, worked on and written to
// PNG files: the screen (<name>.png) and the page alone (<name>-pagina.png).
// Boxes are answered with their default button, each on a picture of its
// own first (messaggio-1.png, ...); a file dialog takes the name the
// program proposes. The Word report is kept beside the pictures.

#include "common/regional.h"
#include "common/vbdate.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/toolbar.h"
#include "platform/office/desktopopen.h"
#include "platform/testsupport/screenshotdriver.h"
#include "traffic/analysis/CheckList.h"
#include "traffic/analysis/PaginaRisultati.h"
#include "traffic/analysis/RegistraFinestreAnalisi.h"
#include "traffic/analysis/frmANALIZZATORE.h"
#include "traffic/analysis/frmConfronti.h"
#include "traffic/analysis/frmDX.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/report/RegistraFinestreRelazione.h"
#include "traffic/report/frmOPZrelazione.h"
#include "traffic/results/RegistraFinestreRisultati.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/results/marginale/RegistraFinestreMarginale.h"
#include "traffic/results/marginale/frmRisultatiAnalisiMarginale.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/PaginaKyklo.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

frmTreeView* Albero() { return qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))); }

template <class T>
T* Pagina(const char* nome) {
    return qobject_cast<T*>(FinestraCaricata(QString::fromLatin1(nome)));
}

// Boxes answered by their default button, each message on a picture first.
void RispondiAiMessaggi(screenshot::Run& run) {
    auto* t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, [&run] {
        static QPointer<QWidget> visto;
        static int n = 0;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (visto == box) return;
            visto = box;
            run.Screen(QStringLiteral("messaggio-%1").arg(++n));
            std::printf("messaggio %d: %s\n", n, qPrintable(box->text()));
            std::fflush(stdout);
            QTimer::singleShot(200, box, [box] {
                if (QPushButton* b = box->defaultButton())
                    b->click();
                else if (!box->buttons().isEmpty())
                    box->buttons().front()->click();
            });
        } else if (auto* f = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // The name the program proposes, in the folder it proposes.
            if (visto == f) return;
            visto = f;
            QTimer::singleShot(300, f, [f] { QMetaObject::invokeMethod(f, "accept", Qt::QueuedConnection); });
        }
    });
    t->start(300);
}

bool Avvia(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    RegistraFinestreShell();
    RegistraFinestreTraffico();
    RegistraFinestreDati();
    RegistraFinestreAnalisi();
    RegistraFinestreRisultati();
    RegistraFinestreMarginale();
    RegistraFinestreRelazione();
    ImpostaFinestreAvvio({});
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    ImpostaApriFileTesto([](const QString&) { return true; });
    // What the program hands to the desktop (the report) is kept beside the pictures.
    const QString uscita = run.Output();
    office::SetDesktopOpener([uscita](const QString& p) {
        QFile::remove(QDir(uscita).filePath(QFileInfo(p).fileName()));
        return QFile::copy(p, QDir(uscita).filePath(QFileInfo(p).fileName()));
    });
    // A working copy: the scene never writes the project it is given.
    const QString dato = run.Project(QString());
    const QString copia = QDir(run.Output()).filePath(QFileInfo(dato).fileName());
    if (dato.isEmpty() || !QFileInfo(dato).isFile()) {
        std::fprintf(stderr, "no project given (--project)\n");
        return false;
    }
    if (QFileInfo(dato).absoluteFilePath() != QFileInfo(copia).absoluteFilePath()) {
        QFile::remove(copia);
        QFile::copy(dato, copia);
        QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    RispondiAiMessaggi(run);
    return Main({copia});
}

void Apri(const QString& key) {
    if (frmTreeView* t = Albero()) {
        t->SelezionaNodo(key);
        t->UserClick(key);
    }
}

void Premi(const char* pagina, const char* key) {
    if (auto* p = Pagina<PaginaRisultati>(pagina))
        p->ctlToolbar_ButtonClick(p->ctlToolbar->Buttons(QString::fromLatin1(key)));
}

// The screen and the current page alone.
void Foto(screenshot::Run& run, const QString& nome) {
    run.Screen(nome);
    if (forms::Form* f = pubFormCorrente.data()) run.Picture(*f, nome + QStringLiteral("-pagina"));
}

struct Passo {
    const char* key; // the tree node opened, or null
    const char* nome; // the pictures' name, or null for none
    std::function<void(screenshot::Run&)> azione; // run on the page before the pictures
    int attesa = 900;
};

// Each page opened from the tree, worked on, and its pictures taken.
std::vector<screenshot::Step> Passi(const std::vector<Passo>& passi) {
    std::vector<screenshot::Step> out;
    out.push_back({1500, {}, {}});
    for (const Passo& p : passi) {
        if (p.key) out.push_back({300, {}, [key = QString::fromLatin1(p.key)](screenshot::Run&) { Apri(key); }});
        if (p.azione) out.push_back({700, {}, p.azione});
        if (p.nome)
            out.push_back(
                {p.attesa, {}, [nome = QString::fromLatin1(p.nome)](screenshot::Run& run) { Foto(run, nome); }});
    }
    out.push_back({500, {}, [](screenshot::Run&) {
                       if (MDI_Form* mdi = pubMDI()) mdi->TerminaSenzaDomande();
                   }});
    return out;
}

std::vector<Passo> Esempio() {
    return {
        {nullptr, "apertura", {}},
        {"keyAnagraficaRotonda", "anagrafica", {}},
        {"keyAnagraficaProfessionista", "professionista", {}},
        {"keyTempoModellazione", "tempo", {}},
        {"keyToponomasticaIntersezione", "toponomastica", {}},
        {"keyRamo1", "geometria", {}},
        {"keyDatiTraffico1", "traffico", {}},
        {"keyComposizioneTraffico1", "composizione", {}},
        {"keyMatriceSvolte", "matrice", {}},
        {"keyOpzioni", "opzioni", {}},
        {"keyAnalisiMarginale1", "opzioni-ramo", {}},
        {"keyAnalizzatore", nullptr,
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmANALIZZATORE>("frmANALIZZATORE"))
                 f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyAnalizza")));
         }},
        {nullptr, "checkup", {}},
        {"keyCodeRitardi_Out", nullptr, [](screenshot::Run&) { Premi("frmCapacitaCodeRitardi", "keyCalcola"); }},
        {nullptr, "simulazione", {}},
        {"keyCodeRitardi_Out1", nullptr, [](screenshot::Run&) { Premi("frmCapacitaCodeRitardiRamo", "keyCalcola"); }},
        {nullptr, "ramo-1", {}},
        {nullptr, "ramo-2",
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmCapacitaCodeRitardiRamo>("frmCapacitaCodeRitardiRamo"))
                 f->TabStrip1->SetSelectedItem(2);
         }},
        {nullptr, "ramo-3",
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmCapacitaCodeRitardiRamo>("frmCapacitaCodeRitardiRamo"))
                 f->TabStrip1->SetSelectedItem(3);
         }},
        {nullptr, "ramo-4",
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmCapacitaCodeRitardiRamo>("frmCapacitaCodeRitardiRamo"))
                 f->TabStrip1->SetSelectedItem(4);
         }},
        {nullptr, "ramo-5",
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmCapacitaCodeRitardiRamo>("frmCapacitaCodeRitardiRamo"))
                 f->TabStrip1->SetSelectedItem(5);
         }},
        {nullptr, "ramo-6",
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmCapacitaCodeRitardiRamo>("frmCapacitaCodeRitardiRamo"))
                 f->TabStrip1->SetSelectedItem(6);
         }},
        {nullptr, "riassunto",
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmCapacitaCodeRitardiRamo>("frmCapacitaCodeRitardiRamo")) {
                 f->TabStrip1->SetSelectedItem(1);
                 f->Toolbar1_ButtonClick(f->Toolbar1->Buttons(QStringLiteral("Aggiuntivi")));
             }
         }},
        {"keyOttimizzazioneGeometrica1", nullptr,
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmRisultatiAnalisiMarginale>("frmRisultatiAnalisiMarginale")) {
                 f->OptCAPACITA->SetValue(true);
                 f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyCalcola")));
             }
         }},
        {nullptr, "marginale", {}, 1500},
        {"keyCapacitaUltima_Out", nullptr, [](screenshot::Run&) { Premi("frmCapacitaUltima", "keyCalcola"); }},
        {nullptr, "capacita-ultima", {}},
        {"keyCorsiaDX", nullptr,
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmDX>("frmDX")) {
                 f->listDX->SetSelected(0, true);
                 f->listDX->SetSelected(2, true);
             }
         }},
        {nullptr, "corsie", [](screenshot::Run&) { Premi("frmDX", "keyCalcola"); }},
        {"keyConfronti", nullptr,
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmConfronti>("frmConfronti")) {
                 f->txtTipoVariabile->SetListIndex(5);
                 f->listTEMPO->SetListIndex(2);
             }
         }},
        {nullptr, "confronti", {}},
        {"keyterra", "localizzazione", {}},
        {nullptr, "stampe", [](screenshot::Run&) { MostraPagina(QStringLiteral("frmOPZrelazione")); }},
        {nullptr, nullptr,
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmOPZrelazione>("frmOPZrelazione")) f->cmd4_Click();
         },
         3000},
    };
}

// The example with faults a check-up finds: an entry too wide, a leg left
// with its proposed name, heavy vehicles, a turning row that does not add up.
std::vector<Passo> CheckUp() {
    return {
        {nullptr, nullptr,
         [](screenshot::Run&) {
             clsRotonda& r = ObjRotonda();
             r.Ramo(1).MisuraRamo01(11);
             r.Ramo(4).NomeRamo(QStringLiteral("Ramo D"));
             r.Ramo(3).ComposizioneTraffico().Autotreni(4);
             r.Ramo(3).ComposizioneTraffico().Autovetture(96);
             r.MatriceSvolteImposta(30, 1, 3);
             r.MatriceSvolteImposta(20, 1, 0);
             Apri(QStringLiteral("keyAnalizzatore"));
             if (auto* f = Pagina<frmANALIZZATORE>("frmANALIZZATORE"))
                 f->ctlToolbar_ButtonClick(f->ctlToolbar->Buttons(QStringLiteral("keyAnalizza")));
         }},
        {nullptr, "checkup-errori", {}},
        {nullptr, "checkup-verifica",
         [](screenshot::Run&) {
             if (auto* f = Pagina<frmANALIZZATORE>("frmANALIZZATORE")) f->TabStrip1->SetSelectedItem(3);
         }},
        {nullptr, "checklist",
         [](screenshot::Run&) {
             auto* f = Pagina<frmANALIZZATORE>("frmANALIZZATORE");
             if (!f) return;
             f->TabStrip2->SetSelectedItem(2);
             // Every question answered, one in four with a NO.
             for (const checklist::Domanda& d : checklist::Domande()) {
                 f->ctlGrid->SetRow(d.riga);
                 f->ctlGrid->SetCol(d.riga % 4 == 0 ? 2 : 1);
                 f->ctlGrid_Click();
             }
             for (int i = 0; i < 4; ++i) f->cmdAVANTIsezione_Click();
         }},
    };
}

} // namespace

int main(int argc, char** argv) {
    // One fixed day and time: the dates and times the windows show stay the
    // same from one run to the next.
    vb::SetClockForTests([] { return QDateTime(QDate(2026, 12, 31), QTime(9, 30)); });
    screenshot::Program programma;
    programma.description = QStringLiteral("The whole traffic program on a project, page after page.");
    programma.scenes = {
        {QStringLiteral("esempio"),
         QStringLiteral("Every page of the project, from the registry data to the report."),
         {},
         Avvia,
         Passi(Esempio())},
        {QStringLiteral("checkup"),
         QStringLiteral("The check-up on the project with a few faults put in, and the check list answered."),
         {},
         Avvia,
         Passi(CheckUp())},
    };
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
