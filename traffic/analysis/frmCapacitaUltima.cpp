#include "traffic/analysis/frmCapacitaUltima.h"

#include "common/logger.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/toolbar.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/results/TabellaRisultatiRamo.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"

#include <QApplication>
#include <QStyle>

frmCapacitaUltima::frmCapacitaUltima()
    : PaginaRisultati(QStringLiteral("frmCapacitaUltima"), QString::fromUtf8("Capacità ultima"), 11280, 7785) {
    frSimulazione = new forms::Frame(this, QStringLiteral("frSimulazione"), QString::fromUtf8("Capacità intersezione"));
    frSimulazione->Move(120, 600, 10200, 5055);
    Grid = new forms::MSFlexGrid(frSimulazione, QStringLiteral("Grid"));
    Grid->Move(120, 360, 9855, 4455);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetFontSize(8);
    Grid->SetFontBold(false);
    Grid->SetWordWrap(true);
    CreaToolbar({{"keyCalcola", "Calcola", "Calcola"},
                 {"keyAnteprima", "Anteprima", "Anteprima"},
                 {"keyRelazione", "Relazione", "Relazione"}},
                8400, 6240, 1890, 600);
    // The report of this page is written from the report options.
    ctlToolbar->Buttons(QStringLiteral("keyRelazione"))->SetEnabled(false);
    Image1 = new forms::Image(this, QStringLiteral("Image1"));
    Image1->Move(240, 6240, 345, 345);
    Image1->SetStretch(true);
    Image1->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblAttenzione1 = new forms::Label(this, QStringLiteral("lblAttenzione1"),
                                      QStringLiteral("ATTENZIONE: Per una corretta interpretazione dei risultati "
                                                     "consultare la guida utente."));
    lblAttenzione1->Move(720, 6360, 7095, 300);
    lblAttenzione1->SetFontItalic(true);
}

void frmCapacitaUltima::Attiva() { RiempiGriglia(); }

void frmCapacitaUltima::RiempiGriglia() {
    const clsRotonda& r = ObjRotonda();
    const bool fallito = modCalcolo::StatoRisultatiProgetto(r, modCalcolo::Calcolo::CapacitaUltima) ==
                         modCalcolo::StatoRisultati::Falliti;
    griglia_ = CostruisciGrigliaCapacitaUltima(r, !fallito, pubVeicoliEquivalenti);
    const int n = griglia_.n;
    forms::MSFlexGrid& g = *Grid;
    g.SetRedraw(false);
    g.Clear();
    g.Move(g.Left(), g.Top(), 9600, 400 * n + 1800 + 200);
    g.SetRows(n + 4);
    g.SetCols(3);
    g.SetRowHeight(-1, 400);
    g.SetColWidth(0, 4500);
    g.SetColWidth(1, 3000);
    g.SetColWidth(2, 2000);
    for (int c = 0; c < 3; ++c) ColoraCella(g, 0, c, VerdeScuro(), forms::vbWhite);
    for (int i = 1; i <= n; ++i) ColoraCella(g, i, 0, VerdeScuro(), forms::vbWhite);
    const long giallo = forms::RGB(244, 237, 90), rosso = forms::RGB(255, 0, 0);
    for (int c = 0; c < 3; ++c) ColoraCella(g, n + 1, c, VerdeGiallo(), forms::vbWhite);
    // The two sum labels take two lines in the program's font.
    g.SetRowHeight(n + 1, 600);
    ColoraCella(g, n + 2, 0, VerdeScuro(), rosso);
    ColoraCella(g, n + 3, 0, VerdeScuro(), forms::vbWhite);
    for (int c = 1; c < 3; ++c) {
        ColoraCella(g, n + 2, c, giallo, rosso);
        ColoraCella(g, n + 3, c, giallo, rosso);
    }
    for (int r0 = 0; r0 < n + 4; ++r0)
        for (int c = 0; c < 3; ++c) {
            const QString& t = griglia_.celle[r0][c];
            g.SetTextMatrix(r0, c, r0 == 0 || r0 == n + 1 ? risultati::IntestazioneGriglia(t) : t);
        }
    g.SetRow(0);
    g.SetCol(0);
    g.SetRedraw(true);
    ctlToolbar->Buttons(QStringLiteral("keyAnteprima"))->SetEnabled(!fallito);
}

void frmCapacitaUltima::EseguiCalcolo() {
    modCalcolo::EsitoCalcolo esito;
    {
        forms::ScopedHourglass clessidra;
        esito = modCalcolo::Calcola_Capacita_Ultima(ObjRotonda());
    }
    // A failed computation leaves the value cells empty until one succeeds.
    Esito(esito);
    RiempiGriglia();
}

void frmCapacitaUltima::Anteprima() {
    if (!RisultatiDaStampare(ObjRotonda(), modCalcolo::Calcolo::CapacitaUltima, [this] { EseguiCalcolo(); })) return;
    const QString percorso = pubObjIniFile.CartellaRisultati() + QStringLiteral("Risultati.txt");
    QString errore;
    if (!ScriviFileRisultati(percorso, TestoCapacitaUltima(griglia_, ObjRotonda().NomeProgetto()), errore)) {
        ScriviLogErrore(75, QStringLiteral("frmCapacitaUltima:Anteprima"), errore, true);
        return;
    }
    if (!ApriFileTesto(percorso))
        ScriviLogErrore(53, QStringLiteral("frmCapacitaUltima:Anteprima"),
                        QStringLiteral("Impossibile aprire il file %1 con l'editor di testo.").arg(percorso), true);
}

void frmCapacitaUltima::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    if (!Button) return;
    const QString key = Button->Key();
    if (key == QLatin1String("keyCalcola"))
        EseguiCalcolo();
    else if (key == QLatin1String("keyAnteprima"))
        Anteprima();
}
