/*
 * Builds the page that edits one leg's marginal-analysis settings and moves them between the
 * controls and the leg's clsAnalisiMarginale object. The constructor creates six parameter rows
 * from a table, and the row index ties together the table, the tick boxes, the step fields and the
 * Varia and Passo slots of the stored object. ReadData fills the controls from the leg that
 * NumeroRamo points at; SaveData goes the other way and stores nothing unless all the numbers
 * convert. Two refresh methods keep the fields in line with the tick boxes, after loading and on
 * clicks.
 */
#include "traffic/analysis/frmAnalisiMarginale.h"

#include "common/msgbox.h"
#include "common/vbnum.h"

#include <cmath>
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/textbox.h"
#include "traffic/input/ControlliDati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"

namespace {

// One row of the optimisation frame: the caption, the control names of its tick box and number
// field, the limits and default of the step, and the unit shown after it.
struct RigaParametro {
    const char* etichetta;
    const char* chk;
    const char* txt;
    double minimo, massimo, predefinito;
    const char* unita;
};
// The order is part of the data: row i is also index i of chkParametro, txtPasso, Varia and Passo,
// so moving a row here without the stored side would show and save a step under the wrong
// parameter.
const RigaParametro kRighe[6] = {
    {"1 - Larghezza ingresso", "chkLarghezzaIngresso", "txtLarghezzaIngresso", 0.01, 2, 0.05, "[m]"},
    {"2 - Semi larghezza accesso", "chkSemiLarghezzaAccesso", "txtSemiLarghezza", 0.01, 2, 0.05, "[m]"},
    {"3 - Lunghezza di svasatura", "chkLunghezzaSvasatura", "txtLungSvasatura", 0.01, 20, 0.5, "[m]"},
    {"4 - Angolo di conflitto", "chkAngoloConflitto", "txtAngoloConflitto", 0.1, 20, 5, "[°]"},
    {"5 - Raggio di curvatura ingresso", "chkRaggioCurvaturaIngresso", "txtRaggioCurvatura", 0.1, 20, 1, "[m]"},
    {"6 - Diametro inscritto", "chkDiametroInscritto", "txtDiametroInscritto", 0.1, 50, 1, "[m]"},
};

forms::SmartTextBox* Numero(QWidget* c, const char* nome, double minimo, double massimo, double predefinito) {
    auto* t = new forms::SmartTextBox(c, QString::fromLatin1(nome));
    t->SetMin(minimo);
    t->SetMax(massimo);
    t->SetDefault(predefinito);
    t->SetAlignment(1);
    return t;
}

// A number typed with the program's separator; false when it is none.
bool Converti(const QString& testo, float& valore) {
    double v = 0;
    // Spaces around the number are dropped first, and infinities and NaN count as no number.
    // valore is written just on success, so a failed field leaves the caller's variable as it was.
    if (!vb::TryParse(testo.trimmed(), v) || !std::isfinite(v)) return false;
    valore = static_cast<float>(v);
    return true;
}

} // namespace

