// Looks at the project tree and the small windows as a user would: starts the
// program from a staged folder on a five-leg project and writes the screen
// to <scene>.png. "trascina" drags leg 1's traffic data onto leg 3 with the
// real pointer (the display's own, through XTest), takes the question,
// answers Yes and prints leg 3's hourly flow.

#include "common/regional.h"
#include "platform/forms/treeview.h"
#include "platform/system/waits.h"
#include "platform/testsupport/screenshotdriver.h"
#include "platform/testsupport/xdisplay.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmLEGENDA.h"
#include "traffic/shell/frmSplash.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>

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

frmTreeView* Albero() { return qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))); }

bool Avvio(const QString& modo) { return modo == QLatin1String("avvio") || modo == QLatin1String("pubblicita"); }

bool Avvia(screenshot::Run& run) {
    const QString& modo = run.Scene();
    const QString& programma = run.ProgramFolder();
    SetProgramSeparators(NumberSeparators{',', '.'});
    QFile ini(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Kyklo.ini"));
    ini.open(QIODevice::ReadOnly);
    QByteArray testo = ini.readAll();
    testo.replace("\nRami=1", modo == QLatin1String("perrami") ? "\nRami=0" : "\nRami=1");
    Scrivi(programma + QStringLiteral("/Kyklo.ini"), testo);
    RegistraFinestreShell();
    if (!Avvio(modo)) ImpostaFinestreAvvio({});
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    const QString progetto = Progetto(programma + QStringLiteral("/.."));
    if (Avvio(modo)) {
        // The splash halfway through its bar, or the picture after it.
        Scrivi(programma + QStringLiteral("/Kyklo 2014"), QByteArray());
        SetWaitScaleForTests(0.5);
        run.ScreenAfter(modo == QLatin1String("avvio") ? 1200 : 3500, modo);
    }
    return Main({progetto});
}

void Termina(screenshot::Run&) {
    if (MDI_Form* mdi = pubMDI()) mdi->TerminaSenzaDomande();
}

// The tree as the scene wants it, or a small window over it; the picture
// follows (the start's pictures are taken while the program starts).
screenshot::Scene Scena(const char* nome, const char* aiuto, std::function<void()> azione) {
    const QString modo = QString::fromLatin1(nome);
    return {modo,
            QString::fromUtf8(aiuto),
            {},
            Avvia,
            {{1200, {}, [azione](screenshot::Run&) { azione(); }}, {900, Avvio(modo) ? QString() : modo, Termina}}};
}

void Trascina() {
    frmTreeView* t = Albero();
    QTreeWidget* w = t->ctlTree()->Tree();
    auto centro = [&](const char* key) {
        QTreeWidgetItem* it = t->ctlTree()->Item(QString::fromLatin1(key))->Item();
        return w->viewport()->mapToGlobal(w->visualItemRect(it).center());
    };
    const QPoint a = centro("keyDatiTraffico1"), b = centro("keyDatiTraffico3");
    // As a hand does it: to leg 1's data, press, off by a little, over leg
    // 3's, let go; then Return on the question. The steps come from timers,
    // which run inside the drag's and the question's own loops too.
    auto p = std::make_shared<xtest::Pointer>();
    if (!p->Valid()) std::fprintf(stderr, "no pointer on this display (XTest)\n");
    const std::pair<int, std::function<void()>> passi[] = {
        {0, [=] { p->MoveTo(a.x(), a.y()); }},
        {300, [=] { p->Button(1, true); }},
        {600, [=] { p->MoveTo(a.x() + 4, a.y() + 12); }},
        {900, [=] { p->MoveTo(b.x(), b.y() - 6); }},
        {1200, [=] { p->MoveTo(b.x(), b.y()); }},
        {1700, [=] { p->Button(1, false); }},
        {3200, [=] { p->Key(0xff0d); }},
    };
    for (const auto& [ms, passo] : passi) QTimer::singleShot(ms, qApp, passo);
}

} // namespace

int main(int argc, char** argv) {
    screenshot::Program programma;
    programma.description = QStringLiteral("The project tree and the small windows on a five-leg project.");
    programma.scenes = {
        Scena("perrami", "The tree by legs, leg 2 open, the results node clicked.",
              [] {
                  Albero()->ctlTree()->Item(QStringLiteral("keyRami2"))->SetExpanded(true);
                  Albero()->UserClick(QStringLiteral("keyRisultati"));
              }),
        Scena("pertipo", "The tree by kind, the results node clicked.",
              [] { Albero()->UserClick(QStringLiteral("keyRisultati")); }),
        Scena("info", "The information window.", [] { Finestra(QStringLiteral("frmINFO"))->Show(); }),
        Scena("legenda", "The legend where the results grid puts it.",
              [] {
                  frmTreeView* t = Albero();
                  forms::Form* l = Finestra(QStringLiteral("frmLEGENDA"));
                  QPoint base = t->FrameWindow()->mapToGlobal(QPoint(t->FrameWindow()->width(), 0));
                  l->FrameWindow()->move(base + QPoint(2000 / 15, 5000 / 15));
                  l->Show();
              }),
        Scena("avvio", "The splash halfway through its bar.", [] {}),
        Scena("pubblicita", "The picture after the splash.", [] {}),
        {QStringLiteral("trascina"),
         QStringLiteral(
             "Leg 1's traffic data dragged onto leg 3 with the display's pointer, the question taken, then Yes."),
         {},
         Avvia,
         {{1200, {}, [](screenshot::Run&) { Trascina(); }},
          {2600, QStringLiteral("trascina"), {}},
          {2400,
           {},
           [](screenshot::Run& run) {
               std::printf("FlussoOrario ramo 3 = %g\n", double(ObjRotonda().Ramo(3).DatiTraffico().FlussoOrario()));
               std::fflush(stdout);
               Termina(run);
           }}}},
    };
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
