// Looks at KykloCAD 2014 as a user would, under a real X server: KykloDraw
// with its window in this process, the program bound to it as to any CAD,
// its menu and toolbar added, and the commands run as the menu runs them.
// --program is the staged "KYKLOCAD 2014" folder (support files, pictures,
// sign library). Boxes are answered with their default button, each on a
// picture of its own first (cad-messaggio-1.png, ...); a file dialog takes
// --project.
//
// "wizard": the roundabout of the user guide's example typed into the three
// steps, its checks and its drawing; the project is saved to --project.
// "strumenti": the same roundabout drawn, then the tools of the menu.
// "avvio": the start form with KykloDraw registered.

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD.h"
#include "cad/session/KykloCADInfo.h"
#include "cad/session/KykloCAD_Avvio.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Menu.h"
#include "cad/session/KykloCAD_Servizi.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloOpzioni.h"
#include "cad/session/frmRISPOSTA.h"
#include "cad/tools/KykloCADBLOCCHI.h"
#include "cad/tools/KykloCADDMtabella.h"
#include "cad/tools/KykloCADSEGNALI.h"
#include "cad/tools/KykloCAD_COMPUTO.h"
#include "cad/tools/StrumentiCAD.h"
#include "cad/tools/frmVERIFICHE.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ufKykRami.h"

#include "cadhost/automation/loopback.h"
#include "cadhost/gui/guihost.h"
#include "cadhost/gui/profiles.h"
#include "cadhost/gui/startup.h"
#include "common/regional.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/cad/acad.h"
#include "platform/forms/lists.h"
#include "platform/registry/vbsettings.h"
#include "platform/testsupport/screenshotdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace kyklocad;
using screenshot::Run;

