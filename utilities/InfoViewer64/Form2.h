/*
 * Declares a window that pairs a drive list with a folder list and, when OK finds the viewer in
 * the chosen folder, hands that path to the setup window's text box.
 */
#pragma once
// The folder chooser of the setup.

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/filelists.h"
#include "platform/forms/form.h"

namespace infoviewer {

class Form2 : public forms::Form {
    Q_OBJECT
public:
    Form2();

    forms::Frame* Frame1;
    forms::DriveListBox* Drive1;
    forms::DirListBox* Dir1;
    forms::CommandButton *Command2, *Command1;

    void Drive1_Change();
    void Command1_Click(); // "OK"
    void Command2_Click(); // "Chiudi"

protected:
    void OnLoad() override;
};

extern forms::FormRef<Form2> FrmForm2;

} // namespace infoviewer
