#include "cad/wizard/InterazioneCAD.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/cad/errors.h"
#include "platform/forms/form.h"

namespace kyklocad {

void AnnullaComandoCAD() {
    if (!DocCAD) return;
    DocCAD->SendCommand(QString(QChar(27)));
    DocCAD->SendCommand(QString(QChar(27)));
}

bool InterazioneCAD(forms::Form& form, bool annullaComando, bool inPrimoPiano, const std::function<void()>& interazione,
                    bool riprendiForm) {
    form.Hide();
    AbilitaFinestraCAD(true);
    bool riuscita = true;
    try {
        // Only a CAD the program knows of can be brought forward.
        if (AppCAD || hWndCAD) AttivaCAD();
        if (annullaComando) AnnullaComandoCAD();
        interazione();
    } catch (const vb::Error& e) {
        riuscita = false;
        // An exhausted answer queue has been told by the request itself.
        if (e.Number() != cad::err::kNoAnswer && e.Number() != cad::err::kHostLost)
            MsgBox(
                QStringLiteral("Errore n° ") + QString::number(e.Number()) + QStringLiteral("\r\r") + e.Description(),
                vbExclamation | vbSystemModal, kTitoloInformazione);
        traceLog(QStringLiteral("InterazioneCAD %1: %2").arg(e.Number()).arg(e.Description()));
    } catch (const std::exception& e) {
        riuscita = false;
        traceLog(QStringLiteral("InterazioneCAD: ") + QString::fromUtf8(e.what()));
    }
    if (!riprendiForm) return riuscita;
    // A form unloaded meanwhile (the session ended) is not shown again.
    if (form.IsLoaded()) form.Show(forms::vbModeless);
    AbilitaFinestraCAD(false);
    if (inPrimoPiano && form.IsLoaded()) form.SetOnTop(true);
    return riuscita;
}

} // namespace kyklocad
