#include "utilities/InfoViewer64/Form2.h"

#include "utilities/InfoViewer64/Form1.h"
#include "utilities/InfoViewer64/modInstallazione.h"
#include "utilities/comune/ProgrammaUtilita.h"

#include "common/vbnum.h"
#include "platform/forms/containers.h"
#include "platform/forms/filelists.h"

#include <QDir>
#include <QGroupBox>

namespace infoviewer {

forms::FormRef<Form2> FrmForm2;

Form2::Form2() : Form(QStringLiteral("Form2")) {
    SetClientSize(4860, 3855);
    SetCaption(QStringLiteral("Form2"));
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"),
                              QStringLiteral("Seleziona il percorso dove è stato installato VoloViewExpress"));
    Frame1->Move(120, 240, 4575, 2895);
    Frame1->Box()->setStyleSheet(QStringLiteral("QGroupBox { color: #0000C0; }"));
    Drive1 = new forms::DriveListBox(Frame1, QStringLiteral("Drive1"));
    Drive1->Move(120, 360, 4335, 315);
    Dir1 = new forms::DirListBox(Frame1, QStringLiteral("Dir1"));
    Dir1->Move(120, 840, 4335, 1890);
    Command2 = new forms::CommandButton(this, QStringLiteral("Command2"), QStringLiteral("Chiudi"));
    Command2->Move(120, 3240, 1575, 375);
    Command1 = new forms::CommandButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
    Command1->Move(3120, 3240, 1575, 375);
    // The frame's caption whole with the fonts at hand: the frame, its lists
    // and the window widen by what it lacks, "OK" keeps to the frame's edge.
    if (const int piu = Frame1->MissingCaptionWidth()) {
        for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Drive1, Dir1})
            w->resize(w->width() + piu, w->height());
        Command1->move(Command1->x() + piu, Command1->y());
        resize(width() + piu, height());
    }

    connect(Drive1, &forms::Control::Change, this, [this] { Drive1_Change(); });
    connect(Command1, &forms::Control::Click, this, [this] { Command1_Click(); });
    connect(Command2, &forms::Control::Click, this, [this] { Command2_Click(); });
}

void Form2::OnLoad() {
    // The lists start at the program's current folder.
    try {
        Drive1->SetDrive(QDir::currentPath());
    } catch (const vb::Error&) {
    }
    try {
        Dir1->SetPath(QDir::currentPath());
    } catch (const vb::Error&) {
    }
    utilita::CentraSulloSchermo(this);
}

void Form2::Drive1_Change() {
    // Paths keep their case: on Linux "Volo View Express" and "volo view express" differ.
    try {
        Dir1->SetPath(Drive1->Drive());
    } catch (const vb::Error&) {
        // A drive that cannot be read: the folder list stays where it was.
    }
}

void Form2::Command1_Click() {
    if (VisualizzatorePresente(Dir1->Path())) {
        FrmForm1->Text1->SetText(Dir1->Path().trimmed());
        Unload();
    } else {
        CartellaErrata();
    }
}

void Form2::Command2_Click() { Unload(); }

} // namespace infoviewer
