/*
 * Gives the window registry a name and a factory for two results pages; no page is built until its
 * factory is called.
 */
#include "traffic/results/RegistraFinestreRisultati.h"

#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/results/frmRAMO_AGGIUNTIVA.h"
#include "traffic/shell/modGestioneFinestre.h"

void RegistraFinestreRisultati() {
    RegistraFinestra(QStringLiteral("frmCapacitaCodeRitardiRamo"), [] { return new frmCapacitaCodeRitardiRamo(); });
    RegistraFinestra(QStringLiteral("frmRAMO_AGGIUNTIVA"), [] { return new frmRAMO_AGGIUNTIVA(); });
}