frmAnalisiMarginale::frmAnalisiMarginale()
    : PaginaDati(QStringLiteral("frmAnalisiMarginale"), QStringLiteral("Ottimizzazione geometrica"), 10770, 9165) {
    auto* lblRamo = new forms::Label(this, QStringLiteral("lblDenominazione"), QStringLiteral("Denominazione ramo:"));
    lblRamo->Move(240, kTopContenuto + 120, 2200, 300);
    txtDescrizioneRamo = new forms::TextBox(this, QStringLiteral("txtDescrizioneRamo"));
    txtDescrizioneRamo->Move(2440, kTopContenuto + 60, 6000, 400);
    // Shown for reference: ReadData fills it and SaveData doesn't write it back, so the name can't
    // be edited here.
    txtDescrizioneRamo->SetLocked(true);
    txtDescrizioneRamo->SetFontName(QStringLiteral("Arial"));
    txtDescrizioneRamo->SetFontSize(12);
    txtDescrizioneRamo->SetFontBold(true);
    txtDescrizioneRamo->SetForeColor(forms::RGB(128, 0, 0));
    txtDescrizioneRamo->SetBorderStyle(0);

    frOttimizzazione =
        new forms::Frame(this, QStringLiteral("frOttimizzazione"), QStringLiteral("Ottimizzazione geometrica"));
    frOttimizzazione->Move(240, kTopContenuto + 600, 7600, 3300);
    for (int i = 0; i < 6; ++i) {
        const RigaParametro& p = kRighe[i];
        // Rows are 470 apart from 360 down: the last one (i = 5) starts at 2710 and its 330-high
        // field ends at 3040, inside the frame's 3300.
        const int top = 360 + 470 * i;
        chkParametro[i] = new forms::CheckBox(frOttimizzazione, QString::fromLatin1(p.chk));
        chkParametro[i]->Move(200, top, 300, 300);
        auto* l = new forms::Label(frOttimizzazione, QStringLiteral("lblParametro%1").arg(i + 1),
                                   QString::fromUtf8(p.etichetta));
        l->Move(560, top + 30, 3400, 300);
        auto* pm = new forms::Label(frOttimizzazione, QStringLiteral("lblPiuMeno%1").arg(i + 1), QStringLiteral("+/-"));
        pm->Move(4100, top + 30, 400, 300);
        txtPasso[i] = Numero(frOttimizzazione, p.txt, p.minimo, p.massimo, p.predefinito);
        // The field name is the caption without its number: "3 - Lunghezza di svasatura" gives
        // "Lunghezza di svasatura".
        txtPasso[i]->SetFieldName(QString::fromUtf8(p.etichetta).section(QStringLiteral(" - "), 1));
        txtPasso[i]->Move(4560, top, 1300, 330);
        auto* u =
            new forms::Label(frOttimizzazione, QStringLiteral("lblUnita%1").arg(i + 1), QString::fromUtf8(p.unita));
        u->Move(5960, top + 30, 600, 300);
        connect(chkParametro[i], &forms::Control::Click, this, [this] { AggiornaAbilitazioni(); });
    }

    auto* frPedoni =
        new forms::Frame(this, QStringLiteral("frAttraversamenti"), QStringLiteral("Attraversamenti Pedonali"));
    frPedoni->Move(240, kTopContenuto + 4050, 7600, 900);
    auto* lp =
        new forms::Label(frPedoni, QStringLiteral("lblIncidenza"), QString::fromUtf8("Incidenza sulla capacità"));
    lp->Move(560, 400, 3400, 300);
    txtAttraversamentoPedonale = Numero(frPedoni, "txtAttraversamentoPedonale", 0, 100, 4);
    txtAttraversamentoPedonale->SetFieldName(QString::fromUtf8("Incidenza sulla capacità"));
    txtAttraversamentoPedonale->Move(4560, 370, 1300, 330);
    auto* up = new forms::Label(frPedoni, QStringLiteral("lblUnitaPedoni"), QStringLiteral("[%]"));
    up->Move(5960, 400, 600, 300);

    auto* frEsterne =
        new forms::Frame(this, QStringLiteral("frCondizioniEsterne"), QStringLiteral("Condizioni esterne"));
    frEsterne->Move(240, kTopContenuto + 5100, 7600, 2700);
    chkCondizioniEsterne =
        new forms::CheckBox(frEsterne, QStringLiteral("chkCondizioniEsterne"), QStringLiteral("Condizioni esterne"));
    chkCondizioniEsterne->Move(200, 380, 3400, 300);
    txtCondizioniEsterne = Numero(frEsterne, "txtCondizioniEsterne", -100, 100, 0);
    txtCondizioniEsterne->SetFieldName(QStringLiteral("Condizioni esterne"));
    txtCondizioniEsterne->Move(4560, 350, 1300, 330);
    auto* ue = new forms::Label(frEsterne, QStringLiteral("lblUnitaEsterne"), QStringLiteral("[%]"));
    ue->Move(5960, 380, 600, 300);
    auto* ld = new forms::Label(frEsterne, QStringLiteral("lblDescrizione"), QStringLiteral("Descrizione"));
    ld->Move(200, 820, 3000, 300);
    txtDescrizioneCondizioniEsterne =
        new forms::TextBox(frEsterne, QStringLiteral("txtDescrizioneCondizioniEsterne"), true);
    txtDescrizioneCondizioniEsterne->Move(200, 1120, 7200, 1400);
    connect(chkCondizioniEsterne, &forms::Control::Click, this, [this] { AggiornaCondizioniEsterne(); });
}

