/*
 * Pairs the window name with a factory that builds a new page on each call.
 */
#include "traffic/results/marginale/RegistraFinestreMarginale.h"

#include "traffic/results/marginale/frmRisultatiAnalisiMarginale.h"
#include "traffic/shell/modGestioneFinestre.h"

void RegistraFinestreMarginale() {
    RegistraFinestra(QStringLiteral("frmRisultatiAnalisiMarginale"), [] { return new frmRisultatiAnalisiMarginale(); });
}
