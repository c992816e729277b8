/*
 * Builds the page for the project's registry data and moves its values between the boxes and the
 * shared object from ObjRotonda. ReadData copies the object into the boxes and SaveData copies
 * them back, once the project name has passed the check in ControlliDati. The same check runs when
 * the name box is validated. While the name is being edited, AggiornaTitolo sends it to the main
 * window's caption without storing it, so caption and stored name can differ until a save.
 */
#include "traffic/input/frmAnagraficaRotonda.h"

#include "common/msgbox.h"
#include "platform/forms/containers.h"

#include <QGroupBox>
#include "platform/forms/dtpicker.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"
#include "traffic/input/ControlliDati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/modGestioneFinestre.h"

// Looks the main window up by name on each call and does nothing when it is not loaded. With the
// name "Prova" the caption is the program title followed by " - [Prova.kyk]".
void ImpostaTitoloProgetto(const QString& nome) {
    if (forms::Form* mdi = FinestraCaricata(QStringLiteral("MDI_Form")))
        mdi->SetCaption(TitoloProgramma() + QStringLiteral(" - [") + nome + QStringLiteral(".kyk]"));
}

namespace {
forms::Label* Etichetta(QWidget* box, const char* nome, const QString& testo, int left, int top, int width) {
    auto* l = new forms::Label(box, QString::fromLatin1(nome), testo);
    l->Move(left, top, width, 255);
    return l;
}
} // namespace

frmAnagraficaRotonda::frmAnagraficaRotonda()
    : PaginaDati(QStringLiteral("frmAnagraficaRotonda"), QStringLiteral("Anagrafica intersezione"), 9900, 7800) {
    // The two frames are stacked by hand: this one ends at 120 + 3120 = 3240 below kTopContenuto
    // and the next starts at 3360. A change of height here means moving the second frame too.
    auto* generali = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Dati - Generali"));
    generali->Move(240, kTopContenuto + 120, 9420, 3120);
    QWidget* g = generali->Box();
    Etichetta(g, "Label1", QStringLiteral("Nome progetto - file"), 240, 360, 4200);
    txtNomeFile = new forms::TextBox(g, QStringLiteral("txtNomeFile"));
    txtNomeFile->Move(240, 630, 5400, 330);
    Etichetta(g, "Label2", QStringLiteral("Data"), 5880, 360, 1800);
    txtData = new forms::DTPicker(g, QStringLiteral("txtData"), forms::dtpShortDate);
    // Wide enough for "31/12/2026" beside the calendar button.
    txtData->Move(5880, 630, 2100, 330);
    Etichetta(g, "Label3", QStringLiteral("Stato di avanzamento"), 240, 1080, 4200);
    cmbStatoAvanzamento = new forms::ComboBox(g, QStringLiteral("cmbStatoAvanzamento"), forms::vbComboDropdown);
    cmbStatoAvanzamento->Move(240, 1350, 5400, 330);
    // The entries hold accented letters, so they are decoded as UTF-8 in the loop; Latin-1 would
    // garble "prefattibilità".
    for (const char* s :
         {"Progetto Preliminare", "Progetto Definitivo", "Progetto Esecutivo", "Studio di prefattibilità",
          "Studio preliminare", "Verifica prestazionale", "Versione Finale", "Analisi operativa (cantiere)"})
        cmbStatoAvanzamento->AddItem(QString::fromUtf8(s));
    Etichetta(g, "Label4", QStringLiteral("Località / Frazione / Borgata"), 240, 1800, 4200);
    txtLocalita = new forms::TextBox(g, QStringLiteral("txtLocalita"));
    txtLocalita->Move(240, 2070, 5400, 330);
    Etichetta(g, "Label5", QStringLiteral("Comune"), 5880, 1800, 2400);
    txtComune = new forms::TextBox(g, QStringLiteral("txtComune"));
    txtComune->Move(5880, 2070, 2400, 330);
    Etichetta(g, "Label6", QStringLiteral("Provincia"), 8460, 1800, 840);
    txtProvincia = new forms::TextBox(g, QStringLiteral("txtProvincia"));
    txtProvincia->Move(8460, 2070, 720, 330);

    auto* progetto = new forms::Frame(this, QStringLiteral("Frame2"), QStringLiteral("Dati - Progetto"));
    progetto->Move(240, kTopContenuto + 3360, 9420, 3180);
    QWidget* p = progetto->Box();
    Etichetta(p, "Label7", QStringLiteral("Titolo - Descrizione"), 240, 360, 4200);
    txtTitolo = new forms::TextBox(p, QStringLiteral("txtTitolo"));
    txtTitolo->Move(240, 630, 8940, 330);
    Etichetta(p, "Label8", QStringLiteral("Note"), 240, 1080, 4200);
    txtNote = new forms::TextBox(p, QStringLiteral("txtNote"), true);
    txtNote->Move(240, 1350, 8940, 1620);

    // The title follows both keys and mouse, since text can also be changed by mouse without a key
    // being released. Validate is separate: it checks the name and leaves the title alone.
    connect(txtNomeFile, &forms::Control::KeyUp, this, [this](int&, int) { AggiornaTitolo(); });
    connect(txtNomeFile, &forms::Control::MouseUp, this, [this](int, int, float, float) { AggiornaTitolo(); });
    connect(txtNomeFile, &forms::Control::Validate, this, [this](bool& Cancel) { txtNomeFile_Validate(Cancel); });
}

// Only fills the boxes; it makes no call of its own to update the main window's title.
void frmAnagraficaRotonda::ReadData() {
    clsRotonda& r = ObjRotonda();
    txtData->SetDateValue(r.DataProgetto());
    txtNote->SetText(r.Note());
    txtTitolo->SetText(r.Titolo());
    txtNomeFile->SetText(r.NomeProgetto());
    cmbStatoAvanzamento->SetText(r.StatoAvanzamento());
    txtLocalita->SetText(r.Localita());
    txtComune->SetText(r.Comune());
    txtProvincia->SetText(r.Provincia());
}

void frmAnagraficaRotonda::SaveData() {
    // The check stands before the first write, so a refused name leaves every field of the project
    // as it was, not just the name. It repeats the one in txtNomeFile_Validate because SaveData
    // can be called without the box having been validated.
    if (!Accetta(ControlliDati::ErroriNomeProgetto(txtNomeFile->Text()), vbCritical, TitoloErrore())) return;
    clsRotonda& r = ObjRotonda();
    r.DataProgetto(txtData->DateValue());
    r.Note(txtNote->Text());
    r.Titolo(txtTitolo->Text());
    r.NomeProgetto(txtNomeFile->Text());
    // Brings the caption in line with the name just stored, whatever the last key or mouse event
    // had left there.
    ImpostaTitoloProgetto(txtNomeFile->Text());
    r.StatoAvanzamento(cmbStatoAvanzamento->Text());
    r.Localita(txtLocalita->Text());
    r.Comune(txtComune->Text());
    r.Provincia(txtProvincia->Text());
}

void frmAnagraficaRotonda::AggiornaTitolo() { ImpostaTitoloProgetto(txtNomeFile->Text()); }

// Raises Cancel on refusal and otherwise leaves it as the caller passed it. An accepted name is
// not stored here; that waits for SaveData.
void frmAnagraficaRotonda::txtNomeFile_Validate(bool& Cancel) {
    if (!Accetta(ControlliDati::ErroriNomeProgetto(txtNomeFile->Text()), vbCritical, TitoloErrore())) Cancel = true;
}
