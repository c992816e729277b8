#pragma once
// The construction-detail library: the details of dwg\particolari with a
// preview, an insertion scale and the insertion at a picked point.

#include "platform/forms/blockpreview.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/filelists.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

namespace kyklocad {

class KykloCADBLOCCHI : public forms::Form {
public:
    KykloCADBLOCCHI();
    forms::Frame *FrameLibreria, *FrameAnteprima, *FrameScala, *FrameSapevi;
    forms::FileListBox* FileDWG;
    forms::BlockPreview* AvViewX1;
    forms::CommandButton *cbPrec, *cbSucc, *cbInserisci, *cmdHELP, *cdmESCI;
    forms::TextBox *txt1, *txtSCALA, *Text2, *Text3, *Text4;
    forms::Label *Label1, *Label2, *Label3;

    void Anteprima(const QString& percorso);
    void Inserisci();

protected:
    void OnLoad() override;
    void OnUnload(int& Cancel) override;
    void OnTopChanged(bool on) override;
};

extern forms::FormRef<KykloCADBLOCCHI> FormKykloCADBLOCCHI;

} // namespace kyklocad
