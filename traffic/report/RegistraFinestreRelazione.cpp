/*
 * Registers a factory with the shell; each call builds a new, separate frmOPZrelazione.
 */
#include "traffic/report/RegistraFinestreRelazione.h"

#include "traffic/report/frmOPZrelazione.h"
#include "traffic/shell/modGestioneFinestre.h"

void RegistraFinestreRelazione() {
    RegistraFinestra(QStringLiteral("frmOPZrelazione"), [] { return new frmOPZrelazione(); });
}
