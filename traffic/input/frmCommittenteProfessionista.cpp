/*
 * Builds the designer's page and moves its fields between the boxes and the shared object from
 * ObjRotonda. ReadData copies each field under its own exception guard, while SaveData checks the
 * post code first and then writes all fields. The post code is the one field with a check, made
 * both on validating its box and on saving, with the same message. The other fields are stored as
 * typed.
 */
#include "traffic/input/frmCommittenteProfessionista.h"

#include "common/msgbox.h"
#include "platform/forms/containers.h"

#include <QGroupBox>
#include "platform/forms/textbox.h"
#include "traffic/input/ControlliDati.h"
#include "traffic/shell/KykloGlobals.h"

#include <functional>

namespace {
// Shared by SaveData and txtCAPProfessionista_Validate, so that both refusals read the same.
const QString kMessaggioCAP = QStringLiteral("Sono ammessi solo caratteri numerici.");
}

frmCommittenteProfessionista::frmCommittenteProfessionista()
    : PaginaDati(QStringLiteral("frmCommittenteProfessionista"), QStringLiteral("Anagrafica professionista"), 9900,
                 6000) {
    auto* frame = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Anagrafica"));
    frame->Move(240, kTopContenuto + 120, 9420, 3960);
    QWidget* b = frame->Box();
    // Captions are decoded as UTF-8 because of "Città"; the control names are plain ASCII, for
    // which Latin-1 is enough. The lambda holds the frame's inner widget, so every label it makes
    // is a child of that box.
    auto etichetta = [b](const char* nome, const char* testo, int left, int top, int width) {
        auto* l = new forms::Label(b, QString::fromLatin1(nome), QString::fromUtf8(testo));
        l->Move(left, top, width, 255);
    };
    etichetta("Label1", "Professionista", 240, 360, 4000);
    txtProfessionista = new forms::TextBox(b, QStringLiteral("txtProfessionista"));
    txtProfessionista->Move(240, 630, 8940, 330);
    etichetta("Label2", "Indirizzo", 240, 1080, 4000);
    txtIndirizzoProfessionista = new forms::TextBox(b, QStringLiteral("txtIndirizzoProfessionista"));
    txtIndirizzoProfessionista->Move(240, 1350, 8940, 330);
    etichetta("Label3", "CAP", 240, 1800, 1000);
    txtCAPProfessionista = new forms::MaskEdBox(b, QStringLiteral("txtCAPProfessionista"));
    txtCAPProfessionista->Move(240, 2070, 1080, 330);
    // Italian post codes have five digits; the check on leaving says what is wrong.
    txtCAPProfessionista->SetMaxLength(5);
    etichetta("Label4", "Città", 1560, 1800, 4000);
    txtCittaProfessionista = new forms::TextBox(b, QStringLiteral("txtCittaProfessionista"));
    txtCittaProfessionista->Move(1560, 2070, 5880, 330);
    etichetta("Label5", "Provincia", 7680, 1800, 1400);
    txtProvinciaProfessionista = new forms::TextBox(b, QStringLiteral("txtProvinciaProfessionista"));
    txtProvinciaProfessionista->Move(7680, 2070, 720, 330);
    etichetta("Label6", "Telefono", 240, 2520, 3000);
    txtTelProfessionista = new forms::MaskEdBox(b, QStringLiteral("txtTelProfessionista"));
    txtTelProfessionista->Move(240, 2790, 3000, 330);
    // Limits the length only; no Validate handler is connected for the phone number, and SaveData
    // does not check it.
    txtTelProfessionista->SetMaxLength(20);
    etichetta("Label7", "E-mail", 3480, 2520, 3000);
    txtEMailProfessionista = new forms::TextBox(b, QStringLiteral("txtEMailProfessionista"));
    txtEMailProfessionista->Move(3480, 2790, 5700, 330);

    connect(txtCAPProfessionista, &forms::Control::Validate, this,
            [this](bool& Cancel) { txtCAPProfessionista_Validate(Cancel); });
}

void frmCommittenteProfessionista::ReadData() {
    clsRotonda& r = ObjRotonda();
    // Each field on its own: one that fails does not stop the others.
    auto copia = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
        }
    };
    copia([&] { txtProfessionista->SetText(r.Professionista()); });
    copia([&] { txtIndirizzoProfessionista->SetText(r.IndirizzoProfessionista()); });
    // An empty stored post code leaves the box as it shows.
    copia([&] {
        if (!r.CAPProfessionista().isEmpty()) txtCAPProfessionista->SetText(r.CAPProfessionista());
    });
    copia([&] { txtCittaProfessionista->SetText(r.CittaProfessionista()); });
    copia([&] { txtProvinciaProfessionista->SetText(r.ProvinciaProfessionista()); });
    copia([&] { txtTelProfessionista->SetText(r.TelProfessionista()); });
    copia([&] { txtEMailProfessionista->SetText(r.EMailProfessionista()); });
}

void frmCommittenteProfessionista::SaveData() {
    // Runs before any setter, so a bad post code stores none of the seven fields.
    if (!ControlliDati::CAPValido(txtCAPProfessionista->Text())) {
        // The result of Accetta is not used here: the save is dropped whatever it returns. In the
        // Validate handler the result decides whether to cancel.
        Accetta({kMessaggioCAP}, vbExclamation, TitoloAttenzione());
        return;
    }
    clsRotonda& r = ObjRotonda();
    r.Professionista(txtProfessionista->Text());
    r.IndirizzoProfessionista(txtIndirizzoProfessionista->Text());
    // The post code is kept as text, so leading zeros survive: "00184" stays five characters long.
    r.CAPProfessionista(txtCAPProfessionista->Text());
    r.CittaProfessionista(txtCittaProfessionista->Text());
    r.ProvinciaProfessionista(txtProvinciaProfessionista->Text());
    r.TelProfessionista(txtTelProfessionista->Text());
    r.EMailProfessionista(txtEMailProfessionista->Text());
}

// The && means that Accetta, and with it the message, is reached only for an invalid code. Cancel
// is then raised only if Accetta returns false; in all other cases it keeps the value the caller
// gave it.
void frmCommittenteProfessionista::txtCAPProfessionista_Validate(bool& Cancel) {
    if (!ControlliDati::CAPValido(txtCAPProfessionista->Text()) &&
        !Accetta({kMessaggioCAP}, vbExclamation, TitoloAttenzione()))
        Cancel = true;
}
