/*
 * Compares the roundabout's results with and without priority right-turn lanes at the positions
 * ticked in a list. A tick is stored in the project first, then Calcola runs the engine twice and
 * writes both sets of values and their changes into one text grid. That grid, its validity and the
 * choice to export it live in the state returned by StatoDX, which the page shows again on
 * activation and clears on unload. Changes made to the list and the check box by code are wrapped
 * in aggiornando_, otherwise their events would start new computations. The comparison is offered
 * for four legs only.
 */
#include "traffic/analysis/frmDX.h"

#include "common/msgbox.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "traffic/engine/modCalcoloRotonda.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// At 15 twips to a pixel, 3645 / 15 = 243.
constexpr int kLato = 243; // picture side in pixels (3645 twips)

// The four-leg roundabout: A at the bottom, then B, C, D counter-clockwise.
QPixmap DisegnaRotatoria() {
    QPixmap p(kLato, kLato);
    p.fill(QColor(236, 242, 230));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF c(kLato / 2.0, kLato / 2.0);
    const QColor asfalto(120, 120, 120);
    g.setPen(Qt::NoPen);
    g.setBrush(asfalto);
    const double largo = 46;
    // Painted from the bottom up: the two roads, the ring's disc over their crossing, then the
    // central island over the disc. With a side of 243 and a width of 46, the vertical road runs
    // from x = 98.5 to 144.5.
    g.drawRect(QRectF(c.x() - largo / 2, 0, largo, kLato));
    g.drawRect(QRectF(0, c.y() - largo / 2, kLato, largo));
    g.drawEllipse(c, 70, 70);
    g.setBrush(QColor(110, 170, 90));
    g.drawEllipse(c, 34, 34);
    // Splitter islands and lane marks.
    g.setBrush(Qt::white);
    for (int k = 0; k < 4; ++k) {
        g.save();
        // One island is described below the centre and turned in steps of 90 degrees. It runs from
        // 78 to 118 pixels out, between the edge of the ring at 70 and the picture's border at
        // 121.5.
        g.translate(c);
        g.rotate(90.0 * k);
        QPolygonF isola;
        isola << QPointF(-4, 78) << QPointF(4, 78) << QPointF(2, 118) << QPointF(-2, 118);
        g.drawPolygon(isola);
        g.restore();
    }
    g.setPen(QPen(Qt::white, 1.2, Qt::DashLine));
    g.setBrush(Qt::NoBrush);
    // The dashed line lies midway between the central island's radius of 34 and the ring's radius
    // of 70.
    g.drawEllipse(c, 52, 52);
    g.setPen(Qt::black);
    QFont f = g.font();
    f.setBold(true);
    f.setPointSizeF(10);
    g.setFont(f);
    const struct {
        const char* t;
        QPointF q;
    } lettere[4] = {{"A", {c.x() + 30, kLato - 8.0}},
                    {"B", {kLato - 16.0, c.y() - 28}},
                    {"C", {c.x() - 40, 16}},
                    {"D", {6, c.y() + 40}}};
    for (const auto& l : lettere) g.drawText(l.q, QString::fromLatin1(l.t));
    return p;
}

// The lane of a position: a curve that joins the entry of the leg with the
// exit of the next one outside the ring (transparent elsewhere).
QPixmap DisegnaCorsia(int posizione) {
    QPixmap p(kLato, kLato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre first so that the turn pivots there. Positive angles turn
    // clockwise in Qt, so position 2 at -90 degrees goes counter-clockwise to the upper right
    // corner, between B and C.
    g.translate(kLato / 2.0, kLato / 2.0);
    // Position 1 joins A (bottom) with B (right): the lower right corner.
    g.rotate(-90.0 * (posizione - 1));
    QPainterPath via;
    // From near the middle of the lower border to near the middle of the right one; the control
    // point at (40, 40) pulls the curve in towards the ring.
    via.moveTo(12, 121);
    via.quadTo(40, 40, 121, 12);
    g.setPen(QPen(QColor(200, 30, 30, 220), 9, Qt::SolidLine, Qt::FlatCap));
    g.drawPath(via);
    g.setPen(QPen(Qt::white, 1.2, Qt::DashLine));
    g.drawPath(via);
    return p;
}

// Where each position's label sits on the picture (twips in the frame).
constexpr int kEtichette[4][2] = {{2950, 3580}, {2950, 420}, {330, 420}, {330, 3580}};

} // namespace

