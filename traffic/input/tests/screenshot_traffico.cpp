// Not a test: the geometry, curve, per-segment and matrix pages under a real
// X server, each written to a PNG file. Scene "pagine": the pages alone, at
// their own size. "programma": the whole program on the same project from a
// staged folder, the screen taken with each page open from the project tree.
// "utente": the program the same way, through what a user does on the pages:
// a refused switch of the geometry page, the range message of a box, the
// curve page after editing t1. "menu": the options page, its menu box
// unticked and ticked again.
// "finestra": the modelling window moved by an hour, its question and the
// curve page after "Sì". "griglie": the flow grid and the matrix as people
// type in them (a point, Enter, a click into the box, values out of range).
// "file": a project whose window ends before it starts, given to open.
#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/buttons.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/testsupport/screenshotdriver.h"
#include "traffic/input/RegistraFinestreDati.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/input/frmDatiTraffico.h"
#include "traffic/input/frmDatiTrafficoST.h"
#include "traffic/input/frmMatriceSvolte.h"
#include "traffic/input/frmOpzioni.h"
#include "traffic/input/frmParametriRamo.h"
#include "traffic/input/frmTempoModellazione.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

void Foto(screenshot::Run& run, forms::Form& f, const QString& nome) {
    f.show();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    run.Picture(f, nome);
}

