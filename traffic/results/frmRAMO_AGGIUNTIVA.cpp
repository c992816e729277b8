/*
 * Shows the lowest, highest and mean results of one leg in a small grid and lets the user edit the
 * marker limits of that leg. Activation finds the leg from the tree or the results page, loads its
 * stored markers into the fields and fills the grid from ValoriMinimi, ValoriMassimi and
 * ValoriMedi. The fields are a working copy: the return step gathers them into one IngressiMarker,
 * checks them against the results, stores them in the shared marker arrays and shows the results
 * page again. A check that fails keeps the user here with nothing stored.
 */
#include "traffic/results/frmRAMO_AGGIUNTIVA.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/system/shell.h"
#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/results/modLivelloServizio.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QApplication>
#include <QStyle>

namespace {

// Index 0 is blank so that the quantity number 1 to 6 can be used directly; kTick, chMarker and
// the marker arrays follow the same numbering.
const char* const kRighe[7] = {"",
                               "Flusso [veic. eq./min]",
                               "Capacità [veic. eq./h]",
                               "Coeff. Saturazione",
                               "Coda  [veic.]",
                               "Ritardo [sec./veic.]",
                               "L.O.S."};
const char* const kTick[7] = {"", "chFLUSSO", "chCAPACITA", "chSATURAZIONE", "chCODA", "chRITARDO", "chLOS"};

frmCapacitaCodeRitardiRamo* PaginaRisultati() {
    return qobject_cast<frmCapacitaCodeRitardiRamo*>(Finestra(QStringLiteral("frmCapacitaCodeRitardiRamo")));
}

void Avviso(const QString& testo, int icona) { MsgBox(testo, vbOKOnly + icona, TitoloProgramma()); }

} // namespace

