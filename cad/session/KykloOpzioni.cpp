/*
 * Runs the options dialog and the modal folder chooser it opens for its additional paths. OnLoad
 * fills the controls from the settings, the user edits them, and CmdApplica_Click writes them back
 * under the same keys. The exception is the direct-start tick, whose handler already writes "0"
 * when it is clicked. The two forms are linked by IndicePercorsoScelto: CmdSelPath_Click stores
 * the row there before showing KykloDrive, and KykloDrive::Casella turns it back into the text box
 * to read and fill.
 */
#include "cad/session/KykloOpzioni.h"

#include "cad/session/KykloCAD_Impostazioni.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/version.h"

#include <QFileInfo>

namespace kyklocad {

forms::FormRef<KykloOpzioni> FormKykloOpzioni;
forms::FormRef<KykloDrive> FormKykloDrive;

namespace {

const QString kNomeProgramma = QStringLiteral("KykloCAD");
const QString kAnno = QStringLiteral("2014");

// A dialog's frame: fixed size, no maximise or minimise, not in the task bar.
void Fissa(forms::Form& f) {
    // Qt::CustomizeWindowHint drops the default title bar hints, so only the ones named here come
    // back. Changing the flags hides a window that is already shown, which is why both
    // constructors call this first.
    f.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Any state other than vbChecked is stored as "0".
QString Valore(const forms::CheckBox* c) {
    return c->Value() == forms::vbChecked ? QStringLiteral("1") : QStringLiteral("0");
}
// The reverse of Valore. Only "1", with or without spaces around it, gives a tick; an empty
// setting or a text such as "true" leaves the box clear.
int Spunta(const QString& s) { return s.trimmed() == u"1" ? forms::vbChecked : forms::vbUnchecked; }

} // namespace

KykloOpzioni::KykloOpzioni() : Form(QStringLiteral("KykloOpzioni")) {
    Fissa(*this);
    SetClientSize(11400, 5160);

    SSTab1 = new forms::MultiPage(this, QStringLiteral("SSTab1"));
    SSTab1->Move(120, 120, 11160, 4260);
    QWidget* generali = SSTab1->AddPage(QStringLiteral(" Opzioni generali "));
    QWidget* prototipo = SSTab1->AddPage(QStringLiteral(" Gestione file protoipo "));
    QWidget* menu = SSTab1->AddPage(QStringLiteral(" Menu addizionali "));
    QWidget* percorsi = SSTab1->AddPage(QStringLiteral(" Percorsi addizionali "));

    ChkAvvioDiretto =
        new forms::CheckBox(generali, QStringLiteral("ChkAvvioDiretto"),
                            QStringLiteral(" Avvia direttamente AutoCAD nelle prossime sessioni di KykloCAD"));
    ChkAvvioDiretto->Move(240, 360, 10500, 315);

    ChkDwt = new forms::CheckBox(
        prototipo, QStringLiteral("ChkDwt"),
        QStringLiteral(" Avvia AutoCAD utilizzando un file Template (prototipo di AutoCAD) esistente"));
    ChkDwt->Move(240, 360, 10500, 315);
    LblDwt1 = new forms::Label(
        prototipo, QStringLiteral("LblDwt1"),
        QStringLiteral("File template (Prototipo di AutoCAD) da utilizzare all'avviamento di KykloCAD:"));
    LblDwt1->Move(240, 960, 10500, 255);
    LblDwt2 = new forms::Label(prototipo, QStringLiteral("LblDwt2"), QStringLiteral("(Tipo Dwt)"));
    LblDwt2->Move(240, 1215, 10500, 255);
    TxtDwtAdd = new forms::TextBox(prototipo, QStringLiteral("TxtDwtAdd"));
    TxtDwtAdd->Move(240, 1560, 9960, 315);
    // Locked against typing, so the path changes only through the file dialog, on loading, or when
    // the tick is removed.
    TxtDwtAdd->SetLocked(true);
    CmdDwtAdd = new forms::CommandButton(prototipo, QStringLiteral("CmdDwtAdd"), QStringLiteral("..."));
    CmdDwtAdd->Move(10260, 1545, 480, 345);

    ChkMenuAdd = new forms::CheckBox(
        menu, QStringLiteral("ChkMenuAdd"),
        QStringLiteral(" Al termine dell'avviamento di KykloCAD carica un file di personalizzazione supplementare."));
    ChkMenuAdd->Move(240, 360, 10500, 315);
    LblMenu1 =
        new forms::Label(menu, QStringLiteral("LblMenu1"),
                         QStringLiteral("File di menu supplementare caricato al termine dell'avviamento di KykloCAD:"));
    LblMenu1->Move(240, 960, 10500, 255);
    LblMenu2 = new forms::Label(menu, QStringLiteral("LblMenu2"), QStringLiteral("(Tipo Mnu, Mns, Mnr, Mnc e Cui)"));
    LblMenu2->Move(240, 1215, 10500, 255);
    TxtMenuAdd = new forms::TextBox(menu, QStringLiteral("TxtMenuAdd"));
    TxtMenuAdd->Move(240, 1560, 9960, 315);
    // Locked for the same reason as TxtDwtAdd.
    TxtMenuAdd->SetLocked(true);
    CmdMenuAdd = new forms::CommandButton(menu, QStringLiteral("CmdMenuAdd"), QStringLiteral("..."));
    CmdMenuAdd->Move(10260, 1545, 480, 345);
    ChkRibbon = new forms::CheckBox(
        menu, QStringLiteral("ChkRibbon"),
        QStringLiteral(" Carica e visualizza le 'Ribbon' nel menu di AutoCAD (tecnologia disponibile in prodotti "
                       "Autodesk a partire dalla rel. 2009)"));
    ChkRibbon->Move(240, 2400, 10500, 315);

    LblPercorsi = new forms::Label(
        percorsi, QStringLiteral("LblPercorsi"),
        QStringLiteral(
            "Percorsi di ricerca aggiuntivi ai percorsi software standard per i files di supporto di AutoCAD"));
    LblPercorsi->Move(240, 300, 10500, 480);
    LblPercorsi->SetWordWrap(true);
    // Rows sit 600 units apart, at 960, 1560, 2160 and 2760. The index runs 0..3 in the control
    // names and in CmdSelPath_Click, but 1..4 in the visible labels and in the UserPath settings.
    for (int i = 0; i < 4; ++i) {
        const int top = 960 + i * 600;
        auto* l = new forms::Label(percorsi, QStringLiteral("LblPercorso%1").arg(i),
                                   QString::number(i + 1) + QStringLiteral("° Percorso:"));
        l->Move(240, top + 45, 1200, 255);
        PathAddizionali[std::size_t(i)] = new forms::TextBox(percorsi, QStringLiteral("PathAddizionali(%1)").arg(i));
        // Unlike the template and menu boxes this one is not locked, so a path can be typed as
        // well as chosen, and CmdApplica_Click stores it as it stands.
        PathAddizionali[std::size_t(i)]->Move(1440, top, 8760, 315);
        CmdSelPath[std::size_t(i)] =
            new forms::CommandButton(percorsi, QStringLiteral("CmdSelPath(%1)").arg(i), QStringLiteral("..."));
        CmdSelPath[std::size_t(i)]->Move(10260, top - 15, 480, 345);
        // The row is captured by value, since the handler runs long after the loop variable is
        // gone.
        connect(CmdSelPath[std::size_t(i)], &forms::Control::Click, this, [this, i] { CmdSelPath_Click(i); });
    }

    CmdApplica = new forms::CommandButton(this, QStringLiteral("CmdApplica"), QStringLiteral("&Applica"));
    CmdApplica->Move(8340, 4560, 1380, 400);
    // Enter applies and Esc closes, through the default and cancel roles of the two buttons.
    CmdApplica->SetDefault(true);
    CmdChiudi = new forms::CommandButton(this, QStringLiteral("CmdChiudi"), QStringLiteral("&Chiudi"));
    CmdChiudi->Move(9840, 4560, 1380, 400);
    CmdChiudi->SetCancel(true);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    connect(CmdApplica, &forms::Control::Click, this, [this] { CmdApplica_Click(); });
    connect(CmdChiudi, &forms::Control::Click, this, [this] { CmdChiudi_Click(); });
    connect(ChkAvvioDiretto, &forms::Control::Click, this, [this] { ChkAvvioDiretto_Click(); });
    connect(ChkRibbon, &forms::Control::Click, this, [this] { ChkRibbon_Click(); });
    connect(ChkMenuAdd, &forms::Control::Click, this, [this] { ChkMenuAdd_Click(); });
    connect(ChkDwt, &forms::Control::Click, this, [this] { ChkDwt_Click(); });
    connect(CmdMenuAdd, &forms::Control::Click, this, [this] { CmdMenuAdd_Click(); });
    connect(CmdDwtAdd, &forms::Control::Click, this, [this] { CmdDwtAdd_Click(); });
}

// Each tick is set before its path. Clearing a box through its Click handler blanks the path next
// to it, so a path loaded first could be lost. The handlers' Visible() tests keep file dialogs and
// messages from opening while the form is still hidden.
void KykloOpzioni::OnLoad() {
    ChkAvvioDiretto->SetValue(Spunta(LeggiImpostazioneDocumentata(QStringLiteral("Avvio Diretto"))));
    ChkRibbon->SetValue(Spunta(LeggiImpostazioneDocumentata(QStringLiteral("Ribbon"))));
    ChkMenuAdd->SetValue(Spunta(LeggiImpostazioneDocumentata(QStringLiteral("Carica Menu Custom"))));
    TxtMenuAdd->SetText(LeggiImpostazioneDocumentata(QStringLiteral("Path Menu Custom")));
    ChkDwt->SetValue(Spunta(LeggiImpostazioneDocumentata(QStringLiteral("Carica Template"))));
    TxtDwtAdd->SetText(LeggiImpostazioneDocumentata(QStringLiteral("Path Template")));
    for (int i = 0; i < 4; ++i)
        PathAddizionali[std::size_t(i)]->SetText(
            LeggiImpostazioneDocumentata(QStringLiteral("UserPath") + QString::number(i + 1)));
    // Called outright, so the enabled states are right even if setting the ticks raised no Click.
    Dipendenti();
    SetCaption(kNomeProgramma + u' ' + kAnno + QStringLiteral(" - Opzioni"));
}

// Enables or greys the path box, button and labels that belong to each tick. It changes no text
// and no tick, so it can be called at any time once the controls exist.
void KykloOpzioni::Dipendenti() {
    const bool menu = ChkMenuAdd->Value() == forms::vbChecked;
    for (forms::Control* c : std::initializer_list<forms::Control*>{TxtMenuAdd, CmdMenuAdd, LblMenu1, LblMenu2})
        c->SetEnabled(menu);
    const bool dwt = ChkDwt->Value() == forms::vbChecked;
    for (forms::Control* c : std::initializer_list<forms::Control*>{TxtDwtAdd, CmdDwtAdd, LblDwt1, LblDwt2})
        c->SetEnabled(dwt);
}

// Both buttons close through Unload(), so the CAD window is enabled again here whichever was
// pressed. Cancel is left untouched, so the closing goes ahead.
void KykloOpzioni::OnUnload(int&) { AbilitaFinestraCAD(true); }

// -1 and 0 are the Visual Basic values of True and False. InPrimoPiano is shared with KykloDrive
// and the splash screen, so it holds what the last form to change reported.
void KykloOpzioni::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

// The keys must stay the same as those OnLoad reads. Paths are stored without a check that they
// exist, and an empty box is stored as an empty text, which clears an earlier path.
void KykloOpzioni::CmdApplica_Click() {
    SalvaImpostazione(QStringLiteral("Avvio Diretto"), Valore(ChkAvvioDiretto));
    SalvaImpostazione(QStringLiteral("Ribbon"), Valore(ChkRibbon));
    SalvaImpostazione(QStringLiteral("Carica Menu Custom"), Valore(ChkMenuAdd));
    SalvaImpostazione(QStringLiteral("Path Menu Custom"), TxtMenuAdd->Text());
    SalvaImpostazione(QStringLiteral("Carica Template"), Valore(ChkDwt));
    SalvaImpostazione(QStringLiteral("Path Template"), TxtDwtAdd->Text());
    for (int i = 0; i < 4; ++i)
        SalvaImpostazione(QStringLiteral("UserPath") + QString::number(i + 1), PathAddizionali[std::size_t(i)]->Text());
    Unload();
}

// Drops the edits still held in the controls, but not the "0" that ChkAvvioDiretto_Click may
// already have saved.
void KykloOpzioni::CmdChiudi_Click() { Unload(); }

// Saves "0" on every click, before asking anything, so direct start becomes "1" only through
// CmdApplica_Click. If the setting was "1" and the user clears the box and then presses Chiudi, it
// stays "0". If the user sets the tick, answers yes and then presses Chiudi, it is "0" as well.
void KykloOpzioni::ChkAvvioDiretto_Click() {
    if (!Visible()) return;
    SalvaImpostazione(QStringLiteral("Avvio Diretto"), QStringLiteral("0"));
    if (ChkAvvioDiretto->Value() != forms::vbChecked) return;
    const QString testo =
        QStringLiteral("Attivando questa opzione") + u' ' + kNomeProgramma +
        QStringLiteral(" ed AutoCAD saranno avviati direttamente evitando il dialog di avvio iniziale.") +
        QStringLiteral("\r\r") +
        QStringLiteral("Per attivare nuovamente il dialog di avvio iniziale bisognerà disabilitare l'opzione nelle ") +
        QStringLiteral("\"Preferenze\"") + QStringLiteral(" di ") + u' ' + kNomeProgramma + QStringLiteral(".") +
        QStringLiteral("\r\r") + QStringLiteral("Si desidera continuare?");
    // The second button, No, is the default, so pressing Enter by reflex declines. Any answer but
    // vbYes takes the tick away again.
    if (MsgBox(testo, vbSystemModal | vbQuestion | vbYesNo | vbDefaultButton2, kTitoloInformazione) != vbYes)
        ChkAvvioDiretto->SetValue(forms::vbUnchecked);
}

// Only advises, with a text chosen by the new state of the box; the value itself waits for
// CmdApplica_Click.
void KykloOpzioni::ChkRibbon_Click() {
    if (!Visible()) return;
    const QString testo =
        ChkRibbon->Value() == forms::vbChecked
            ? QStringLiteral(
                  "Si consiglia l'attivazione di questa opzione contestualmente all'attivazione, in AutoCAD, "
                  "dell'area di lavoro 'Disegno 2D e annotazione'") +
                  QStringLiteral("\r\r") +
                  QStringLiteral(
                      "Disattivare questa opzione nel caso in cui in AutoCAD sia stata attivata l'area di "
                      "lavoro 'AutoCAD Classic'")
            : QStringLiteral(
                  "Si consiglia la disattivazione di questa opzione contestualmente all'attivazione, in "
                  "AutoCAD, dell'area di lavoro 'AutoCAD Classic'") +
                  QStringLiteral("\r\r") +
                  QStringLiteral(
                      "Attivare questa opzione nel caso in cui sia stata attivata, in AutoCAD, l'area di "
                      "lavoro 'Disegno 2D e annotazione'");
    MsgBox(testo, vbSystemModal | vbInformation, kTitoloInformazione);
}

// Keeps tick and path together. Ticking with an empty path opens the file dialog at once, and if
// that ends without a file CmdMenuAdd_Click removes the tick. Unticking throws the path away, so
// ticking again asks for the file anew.
void KykloOpzioni::ChkMenuAdd_Click() {
    Dipendenti();
    if (ChkMenuAdd->Value() == forms::vbChecked) {
        if (TxtMenuAdd->Text().isEmpty() && Visible()) CmdMenuAdd_Click();
    } else {
        TxtMenuAdd->SetText(QString());
    }
}

// Follows the same steps as ChkMenuAdd_Click, for the template: a tick asks for a missing file,
// and clearing it empties the path.
void KykloOpzioni::ChkDwt_Click() {
    Dipendenti();
    if (ChkDwt->Value() == forms::vbChecked) {
        if (TxtDwtAdd->Text().isEmpty() && Visible()) CmdDwtAdd_Click();
    } else {
        TxtDwtAdd->SetText(QString());
    }
}

// Returns whether the box holds a path afterwards, not whether a file was picked. Cancelling with
// a path already in the box keeps that path and returns true; cancelling with an empty box returns
// false, and the callers then remove the tick.
bool KykloOpzioni::ScegliFile(const QString& titolo, const QString& estensione, const QString& filtro,
                              forms::TextBox* casella) {
    // With this off, Cancel shows up as a false result of ShowOpen and not as an error.
    CommonDialog1->SetCancelError(false);
    CommonDialog1->SetDialogTitle(titolo);
    CommonDialog1->SetDefaultExt(estensione);
    CommonDialog1->SetFilter(filtro);
    // Filters count from 1, so the first one in the list is preselected.
    CommonDialog1->SetFilterIndex(1);
    const QString attuale = casella->Text().trimmed();
    CommonDialog1->SetFileName(attuale);
    // Opens in the folder of the current file; with an empty box no folder is suggested.
    CommonDialog1->SetInitDir(attuale.isEmpty() ? QString() : QFileInfo(attuale).absolutePath());
    // cdlOFNNoChangeDir keeps the dialog from moving the process's current directory, on which
    // relative paths depend. The two MustExist flags refuse a typed name that has no file behind
    // it.
    CommonDialog1->SetFlags(forms::cdlOFNHideReadOnly | forms::cdlOFNNoChangeDir | forms::cdlOFNPathMustExist |
                            forms::cdlOFNFileMustExist);
    CommonDialog1->SetOwner(this);
    if (CommonDialog1->ShowOpen()) casella->SetText(CommonDialog1->FileName());
    return !casella->Text().isEmpty();
}

void KykloOpzioni::CmdMenuAdd_Click() {
    if (!ScegliFile(QStringLiteral("Selezionare il file di menu o personalizzazione da caricare."),
                    QStringLiteral("mns"),
                    QStringLiteral("File di menu sorgenti (*.Mns)|*.Mns|File di menu sorgenti (*.Mnu)|*.Mnu|File di "
                                   "menu compilati (*.Mnr)|*.Mnr|File di menu compilati (*.Mnc)|*.Mnc|File di "
                                   "personalizzazione (*.Cui)|*.Cui"),
                    TxtMenuAdd)) {
        // Set from inside its own Click, the box raises no second one.
        ChkMenuAdd->SetValue(forms::vbUnchecked);
        // Needed because, when this runs from the box's own Click, no second Click follows to grey
        // the controls.
        Dipendenti();
    }
}

void KykloOpzioni::CmdDwtAdd_Click() {
    if (!ScegliFile(QStringLiteral("Selezionare il file Template Dwt da utilizzare."), QStringLiteral("Dwt"),
                    QStringLiteral("File Template di AutoCAD (*.Dwt)|*.Dwt"), TxtDwtAdd)) {
        // As in CmdMenuAdd_Click, the tick goes when no path is left, and the controls are then
        // refreshed directly.
        ChkDwt->SetValue(forms::vbUnchecked);
        Dipendenti();
    }
}

void KykloOpzioni::CmdSelPath_Click(int index) {
    // Must be stored before Show, since the chooser's OnLoad already looks up its box through it.
    IndicePercorsoScelto = QString::number(index);
    FormKykloDrive->Show(forms::vbModal, this);
}

// ---- folder chooser -------------------------------------------------------

KykloDrive::KykloDrive() : Form(QStringLiteral("KykloDrive")) {
    Fissa(*this);
    SetClientSize(4800, 5280);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral(" Unita' e cartelle selezionabili "));
    Frame1->Move(120, 120, 4560, 4440);
    Drive1 = new forms::DriveListBox(Frame1, QStringLiteral("Drive1"));
    Drive1->Move(180, 300, 4200, 900);
    Dir1 = new forms::DirListBox(Frame1, QStringLiteral("Dir1"));
    Dir1->Move(180, 1320, 4200, 2940);
    CmdChiudi = new forms::CommandButton(this, QStringLiteral("CmdChiudi"), QStringLiteral("&Chiudi"));
    CmdChiudi->Move(120, 4740, 1380, 400);
    CmdChiudi->SetCancel(true);
    CmdApplica = new forms::CommandButton(this, QStringLiteral("CmdApplica"), QStringLiteral("&Applica"));
    CmdApplica->Move(3300, 4740, 1380, 400);
    CmdApplica->SetDefault(true);
    SetCaption(QStringLiteral("Selezionare il percorso"));
    // A new drive moves the folder list with it, which OnLoad has to allow for when it sets both.
    connect(Drive1, &forms::Control::Change, this, [this] { Drive1_Change(); });
    connect(CmdApplica, &forms::Control::Click, this, [this] { CmdApplica_Click(); });
    // Closes without touching the text box of the options form.
    connect(CmdChiudi, &forms::Control::Click, this, [this] { Unload(); });
}

// Gives nullptr when the stored text is empty, is no number or lies outside 0..3, so both callers
// test the result. The box belongs to the options form, and the chooser only borrows it.
forms::TextBox* KykloDrive::Casella() const {
    bool ok = false;
    const int i = IndicePercorsoScelto.trimmed().toInt(&ok);
    if (!ok || i < 0 || i > 3) return nullptr;
    return FormKykloOpzioni->PathAddizionali[std::size_t(i)];
}

void KykloDrive::OnLoad() {
    if (forms::TextBox* c = Casella(); c && !c->Text().trimmed().isEmpty()) {
        const QString percorso = c->Text().trimmed();
        try {
            // The drive goes first because its Change handler resets the folder list to that
            // drive; set afterwards, it would overwrite the folder just selected. If the drive
            // fails, the folder is not tried.
            Drive1->SetDrive(percorso);
            Dir1->SetPath(percorso);
        } catch (const vb::Error&) {
            // A folder that is gone leaves the lists where they are.
        }
    }
    // Outside the try block, so the chooser goes on top even when the stored folder could not be
    // opened.
    SetOnTop(true);
}

void KykloDrive::OnTopChanged(bool on) { InPrimoPiano = on ? -1 : 0; }

void KykloDrive::Drive1_Change() {
    // The error has to be caught here, because Qt does not support exceptions leaving a slot.
    try {
        Dir1->SetPath(Drive1->Drive());
    } catch (const vb::Error&) {
        // An unready drive leaves the folder list as it was.
    }
}

void KykloDrive::CmdApplica_Click() {
    // Changes only the text in the options form; the path reaches the settings when that form is
    // applied. Without a valid row the chooser simply closes.
    if (forms::TextBox* c = Casella()) c->SetText(Dir1->Path().trimmed());
    Unload();
}

} // namespace kyklocad
