#pragma once
// The road-sign archive: a category per tab, the category's drawings with a
// preview and the road-code text, the sign options, and the insertion of a
// sign on its pole, of a sign's symbol alone or of a horizontal marking.

#include "platform/forms/blockpreview.h"
#include "platform/forms/browserpane.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/filelists.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"

namespace kyklocad {

class KykloCADSEGNALI : public forms::Form {
public:
    KykloCADSEGNALI();
    forms::TabStrip* TabStrip1;
    forms::Frame *frameLIBRERIA, *FrameAnteprima, *FrameOpzSEGNALE, *FrameCDS, *FrameSapevi;
    forms::ListBox* listDWG;
    forms::FileListBox* FileDWG;
    forms::TextBox *txt1, *txtHtesto, *txtSCALA, *txtOPTdirettrice, *txtMASK, *txtSapevi;
    forms::BlockPreview* AvViewX1;
    forms::CommandButton *cbPrec, *cbSucc, *su01, *giu01, *su02, *giu02, *cmdSALVAdefault, *cmdCDS, *cbInserisci,
        *cmdAGGpalina, *cmdHELP, *cdmESCI;
    forms::OptionButton *Option01, *Option02, *Option03, *Option04;
    forms::Label *lblHtesto, *lblSCALA, *lblModello, *lblZoom;
    forms::WebBrowser* WebBrowser1;

    // The preview of a drawing file, with the viewer's fixed settings.
    void VVdwg(const QString& percorso);
    // The selected tab's entries (the file list's order).
    void RiempiLista();
    // The path of the selected entry's drawing.
    QString PercorsoSelezionato() const;
    void Inserisci();
    void AggiungiAPalina();

protected:
    void OnLoad() override;
    void OnActivate() override;
    void OnUnload(int& Cancel) override;
    void OnTopChanged(bool on) override;

private:
    void CambiaCategoria();
    void SelezioneVoce();
    void OpzioniVisibili(bool visibili, bool mascherate);
    void TornaDalCAD();
    void Spin(forms::TextBox* box, int passo);
    void FiltroTasto(forms::TextBox* box, int& tasto);
    void Controlla(forms::TextBox* box, bool& cancel);
    QStringList files_;
};

extern forms::FormRef<KykloCADSEGNALI> FormKykloCADSEGNALI;

} // namespace kyklocad