frmRAMO_AGGIUNTIVA::frmRAMO_AGGIUNTIVA()
    : PaginaKyklo(QStringLiteral("frmRAMO_AGGIUNTIVA"), QStringLiteral("Risultati: Dettagli riassuntivi ingresso"),
                  10320, 9495) {
    // Zero stands for no leg read yet. ReadData replaces it only once a number has passed its
    // range check.
    ramo_ = 0;
    // A band of its own look: narrower, lower, in bold Arial.
    ctlPanel->Move(0, 0, 8775, 375);
    ctlPanel->SetFontName(QStringLiteral("Arial"));
    ctlPanel->SetFontSize(15.75);
    ctlPanel->SetFontBold(true);
    ctlPanel->SetForeColor(forms::vbWhite);
    ctlPanel->SetGradientColors(forms::RGB(0, 114, 198), forms::RGB(0, 114, 198));
    ctlPanel->SetEnabled(false);

    auto* lbl = new forms::Label(this, QStringLiteral("lblDescrizioneRamo"), QStringLiteral("Denominazione ramo:"));
    lbl->Move(240, 540, 2595, 255);
    lbl->SetFontName(QStringLiteral("Arial"));
    lbl->SetFontSize(9.75);
    lbl->SetFontBold(true);
    txtDescrizioneRamo = new forms::TextBox(this, QStringLiteral("txtDescrizioneRamo"));
    txtDescrizioneRamo->Move(2820, 540, 6315, 315);
    txtDescrizioneRamo->SetLocked(true);
    txtDescrizioneRamo->SetBorderStyle(0);
    txtDescrizioneRamo->SetBackColor(forms::RGB(240, 240, 240));
    txtDescrizioneRamo->SetForeColor(forms::RGB(128, 0, 0));
    txtDescrizioneRamo->SetFontName(QStringLiteral("Arial"));
    txtDescrizioneRamo->SetFontSize(12);
    txtDescrizioneRamo->SetFontBold(true);

    ctlGRID1 = new forms::MSFlexGrid(this, QStringLiteral("ctlGRID1"));
    ctlGRID1->Move(240, 1200, 6750, 2175);

    frMARKER = new forms::Frame(this, QStringLiteral("frMARKER"), QStringLiteral("Marker controllo risultati"));
    frMARKER->Move(240, 3720, 6915, 3375);
    auto* hMin = new forms::Label(frMARKER, QStringLiteral("lblMin"), QStringLiteral("Min"));
    hMin->Move(3240, 360, 1200, 255);
    hMin->SetFontBold(true);
    auto* hMax = new forms::Label(frMARKER, QStringLiteral("lblMax"), QStringLiteral("Max"));
    hMax->Move(4800, 360, 1200, 255);
    hMax->SetFontBold(true);
    for (int q = 1; q <= 6; ++q) {
        // Rows are 420 apart: quantity 1 sits at 660 and quantity 6 at 2760, the same height the
        // two combo boxes are given below.
        const int top = 240 + q * 420;
        chMarker[size_t(q)] =
            new forms::CheckBox(frMARKER, QString::fromLatin1(kTick[q]), QString::fromUtf8(kRighe[q]));
        chMarker[size_t(q)]->Move(240, top, 2800, 300);
        connect(chMarker[size_t(q)], &forms::Control::Click, this, [this, q] { chMarker_Click(q); });
        // Level of service has combo boxes instead of text limits, and txtvalMIN and txtvalMAX end
        // at index 5, so the loop must stop before it creates boxes for 6.
        if (q == 6) break;
        auto* lo = new forms::TextBox(frMARKER, QStringLiteral("txtvalMIN%1").arg(q));
        auto* hi = new forms::TextBox(frMARKER, QStringLiteral("txtvalMAX%1").arg(q));
        lo->Move(3240, top, 1400, 300);
        hi->Move(4800, top, 1400, 300);
        txtvalMIN[size_t(q)] = lo;
        txtvalMAX[size_t(q)] = hi;
        for (forms::TextBox* t : {lo, hi}) {
            t->SetText(QStringLiteral("0"));
            t->SetAlignment(1);
            // Digits, the comma and Backspace only.
            connect(t, &forms::Control::KeyPress, this, [](int& k) {
                // Setting the key code to 0 drops the keystroke. No minus sign and no point get
                // through, so decimals are typed with the comma.
                if (!((k >= '0' && k <= '9') || k == ',' || k == 8)) k = 0;
            });
            // The permitted keys can still form text such as two commas in a row, so the whole
            // content is checked again here. The flag of the event is left alone: a bad entry is
            // replaced by 0 rather than holding the user in the box.
            connect(t, &forms::Control::Validate, this, [this, t](bool&) { VerificaNumerico(t); });
        }
    }
    comboLOSmin = new forms::ComboBox(frMARKER, QStringLiteral("comboLOSmin"), forms::vbComboDropdownList);
    comboLOSmax = new forms::ComboBox(frMARKER, QStringLiteral("comboLOSmax"), forms::vbComboDropdownList);
    comboLOSmin->Move(3240, 240 + 6 * 420, 1400, 300);
    comboLOSmax->Move(4800, 240 + 6 * 420, 1400, 300);
    connect(comboLOSmin, &forms::Control::Validate, this, [this](bool&) { comboLOSmin_Validate(); });
    connect(comboLOSmax, &forms::Control::Validate, this, [this](bool&) { comboLOSmax_Validate(); });

    QStyle* st = QApplication::style();
    immagini_ = new forms::ImageList(QStringLiteral("imlToolbarIcon2014"), this);
    immagini_->Add(QStringLiteral("Anteprima"), st->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(24, 24));
    immagini_->Add(QStringLiteral("Ritorno"), st->standardIcon(QStyle::SP_ArrowBack).pixmap(24, 24));
    ctlToolbar = new forms::Toolbar(this, QStringLiteral("ctlToolbar"));
    ctlToolbar->Move(7440, 8400, 1305, 600);
    ctlToolbar->SetImageList(immagini_);
    ctlToolbar->Add(QStringLiteral("Anteprima"), QString(), forms::tbrDefault, QStringLiteral("Anteprima"))
        ->SetToolTipText(QStringLiteral("Visualizza anteprima"));
    ctlToolbar->Add(QStringLiteral("Ritorno"), QString(), forms::tbrDefault, QStringLiteral("Ritorno"))
        ->SetToolTipText(QStringLiteral("Aggiorna dati e ritorna a risultati"));
    connect(ctlToolbar, &forms::Toolbar::ButtonClick, this,
            [this](forms::ToolButton* b) { ctlToolbar_ButtonClick(b); });

    cmdBack = new forms::CommandButton(this, QStringLiteral("cmdBack"));
    cmdBack->Move(8160, 7320, 615, 615);
    // The button stays hidden; its handler is also what the "Ritorno" toolbar button calls.
    cmdBack->SetVisible(false);
    connect(cmdBack, &forms::Control::Click, this, [this] { cmdBack_Click(); });
}

