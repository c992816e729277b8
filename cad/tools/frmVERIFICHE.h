#pragma once
// The checks of the decree: a menu that switches a panel among deflection,
// visibility and capacity with the matching extract in a browser, the
// decree's table, the decree's summary and the suite's leaflet.

#include "platform/forms/browserpane.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"

namespace kyklocad {

class frmVERIFICHE : public forms::Form {
public:
    frmVERIFICHE();
    forms::Frame *FrameMenu, *FrameDeflessione, *FrameVisibilita, *FrameCapacita, *FrameDM;
    forms::CommandButton *cmdDEFLESSIONE, *cmdVISIBILITA, *cmdCAPACITA, *cdSuggerimento, *cmDMpdf, *cbINFOKYKLO,
        *cbHelp, *cbAnnulla;
    forms::Image *ImgDEFLESSIONE, *ImgVISIBILITA, *ImgKyklo;
    forms::Label* lblKyklo;
    forms::WebBrowser* WebBrowser1;

    enum class Pannello { Deflessione, Visibilita, Capacita };
    void MostraPannello(Pannello p);

protected:
    void OnInitialize() override;
    void OnTerminate() override;
    void OnUnload(int& Cancel) override;
    void OnTopChanged(bool on) override;
};

extern forms::FormRef<frmVERIFICHE> FormfrmVERIFICHE;

} // namespace kyklocad
