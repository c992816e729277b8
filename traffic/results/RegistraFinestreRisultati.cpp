#include "traffic/results/RegistraFinestreRisultati.h"

#include "traffic/results/frmCapacitaCodeRitardiRamo.h"
#include "traffic/shell/modGestioneFinestre.h"

void RegistraFinestreRisultati() {
    RegistraFinestra(QStringLiteral("frmCapacitaCodeRitardiRamo"), [] { return new frmCapacitaCodeRitardiRamo(); });
}
