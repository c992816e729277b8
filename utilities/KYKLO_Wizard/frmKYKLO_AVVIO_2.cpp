/*
 * Runs the panel's second screen, where the user picks the analytic or the graphic program and,
 * for an existing project, its file. OnLoad sets the state for a new project, and the first screen
 * then adjusts the texts, the list and the hidden txtNuovoProg. Clicking a file stores its full
 * path in NomeFileKyk, which AvviaModulo hands to the chosen program before ending the panel. The
 * flag avviato_ keeps that ending from happening twice.
 */
#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO_2.h"

#include "utilities/KYKLO_Wizard/frmKYKLO_AVVIO.h"
#include "utilities/KYKLO_Wizard/modAvvio.h"
#include "utilities/KYKLO_Wizard/modImmagini.h"
#include "utilities/comune/ProgrammaUtilita.h"

#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/forms/twips.h"

#include <QListWidget>

namespace wizard {

forms::FormRef<frmKYKLO_AVVIO_2> FrmKykloAvvio2;

namespace {
int Px(int twips) { return forms::TwipsToPixelsX(twips); }

// The one form of warning on this screen, used both for a choice still missing and for failures
// that end the panel.
void Avviso(const QString& testo) { MsgBox(testo, vbCritical | vbSystemModal, kTitoloAvviso); }
} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order is heading, analytic text, graphic text.
const TestiModo& TestiNuovoProgetto() {
    static const TestiModo t{
        QStringLiteral("  Scegli la tipologia di approccio progettuale da seguire per iniziare un nuovo progetto:"),
        QStringLiteral("Imposta i dati di input (volumi di traffico, matrice O-D,...) ed esegue le verifiche "
                       "prestazionali della rotatoria richieste dal D.M. 19.04.06. "),
        QStringLiteral("Progetta graficamente il layout planimetrico delle rotatoria attraverso una procedura "
                       "guidata. Sarà possibile effettuare la verifica della deflessione e progettare direttamente "
                       "la segnaletica stradale necessaria."),
    };
    return t;
}

// Same order as the texts for a new project. The heading differs as well, so it has to be shown
// along with the two descriptions.
const TestiModo& TestiProgettoEsistente() {
    static const TestiModo t{
        QStringLiteral("  Scegli la tipologia di approccio progettuale da seguire per aprire un progetto esistente:"),
        QStringLiteral("Utilizza KYKLO per impostare i dati di input (volumi di traffico, matrice O-D,...) ed esegue "
                       "le verifiche prestazionali della rotatoria richieste dal D.M. 19.04.06. "),
        QStringLiteral("Utilizza KykloCAD per progettare graficamente il layout planimetrico delle rotatoria "
                       "attraverso una procedura guidata. Sarà possibile effettuare la verifica della deflessione e "
                       "progettare direttamente la segnaletica stradale necessaria."),
    };
    return t;
}

frmKYKLO_AVVIO_2::frmKYKLO_AVVIO_2() : Form(QStringLiteral("frmKYKLO_AVVIO_2")) {
    using namespace immagini;
    PreparaSchermata(*this, 11895, 6000);
    const QColor verde(1, 138, 0);
    Image10 = Immagine(this, "Image10", 0, 0, 1080, 1080, Ingranaggio(Px(1080)));
    LabelGrande = Testo(this, "LabelGrande", QStringLiteral("Impostazioni progetto"), 1080, 120, 10815, 735, 26.25);
    Line2 = new forms::Line(this, QStringLiteral("Line2"));
    Line2->SetEnds(3000, 960, 3000, 5880);
    Line2->SetBorderColor(forms::RGB(128, 128, 128));
    Image9 = Immagine(this, "Image9", 480, 3000, 720, 720, Tessera(Px(720), Px(720), Qt::white));
    // Centred on its white tile: 480 + (720 - 480) / 2 = 600. The large arrow below follows the
    // same rule, 480 + (2400 - 1920) / 2 = 720.
    Image7 = Immagine(this, "Image7", 600, 3120, 480, 480, Indietro(Px(480)), QStringLiteral("Indietro"));
    Image6 = Immagine(this, "Image6", 1320, 3000, 720, 720, Chiudi(Px(720)), QStringLiteral("Chiude l'applicazione"));
    Image4 = Immagine(this, "Image4", 2160, 3000, 720, 720, Domanda(Px(720)),
                      QStringLiteral("Avvia la guida in formato PDF"));
    Image5 = Immagine(this, "Image5", 480, 3840, 2400, 1920, Tessera(Px(2400), Px(1920), verde));
    Image1 = Immagine(this, "Image1", 720, 3840, 1920, 1920, Avanti(Px(1920)), QStringLiteral("Avanti"));
    Label3 = Testo(this, "Label3", QStringLiteral("Inizia"), 480, 5400, 2415, 375, 9.75);
    Label3->SetAlignment(forms::vbCenter);
    // Label3 was created later and covers the arrow's lower edge, from 5400 to 5760. Raising the
    // arrow keeps that strip clickable.
    Image1->raise();

    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"), QString());
    Frame1->Move(3120, 1080, 8415, 4695);
    Label1 = Testo(Frame1, "Label1", QStringLiteral("Progetti:"), 240, 240, 2655, 375, 9.75);
    // Label1 and the list are shown for an existing project and hidden for a new one.
    FileKYK = new forms::FileListBox(Frame1, QStringLiteral("FileKYK"));
    FileKYK->Move(240, 720, 4155, 3345);
    FileKYK->SetFontName(QStringLiteral("Segoe UI Semilight"));
    FileKYK->SetFontSize(9.75);
    FileKYK->SetForeColor(forms::vbBlack);
    FileKYK->SetBackColor(forms::vbWhite);
    FileKYK->SetPattern(QStringLiteral("*.kyk"));
    // What the programs kept on a signal waits for them to offer it.
    FileKYK->SetExcluded(QStringLiteral("*.recupero.kyk"));
    labelTITOLO = Testo(Frame1, "labelTITOLO", QString(), 4800, 240, 3375, 975, 9.75);
    optKYKLO = new forms::OptionButton(Frame1, QStringLiteral("optKYKLO"), QStringLiteral("ANALITICA"));
    optKYKLO->Move(4800, 1200, 2535, 495);
    // The descriptions get the frame's free room and a smaller size, and the
    // second option sits a little higher: the desktop's stand-in for the
    // screens' font is wider.
    labelKYKLO = Testo(Frame1, "labelKYKLO", QString(), 4800, 1680, 3550, 900, 8.25);
    optKYKLOCAD = new forms::OptionButton(Frame1, QStringLiteral("optKYKLOCAD"), QStringLiteral("GRAFICA"));
    optKYKLOCAD->Move(4800, 2640, 2775, 495);
    labelKYKLOCAD = Testo(Frame1, "labelKYKLOCAD", QString(), 4800, 3120, 3550, 1500, 8.25);
    // The captions are long sentences that would not fit on one line of these widths.
    for (auto* l : {labelTITOLO, labelKYKLO, labelKYKLOCAD}) l->SetWordWrap(true);
    for (auto* o : {optKYKLO, optKYKLOCAD}) {
        o->SetFontName(QStringLiteral("Segoe UI Semilight"));
        o->SetFontSize(14.25);
        o->SetForeColor(forms::vbBlack);
        o->SetBackColor(forms::RGB(192, 192, 192));
    }
    // Not for the user: it holds the mode, "0" for a new project and "1" for an existing one. The
    // first screen writes it and AvviaModulo reads it.
    txtNuovoProg = new forms::TextBox(this, QStringLiteral("txtNuovoProg"));
    txtNuovoProg->SetVisible(false);

    connect(FileKYK, &forms::Control::Click, this, [this] { FileKYK_Click(); });
    connect(Image1, &forms::Control::Click, this, [this] { Image1_Click(); });
    connect(Image7, &forms::Control::Click, this, [this] { Image7_Click(); });
    connect(Image6, &forms::Control::Click, this, [this] { Image6_Click(); });
    connect(Image4, &forms::Control::Click, this, [this] { Image4_Click(); });
}

// Puts the screen in its state for a new project. The first screen's click handlers change it
// afterwards, so what is set here must not depend on the mode.
void frmKYKLO_AVVIO_2::OnLoad() {
    PathKYKLO = PercorsoPannello(kEseguibileKyklo);
    PathKYKLOCAD = PercorsoPannello(kEseguibileKykloCAD);
    // Forgets a file picked earlier. A new project starts its program with this name, so a
    // leftover would open the old project.
    NomeFileKyk.clear();
    try {
        FileKYK->SetPath(PercorsoPannello(kCartellaProgetti));
    } catch (const vb::Error&) {
        // No projects folder: the list stays empty, and an existing project
        // cannot be chosen (the start then asks for one).
    }
    FileKYK->SetVisible(false);
    Label1->SetVisible(false);
    // True, so that the heading is filled too. The first screen relies on this when it later
    // passes false for a new project.
    MostraTesti(TestiNuovoProgetto(), true);
    optKYKLO->SetValue(true);
    optKYKLOCAD->SetValue(false);
    utilita::CentraSulloSchermo(this);
}

// As on the first screen, only a close from outside ends the panel here. Going back also unloads
// this form, and must not end the program.
void frmKYKLO_AVVIO_2::OnQueryClose(int& Cancel, int UnloadMode) {
    if (UnloadMode == forms::vbFormControlMenu) FinePannello();
}

// With anche_titolo false the heading keeps its present text and just the two descriptions change.
void frmKYKLO_AVVIO_2::MostraTesti(const TestiModo& t, bool anche_titolo) {
    if (anche_titolo) labelTITOLO->SetCaption(t.titolo);
    labelKYKLO->SetCaption(t.kyklo);
    labelKYKLOCAD->SetCaption(t.kyklocad);
}

void frmKYKLO_AVVIO_2::FileKYK_Click() {
    // A click that selects no file leaves the earlier choice in place.
    if (FileKYK->FileName().isEmpty()) return;
    NomeFileKyk = FileKYK->Path() + u'/' + FileKYK->FileName();
}

// The first screen opens before this one goes. The chosen file is not carried over, because OnLoad
// clears it when this screen loads again.
void frmKYKLO_AVVIO_2::Image7_Click() {
    FrmKykloAvvio->Show();
    Unload();
}

void frmKYKLO_AVVIO_2::Image6_Click() {
    Unload();
    FinePannello();
}

void frmKYKLO_AVVIO_2::Image4_Click() { ApriDocumento(kGuidaUtente); }

void frmKYKLO_AVVIO_2::AvviaModulo() {
    // One program, once: a second click while the panel ends does nothing.
    if (avviato_) return;
    try {
        // Text that is not a number converts to 0 and so counts as a new project. This return
        // leaves avviato_ unset: the user can pick a file and try again.
        if (txtNuovoProg->Text().trimmed().toInt() == 1 && NomeFileKyk.isEmpty()) {
            Avviso(QStringLiteral("ATTENZIONE!\n Per continuare è necessario selezionare un file di progetto."));
            return;
        }
        // Read once, so that the program started and the name in the error message come from the
        // same choice.
        const bool analitica = optKYKLO->Value();
        const QString eseguibile = analitica ? PathKYKLO : PathKYKLOCAD;
        // Tested before the start to give a message that names the program. Unlike a missing
        // project file, this ends the panel.
        if (!EsisteEseguibile(eseguibile)) {
            Avviso(QStringLiteral("ATTENZIONE!\nErrore irreversibile: File eseguibile di %1 non trovato.\n"
                                  "Eseguire nuovamente l'installazione.")
                       .arg(analitica ? QStringLiteral("Kyklo") : QStringLiteral("KykloCAD")));
            avviato_ = true;
            FinePannello();
            return;
        }
        // For a new project NomeFileKyk is empty here, since OnLoad cleared it and the hidden list
        // cannot be clicked.
        const StartResult r = AvviaProgramma(eseguibile, NomeFileKyk);
        // A failed start is thrown so that it shares the message and the ending of the handler
        // below. If no error number came back, the exception carries 5 instead of 0.
        if (!r.started)
            throw vb::Error(
                r.error ? r.error : 5,
                QStringLiteral("Impossibile avviare il programma %1 (errore %2).").arg(eseguibile).arg(r.error));
        // Set before FinePannello, so that a click handled while the panel is ending finds the
        // flag already up.
        avviato_ = true;
        FinePannello();
    } catch (const vb::Error& e) {
        Avviso(QStringLiteral("ATTENZIONE!\n Errore di sistema.\n") + e.Description());
        avviato_ = true;
        FinePannello();
    } catch (const std::exception& e) {
        // The text of a standard exception is in the system's local encoding, hence the conversion
        // before it is shown.
        Avviso(QStringLiteral("ATTENZIONE!\n Errore di sistema.\n") + QString::fromLocal8Bit(e.what()));
        avviato_ = true;
        FinePannello();
    }
}

} // namespace wizard
