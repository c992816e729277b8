#pragma once
// The panel's second screen: the design approach, for an existing project
// the project file, and the start of the chosen program.

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/filelists.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

namespace wizard {

// The texts the mode puts on the screen.
struct TestiModo {
    QString titolo, kyklo, kyklocad;
};
const TestiModo& TestiNuovoProgetto();
const TestiModo& TestiProgettoEsistente();

class frmKYKLO_AVVIO_2 : public forms::Form {
    Q_OBJECT
public:
    frmKYKLO_AVVIO_2();

    forms::Image *Image10, *Image9, *Image7, *Image6, *Image4, *Image5, *Image1;
    forms::Label *LabelGrande, *Label3, *Label1, *labelTITOLO, *labelKYKLO, *labelKYKLOCAD;
    forms::Line* Line2;
    forms::Frame* Frame1;
    forms::FileListBox* FileKYK;
    forms::OptionButton *optKYKLO, *optKYKLOCAD;
    forms::TextBox* txtNuovoProg;

    QString NomeFileKyk;
    QString PathKYKLO, PathKYKLOCAD;

    void MostraTesti(const TestiModo& t, bool anche_titolo);
    void FileKYK_Click();
    void Image1_Click() { AvviaModulo(); }
    void Image7_Click(); // back
    void Image6_Click(); // end
    void Image4_Click(); // the user guide
    void AvviaModulo();

protected:
    void OnLoad() override;
    void OnQueryClose(int& Cancel, int UnloadMode) override;

private:
    bool avviato_ = false;
};

extern forms::FormRef<frmKYKLO_AVVIO_2> FrmKykloAvvio2;

} // namespace wizard