// Legs count from 1: with four legs, 1 to 4 are accepted, while 0 or 5 gives null, which ReadData
// and SaveData take as nothing to do. The pointer refers to the project's own leg, so changes made
// through it reach the project.
clsRamo* frmAnalisiMarginale::Ramo() const {
    clsRotonda& r = ObjRotonda();
    const int n = NumeroRamo();
    if (n < 1 || n > r.NumeroRami()) return nullptr;
    return &r.Ramo(n);
}

void frmAnalisiMarginale::AggiornaAbilitazioni() {
    for (int i = 0; i < 6; ++i) txtPasso[i]->SetEnabled(chkParametro[i]->Value() == 1);
}

// With the box off, the number field is disabled but the description is just locked against
// editing. Neither is emptied, and SaveData still stores both.
void frmAnalisiMarginale::AggiornaCondizioniEsterne() {
    const bool on = chkCondizioniEsterne->Value() == 1;
    txtCondizioniEsterne->SetEnabled(on);
    txtDescrizioneCondizioniEsterne->SetLocked(!on);
}

void frmAnalisiMarginale::ReadData() {
    clsRamo* ramo = Ramo();
    if (!ramo) return;
    const clsAnalisiMarginale& am = ramo->AnalisiMarginale();
    txtDescrizioneRamo->SetText(ramo->NomeRamo());
    for (int i = 0; i < 6; ++i) {
        chkParametro[i]->SetValue(am.Varia(i) ? 1 : 0);
        txtPasso[i]->SetText(vb::CStr(am.Passo(i)));
    }
    txtAttraversamentoPedonale->SetText(vb::CStr(am.IncidenzaAttraversamentoPedonale()));
    chkCondizioniEsterne->SetValue(am.AbilitaCondizioniEsterne() ? 1 : 0);
    txtCondizioniEsterne->SetText(vb::CStr(am.CondizioniEsterne()));
    txtDescrizioneCondizioniEsterne->SetText(am.DescrizioneCondizioniEsterne());
    // Both refreshes run after the boxes have their values, so the field states match the loaded
    // leg even where setting a value raises no Click.
    AggiornaCondizioniEsterne();
    AggiornaAbilitazioni();
    if (MDI_Form* mdi = pubMDI()) mdi->SetUpOpzioni();
}

void frmAnalisiMarginale::SaveData() {
    clsRamo* ramo = Ramo();
    if (!ramo) return;
    // Every field is converted before anything is stored.
    std::array<float, 6> passi{};
    float pedoni = 0, esterne = 0;
    bool ok = true;
    // Converti stands before ok so that it runs for each field; with ok first, the && would skip
    // the remaining conversions after a failure. Unticked steps are converted as well, so their
    // text must be a number too.
    for (int i = 0; i < 6; ++i) ok = Converti(txtPasso[i]->Text(), passi[i]) && ok;
    ok = Converti(txtAttraversamentoPedonale->Text(), pedoni) && ok;
    ok = Converti(txtCondizioniEsterne->Text(), esterne) && ok;
    if (!ok) {
        Accetta(QStringList{ControlliDati::kMessaggioNonNumerico}, vbExclamation, TitoloAttenzione());
        return;
    }
    clsAnalisiMarginale& am = ramo->AnalisiMarginale();
    // A step is stored even when its box is off, so its value is still there when the parameter is
    // ticked again later.
    for (int i = 0; i < 6; ++i) {
        am.Varia(i, chkParametro[i]->Value() == 1);
        am.Passo(i, passi[i]);
    }
    am.IncidenzaAttraversamentoPedonale(pedoni);
    am.AbilitaCondizioniEsterne(chkCondizioniEsterne->Value() == 1);
    am.CondizioniEsterne(esterne);
    am.DescrizioneCondizioniEsterne(txtDescrizioneCondizioniEsterne->Text());
    if (MDI_Form* mdi = pubMDI()) mdi->SetUpOpzioni();
}