std::unique_ptr<clsRotonda> Rotonda() {
    auto r = std::make_unique<clsRotonda>();
    r->NumeroRami(4);
    r->MinutiInizio(7 * 60);
    r->MinutiFine(8 * 60);
    r->MinutiSegmento(5);
    const char* nomi[4] = {"Via Roma", "Viale Europa", "Via Garibaldi", "Strada Provinciale 12"};
    for (int i = 1; i <= 4; ++i) {
        clsRamo& g = r->Ramo(i);
        g.NomeRamo(QString::fromUtf8(nomi[i - 1]));
        g.DatiTraffico().NumeroSegmenti(12);
        g.DatiTraffico().MinutiTempo(0, 7 * 60);
        g.DatiTraffico().MinutiTempo(1, 7 * 60 + 30);
        g.DatiTraffico().MinutiTempo(2, 8 * 60);
        g.DatiTraffico().Flusso1(10);
        g.DatiTraffico().Flusso2(20 + i);
        g.DatiTraffico().Flusso3(10);
        for (int s = 0; s < 12; ++s)
            g.DatiTraffico().FlussoSegmentoImposta(float(60 + 7 * s - (s > 6 ? 12 * (s - 6) : 0)), s, 0);
    }
    r->Ramo(2).AttraversamentoPedonale(true);
    const float m[4][4] = {{0, 30, 50, 5}, {20, 0, 40, 40}, {25, 25, 0, 50}, {10, 60, 30, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r->MatriceSvolteImposta(m[i][j], i, j);
    r->MatricePercentuale(1);
    r->NomeFile(QStringLiteral("Rotatoria via Roma"));
    return r;
}

// The pages alone, each shown by itself and drawn at its own size.
bool Pagine(screenshot::Run& run) {
    SetProgramFolderForTests(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell"));
    SetProgramSeparators(NumberSeparators{',', '.'});
    SostituisciRotonda(Rotonda());

    auto* geo = new frmParametriRamo();
    geo->LoadForm();
    geo->ImpostaChiaveNodo(QStringLiteral("keyRamo2"));
    geo->ReadData();
    geo->show();
    geo->txtSemiLarghezza->SetFocus();
    emit geo->txtSemiLarghezza->GotFocus();
    Foto(run, *geo, QStringLiteral("geometria"));

    auto* curva = new frmDatiTraffico();
    curva->LoadForm();
    curva->ImpostaChiaveNodo(QStringLiteral("keyDatiTraffico1"));
    curva->Attiva();
    curva->Check1->SetValue(1);
    curva->Check2->SetValue(1);
    curva->txtTarget->SetText(QStringLiteral("875"));
    curva->CostruisciCurva();
    Foto(run, *curva, QStringLiteral("curva"));

    auto* st = new frmDatiTrafficoST();
    st->LoadForm();
    st->ImpostaChiaveNodo(QStringLiteral("keyDatiTraffico3"));
    st->Attiva();
    st->show();
    st->ctlGrid->SetRow(4);
    st->ctlGrid->SetCol(1);
    st->ctlGrid_Click();
    Foto(run, *st, QStringLiteral("segmenti"));

    auto* mx = new frmMatriceSvolte();
    mx->LoadForm();
    mx->Attiva();
    mx->show();
    mx->ctlGrid->SetRow(1);
    mx->ctlGrid->SetCol(3);
    mx->ctlGrid_Click();
    Foto(run, *mx, QStringLiteral("matrice"));

    auto* op = new frmOpzioni();
    op->LoadForm();
    op->Attiva();
    Foto(run, *op, QStringLiteral("opzioni"));
    return true;
}

// The program from a staged folder with the installed settings and help pages.
bool Programma(screenshot::Run&) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    static QTemporaryDir tmp;
    const QString prog = tmp.path() + QStringLiteral("/KYKLO 2014");
    QDir().mkpath(prog + QStringLiteral("/Support"));
    QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Kyklo.ini"), prog + QStringLiteral("/Kyklo.ini"));
    for (const QString& f : QDir(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Support")).entryList(QDir::Files))
        QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Support/") + f,
                    prog + QStringLiteral("/Support/") + f);
    const QString progetto = tmp.path() + QStringLiteral("/Rotatoria via Roma.kyk");
    Rotonda()->Salva(progetto);
    SetProgramFolderForTests(prog);
    RegistraFinestreShell();
    RegistraFinestreDati();
    RegistraFinestreTraffico();
    ImpostaFinestreAvvio({});
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    return Main({progetto});
}

frmTreeView* Albero() { return qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView"))); }

void Apri(const QString& key) {
    if (frmTreeView* t = Albero()) {
        t->SelezionaNodo(key);
        t->UserClick(key);
    }
}

// The page of the tree node `key`, and the picture of the page before it.
screenshot::Step Nodo(const char* prima, const char* key) {
    return {prima ? 700 : 1500, prima ? QStringLiteral("programma-") + QString::fromLatin1(prima) : QString(),
            [key](screenshot::Run&) { Apri(QString::fromLatin1(key)); }};
}

// A box shown by the step's action: taken, then closed.
void FotoDialogo(screenshot::Run& run, const char* nome) {
    QTimer::singleShot(800, [&run, nome] {
        run.Screen(QString::fromLatin1(nome));
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
}

void Tasti(const QString& testo) {
    for (QChar c : testo) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        if (QWidget* w = QApplication::focusWidget()) QApplication::sendEvent(w, &k);
    }
}

frmParametriRamo* Geometria() { return qobject_cast<frmParametriRamo*>(pubFormCorrente.data()); }

std::vector<screenshot::Step> PassiUtente() {
    using screenshot::Run;
    return {
        {1500, {}, [](Run&) { Apri(QStringLiteral("keyRamo1")); }},
        {900,
         {},
         [](Run& run) {
             frmParametriRamo* g = Geometria();
             QApplication::setActiveWindow(pubMDI());
             g->txtAngoloConflitto->SetText(QStringLiteral("40"));
             g->txtSemiLarghezza->SetText(QStringLiteral("3,75"));
             g->txtLarghezzaIngresso->SetFocus();
             g->txtLarghezzaIngresso->SetSelStart(0);
             g->txtLarghezzaIngresso->SetSelLength(99);
             Tasti(QStringLiteral("3,7"));
             FotoDialogo(run, "utente-geometria-avviso");
             Apri(QStringLiteral("keyRamo2"));
         }},
        {900,
         {},
         [](Run&) {
             // Back into a field after the tree.
             if (frmTreeView* t = Albero()) t->setFocus();
             QTimer::singleShot(200, [] { Geometria()->txtDiametroInscritto->SetFocus(); });
         }},
        {900, QStringLiteral("utente-geometria-dopo-rifiuto"), {}},
        {900,
         {},
         [](Run& run) {
             frmParametriRamo* g = Geometria();
             QApplication::setActiveWindow(pubMDI());
             g->PremiPulsante(QStringLiteral("Refresh"));
             g->txtDiametroInscritto->SetFocus();
             g->txtDiametroInscritto->SetSelStart(0);
             g->txtDiametroInscritto->SetSelLength(99);
             Tasti(QStringLiteral("200"));
             FotoDialogo(run, "utente-messaggio-intervallo");
             g->txtLungSvasatura->SetFocus();
         }},
        {900,
         {},
         [](Run&) {
             Geometria()->PremiPulsante(QStringLiteral("Refresh"));
             Apri(QStringLiteral("keyDatiTraffico1"));
         }},
        {900,
         {},
         [](Run&) {
             auto* c = qobject_cast<frmDatiTraffico*>(pubFormCorrente.data());
             QApplication::setActiveWindow(pubMDI());
             c->txtTempo1->SetFocus();
             c->txtTempo1->SetMinutes(c->txtTempo1->Minutes() + 5);
             QTimer::singleShot(200, [c] { c->txtFlussoTempo1->SetFocus(); });
         }},
        {900, QStringLiteral("utente-curva-dopo-t1"), {}},
        {900, {}, [](Run&) { Apri(QStringLiteral("keyDatiTraffico2")); }},
        {900, QStringLiteral("utente-curva-ramo2"), {}},
        {900, {}, {}},
    };
}

// The program on the project with its traffic given per segment.
bool ProgrammaSegmenti(screenshot::Run& run) {
    if (!Programma(run)) return false;
    ObjRotonda().ModoTraffico(2);
    if (MDI_Form* mdi = pubMDI()) mdi->SetUpOpzioni();
    return true;
}

// A question box: taken, then answered with the button of `testo`.
void FotoRisposta(screenshot::Run& run, const char* nome, const QString& testo) {
    QTimer::singleShot(800, [&run, nome, testo] {
        run.Screen(QString::fromLatin1(nome));
        if (QWidget* m = QApplication::activeModalWidget())
            for (QAbstractButton* b : m->findChildren<QAbstractButton*>())
                if (b->text().remove(QLatin1Char('&')) == testo) {
                    b->click();
                    return;
                }
    });
}

void Tasto(int qt, const QString& testo) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QKeyEvent k(QEvent::KeyPress, qt, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &k);
    QKeyEvent r(QEvent::KeyRelease, qt, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &r);
}

// Keys one by one, each handled before the next.
void Scrivi(const QString& testo) {
    for (QChar c : testo) {
        const int qt = c.isDigit() ? Qt::Key_0 + c.digitValue()
                       : c == '.'  ? Qt::Key_Period
                       : c == ','  ? Qt::Key_Comma
                       : c == '-'  ? Qt::Key_Minus
                       : c == '\r' ? Qt::Key_Return
                                   : 0;
        Tasto(qt, QString(c));
        QApplication::processEvents();
    }
}

void CliccaSinistra(QWidget* w) {
    const QPointF p(3, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent rel(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &rel);
}

// The modelling window moved by an hour (07:00 - 08:00 to 06:00 - 07:00):
// the question, then the curve page with the curve moved with it.
std::vector<screenshot::Step> PassiFinestra() {
    using screenshot::Run;
    return {
        {1500, {}, [](Run&) { Apri(QStringLiteral("keyTempoModellazione")); }},
        {900,
         {},
         [](Run&) {
             // As a user: a new start, then the end chosen from its list.
             auto* t = qobject_cast<frmTempoModellazione*>(pubFormCorrente.data());
             QApplication::setActiveWindow(pubMDI());
             t->txtTempoIniziale->SetFocus();
             t->txtTempoIniziale->SetMinutes(6 * 60);
             QTimer::singleShot(200, [t] {
                 t->txtTempoFinale->SetFocus();
                 QTimer::singleShot(200, [t] { t->txtTempoFinale->SetText(QStringLiteral("07:00")); });
             });
         }},
        {900, QStringLiteral("finestra-nuova"),
         [](Run& run) {
             FotoRisposta(run, "finestra-domanda", QStringLiteral("Sì"));
             Apri(QStringLiteral("keyDatiTraffico1"));
         }},
        {1200, QStringLiteral("finestra-curva-spostata"), {}},
    };
}

frmDatiTrafficoST* Segmenti() { return qobject_cast<frmDatiTrafficoST*>(pubFormCorrente.data()); }

// The grids as people type: a point in a flow cell, Enter, a click into
// the cell Enter opened and a number over it, a flow no segment carries;
// then the matrix, where the point is refused.
std::vector<screenshot::Step> PassiGriglie() {
    using screenshot::Run;
    return {
        {1500, {}, [](Run&) { Apri(QStringLiteral("keyDatiTraffico1")); }},
        {900,
         {},
         [](Run&) {
             QApplication::setActiveWindow(pubMDI());
             frmDatiTrafficoST* f = Segmenti();
             f->ctlGrid->SetRow(1);
             f->ctlGrid->SetCol(1);
             f->ctlGrid_Click();
             QApplication::processEvents();
             Scrivi(QStringLiteral("22.5"));
         }},
        {700, QStringLiteral("griglie-flusso-punto"), [](Run&) { Scrivi(QStringLiteral("\r")); }},
        {700, QStringLiteral("griglie-invio-apre"),
         [](Run&) {
             CliccaSinistra(Segmenti()->TextFlex->LineEdit());
             QApplication::processEvents();
             Scrivi(QStringLiteral("9"));
         }},
        {700, QStringLiteral("griglie-clic-scrivi"),
         [](Run& run) {
             Scrivi(QStringLiteral("\r"));
             Segmenti()->TextFlex->SetText(QStringLiteral("99999"));
             FotoDialogo(run, "griglie-flusso-intervallo");
             Scrivi(QStringLiteral("\r"));
         }},
        {1200, QStringLiteral("griglie-flusso-rifiutato"), [](Run&) { Apri(QStringLiteral("keyMatriceSvolte")); }},
        {900,
         {},
         [](Run&) {
             QApplication::setActiveWindow(pubMDI());
             auto* m = qobject_cast<frmMatriceSvolte*>(pubFormCorrente.data());
             m->ctlGrid->SetRow(1);
             m->ctlGrid->SetCol(2);
             m->ctlGrid_Click();
             QApplication::processEvents();
             Scrivi(QStringLiteral("33.-"));
         }},
        {700, QStringLiteral("griglie-matrice-punto"),
         [](Run& run) {
             Scrivi(QStringLiteral("3"));
             FotoDialogo(run, "griglie-matrice-intervallo");
             Scrivi(QStringLiteral("\r"));
         }},
        {1200, QStringLiteral("griglie-matrice-rifiutato"), {}},
    };
}

// A project whose window ends before it starts, given on the command line.
bool FileRovescio(screenshot::Run& run) {
    SetProgramSeparators(NumberSeparators{',', '.'});
    static QTemporaryDir tmp;
    const QString prog = tmp.path() + QStringLiteral("/KYKLO 2014");
    QDir().mkpath(prog + QStringLiteral("/Support"));
    QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT "/traffic/shell/Kyklo.ini"), prog + QStringLiteral("/Kyklo.ini"));
    std::unique_ptr<clsRotonda> r = Rotonda();
    r->MinutiInizio(8 * 60);
    r->MinutiFine(7 * 60);
    const QString progetto = tmp.path() + QStringLiteral("/Rovescio.kyk");
    QFile f(progetto);
    if (!f.open(QIODevice::WriteOnly) || f.write(r->TestoXml()) < 0) return false;
    f.close();
    SetProgramFolderForTests(prog);
    RegistraFinestreShell();
    RegistraFinestreDati();
    RegistraFinestreTraffico();
    ImpostaFinestreAvvio({});
    ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
    QTimer::singleShot(1500, [&run] {
        run.Screen(QStringLiteral("file-fine-prima-inizio"));
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    return Main({progetto});
}

// The menu box of the options page, as a click sets it.
void CasellaMenu(int valore) {
    if (auto* o = qobject_cast<frmOpzioni*>(pubFormCorrente.data())) o->ckMENU->SetValue(valore);
}

} // namespace

int main(int argc, char** argv) {
    screenshot::Program programma;
    programma.description = QStringLiteral("The traffic data pages on a four-leg project.");
    programma.needsProgramFolder = false;
    programma.scenes = {
        {QStringLiteral("pagine"), QStringLiteral("The pages alone, each at its own size."), {}, Pagine, {}},
        {QStringLiteral("programma"),
         QStringLiteral("The program, each page open from the tree."),
         {},
         Programma,
         {Nodo(nullptr, "keyRamo2"),
          Nodo("keyRamo2", "keyDatiTraffico1"),
          Nodo("keyDatiTraffico1", "keyMatriceSvolte"),
          Nodo("keyMatriceSvolte", "keyOpzioni"),
          {700, QStringLiteral("programma-keyOpzioni"), {}}}},
        {QStringLiteral("utente"),
         QStringLiteral("The program through what a user does on the pages."),
         {},
         Programma,
         PassiUtente()},
        {QStringLiteral("menu"),
         QStringLiteral("The options page: \"Attiva menu tendina\" unticked, then ticked again."),
         {},
         Programma,
         {Nodo(nullptr, "keyOpzioni"),
          {900, QStringLiteral("menu-opzioni"), [](screenshot::Run&) { CasellaMenu(0); }},
          {900, QStringLiteral("menu-nascosti"), [](screenshot::Run&) { CasellaMenu(1); }},
          {900, QStringLiteral("menu-mostrati"), {}}}},
        {QStringLiteral("finestra"),
         QStringLiteral("The modelling window moved by an hour, the curves with it."),
         {},
         Programma,
         PassiFinestra()},
        {QStringLiteral("griglie"),
         QStringLiteral("The flow grid and the matrix as people type in them."),
         {},
         ProgrammaSegmenti,
         PassiGriglie()},
        {QStringLiteral("file"),
         QStringLiteral("A project whose window ends before it starts, opened."),
         {},
         FileRovescio,
         {{500, {}, {}}}},
    };
    programma.end = [] { RilasciaIstanza(); };
    return screenshot::Main(argc, argv, programma);
}
