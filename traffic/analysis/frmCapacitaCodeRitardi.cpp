/*
 * Shows the simulation results in a grid and sends them to a text preview or to Excel. griglia_
 * holds the cell texts and valori_ tells whether they carry computed values or just the layout;
 * Mostra paints whatever griglia_ holds. A successful calculation, or an export that finds current
 * results, refills griglia_ with values, while activation keeps them or falls back to the bare
 * layout. Both exports pass through PreparaEsportazione first, so the text they write comes from a
 * filled grid.
 */
#include "traffic/analysis/frmCapacitaCodeRitardi.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/toolbar.h"
#include "traffic/analysis/modEXCEL.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/results/TabellaRisultatiRamo.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QDir>

namespace {
// The widths add up to 9300, inside the 10335 given to the grid.
constexpr int kColonne[7] = {2000, 1300, 1400, 1400, 1000, 1300, 900};

bool Fallito() { return modCalcolo::StatoRisultatiProgetto(ObjRotonda()) == modCalcolo::StatoRisultati::Falliti; }
} // namespace

frmCapacitaCodeRitardi::frmCapacitaCodeRitardi()
    : PaginaRisultati(QStringLiteral("frmCapacitaCodeRitardi"), QStringLiteral("Risultati: Verifiche prestazionali"),
                      10770, 9165) {
    frSimulazione = new forms::Frame(this, QStringLiteral("frSimulazione"), QStringLiteral("Simulazione"));
    frSimulazione->Move(60, 600, 10560, 6735);
    ctlGrid = CreaGriglia(frSimulazione, QStringLiteral("ctlGrid"), 120, 420, 10335, 6015, true);
    CreaToolbar({{"keyCalcola", "Calcola", "Calcola"},
                 {"keyAnteprima", "Anteprima", "Anteprima"},
                 {"keyRelazione", "Relazione", "Relazione"},
                 {"keyExcel", "Grafici", "Excel"}},
                8280, 7440, 2370, 600);
    Cmd_EXCEL = new forms::CommandButton(this, QStringLiteral("Cmd_EXCEL"));
    Cmd_EXCEL->Move(7200, 7440, 600, 600);
    Cmd_EXCEL->SetToolTipText(QStringLiteral("Elabora in Excel"));
    // The button stays hidden; the toolbar's keyExcel presses it, so that route uses the guarded
    // Click handler connected below.
    Cmd_EXCEL->SetVisible(false);
    connect(Cmd_EXCEL, &forms::Control::Click, this,
            [this] { forms::RunGuarded(QStringLiteral("Esporta dati XLS: "), [this] { Cmd_EXCEL_Click(); }); });
    CreaAvvisoGuida(Image1, lblAttenzione1, 120, 7440, 600, 7440);
    AbilitaEsportazioni();
}

// The preview needs just a project whose results haven't failed, since PreparaEsportazione can
// compute or fill the grid on demand; Excel also needs values in the grid. With the bare layout
// and no failure, the preview is on and Excel is off.
void frmCapacitaCodeRitardi::AbilitaEsportazioni() {
    const bool fallito = Fallito();
    ctlToolbar->Buttons(QStringLiteral("keyAnteprima"))->SetEnabled(!fallito);
    ctlToolbar->Buttons(QStringLiteral("keyExcel"))->SetEnabled(valori_ && !fallito);
}

void frmCapacitaCodeRitardi::Attiva() { ImpostaGriglia(); }

void frmCapacitaCodeRitardi::ImpostaGriglia() {
    const clsRotonda& r = ObjRotonda();
    // Values stay while they still fit the project's legs and window, and
    // until a computation fails.
    const GrigliaSimulazione layout = CostruisciGrigliaSimulazione(r, false);
    if (!valori_ || layout.n != griglia_.n || layout.N != griglia_.N || Fallito()) {
        griglia_ = layout;
        valori_ = false;
    } else {
        // Just column 0 is taken from the new layout, so changed row titles show while the values
        // in the other columns stay. Indexing griglia_ by the layout's rows relies on the n and N
        // match checked above.
        for (size_t i = 0; i < layout.celle.size(); ++i) griglia_.celle[i][0] = layout.celle[i][0];
    }
    Mostra();
    AbilitaEsportazioni();
}

