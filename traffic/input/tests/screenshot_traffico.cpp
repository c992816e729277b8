// Not a test: the geometry, curve, per-segment and matrix pages under a real
// X server, each written to a PNG file in the folder given (default ".").
#include "common/paths.h"
#include "common/regional.h"
#include "platform/forms/buttons.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"
#include "traffic/input/frmDatiTraffico.h"
#include "traffic/input/frmDatiTrafficoST.h"
#include "traffic/input/frmMatriceSvolte.h"
#include "traffic/input/frmOpzioni.h"
#include "traffic/input/frmParametriRamo.h"
#include "traffic/shell/KykloGlobals.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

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
    SetProgramFolderForTests(QStringLiteral(KYKLO_SOURCE_ROOT_DIR "/support/traffic"));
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
        for (int s = 0; s < 12; ++s) g.DatiTraffico().FlussoSegmentoImposta(float(60 + 7 * s - (s > 6 ? 12 * (s - 6) : 0)), s, 0);
    }
    r->Ramo(2).AttraversamentoPedonale(true);
    const float m[4][4] = {{0, 30, 50, 5}, {20, 0, 40, 40}, {25, 25, 0, 50}, {10, 60, 30, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r->MatriceSvolteImposta(m[i][j], i, j);
    r->MatricePercentuale(1);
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
