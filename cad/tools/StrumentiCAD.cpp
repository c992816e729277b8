#include "cad/tools/StrumentiCAD.h"

#include "cad/legs/beta/StrumentiBeta.h"
#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Servizi.h"
#include "cad/tools/KykloCADBLOCCHI.h"
#include "cad/tools/KykloCADDMtabella.h"
#include "cad/tools/KykloCADSEGNALI.h"
#include "cad/tools/KykloCAD_COMPUTO.h"
#include "cad/tools/frmVERIFICHE.h"
#include "cad/tools/modSegnaleticaAUTO.h"
#include "cad/tools/modWORD.h"
#include "cad/wizard/ProgettoWizard.h"
#include "platform/system/waits.h"

namespace kyklocad {

namespace {

// A tools form over the CAD: topmost, modeless, owned by the start form; the
// channel then disables the CAD window, so the user works in the form.
template <class F>
bool MostraStrumento(forms::FormRef<F>& ref) {
    F& f = ref.Get();
    f.SetOnTop(true);
    DoEvents();
    f.Show(forms::vbModeless, FormAvvioProgramma());
    DoEvents();
    return false;
}

} // namespace

void RegistraStrumentiCAD() {
    RegistraComandoCAD(5, [] { return MostraStrumento(FormKykloCADSEGNALI); });
    RegistraComandoCAD(6, [] { return MostraStrumento(FormKykloCAD_COMPUTO); });
    RegistraComandoCAD(7, [] { return MostraStrumento(FormKykloCADBLOCCHI); });
    RegistraComandoCAD(8, [] { return MostraStrumento(FormfrmVERIFICHE); });
    modSegnaleticaAUTO::Registra();
    StrumentiBeta& s = StrumentiRegistrati();
    s.tabellaDM = [](forms::Form& chiamante) { MostraTabellaDMStrumenti(chiamante); };
    s.indicazioniProg = [](forms::Form& chiamante) { MostraIndicazioniProg(chiamante); };
    s.esportaVerificaBeta = [] { modWORD::EsportaVerificaBeta(); };
    // The wizard whose leg form showed the table, as the leg form's own save does.
    s.nomeProgetto = [](bool modifica) { return NomeProgettoWizard(modifica); };
    s.salvaProgetto = [](bool modifica, const QString& percorso) { SalvaProgettoWizard(modifica, percorso); };
}

} // namespace kyklocad
