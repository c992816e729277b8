/*
 * Gives the window switch one factory for each traffic data page, keyed by a name.
 */
#include "traffic/input/RegistraFinestreTraffico.h"

#include "traffic/input/frmDatiTraffico.h"
#include "traffic/input/frmDatiTrafficoST.h"
#include "traffic/input/frmMatriceSvolte.h"
#include "traffic/input/frmOpzioni.h"
#include "traffic/input/frmParametriRamo.h"
#include "traffic/shell/modGestioneFinestre.h"

// Each factory returns a fresh page with every call, and registering builds none. The key is plain
// text that the compiler does not check against the class beside it, so keep the two in step by
// hand.
void RegistraFinestreTraffico() {
    RegistraFinestra(QStringLiteral("frmParametriRamo"), [] { return new frmParametriRamo(); });
    RegistraFinestra(QStringLiteral("frmDatiTraffico"), [] { return new frmDatiTraffico(); });
    RegistraFinestra(QStringLiteral("frmDatiTrafficoST"), [] { return new frmDatiTrafficoST(); });
    RegistraFinestra(QStringLiteral("frmMatriceSvolte"), [] { return new frmMatriceSvolte(); });
    RegistraFinestra(QStringLiteral("frmOpzioni"), [] { return new frmOpzioni(); });
}