void frmCapacitaCodeRitardi::Mostra() {
    forms::MSFlexGrid& g = *ctlGrid;
    g.SetRedraw(false);
    g.Clear();
    g.SetCols(7);
    g.SetRows(static_cast<int>(griglia_.celle.size()));
    // Row -1 stands for all rows, so this has to come before the heading row gets its own height.
    g.SetRowHeight(-1, 300);
    // The headings take two lines in the columns' widths.
    g.SetRowHeight(0, 540);
    for (int c = 0; c < 7; ++c) g.SetColWidth(c, kColonne[c]);
    for (int c = 1; c <= 6; ++c) g.SetColAlignment(c, forms::flexAlignCenterCenter);
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < 7; ++c)
            g.SetTextMatrix(r, c, r == 0 ? risultati::IntestazioneGriglia(griglia_.celle[r][c]) : griglia_.celle[r][c]);
        if (r == 0) {
            for (int c = 0; c < 7; ++c) ColoraCella(g, r, c, VerdeScuro(), forms::vbWhite);
        } else if (griglia_.rigaSegmento[r]) {
            ColoraCella(g, r, 0, VerdeScuro(), forms::vbWhite);
            for (int c = 1; c < 7; ++c) ColoraCella(g, r, c, Grigio());
        } else {
            ColoraCella(g, r, 0, VerdeGiallo(), forms::vbWhite);
            // Column 6 turns red just for the exact text "F"; other values are set to black.
            const bool f = griglia_.celle[r][6] == QLatin1String("F");
            ColoraCella(g, r, 6, -1, f ? forms::RGB(255, 0, 0) : forms::RGB(0, 0, 0));
        }
    }
    g.SetRow(0);
    g.SetCol(0);
    g.SetRedraw(true);
}

// Rebuilds the grid from the project's results and marks it as filled. The warning about
// mismatched time segments comes last, so the values are already in the grid when the message
// appears.
void frmCapacitaCodeRitardi::RiempiGriglia() {
    griglia_ = CostruisciGrigliaSimulazione(ObjRotonda(), true);
    valori_ = true;
    Mostra();
    if (!griglia_.avvisi.isEmpty())
        Avvisa(QStringLiteral("Il numero di segmenti di tempo di alcuni rami non corrisponde alla finestra di "
                              "modellazione:\n") +
               griglia_.avvisi.join(QLatin1Char('\n')));
}

void frmCapacitaCodeRitardi::EseguiCalcolo() {
    clsRotonda& r = ObjRotonda();
    const QString modo = QString::number(r.TipoFlussoTraffico());
    const QString composizione = QString::number(r.TipoComposizioneTraffico());
    modCalcolo::EsitoCalcolo esito;
    {
        // The hourglass lives just as long as this block, so it is gone before the outcome is
        // handled.
        forms::ScopedHourglass clessidra;
        if (modo == QLatin1String("1"))
            esito = modCalcolo::Calcola_Tempo_Flusso(r, composizione, pubVeicoliEquivalenti);
        else if (modo == QLatin1String("2"))
            esito = modCalcolo::Calcola_Tempo_Flusso_ST(r, composizione, pubVeicoliEquivalenti);
    }
    if (!Esito(esito)) {
        // No old or half results after a failed run.
        valori_ = false;
        griglia_ = CostruisciGrigliaSimulazione(r, false);
        Mostra();
        AbilitaEsportazioni();
        return;
    }
    RiempiGriglia();
    AbilitaEsportazioni();
}

// Gate for both exports: the check receives EseguiCalcolo as a callback, and a false answer stops
// the export before anything is written. If that callback has already filled the grid, valori_ is
// true and RiempiGriglia isn't called a second time, so its warning isn't repeated.
bool frmCapacitaCodeRitardi::PreparaEsportazione() {
    if (!RisultatiDaStampare(ObjRotonda(), modCalcolo::Calcolo::Simulazione, [this] { EseguiCalcolo(); })) return false;
    // Current results computed elsewhere: the grid shows them first.
    if (!valori_) RiempiGriglia();
    return true;
}

void frmCapacitaCodeRitardi::Anteprima() {
    if (!PreparaEsportazione()) return;
    AnteprimaTesto(pubObjIniFile.CartellaRisultati() + QStringLiteral("Risultati.txt"),
                   TestoSimulazione(griglia_, ObjRotonda().NomeProgetto()),
                   QStringLiteral("frmCapacitaCodeRitardi:Anteprima"));
}

// Works in a fixed order: results ready, folder present, text file written, then the Excel step. A
// folder or file failure is logged and ends the export before Excel is reached.
void frmCapacitaCodeRitardi::Cmd_EXCEL_Click() {
    if (!PreparaEsportazione()) return;
    const QString cartella = CartellaXls();
    QString errore;
    if (cartella.isEmpty() || !QDir().mkpath(cartella)) {
        ScriviLogErrore(76, QStringLiteral("Esporta dati XLS: "),
                        QStringLiteral("Impossibile creare la cartella xls del programma."), true);
        return;
    }
    const QString percorso = QDir(cartella).filePath(QStringLiteral("Risultati.txt"));
    if (!ScriviFileRisultati(percorso, TestoSimulazione(griglia_, ObjRotonda().NomeFile()), errore)) {
        ScriviLogErrore(75, QStringLiteral("Esporta dati XLS: "), errore, true);
        return;
    }
    modEXCEL::EsportaRisultatiExcel();
}

// A null button or an unknown key does nothing.
void frmCapacitaCodeRitardi::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    if (!Button) return;
    const QString key = Button->Key();
    if (key == QLatin1String("keyCalcola"))
        EseguiCalcolo();
    else if (key == QLatin1String("keyAnteprima"))
        Anteprima();
    else if (key == QLatin1String("keyRelazione"))
        MostraPagina(QStringLiteral("frmOPZrelazione"));
    else if (key == QLatin1String("keyExcel"))
        Cmd_EXCEL->Press();
}
