// Not a test: the geometry, curve, per-segment and matrix pages under a real
// X server, each written to a PNG file in the folder given (default ".").
// With a second argument "programma" the whole program runs on the same
// project from a staged folder and the screen is taken with each page open
// from the project tree. With "utente" the program runs the same way through
// what a user does on the pages: a refused switch of the geometry page, the
// range message of a box, the curve page after editing t1.
#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/buttons.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"
#include "traffic/input/frmDatiTraffico.h"
#include "traffic/input/frmDatiTrafficoST.h"
#include "traffic/input/frmMatriceSvolte.h"
#include "traffic/input/frmOpzioni.h"
#include "traffic/input/frmParametriRamo.h"
#include "traffic/shell/KykloGlobals.h"

#include "platform/system/msgbox_widgets.h"
#include "traffic/input/RegistraFinestreTraffico.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modCommonModule.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

void Foto(forms::Form& f, const QString& file) {
    f.show();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    f.grab().save(file);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    SetProgramFolderForTests(QStringLiteral(KYKLO_SOURCE_ROOT_DIR "/traffic/shell"));
    SetProgramSeparators(NumberSeparators{',', '.'});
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

    const bool utente = argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("utente");
    if (argc > 2 && (QString::fromLatin1(argv[2]) == QLatin1String("programma") || utente)) {
        // A staged program folder with the installed settings and help pages.
        static QTemporaryDir tmp;
        const QString prog = tmp.path() + QStringLiteral("/KYKLO 2014");
        QDir().mkpath(prog + QStringLiteral("/Support"));
        QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT_DIR "/traffic/shell/Kyklo.ini"),
                    prog + QStringLiteral("/Kyklo.ini"));
        for (const QString& f :
             QDir(QStringLiteral(KYKLO_SOURCE_ROOT_DIR "/traffic/shell/Support")).entryList(QDir::Files))
            QFile::copy(QStringLiteral(KYKLO_SOURCE_ROOT_DIR "/traffic/shell/Support/") + f,
                        prog + QStringLiteral("/Support/") + f);
        const QString progetto = tmp.path() + QStringLiteral("/Rotatoria via Roma.kyk");
        r->Salva(progetto);
        SetProgramFolderForTests(prog);
        InstallWidgetDialogs();
        RegistraFinestreShell();
        RegistraFinestreTraffico();
        ImpostaFinestreAvvio({});
        ImpostaTerminaProgramma([] { QCoreApplication::quit(); });
        if (!Main({progetto})) return 1;
        if (utente) {
            static std::vector<std::pair<int, std::function<void()>>> passi;
            const auto albero = [] {
                return qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
            };
            const auto apri = [albero](const char* key) {
                if (frmTreeView* t = albero()) {
                    t->SelezionaNodo(QString::fromLatin1(key));
                    t->UserClick(QString::fromLatin1(key));
                }
            };
            const auto foto = [out](const char* nome) {
                QApplication::primaryScreen()->grabWindow(0).save(out + u'/' + QString::fromLatin1(nome) +
                                                                  QStringLiteral(".png"));
            };
            // A box shown by the step before: taken, then closed.
            const auto fotoDialogo = [out, foto](const char* nome) {
                QTimer::singleShot(800, [foto, nome] {
                    foto(nome);
                    if (QWidget* m = QApplication::activeModalWidget()) m->close();
                });
            };
            const auto tasti = [](const QString& testo) {
                for (QChar c : testo) {
                    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    if (QWidget* w = QApplication::focusWidget()) QApplication::sendEvent(w, &k);
                }
            };
            const auto geo = [] { return qobject_cast<frmParametriRamo*>(pubFormCorrente.data()); };
            passi = {
                {0, [apri] { apri("keyRamo1"); }},
                {1,
                 [geo, tasti, fotoDialogo, apri] {
                     frmParametriRamo* g = geo();
                     QApplication::setActiveWindow(pubMDI());
                     g->txtAngoloConflitto->SetText(QStringLiteral("40"));
                     g->txtSemiLarghezza->SetText(QStringLiteral("3,75"));
                     g->txtLarghezzaIngresso->SetFocus();
                     g->txtLarghezzaIngresso->SetSelStart(0);
                     g->txtLarghezzaIngresso->SetSelLength(99);
                     tasti(QStringLiteral("3,7"));
                     fotoDialogo("utente-geometria-avviso");
                     apri("keyRamo2");
                 }},
                {2,
                 [albero, geo] {
                     // Back into a field after the tree.
                     if (frmTreeView* t = albero()) t->setFocus();
                     QTimer::singleShot(200, [geo] { geo()->txtDiametroInscritto->SetFocus(); });
                 }},
                {3, [foto] { foto("utente-geometria-dopo-rifiuto"); }},
                {4,
                 [geo, tasti, fotoDialogo] {
                     frmParametriRamo* g = geo();
                     QApplication::setActiveWindow(pubMDI());
                     g->PremiPulsante(QStringLiteral("Refresh"));
                     g->txtDiametroInscritto->SetFocus();
                     g->txtDiametroInscritto->SetSelStart(0);
                     g->txtDiametroInscritto->SetSelLength(99);
                     tasti(QStringLiteral("200"));
                     fotoDialogo("utente-messaggio-intervallo");
                     g->txtLungSvasatura->SetFocus();
                 }},
                {5,
                 [geo, apri] {
                     geo()->PremiPulsante(QStringLiteral("Refresh"));
                     apri("keyDatiTraffico1");
                 }},
                {6,
                 [] {
                     auto* c = qobject_cast<frmDatiTraffico*>(pubFormCorrente.data());
                     QApplication::setActiveWindow(pubMDI());
                     c->txtTempo1->SetFocus();
                     c->txtTempo1->SetMinutes(c->txtTempo1->Minutes() + 5);
                     QTimer::singleShot(200, [c] { c->txtFlussoTempo1->SetFocus(); });
                 }},
                {7, [foto] { foto("utente-curva-dopo-t1"); }},
                {8, [apri] { apri("keyDatiTraffico2"); }},
                {9, [foto] { foto("utente-curva-ramo2"); }},
            };
            static size_t i = 0;
            static std::function<void()> avanti;
            avanti = [] {
                if (i == passi.size()) {
                    QCoreApplication::exit(0);
                    return;
                }
                passi[i++].second();
                QTimer::singleShot(900, [] { avanti(); });
            };
            QTimer::singleShot(1500, [] { avanti(); });
            const int rc = QApplication::exec();
            RilasciaIstanza();
            return rc;
        }
        static const char* nodi[] = {"keyRamo2", "keyDatiTraffico1", "keyMatriceSvolte", "keyOpzioni"};
        static int k = 0;
        static std::function<void()> passo;
        passo = [out] {
            if (k == 4) {
                QCoreApplication::exit(0);
                return;
            }
            auto* t = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
            const QString key = QString::fromLatin1(nodi[k]);
            if (t) {
                t->SelezionaNodo(key);
                t->UserClick(key);
            }
            QTimer::singleShot(700, [out, key] {
                QApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/programma-") + key +
                                                                  QStringLiteral(".png"));
                ++k;
                passo();
            });
        };
        QTimer::singleShot(1500, [] { passo(); });
        const int rc = QApplication::exec();
        RilasciaIstanza();
        return rc;
    }
    SostituisciRotonda(std::move(r));

    auto* geo = new frmParametriRamo();
    geo->LoadForm();
    geo->ImpostaChiaveNodo(QStringLiteral("keyRamo2"));
    geo->ReadData();
    geo->show();
    geo->txtSemiLarghezza->SetFocus();
    emit geo->txtSemiLarghezza->GotFocus();
    Foto(*geo, out + QStringLiteral("/geometria.png"));

    auto* curva = new frmDatiTraffico();
    curva->LoadForm();
    curva->ImpostaChiaveNodo(QStringLiteral("keyDatiTraffico1"));
    curva->Attiva();
    curva->Check1->SetValue(1);
    curva->Check2->SetValue(1);
    curva->txtTarget->SetText(QStringLiteral("875"));
    curva->CostruisciCurva();
    Foto(*curva, out + QStringLiteral("/curva.png"));

    auto* st = new frmDatiTrafficoST();
    st->LoadForm();
    st->ImpostaChiaveNodo(QStringLiteral("keyDatiTraffico3"));
    st->Attiva();
    st->show();
    st->ctlGrid->SetRow(4);
    st->ctlGrid->SetCol(1);
    st->ctlGrid_Click();
    Foto(*st, out + QStringLiteral("/segmenti.png"));

    auto* mx = new frmMatriceSvolte();
    mx->LoadForm();
    mx->Attiva();
    mx->show();
    mx->ctlGrid->SetRow(1);
    mx->ctlGrid->SetCol(3);
    mx->ctlGrid_Click();
    Foto(*mx, out + QStringLiteral("/matrice.png"));

    auto* op = new frmOpzioni();
    op->LoadForm();
    op->Attiva();
    Foto(*op, out + QStringLiteral("/opzioni.png"));
    return 0;
}
