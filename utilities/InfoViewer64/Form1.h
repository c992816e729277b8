#pragma once
// The setup's window: the instructions, the viewer folder and the
// installation.

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

namespace infoviewer {

class Form1 : public forms::Form {
    Q_OBJECT
public:
    Form1();

    forms::Frame* Frame1;
    forms::Label* Label1;
    forms::TextBox* Text1;
    forms::CommandButton *Command4, *Command2, *Command3, *Command1;

    void Command4_Click(); // "...": the folder chooser
    void Command3_Click(); // "Avanti >": the installation
    void Command1_Click(); // "Stampa istruzioni"
};

extern forms::FormRef<Form1> FrmForm1;

// The wrong-folder message, in both windows.
void CartellaErrata();

} // namespace infoviewer