frmDX::frmDX()
    : PaginaRisultati(QStringLiteral("frmDX"),
                      QStringLiteral("Analisi e Simulazione: Corsia preferenziale svolta in destra"), 10770, 9165) {
    frOpzioniDX = new forms::Frame(this, QStringLiteral("frOpzioniDX"),
                                   QStringLiteral("Corsia preferenziale di svolta in destra"));
    frOpzioniDX->Move(120, 1140, 4560, 7900);
    ctlPicture = new forms::Image(frOpzioniDX, QStringLiteral("ctlPicture"));
    ctlPicture->Move(210, 300, 3645, 3645);
    ctlPicture->SetStretch(true);
    ctlPicture->SetBorderStyle(1);
    ctlPicture->SetPicture(DisegnaRotatoria());
    // imgDX1..imgDX4 carry the pictures of positions 2, 3, 4 and 1.
    for (int k = 0; k < 4; ++k) {
        imgDX[k] = new forms::Image(frOpzioniDX, QStringLiteral("imgDX%1").arg(k + 1));
        // Size and picture are left to MostraPosizioni, which draws a lane the first time it is
        // chosen.
        imgDX[k]->SetStretch(true);
        imgDX[k]->SetVisible(false);
    }
    const char* nomi[4] = {"labelAB", "labelBC", "labelCD", "labelDA"};
    const char* testi[4] = {"AB", "BC", "CD", "DA"};
    // The addresses of the label members, so that one loop can create the labels and fill the
    // pointers.
    forms::Label** etichette[4] = {&labelAB, &labelBC, &labelCD, &labelDA};
    for (int k = 0; k < 4; ++k) {
        *etichette[k] = new forms::Label(frOpzioniDX, QString::fromLatin1(nomi[k]), QString::fromLatin1(testi[k]));
        forms::Label* l = *etichette[k];
        l->Move(kEtichette[k][0], kEtichette[k][1], 900, 260);
        l->SetForeColor(forms::RGB(255, 0, 0));
        l->SetFontBold(true);
        // Style 0 is transparent, so the picture shows through behind the letters.
        l->SetBackStyle(0);
        l->SetAutoSize(true);
        l->SetVisible(false);
    }
    Label1 = new forms::Label(frOpzioniDX, QStringLiteral("Label1"),
                              QStringLiteral("Scegliere corsia di svolta a destra da verificare:"));
    Label1->Move(210, 4050, 4020, 260);
    Label1->SetFontSize(8);
    listDX = new forms::ListBox(frOpzioniDX, QStringLiteral("listDX"), forms::vbListBoxCheckbox);
    listDX->Move(150, 4330, 4260, 1400);
    listDX->SetFontSize(8);
    for (int i = 0; i < 4; ++i) {
        lblIngresso[i] = new forms::Label(frOpzioniDX, QStringLiteral("lblIngresso%1").arg(i + 1),
                                          QStringLiteral("Ramo %1:").arg(QChar('A' + i)));
        lblIngresso[i]->Move(210, 5900 + 450 * i, 900, 300);
        txtIngresso[i] = new forms::TextBox(frOpzioniDX, QStringLiteral("txtIngresso%1").arg(i + 1));
        txtIngresso[i]->Move(1110, 5860 + 450 * i, 3120, 330);
        txtIngresso[i]->SetLocked(true);
    }
    ctlGrid = CreaGriglia(this, QStringLiteral("ctlGrid"), 4740, 1200, 6030, 7130, false);
    lblFlussoTotale = new forms::Label(this, QStringLiteral("lblFlussoTotale"),
                                       QStringLiteral("(*) Valore dovuto all'introduzione della corsia preferenziale "
                                                      "di svolta in destra selezionata."));
    lblFlussoTotale->Move(4740, 8380, 6030, 420);
    lblFlussoTotale->SetWordWrap(true);
    lblFlussoTotale->SetForeColor(forms::RGB(0, 0, 255));
    chkStampaDX = new forms::CheckBox(this, QStringLiteral("chkStampaDX"),
                                      QStringLiteral("Esporta i risultati nella relazione di calcolo finale"));
    chkStampaDX->Move(4740, 8800, 6030, 300);
    chkStampaDX->SetEnabled(false);
    CreaToolbar({{"keyCalcola", "Calcola", "Calcola"},
                 {"keyAnteprima", "Anteprima", "Anteprima"},
                 {"keyRelazione", "Relazione", "Relazione"},
                 {"keyExcel", "Grafici", "Excel"}},
                0, 540, 10770, 540);
    // "Grafici" has nothing to draw here.
    ctlToolbar->Buttons(QStringLiteral("keyExcel"))->SetEnabled(false);
    frameAVVISO = new forms::Frame(this, QStringLiteral("frameAVVISO"), QStringLiteral("Informazione"));
    // The notice is as large as the area with the options and the grid, and hides them when
    // raised.
    frameAVVISO->Move(120, 1140, 10530, 7900);
    Text1 = new forms::TextBox(frameAVVISO, QStringLiteral("Text1"));
    Text1->Move(600, 3400, 9330, 500);
    Text1->SetText(QStringLiteral("Funzione disponibile solo per rotatorie a quattro ingressi!"));
    Text1->SetLocked(true);
    Text1->SetAlignment(2);
    Text1->SetForeColor(forms::RGB(255, 0, 0));
    Text1->SetFontBold(true);
    frameAVVISO->SetVisible(false);

    // Form_Load
    listDX->Clear();
    // List entry p - 1 stands for position p; the other methods rely on this offset.
    for (int p = 1; p <= 4; ++p) listDX->AddItem(TestoPosizioneDX(p));
    connect(listDX, &forms::ListBox::ItemCheck, this, [this](int item) {
        // MostraPosizioni sets the ticks by code, and those must not be taken for the user's.
        if (aggiornando_) return;
        forms::RunGuarded(QStringLiteral("frmDX:listDX_ItemCheck"), [&] { listDX_ItemCheck(item); });
    });
    connect(chkStampaDX, &forms::Control::Click, this, [this] {
        if (aggiornando_) return;
        forms::RunGuarded(QStringLiteral("frmDX:chkStampaDX_Click"), [this] { chkStampaDX_Click(); });
    });
    // Reaches MostraGriglia, which reads the state of the current project, so a project must exist
    // before the page is made.
    ImpostaGriglia();
}