namespace {

// KykloDraw with its window, and the client side the program binds to.
struct Disegno {
    kyklodraw::GuiHost gui;
    cadhost::app::KykloDraw draw{&gui};
    cad::AcadApplication app;
};
std::unique_ptr<Disegno> d;

// The roundabout of the user guide's example, as it is typed into the wizard.
struct RamoEsempio {
    const char* nome;
    const char* e; // entry width, approach half-width, flare, entry radius
    const char* v;
    const char* l;
    const char* r;
    double asse; // direction of the axis from the centre, degrees
    int uscita; // the exit of its deflection check
};
const RamoEsempio kRami[] = {{"Via Roma", "4,5", "3,5", "20", "30", 270, 3},
                             {"Viale Europa", "4,5", "3,25", "22", "27", 0, 4},
                             {"Via Garibaldi", "5", "3,5", "25", "25", 90, 1},
                             {"Strada Provinciale 12", "4", "3", "20", "28", 180, 2}};
const double kDiametro = 50;

cad::AcadDocument Documento() { return d->app.ActiveDocument(); }
void Risposte(const QString& s) { Documento().Utility().QueueAnswers(s); }

// A click in the middle of the drawing, as the user ends a look at it.
void ClicNelDisegno() {
    kyklodraw::DrawingView* view = d->gui.Window()->View();
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    QMouseEvent premi(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent rilascia(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(view, &premi);
    QApplication::sendEvent(view, &rilascia);
}

// The screen where the program's windows are: the bounding box of every
// visible window, so that no empty desktop shows beside them.
void Schermo(Run& run, const QString& nome) {
    QRect r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized()) r |= w->frameGeometry();
    QScreen* s = QApplication::primaryScreen();
    r &= s->geometry();
    if (!s->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(run.Path(nome)))
        std::fprintf(stderr, "%s: not written\n", qPrintable(run.Path(nome)));
}

// A step that takes its picture (when named) and then does its work.
screenshot::Step Passo(int attesa, const char* foto, std::function<void(Run&)> azione) {
    const QString nome = foto ? QString::fromLatin1(foto) : QString();
    return {attesa, {}, [nome, azione](Run& run) {
                if (!nome.isEmpty()) Schermo(run, nome);
                if (azione) azione(run);
            }};
}

// Boxes are answered as a user clicking their default would, each message
// on a picture of its own first; a file dialog takes the project's path.
void RispondiAiMessaggi(Run& run) {
    auto* t = new QTimer(qApp);
    QObject::connect(t, &QTimer::timeout, [&run] {
        static QPointer<QWidget> visto;
        static int n = 0;
        QWidget* m = QApplication::activeModalWidget();
        if (!m || visto == m) return;
        if (auto* box = qobject_cast<QMessageBox*>(m)) {
            visto = box;
            Schermo(run, QStringLiteral("cad-messaggio-%1").arg(++n));
            std::printf("messaggio %d: %s\n", n, qPrintable(box->text()));
            std::fflush(stdout);
            QTimer::singleShot(200, box, [box] {
                if (QPushButton* b = box->defaultButton())
                    b->click();
                else if (!box->buttons().isEmpty())
                    box->buttons().front()->click();
            });
        } else if (auto* r = dynamic_cast<frmRISPOSTA*>(m)) {
            visto = r;
            Schermo(run, QStringLiteral("cad-risposta"));
            QTimer::singleShot(200, r, [r] { r->cmdSi->Press(); });
        } else if (auto* f = qobject_cast<QFileDialog*>(m)) {
            visto = f;
            f->selectFile(run.Project(QStringLiteral("Rotatoria Via Roma.kyk")));
            QTimer::singleShot(300, f, [f] { QMetaObject::invokeMethod(f, "accept", Qt::QueuedConnection); });
        }
    });
    t->start(300);
}

// The program's state as its start leaves it, bound to a KykloDraw of this
// process that shows the program's template.
bool Prepara(Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    const QString cartella = QDir(run.ProgramFolder()).absolutePath();
    PercorsoProgramma = cartella + u'/';
    PercorsoEseguibili = PercorsoProgramma + QStringLiteral("Exe/");
    FamigliaProgramma = FamigliaCAD::KykloDraw;
    SaveSetting(QStringLiteral("KykloCAD 2014"), QStringLiteral("StartUp"), QStringLiteral("AutoCAD Scelto"),
                QStringLiteral("KykloDraw 1 - Italiano"));

    d = std::make_unique<Disegno>();
    d->gui.Attach(d->draw);
    kyklodraw::PrepareStart(
        d->draw,
        cadhost::app::ParseStartOptions({QStringLiteral("/t"), cartella + QStringLiteral("/Dwt/KykloCAD 2014.Dwt")}),
        cartella);
    d->app = cadserver::LoopbackApplication(d->draw.Server());
    // Room for the wizard's forms to the right of the drawing.
    d->gui.Window()->move(0, 0);
    d->gui.Window()->resize(900, 900);
    d->gui.Window()->show();

    RegistraComandiProgramma();
    RegistraComandiWizard();
    RegistraStrumentiCAD();
    CompletaServiziAvvio(Servizi());
    CompletaServiziWizard(Servizi());
    const cad::AcadApplication app = d->app;
    SetCadBinder([app](const QString&) { return ApplicazioneDaAutomazione(app); });
    CollegaCAD();
    CaricaMenuKykloCAD();
    if (DocCAD) DocCAD->Prompt(QStringLiteral("KykloCAD caricato correttamente.\nComando:"));
    RispondiAiMessaggi(run);
    return true;
}

void ApriMenu() {
    QMenuBar* bar = d->gui.Window()->menuBar();
    bar->setActiveAction(bar->actions().last());
}

void ChiudiMenu() { d->gui.Window()->menuBar()->setActiveAction(nullptr); }

void Fase1() {
    ufKykGen& g = FormufKykGen.Get();
    g.tbNomeProg->SetText(QStringLiteral("Rotatoria Via Roma"));
    g.tbLocalità->SetText(QStringLiteral("Borgo Nuovo"));
    g.tbComune->SetText(QStringLiteral("Comune di Valleverde"));
    g.tbNumRami->SetText(QStringLiteral("4"));
    for (int i = 1; i <= 4; ++i) g.tbDescrRamo(i)->SetText(QString::fromUtf8(kRami[i - 1].nome));
}

void Fase2() {
    FormufKykGen.Get().cbAvanti->Press();
    QTimer::singleShot(300, [] {
        ufKykGEN1& r = FormufKykGEN1.Get();
        r.tbDi->SetText(vb::CStr(kDiametro));
        r.tbLargCorsiaAnello->SetText(QStringLiteral("6"));
        r.tbLargFasciaVal->SetText(QStringLiteral("1,5"));
        r.tbLargBanchina->SetText(QStringLiteral("1"));
        Risposte(QStringLiteral("point 0,0\n"));
        r.cbPuntoCentrale->Press();
    });
}

// A preview waits for a click in the drawing: it is answered before.
void Anteprima2() {
    Risposte(QStringLiteral("point 0,0\n"));
    FormufKykGEN1.Get().cbAnteprima->Press();
}

// Leg n's data, its axis picked from outside towards the centre, its preview.
void Ramo(int n) {
    ufKykRami& f = FormufKykRami.Get();
    const RamoEsempio& r = kRami[n - 1];
    f.tbLargIngresso->SetText(QString::fromUtf8(r.e));
    f.tbLargAccesso->SetText(QString::fromUtf8(r.v));
    f.tbLungSvasatura->SetText(QString::fromUtf8(r.l));
    f.tbRaggioIngresso->SetText(QString::fromUtf8(r.r));
    f.tbLargUscita->SetText(QStringLiteral("4,5"));
    f.tbLargStradaUscita->SetText(QStringLiteral("3,5"));
    f.tbRaggioUscita->SetText(QStringLiteral("30"));
    const double a = r.asse * M_PI / 180.0;
    const double raggio = kDiametro / 2;
    Risposte(QStringLiteral("point %1,%2\npoint %3,%4\n")
                 .arg(std::cos(a) * (raggio + 45))
                 .arg(std::sin(a) * (raggio + 45))
                 .arg(std::cos(a) * (raggio + 10))
                 .arg(std::sin(a) * (raggio + 10)));
    f.cbAsseRamo->Press();
    Risposte(QStringLiteral("point 0,0\n"));
    f.cbAnteprima->Press();
    f.cBoxBeta->SetListIndex(r.uscita);
    // The geometry the program keeps, the conflict angle it measured.
    std::printf("ramo %d: e %s v %s l %s phi %s r %s\n", n, qPrintable(f.tbLargIngresso->Text()),
                qPrintable(f.tbLargAccesso->Text()), qPrintable(f.tbLungSvasatura->Text()),
                qPrintable(f.tbAngoloConflitto->Text()), qPrintable(f.tbRaggioIngresso->Text()));
    std::fflush(stdout);
}

ufKykRami& Rami() { return FormufKykRami.Get(); }

// A form, or the drawing's window, at its own size.
void Foto(Run& run, QWidget& w, const char* nome, bool foto) {
    if (foto) run.Picture(w, QString::fromLatin1(nome));
}
QWidget& FinestraDisegno() { return *d->gui.Window(); }

// Steps 1 to 3 with every leg drawn in preview; `foto` takes the pictures.
std::vector<screenshot::Step> FinoAiRami(bool foto) {
    return {
        Passo(1500, nullptr, [](Run&) { ApriMenu(); }),
        Passo(700, nullptr,
              [foto](Run& run) {
                  // The menu as it drops down over the drawing's corner.
                  if (foto)
                      QApplication::primaryScreen()
                          ->grabWindow(0, 0, 0, 620, 310)
                          .save(run.Path(QStringLiteral("cad-menu")));
                  ChiudiMenu();
                  SinkEventi()->EseguiComando(4);
              }),
        Passo(1200, nullptr, [](Run&) { Fase1(); }),
        Passo(700, nullptr,
              [foto](Run& run) {
                  Foto(run, FormufKykGen.Get(), "cad-fase1", foto);
                  Fase2();
              }),
        Passo(1500, nullptr,
              [foto](Run& run) {
                  Foto(run, FormufKykGEN1.Get(), "cad-fase2", foto);
                  Foto(run, FinestraDisegno(), "cad-anello", foto);
                  Anteprima2();
              }),
        Passo(1200, nullptr, [](Run&) { FormufKykGEN1.Get().cbAvanti->Press(); }),
        Passo(1200, nullptr,
              [foto](Run& run) {
                  Foto(run, Rami(), "cad-fase3-vuota", foto);
                  Ramo(1);
              }),
        Passo(1000, nullptr,
              [foto](Run& run) {
                  Foto(run, Rami(), "cad-fase3-ramo1", foto);
                  Rami().MultiPage1->SetValue(1);
              }),
        Passo(800, nullptr,
              [foto](Run& run) {
                  Foto(run, Rami(), "cad-fase3-uscita", foto);
                  Rami().MultiPage1->SetValue(0);
                  Rami().cbSucc->Press();
                  Ramo(2);
              }),
        Passo(800, nullptr,
              [](Run&) {
                  Rami().cbSucc->Press();
                  Ramo(3);
              }),
        Passo(800, nullptr,
              [](Run&) {
                  Rami().cbSucc->Press();
                  Ramo(4);
              }),
        Passo(800, nullptr,
              [](Run&) {
                  Risposte(QStringLiteral("point 0,0\n"));
                  Rami().cbAntTOT->Press();
              }),
    };
}

std::vector<screenshot::Step> PassiWizard() {
    std::vector<screenshot::Step> p = FinoAiRami(true);
    const std::vector<screenshot::Step> resto = {
        // The whole roundabout in view, as the user would zoom to it.
        Passo(1500, nullptr, [](Run&) { d->app.ZoomExtents(); }),
        Passo(800, nullptr,
              [](Run& run) {
                  run.Picture(FinestraDisegno(), QStringLiteral("cad-fase3-anteprima"));
                  ufKykRami& f = Rami();
                  f.MultiPage1->SetValue(2);
                  f.CheckBoxDM->SetValue(1);
              }),
        Passo(900, nullptr,
              [](Run& run) {
                  run.Picture(Rami(), QStringLiteral("cad-fase3-deflessione"));
                  // The table is shown over the wizard; it is taken alone, then closed.
                  QTimer::singleShot(3000, [&run] {
                      if (KykloCADVerificaBETA* t = FormKykloCADVerificaBETA.Peek()) {
                          run.Picture(*t, QStringLiteral("cad-beta"));
                          t->Hide();
                      }
                  });
                  Rami().tbControlloDMBETATot->Press();
              }),
        Passo(1200, nullptr, [](Run&) { Rami().MultiPage1->SetValue(3); }),
        Passo(700, nullptr,
              [](Run& run) {
                  run.Picture(Rami(), QStringLiteral("cad-fase3-visibilita"));
                  // The area stays on until a click in the drawing.
                  QTimer::singleShot(1200, [] { d->app.ZoomExtents(); });
                  QTimer::singleShot(2000, [&run] { run.Picture(*d->gui.Window(), QStringLiteral("cad-visibilita")); });
                  QTimer::singleShot(2600, [] { ClicNelDisegno(); });
                  Rami().CommandButton3->Press();
              }),
        Passo(1200, nullptr, [](Run&) { Rami().btSalva->Press(); }),
        Passo(1500, nullptr, [](Run&) { Rami().cbAvanti->Press(); }),
        Passo(1500, nullptr, [](Run&) { d->app.ZoomExtents(); }),
        Passo(800, nullptr, [](Run& run) { run.Picture(FinestraDisegno(), QStringLiteral("cad-disegno")); }),
    };
    p.insert(p.end(), resto.begin(), resto.end());
    return p;
}

// A tool opened by its menu command, worked on, and its form taken alone.
template <class F, class G>
screenshot::Step Strumento(int comando, const char* nome, F prima, G forma) {
    return {1200, {}, [comando, nome, prima, forma](Run& run) {
                SinkEventi()->EseguiComando(comando);
                QTimer::singleShot(800, [&run, nome, prima, forma] {
                    prima();
                    QTimer::singleShot(900, [&run, nome, forma] {
                        if (QWidget* w = forma()) run.Picture(*w, QString::fromLatin1(nome));
                    });
                });
            }};
}

std::vector<screenshot::Step> PassiStrumenti() {
    std::vector<screenshot::Step> p = FinoAiRami(false);
    const std::vector<screenshot::Step> resto = {
        {1500, {}, [](Run&) { Rami().cbAvanti->Press(); }},
        Strumento(
            5, "cad-segnali",
            [] {
                KykloCADSEGNALI& s = FormKykloCADSEGNALI.Get();
                s.TabStrip1->SetSelectedItem(5);
                s.listDWG->SetListIndex(0);
                s.cmdCDS->Click();
            },
            [] { return FormKykloCADSEGNALI.Peek(); }),
        // A give-way sign beside the entry of Via Roma: the post, the point it
        // is seen from, a middle point and the symbol; the question answered
        // Si, the click that ends the look at the drawing.
        Passo(2500, nullptr,
              [](Run&) {
                  KykloCADSEGNALI& s = FormKykloCADSEGNALI.Get();
                  s.TabStrip1->SetSelectedItem(5);
                  s.listDWG->SetListIndex(0);
                  Risposte(QStringLiteral("point 6,-42\npoint 2,-70\npoint 9,-44\npoint 12,-46\npoint 0,0\n"));
                  // The archive comes back modal after the drawing: closed as the user would.
                  QTimer::singleShot(4000, [] { FormKykloCADSEGNALI.Unload(); });
                  s.cbInserisci->Press();
              }),

        Strumento(
            7, "cad-particolari", [] { FormKykloCADBLOCCHI.Get().FileDWG->SetListIndex(3); },
            [] { return FormKykloCADBLOCCHI.Peek(); }),
        {2500, {}, [](Run&) { FormKykloCADBLOCCHI.Unload(); }},
        Strumento(
            6, "cad-computo", [] { FormKykloCAD_COMPUTO.Get().cmdCONTA->Press(); },
            [] { return FormKykloCAD_COMPUTO.Peek(); }),
        {2500, {}, [](Run&) { FormKykloCAD_COMPUTO.Unload(); }},
        Strumento(
            8, "cad-verifiche", [] { FormfrmVERIFICHE.Get().cmdDEFLESSIONE->Press(); },
            [] { return FormfrmVERIFICHE.Peek(); }),
        // The decree's table is modal: taken and closed while it shows.
        Passo(2500, nullptr,
              [](Run& run) {
                  QTimer::singleShot(1500, [&run] {
                      if (KykloCADDMtabella* t = FormKykloCADDMtabella.Peek())
                          run.Picture(*t, QStringLiteral("cad-tabella-dm"));
                      FormKykloCADDMtabella.Unload();
                  });
                  FormfrmVERIFICHE.Get().cdSuggerimento->Press();
              }),
        Passo(1000, nullptr, [](Run&) { FormfrmVERIFICHE.Unload(); }),
        Strumento(
            2, "cad-opzioni", [] {}, [] { return FormKykloOpzioni.Peek(); }),
        {2500, {}, [](Run&) { FormKykloOpzioni.Unload(); }},
        Strumento(
            1, "cad-info", [] {}, [] { return FormKykloCADInfo.Peek(); }),
        {2500, {}, [](Run&) { FormKykloCADInfo.Unload(); }},
    };
    p.insert(p.end(), resto.begin(), resto.end());
    return p;
}

// The start form as the launcher shows it, KykloDraw among the products.
bool PreparaAvvio(Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    const QString cartella = QDir(run.ProgramFolder()).absolutePath();
    PercorsoProgramma = cartella + u'/';
    PercorsoEseguibili = PercorsoProgramma + QStringLiteral("Exe/");
    SetNomeEseguibileForTests(QStringLiteral("KykloCAD 2014"));
    // A drawing program that runs elsewhere on the machine is none of this picture's business.
    SetFiltroProcessiForTests([](const QString&) { return false; });
    SaveSetting(QStringLiteral("KykloCAD 2014"), QStringLiteral("StartUp"), QStringLiteral("KykloCAD_Path"),
                PercorsoProgramma);
    kyklodraw::RegisterProduct({cartella});
    RegistraComandiProgramma();
    CompletaServiziAvvio(Servizi());
    RispondiAiMessaggi(run);
    FormKykloCAD.Get();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // One fixed day and time: the dates and times the windows show stay the
    // same from one run to the next.
    vb::SetClockForTests([] { return QDateTime(QDate(2026, 12, 31), QTime(9, 30)); });
    screenshot::Program programma;
    programma.description = QStringLiteral("KykloCAD 2014 in KykloDraw, on the user guide's example roundabout.");
    programma.scenes = {
        {QStringLiteral("wizard"),
         QStringLiteral("The insert command's three steps, the checks, the project saved to --project, the drawing."),
         {},
         Prepara,
         PassiWizard()},
        {QStringLiteral("strumenti"),
         QStringLiteral("The roundabout drawn, then signs, details, quantities, checks, options and information."),
         {},
         Prepara,
         PassiStrumenti()},
        {QStringLiteral("avvio"),
         QStringLiteral("The start form, KykloDraw among the products, its options open."),
         {},
         PreparaAvvio,
         {{1500, {}, [](Run&) { FormKykloCAD.Get().BtnOpzioni_Click(); }},
          Passo(900, "cad-avvio", [](Run&) { FormKykloCAD.Unload(); })}},
    };
    programma.end = [] {
        // What holds the line to the drawing goes before the drawing.
        AzzeraStato();
        SetCadBinder(nullptr);
        if (!d) return;
        d->app = cad::AcadApplication();
        d->draw.Shutdown();
        d.reset();
    };
    return screenshot::Main(argc, argv, programma);
}
