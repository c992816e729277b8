#pragma once
// The about form: the legal notice, the maker and the program's version.

#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

namespace kyklocad {

class KykloCADInfo : public forms::Form {
public:
    KykloCADInfo();
    forms::Frame *Frame1, *Frame2, *Frame3;
    forms::Label *lblAvviso, *lblVersione;
    forms::Image* imgLogo;
    forms::TextBox* txtProduttore;
    forms::CommandButton* cmdChiudi;

protected:
    void OnActivate() override;
    void OnUnload(int& Cancel) override;
    void OnTopChanged(bool on) override;
};

// The version as the about form shows it: major.minor.revision.
QString VersioneProgramma();

extern forms::FormRef<KykloCADInfo> FormKykloCADInfo;

} // namespace kyklocad
