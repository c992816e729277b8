#include "cad/legs/beta/KykloCAD_CompletaRamo.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"

namespace kyklocad {

void CompletaDisegnoRamo(DisegnoRamo& r) {
    if (AnteprimaInCorso != 0) {
        const cad::AcadLine asse = EntitaDi(AssiRami.leg(r.n)).As<cad::AcadLine>();
        // The bound application carries the zoom: a new one would start a
        // second drawing host.
        r.d.app.ZoomCenter(asse.StartPoint(), 3 * asse.Length());
        r.d.doc.Regen(0);
    }
    ScriviXData(EntitaDi(CerchioEsterno), TipiXDataRotatoria, ValoriXDataRotatoria);
    AttivaCAD();
}

} // namespace kyklocad
