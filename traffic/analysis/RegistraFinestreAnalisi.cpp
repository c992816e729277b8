/*
 * Gives the window switch a name and a maker function for the engine's pages. No page is built
 * here; one comes into being when its maker is called.
 */
#include "traffic/analysis/RegistraFinestreAnalisi.h"

#include "traffic/analysis/frmANALIZZATORE.h"
#include "traffic/analysis/frmAnalisiMarginale.h"
#include "traffic/analysis/frmCapacitaCodeRitardi.h"
#include "traffic/analysis/frmCapacitaUltima.h"
#include "traffic/analysis/frmConfronti.h"
#include "traffic/analysis/frmDX.h"
#include "traffic/shell/modGestioneFinestre.h"

void RegistraFinestreAnalisi() {
    // A maker returns a new page at each call and keeps no pointer to it, so whoever calls it has
    // to hold on to the result.
    RegistraFinestra(QStringLiteral("frmCapacitaCodeRitardi"), [] { return new frmCapacitaCodeRitardi(); });
    RegistraFinestra(QStringLiteral("frmCapacitaUltima"), [] { return new frmCapacitaUltima(); });
    RegistraFinestra(QStringLiteral("frmDX"), [] { return new frmDX(); });
    RegistraFinestra(QStringLiteral("frmAnalisiMarginale"), [] { return new frmAnalisiMarginale(); });
    RegistraFinestra(QStringLiteral("frmANALIZZATORE"), [] { return new frmANALIZZATORE(); });
    RegistraFinestra(QStringLiteral("frmConfronti"), [] { return new frmConfronti(); });
}