void frmRAMO_AGGIUNTIVA::OnActivate() {
    // The order matters. PreparaMarker refills the combo lists and enables every field, then
    // ReadData selects entries from those lists and greys the fields whose marker is off. The grid
    // has to be laid out before its values go in.
    forms::RunGuarded(QStringLiteral("frmRAMO_AGGIUNTIVA:Form_Activate"), [this] {
        Colloca();
        PreparaMarker();
        ReadData();
        ImpostaGrigliaRiassunto();
        RiempiGrigliaRiassunto();
    });
}

void frmRAMO_AGGIUNTIVA::PreparaMarker() {
    const bool on = pubAnalizzatoreMarker;
    frMARKER->SetVisible(true);
    frMARKER->SetEnabled(on);
    if (on) {
        for (forms::ComboBox* c : {comboLOSmin, comboLOSmax}) {
            // This runs on each activation, so the list is emptied first or its entries would pile
            // up. Entry 0 stays selected until ReadData picks the stored one.
            c->Clear();
            for (const QString& v : risultati::VociLOS()) c->AddItem(v);
            c->SetListIndex(0);
        }
    }
    for (int q = 1; q <= 6; ++q) chMarker[size_t(q)]->SetEnabled(on);
    for (int q = 1; q <= 5; ++q) {
        txtvalMIN[size_t(q)]->SetEnabled(on);
        txtvalMAX[size_t(q)]->SetEnabled(on);
    }
    comboLOSmin->SetEnabled(on);
    comboLOSmax->SetEnabled(on);
}

void frmRAMO_AGGIUNTIVA::ReadData() {
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
    // An empty key stands for no tree or no selection. It has to be tested before back(), which
    // needs at least one character.
    QString chiave = tree ? tree->ChiaveSelezionata() : QString();
    // Reached from the results page: its leg when the tree says nothing.
    if (chiave.isEmpty() || !chiave.back().isDigit()) {
        frmCapacitaCodeRitardiRamo* p =
            qobject_cast<frmCapacitaCodeRitardiRamo*>(FinestraCaricata(QStringLiteral("frmCapacitaCodeRitardiRamo")));
        if (!p) return;
        chiave = QStringLiteral("keyCodeRitardi_Out%1").arg(p->NumeroRamo());
    }
    // Only the last character counts: "keyCodeRitardi_Out3" gives 3. A result of 0 or one above
    // the number of legs leaves the previous leg, name and fields as they were.
    const int n = chiave.back().digitValue();
    if (n < 1 || n > ObjRotonda().NumeroRami()) return;
    chiaveNodo_ = chiave;
    ramo_ = n;
    // The leg becomes the program's current one before its name is read, because the next line
    // goes through pubObjRamo().
    ImpostaObjRamo(ObjRotonda().RamoCondiviso(n));
    txtDescrizioneRamo->SetText(pubObjRamo().NomeRamo());
    if (!pubAnalizzatoreMarker) return;
    MostraIngressi(risultati::CaricaMarker(n, MarkerMinimi, MarkerMassimi, MarkerAttivi));
    // MostraIngressi sets the ticks with their signals blocked, so the enabled state of the limit
    // fields has to be brought in line here.
    AbilitaMarker();
}