// Gives null for a position outside 1 to 4. The callers here loop over exactly those four and use
// the result unchecked.
forms::Label* frmDX::EtichettaPosizione(int p) const {
    switch (p) {
    case 1: return labelAB;
    case 2: return labelBC;
    case 3: return labelCD;
    case 4: return labelDA;
    default: return nullptr;
    }
}

forms::Image* frmDX::ImmaginePosizione(int p) const {
    // Position 1 is imgDX4, 2 imgDX1, 3 imgDX2, 4 imgDX3.
    static const int indice[4] = {3, 0, 1, 2};
    return p >= 1 && p <= 4 ? imgDX[indice[p - 1]] : nullptr;
}

// Brings ticks, lane pictures and labels into line with the project, which is the one place where
// the positions are kept. Change the project first, then call this.
void frmDX::MostraPosizioni() {
    const clsRotonda& r = ObjRotonda();
    aggiornando_ = true;
    for (int p = 1; p <= 4; ++p) {
        const bool scelta = r.CorsiaDX(p);
        // The tick is touched only where it differs from the project.
        if (listDX->Selected(p - 1) != scelta) listDX->SetSelected(p - 1, scelta);
        forms::Image* img = ImmaginePosizione(p);
        img->Move(ctlPicture->Left(), ctlPicture->Top(), 3650, 3650);
        // The picture is kept once drawn, and later changes just show or hide it.
        if (scelta && img->Picture().isNull()) img->SetPicture(DisegnaCorsia(p));
        img->SetVisible(scelta);
        EtichettaPosizione(p)->SetVisible(scelta);
        // The lane pictures cover the whole drawing, so the label has to be brought back above
        // them.
        EtichettaPosizione(p)->raise();
    }
    aggiornando_ = false;
}

void frmDX::Attiva() {
    const clsRotonda& r = ObjRotonda();
    // Nothing below applies to another number of legs. The toolbar handler makes the same check,
    // since the toolbar stays outside the notice.
    if (r.NumeroRami() != 4) {
        frameAVVISO->SetVisible(true);
        frameAVVISO->raise();
        return;
    }
    frameAVVISO->SetVisible(false);
    for (int p = 1; p <= 4; ++p) EtichettaPosizione(p)->SetCaption(DidascaliaPosizioneDX(r, p));
    for (int i = 0; i < 4; ++i) txtIngresso[i]->SetText(r.Ramo(i + 1).NomeRamo());
    MostraPosizioni();
    StatoCorsiaDX& st = StatoDX(r);
    // Without a position an earlier comparison has lost its subject, so its values are dropped
    // before the grid is shown.
    if (!QualchePosizioneDX(r)) {
        st.griglia = GrigliaDXVuota();
        st.calcolato = false;
    }
    // Setting the box by code would otherwise run chkStampaDX_Click and compute again just by
    // opening the page.
    aggiornando_ = true;
    chkStampaDX->SetEnabled(st.calcolato);
    chkStampaDX->SetValue(st.esporta && st.calcolato ? 1 : 0);
    aggiornando_ = false;
    ImpostaGriglia();
}

