/*
 * Shows the setup's window and carries out the installation from it. The viewer folder lives in
 * Text1: it starts as the default path, the chooser opened by "..." may overwrite it, and "Avanti
 * >" reads it back. That button first tests the folder for the viewer and then copies the
 * component into it. A failure brings the window back with the folder still in the box, while
 * success unloads it.
 */
#include "utilities/InfoViewer64/Form1.h"

#include "utilities/InfoViewer64/Form2.h"
#include "utilities/InfoViewer64/modInstallazione.h"
#include "utilities/comune/ProgrammaUtilita.h"

#include "common/msgbox.h"
#include "platform/system/shell.h"

#include <QGroupBox>

namespace infoviewer {

forms::FormRef<Form1> FrmForm1;

void CartellaErrata() {
    MsgBox(QStringLiteral("Attenzione!\rCartella selezionata errata.\rNon è la cartella di installazione di Volo View "
                          "Express.\rSelezionare un percorso corretto. (Es. 'C:\\programmi\\VoloViewExpress\\')"),
           vbCritical, kTitolo);
}

Form1::Form1() : Form(QStringLiteral("Form1")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(6480, 2670);
    // Pins the size that SetClientSize has just given, so it has to follow that call.
    setFixedSize(size());
    SetCaption(kTitolo);

    Frame1 = new forms::Frame(
        this, QStringLiteral("Frame1"),
        QStringLiteral("Istruzioni per il completamento dell'installazione di VoloViewExpress (64bit)"));
    Frame1->Move(120, 240, 6255, 1695);
    Frame1->Box()->setStyleSheet(QStringLiteral("QGroupBox { color: #0000C0; }"));
    Label1 = new forms::Label(
        Frame1, QStringLiteral("Label1"),
        QStringLiteral("Per completare l'installazione del componente aggiuntivo VoloViewExpress (64bit) verificare "
                       "il percorso di installazione di VoloViewExpress. Se il componente è stato installato in una "
                       "cartella differente, selezionare il percorso corretto e premere 'Avanti':"));
    // A little taller than designed: the desktop's font is wider than the original's.
    Label1->Move(120, 300, 6015, 870);
    Label1->SetWordWrap(true);
    Text1 = new forms::TextBox(Frame1, QStringLiteral("Text1"));
    Text1->Move(240, 1200, 5535, 375);
    Text1->SetText(CartellaVisualizzatorePredefinita());
    Command4 = new forms::CommandButton(Frame1, QStringLiteral("Command4"), QStringLiteral("..."));
    Command4->Move(5760, 1200, 375, 375);
    Command2 = new forms::CommandButton(this, QStringLiteral("Command2"), QStringLiteral("Chiudi"));
    Command2->Move(120, 2160, 1575, 375);
    // Stays disabled and gets no handler below. The window is left by the title bar's close button
    // or by a finished installation.
    Command2->SetEnabled(false);
    Command3 = new forms::CommandButton(this, QStringLiteral("Command3"), QStringLiteral("Avanti >"));
    Command3->Move(4800, 2160, 1575, 375);
    // Below the client area: only the keyboard reaches it.
    Command1 = new forms::CommandButton(this, QStringLiteral("Command1"), QStringLiteral("Stampa istruzioni"));
    Command1->Move(5520, 4080, 1575, 375);

    connect(Command4, &forms::Control::Click, this, [this] { Command4_Click(); });
    connect(Command3, &forms::Control::Click, this, [this] { Command3_Click(); });
    connect(Command1, &forms::Control::Click, this, [this] { Command1_Click(); });
}

// Modal over this window, because the chooser's OK writes straight into Text1.
void Form1::Command4_Click() { FrmForm2->Show(forms::vbModal, this); }

void Form1::Command3_Click() {
    // The window is out of sight during the test, the copy and the messages. A path that returns
    // without unloading must call Show() again, or the user is left with no window to correct the
    // folder in.
    Hide();
    const QString cartella = Text1->Text();
    if (!VisualizzatorePresente(cartella)) {
        CartellaErrata();
        Show();
        return;
    }
    // Filled in by CopiaCartella when it fails. A missing "support" folder, for example, gives 76
    // and a text that ends with its path.
    int numero = 0;
    QString descrizione;
    if (!CopiaCartella(CartellaComponente(), cartella, &numero, &descrizione)) {
        MsgBox(
            QStringLiteral("Attenzione! \rErrore n°. ") + QString::number(numero) + QStringLiteral("  ") + descrizione,
            vbOKOnly);
        Show();
        return;
    }
    MsgBox(QStringLiteral("Installazione terminata con successo!"), vbExclamation, kTitolo);
    Unload();
}

void Form1::Command1_Click() {
    // No check: the desktop says what it does with a missing file.
    ShellOpenDocument(FileIstruzioni());
}

} // namespace infoviewer