void frmRAMO_AGGIUNTIVA::ImpostaGrigliaRiassunto() {
    forms::MSFlexGrid& g = *ctlGRID1;
    g.SetRedraw(false);
    g.Clear();
    g.SetCols(risultati::kColonneRiassunto);
    g.SetRows(risultati::kRigheRiassunto);
    g.Move(240, 1200, 6750, 2175);
    g.SetRowHeight(-1, 300);
    g.SetColAlignment(-1, forms::flexAlignRightCenter);
    g.SetColWidth(0, 2500);
    for (int c = 1; c <= 3; ++c) g.SetColWidth(c, 1400);
    // The cell properties act on the grid's current cell, so row and column are set before each
    // group of them.
    const auto stile = [&g](int r, int c, long back, long fore) {
        g.SetRow(r);
        g.SetCol(c);
        g.SetCellFontBold(false);
        g.SetCellBackColor(back);
        g.SetCellForeColor(fore);
    };
    for (int r = 1; r < risultati::kRigheRiassunto; ++r) {
        stile(r, 0, forms::RGB(164, 196, 0), forms::vbWhite);
        for (int c = 1; c <= 3; ++c) stile(r, c, forms::vbWhite, forms::RGB(0, 0, 0));
    }
    for (int c = 0; c <= 3; ++c) stile(0, c, forms::RGB(0, 98, 0), forms::vbWhite);
    // griglia_ keeps the same texts as the control; RiempiGrigliaRiassunto later writes values
    // into it and copies them across, leaving the headings in row 0 and column 0.
    griglia_ = risultati::ImpostaGrigliaRiassunto();
    for (int r = 0; r < risultati::kRigheRiassunto; ++r)
        for (int c = 0; c < risultati::kColonneRiassunto; ++c) g.SetTextMatrix(r, c, griglia_[size_t(r)][size_t(c)]);
    g.SetRow(0);
    g.SetCol(0);
    g.SetRedraw(true);
}

void frmRAMO_AGGIUNTIVA::RiempiGrigliaRiassunto() {
    // After a failed run there are no values to sum up.
    if (modCalcolo::StatoRisultatiProgetto(ObjRotonda()) == modCalcolo::StatoRisultati::Falliti) return;
    risultati::RiempiGrigliaRiassunto(griglia_, ValoriMinimi, ValoriMassimi, ValoriMedi);
    for (int r = 1; r < risultati::kRigheRiassunto; ++r)
        for (int c = 1; c < risultati::kColonneRiassunto; ++c)
            ctlGRID1->SetTextMatrix(r, c, griglia_[size_t(r)][size_t(c)]);
}

void frmRAMO_AGGIUNTIVA::Anteprima() {
    if (!RisultatiDaStampare(ObjRotonda(), modCalcolo::Calcolo::Simulazione)) return;
    const QString etichetta = QStringLiteral("frmRAMO_AGGIUNTIVA:Anteprima");
    risultati::GrigliaRiassunto g{};
    // The file is built from the texts on screen, not from griglia_. A cell outside the grid's
    // present size becomes an empty text.
    for (int r = 0; r < risultati::kRigheRiassunto; ++r)
        for (int c = 0; c < risultati::kColonneRiassunto; ++c)
            g[size_t(r)][size_t(c)] =
                r < ctlGRID1->Rows() && c < ctlGRID1->Cols() ? ctlGRID1->TextMatrix(r, c) : QString();
    const QString testo = risultati::TestoRisultati2(g, txtDescrizioneRamo->Text(), ObjRotonda().NomeFile(), vb::Now());
    QString errore;
    const QString percorso = risultati::ScriviRisultati2(pubObjIniFile.CartellaRisultati(), testo, &errore);
    // An empty path is the sign of a failed write, with the reason in errore; the editor is then
    // not started.
    if (percorso.isEmpty()) {
        ScriviLogErrore(75, etichetta, errore, true);
        return;
    }
    // By the Windows ShellExecute convention, a result of 32 or less means the file was not
    // opened.
    if (ShellOpenTextFile(percorso) <= 32)
        ScriviLogErrore(53, etichetta,
                        QStringLiteral("Impossibile aprire il file %1 con l'editor di testo.").arg(percorso), true);
}