// Sets up the fixed layout and then has the texts put back. Clear removes them, so the closing
// call to MostraGriglia is needed.
void frmDX::ImpostaGriglia() {
    forms::MSFlexGrid& g = *ctlGrid;
    g.SetRedraw(false);
    g.Clear();
    g.SetCols(5);
    g.SetRows(18);
    // The height for all rows comes first; the taller rows override it below. Together they take
    // 700 + 5 * 550 + 12 * 300 = 7050 twips, within the grid's 7130.
    g.SetRowHeight(-1, 300);
    g.SetColAlignment(-1, forms::flexAlignCenterCenter);
    // The row headings in full in the program's font; the grid keeps its width.
    g.SetColWidth(0, 2400);
    for (int c = 1; c <= 4; ++c) g.SetColWidth(c, 900);
    for (int r = 0; r < 18; ++r) {
        ColoraCella(g, r, 0, VerdeScuro(), forms::vbWhite);
        for (int c = 1; c <= 4; ++c) ColoraCella(g, r, c, Grigio());
    }
    for (int r : {3, 6, 9, 12, 15}) {
        ColoraCella(g, r, 0, VerdeGiallo(), forms::RGB(0, 0, 0));
        for (int c = 1; c <= 4; ++c) ColoraCella(g, r, c, forms::RGB(250, 254, 216), forms::RGB(200, 100, 100));
        g.SetRowHeight(r, 550);
    }
    for (int c = 1; c <= 4; ++c) {
        ColoraCella(g, 0, c, VerdeScuro(), forms::vbWhite);
        g.SetRow(0);
        g.SetCol(c);
        g.SetCellFontBold(false);
    }
    g.SetRowHeight(0, 700);
    g.SetRow(0);
    g.SetCol(0);
    g.SetRedraw(true);
    MostraGriglia();
}

void frmDX::MostraGriglia() {
    const RigheTesto& t = StatoDX(ObjRotonda()).griglia;
    // Both the grid's 18 by 5 cells and the size of the stored text bound the loops, so shorter
    // text leaves the remaining cells as they were.
    for (int r = 0; r < 18 && r < static_cast<int>(t.size()); ++r)
        for (int c = 0; c < 5 && c < static_cast<int>(t[r].size()); ++c) ctlGrid->SetTextMatrix(r, c, t[r][c]);
}

void frmDX::listDX_ItemCheck(int Item) {
    // The list has the four positions 0 to 3, and the project counts them from 1.
    if (Item < 0 || Item > 3) return;
    clsRotonda& r = ObjRotonda();
    // The position is the one the event names, in the state its tick shows.
    r.CorsiaDX(Item + 1, listDX->Selected(Item));
    MostraPosizioni();
    // The result is not needed here: on failure Calcola has already emptied the grid and cleared
    // the export.
    Calcola();
    // With no lane left there is nothing for the report to take.
    if (!QualchePosizioneDX(r)) {
        aggiornando_ = true;
        chkStampaDX->SetValue(0);
        aggiornando_ = false;
        StatoDX(r).esporta = false;
    }
}

