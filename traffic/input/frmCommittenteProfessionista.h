#pragma once
// The designer of the roundabout: name, address, post code, town, province,
// phone and e-mail.

#include "traffic/input/PaginaDati.h"

namespace forms {
class MaskEdBox;
class TextBox;
} // namespace forms

class frmCommittenteProfessionista : public PaginaDati {
    Q_OBJECT
public:
    frmCommittenteProfessionista();

    void ReadData() override;
    // A post code that is not a number is refused as on leaving its box.
    void SaveData() override;
    void txtCAPProfessionista_Validate(bool& Cancel);

    forms::TextBox* txtProfessionista = nullptr;
    forms::TextBox* txtIndirizzoProfessionista = nullptr;
    forms::MaskEdBox* txtCAPProfessionista = nullptr;
    forms::TextBox* txtCittaProfessionista = nullptr;
    forms::TextBox* txtProvinciaProfessionista = nullptr;
    forms::MaskEdBox* txtTelProfessionista = nullptr;
    forms::TextBox* txtEMailProfessionista = nullptr;
};