risultati::IngressiMarker frmRAMO_AGGIUNTIVA::Ingressi() const {
    risultati::IngressiMarker in;
    for (int q = 1; q <= 6; ++q) in.attivi[size_t(q)] = chMarker[size_t(q)]->Value() == 1;
    for (int q = 1; q <= 5; ++q) {
        in.minimo[size_t(q)] = txtvalMIN[size_t(q)]->Text();
        in.massimo[size_t(q)] = txtvalMAX[size_t(q)]->Text();
    }
    // Level of service travels twice: slot 6 carries the numeric bound as text, while voceMinimo
    // and voceMassimo carry the entry chosen in the combo box, which MostraIngressi needs to
    // select it again.
    in.minimo[6] = txtminLOS;
    in.massimo[6] = txtmaxLOS;
    in.voceMinimo = comboLOSmin->Text();
    in.voceMassimo = comboLOSmax->Text();
    return in;
}

void frmRAMO_AGGIUNTIVA::MostraIngressi(const risultati::IngressiMarker& in) {
    for (int q = 1; q <= 6; ++q) {
        // Keeps a Click raised by SetValue away from chMarker_Click, which would change the
        // enabled fields and could zero the level-of-service bounds during loading.
        const QSignalBlocker b(chMarker[size_t(q)]);
        chMarker[size_t(q)]->SetValue(in.attivi[size_t(q)] ? 1 : 0);
    }
    for (int q = 1; q <= 5; ++q) {
        txtvalMAX[size_t(q)]->SetText(in.massimo[size_t(q)]);
        txtvalMIN[size_t(q)]->SetText(in.minimo[size_t(q)]);
    }
    // Selects by text, so the lists must already be filled. A stored entry that is not in the list
    // leaves the selection unchanged.
    const auto scegli = [](forms::ComboBox* c, const QString& voce) {
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i) == voce) c->SetListIndex(i);
    };
    scegli(comboLOSmax, in.voceMassimo);
    scegli(comboLOSmin, in.voceMinimo);
    txtmaxLOS = in.massimo[6];
    txtminLOS = in.minimo[6];
}

void frmRAMO_AGGIUNTIVA::AbilitaMarker() {
    for (int q = 1; q <= 5; ++q) {
        const bool on = chMarker[size_t(q)]->Value() == 1;
        txtvalMIN[size_t(q)]->SetEnabled(on);
        txtvalMAX[size_t(q)]->SetEnabled(on);
    }
    const bool los = chMarker[6]->Value() == 1;
    comboLOSmin->SetEnabled(los);
    comboLOSmax->SetEnabled(los);
}

// Unticking quantities 1 to 5 only greys their limits and keeps the typed values; unticking level
// of service also puts both of its bounds back to "0".
void frmRAMO_AGGIUNTIVA::chMarker_Click(int q) {
    const bool on = chMarker[size_t(q)]->Value() == 1;
    if (q <= 5) {
        txtvalMIN[size_t(q)]->SetEnabled(on);
        txtvalMAX[size_t(q)]->SetEnabled(on);
        return;
    }
    comboLOSmin->SetEnabled(on);
    comboLOSmax->SetEnabled(on);
    if (!on) txtminLOS = txtmaxLOS = QStringLiteral("0");
}

// Returns true and leaves the text alone when it reads as a number; otherwise warns, puts "0" in
// the box and returns false.
bool frmRAMO_AGGIUNTIVA::VerificaNumerico(forms::TextBox* box) {
    double v = 0;
    if (risultati::NumeroMarker(box->Text(), v)) return true;
    Avviso(QStringLiteral("Attenzione! Inserire solo valori numerici"), vbCritical);
    box->SetText(QStringLiteral("0"));
    return false;
}

// A negative result from LimiteLOS means the entry has no bound, and the previous one is kept.
void frmRAMO_AGGIUNTIVA::comboLOSmin_Validate() {
    const int b = risultati::LimiteLOS(comboLOSmin->Text());
    if (b >= 0) txtminLOS = QString::number(b);
}