// Runs the engine with the chosen lanes and then without them, and returns true only if the whole
// comparison succeeded. Both runs leave their results in the same project, so the first has to be
// summarised before the second starts. Afterwards the project and st.riepilogo hold the run
// without lanes.
bool frmDX::Calcola() {
    clsRotonda& r = ObjRotonda();
    StatoCorsiaDX& st = StatoDX(r);
    const QString modo = QString::number(r.TipoFlussoTraffico());
    const QString comp = QString::number(r.TipoComposizioneTraffico());
    // The values are gathered in a local grid and reach the stored state only once both runs are
    // done.
    RigheTesto g = GrigliaDXVuota();
    bool riuscito = true;
    {
        forms::ScopedHourglass clessidra;
        modCalcolo::EsitoCalcolo con, senza;
        if (modo == QLatin1String("1"))
            con = modCalcolo::Calcola_Tempo_Flusso_DX(r, comp, pubVeicoliEquivalenti);
        else if (modo == QLatin1String("2"))
            con = modCalcolo::Calcola_Tempo_Flusso_ST_DX(r, comp, pubVeicoliEquivalenti);
        riuscito = Esito(con);
        // Both summaries are kept whole: the changes come from them, not
        // from the rounded texts of the grid.
        RiepilogoDX conCorsia;
        if (riuscito) {
            if (modo == QLatin1String("1") || modo == QLatin1String("2")) st.riepilogo = RiepilogaRisultati(r);
            // A copy is taken because st.riepilogo is overwritten with the summary of the second
            // run.
            conCorsia = st.riepilogo;
            ScriviRigheDX(g, conCorsia, true);
            if (modo == QLatin1String("1"))
                senza = modCalcolo::Calcola_Tempo_Flusso(r, comp, pubVeicoliEquivalenti);
            else if (modo == QLatin1String("2"))
                senza = modCalcolo::Calcola_Tempo_Flusso_ST(r, comp, pubVeicoliEquivalenti);
            // The same warnings come again from the plain run: told once.
            riuscito = senza.Riuscito() ? true : Esito(senza);
        }
        // Tested again because the second run may have failed after the first one succeeded.
        if (riuscito) {
            if (modo == QLatin1String("1") || modo == QLatin1String("2")) st.riepilogo = RiepilogaRisultati(r);
            ScriviRigheDX(g, st.riepilogo, false);
            CalcolaVariazioni(g, st.riepilogo, conCorsia);
        }
    }
    if (!riuscito) {
        // No half comparison: empty values, nothing to print or preview.
        st.griglia = GrigliaDXVuota();
        st.calcolato = false;
        st.esporta = false;
        // The box is cleared under the flag so that its click handler does not run in the middle
        // of this method.
        aggiornando_ = true;
        chkStampaDX->SetValue(0);
        chkStampaDX->SetEnabled(false);
        aggiornando_ = false;
        MostraGriglia();
        return false;
    }
    st.griglia = g;
    st.calcolato = true;
    MostraGriglia();
    // The box is only enabled; a choice to export made earlier survives a new computation.
    chkStampaDX->SetEnabled(true);
    return true;
}

void frmDX::chkStampaDX_Click() {
    clsRotonda& r = ObjRotonda();
    StatoCorsiaDX& st = StatoDX(r);
    // With no lane chosen the tick is taken back at once, and nothing is computed.
    if (!QualchePosizioneDX(r)) {
        aggiornando_ = true;
        chkStampaDX->SetValue(0);
        aggiornando_ = false;
        st.esporta = false;
        return;
    }
    if (chkStampaDX->Value() == 1) {
        // The report should take fresh values, so ticking the box computes first. On failure
        // Calcola has already removed the tick and cleared esporta.
        if (!Calcola()) return;
        st.esporta = true;
    } else {
        st.esporta = false;
    }
}

// Takes the text from the stored grid, so it must follow a Calcola that returned true.
void frmDX::AnteprimaRisultati() {
    const clsRotonda& r = ObjRotonda();
    AnteprimaTesto(pubObjIniFile.CartellaRisultati() + QStringLiteral("RisultatiDX.txt"),
                   TestoRisultatiDX(StatoDX(r).griglia, r), QStringLiteral("frmDX:Anteprima"));
}

void frmDX::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    if (!Button) return;
    const QString key = Button->Key();
    const bool azione = key == QLatin1String("keyCalcola") || key == QLatin1String("keyAnteprima") ||
                        key == QLatin1String("keyRelazione");
    if (!azione) return;
    // The order matters: the number of legs is checked before the ticks, so the message about
    // choosing a lane does not appear on a roundabout where none can be chosen.
    if (ObjRotonda().NumeroRami() != 4) return;
    if (!QualchePosizioneDX(ObjRotonda())) {
        MsgBox(QStringLiteral("Attezione! Selezionare almeno una corsia di svolta a destra da verificare."),
               vbCritical | vbOKOnly, TitoloProgramma());
        return;
    }
    // The three commands all start with a new computation; preview and report go on only if it
    // succeeded.
    const bool riuscito = Calcola();
    if (key == QLatin1String("keyAnteprima") && riuscito)
        AnteprimaRisultati();
    else if (key == QLatin1String("keyRelazione") && riuscito) {
        // When the options window is available it opens modally over this page; otherwise the
        // request goes through MostraPagina.
        if (FinestraDisponibile(QStringLiteral("frmOPZrelazione"))) {
            if (forms::Form* f = Finestra(QStringLiteral("frmOPZrelazione"))) f->Show(forms::vbModal, this);
        } else {
            MostraPagina(QStringLiteral("frmOPZrelazione"));
        }
    }
}

// The comparison state is held outside the page object and would outlast it, so unloading has to
// clear it explicitly.
void frmDX::OnUnload(int& Cancel) {
    (void)Cancel;
    // The comparison and the report's box go with the page; the positions stay in the project.
    AzzeraStatoDX();
}
