#pragma once
// The utility's window: step 1 opens and checks a project file, step 2
// writes its converted copy.

#include "platform/forms/buttons.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include <QTemporaryDir>

namespace kfu {

class frmMain : public forms::Form {
    Q_OBJECT
public:
    frmMain();
    // The run's temporary folder and what it holds.
    void RimuoviTemporanei() { cartellaTemporanea_.remove(); }

    forms::Label *Shape2, *Label6, *Label5, *Label8, *Label7, *Label9, *Label10;
    forms::Label *Label1, *Label2, *Label3, *Label4;
    forms::Label *labelVersioneFIle, *labelTitolo, *labelNumRami, *labelData;
    forms::Image *Picture1, *Image1, *Image2, *Image3, *Image4;
    forms::Line *Line1;
    forms::Frame *NOME_FILE;
    forms::CommandButton *cmdAPRI, *cmdDettaglio, *Command1, *cmdUnindent;
    forms::TextBox *Text1;
    forms::CommonDialog *CommonDialog1;

    void cmdAPRI_Click();
    void Command1_Click();
    void cmdDettaglio_Click();
    void cmdUnindent_Click();

    // This run's own temporary file (a re-indented copy of the opened file).
    QString PercorsoTemporaneo() const { return temporaneo_; }
    // The folder the open dialog starts in.
    QString CartellaProgetti() const;

private:
    // True when the file in Text1 may be converted (the temporary file is
    // written); false when it is already in the current format. Raises
    // vb::Error for a file that is not a project file.
    bool LeggiDatiFile();
    void Rifiutato();
    void FileErrato();
    void ImpostaAltezza(int twips);

    QTemporaryDir cartellaTemporanea_;
    QString temporaneo_;
};

} // namespace kfu
