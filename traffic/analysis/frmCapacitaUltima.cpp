/*
 * Builds a page with a toolbar and one grid, fills the grid from the current project and writes
 * the same figures out as text. Activation and the end of a computation both go through
 * RiempiGriglia, which rebuilds griglia_ and copies its cells into the control. The preview takes
 * its text from griglia_, not from the control, so griglia_ has to be up to date before Anteprima
 * formats it.
 */
#include "traffic/analysis/frmCapacitaUltima.h"

#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/toolbar.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/results/TabellaRisultatiRamo.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"

frmCapacitaUltima::frmCapacitaUltima()
    : PaginaRisultati(QStringLiteral("frmCapacitaUltima"), QString::fromUtf8("Capacità ultima"), 11280, 7785) {
    frSimulazione = new forms::Frame(this, QStringLiteral("frSimulazione"), QString::fromUtf8("Capacità intersezione"));
    frSimulazione->Move(120, 600, 10200, 5055);
    Grid = CreaGriglia(frSimulazione, QStringLiteral("Grid"), 120, 360, 9855, 4455, true);
    CreaToolbar({{"keyCalcola", "Calcola", "Calcola"},
                 {"keyAnteprima", "Anteprima", "Anteprima"},
                 {"keyRelazione", "Relazione", "Relazione"}},
                8400, 6240, 1890, 600);
    // The report of this page is written from the report options.
    ctlToolbar->Buttons(QStringLiteral("keyRelazione"))->SetEnabled(false);
    CreaAvvisoGuida(Image1, lblAttenzione1, 240, 6240, 720, 6360);
}

void frmCapacitaUltima::Attiva() { RiempiGriglia(); }

void frmCapacitaUltima::RiempiGriglia() {
    const clsRotonda& r = ObjRotonda();
    // Only the failed state withholds the values and, at the end, disables the preview; any other
    // state keeps both.
    const bool fallito = modCalcolo::StatoRisultatiProgetto(r, modCalcolo::Calcolo::CapacitaUltima) ==
                         modCalcolo::StatoRisultati::Falliti;
    griglia_ = CostruisciGrigliaCapacitaUltima(r, !fallito, pubVeicoliEquivalenti);
    const int n = griglia_.n;
    forms::MSFlexGrid& g = *Grid;
    g.SetRedraw(false);
    g.Clear();
    g.Move(g.Left(), g.Top(), 9600, 400 * n + 1800 + 200);
    // One heading row, n entries and three closing rows: with n = 4 that is rows 0 to 7, with the
    // sum labels in row 5. The rows then take 7 * 400 + 600 = 3400 twips, and the height set above
    // is 3600.
    g.SetRows(n + 4);
    g.SetCols(3);
    // Row -1 stands for all rows, so this has to come before row n + 1 gets its own height.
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
        // The hourglass ends with this block, before the outcome is handed to Esito.
        forms::ScopedHourglass clessidra;
        esito = modCalcolo::Calcola_Capacita_Ultima(ObjRotonda());
    }
    // A failed computation leaves the value cells empty until one succeeds.
    Esito(esito);
    RiempiGriglia();
}

void frmCapacitaUltima::Anteprima() {
    // The check receives the computation as a callback. griglia_ is read after the check returns,
    // so a run started from there is already in the text.
    if (!RisultatiDaStampare(ObjRotonda(), modCalcolo::Calcolo::CapacitaUltima, [this] { EseguiCalcolo(); })) return;
    AnteprimaTesto(pubObjIniFile.CartellaRisultati() + QStringLiteral("Risultati.txt"),
                   TestoCapacitaUltima(griglia_, ObjRotonda().NomeProgetto()),
                   QStringLiteral("frmCapacitaUltima:Anteprima"));
}

void frmCapacitaUltima::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    if (!Button) return;
    const QString key = Button->Key();
    if (key == QLatin1String("keyCalcola"))
        EseguiCalcolo();
    else if (key == QLatin1String("keyAnteprima"))
        Anteprima();
}