void frmRAMO_AGGIUNTIVA::comboLOSmax_Validate() {
    const QString v = comboLOSmax->Text();
    // The dash stands for no upper bound: it becomes "0" and skips the order check.
    if (v == QLatin1String("-")) {
        txtmaxLOS = QStringLiteral("0");
        return;
    }
    const int b = risultati::LimiteLOS(v);
    if (b < 0) return;
    txtmaxLOS = QString::number(b);
    // The order is checked after txtmaxLOS has been updated. The message only warns; the choice
    // stays, and cmdBack_Click runs the check on all markers before storing.
    const QString m = risultati::VerificaOrdineLOS(txtminLOS, txtmaxLOS);
    if (!m.isEmpty()) Avviso(m, vbCritical);
}

// Saves just the ticks of the leg; the limits go through MemorizzaMarker in cmdBack_Click.
void frmRAMO_AGGIUNTIVA::SALVAdata() { risultati::SalvaAttivi(ramo_, Ingressi(), MarkerAttivi); }

void frmRAMO_AGGIUNTIVA::cmdBack_Click() {
    frmCapacitaCodeRitardiRamo* pagina = PaginaRisultati();
    if (!pagina) return;
    // With the marker analysis off there is nothing to check: the ticks are saved and the results
    // page is shown with its marker toolbar hidden.
    if (!pubAnalizzatoreMarker) {
        MostraFinestra(pagina);
        pagina->Toolbar1->SetVisible(false);
        SALVAdata();
        MostraFinestra(pagina);
        return;
    }
    const risultati::IngressiMarker in = Ingressi();
    bool qualcuno = false;
    for (int q = 1; q <= 6; ++q) qualcuno = qualcuno || in.attivi[size_t(q)];
    // With no marker ticked the checks are skipped, but the code still goes on to store the limits
    // and ticks below, so that clearing the last marker is remembered.
    if (!qualcuno) {
        pagina->Toolbar1->Buttons(1)->SetEnabled(false);
        MostraFinestra(pagina);
    } else {
        const risultati::EsitoVerifica e = risultati::VerificaMarker(in, ValoriMinimi, ValoriMassimi);
        switch (e.tipo) {
        case risultati::EsitoVerifica::Valido: break;
        // Stays on the page without a further message.
        case risultati::EsitoVerifica::TestoNonNumerico: return;
        case risultati::EsitoVerifica::LOSMancante: Avviso(e.messaggio, vbExclamation); return;
        case risultati::EsitoVerifica::Intervallo:
        case risultati::EsitoVerifica::Ordine:
            // The fields receive the proposed limits and the page stays open, so the user sees the
            // corrected values and has to press return again to store them. The quantity indexes
            // the text boxes, so it must lie in 1 to 5.
            Avviso(e.messaggio, vbExclamation);
            txtvalMIN[size_t(e.grandezza)]->SetText(e.nuovoMinimo);
            txtvalMAX[size_t(e.grandezza)]->SetText(e.nuovoMassimo);
            return;
        }
        if (in.attivi[6]) MostraFinestra(pagina);
    }
    // Limits are stored before ticks: if they are refused, the ticks are not saved either and the
    // two stay in step.
    if (!risultati::MemorizzaMarker(ramo_, in, MarkerMinimi, MarkerMassimi)) return;
    pagina->Toolbar1->Buttons(2)->SetEnabled(true);
    SALVAdata();
    MostraFinestra(pagina);
}

void frmRAMO_AGGIUNTIVA::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    // Nothing here is reported: a failure just ends the step.
    QString key;
    try {
        if (Button) key = Button->Key();
    } catch (...) {
    }
    if (key == QLatin1String("Anteprima")) {
        Anteprima();
    } else if (key == QLatin1String("Ritorno")) {
        // Enabled before cmdBack_Click, which disables the same button again when no marker is
        // ticked; the reverse order would undo that. The separate try blocks let the return go
        // ahead even if this step fails.
        try {
            if (frmCapacitaCodeRitardiRamo* p = PaginaRisultati()) p->Toolbar1->Buttons(1)->SetEnabled(true);
        } catch (...) {
        }
        try {
            cmdBack_Click();
        } catch (...) {
        }
    }
}
