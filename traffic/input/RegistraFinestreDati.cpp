/*
 * Gives the window switch one factory for each project data page, keyed by a name.
 */
#include "traffic/input/RegistraFinestreDati.h"

#include "traffic/input/frmAnagraficaRotonda.h"
#include "traffic/input/frmCommittenteProfessionista.h"
#include "traffic/input/frmComposizioneTraffico.h"
#include "traffic/input/frmComposizioneTrafficoST.h"
#include "traffic/input/frmTempoModellazione.h"
#include "traffic/input/frmToponomasticaIntersezione.h"
#include "traffic/shell/modGestioneFinestre.h"

// The lambdas only say how to build a page; no page is constructed here, but each time a factory
// is called. For the registry, designer and composition pages the key is the same text that the
// page's constructor passes to PaginaDati, so a rename has to change both.
void RegistraFinestreDati() {
    RegistraFinestra(QStringLiteral("frmAnagraficaRotonda"), [] { return new frmAnagraficaRotonda(); });
    RegistraFinestra(QStringLiteral("frmCommittenteProfessionista"), [] { return new frmCommittenteProfessionista(); });
    RegistraFinestra(QStringLiteral("frmToponomasticaIntersezione"), [] { return new frmToponomasticaIntersezione(); });
    RegistraFinestra(QStringLiteral("frmComposizioneTraffico"), [] { return new frmComposizioneTraffico(); });
    RegistraFinestra(QStringLiteral("frmComposizioneTrafficoST"), [] { return new frmComposizioneTrafficoST(); });
    RegistraFinestra(QStringLiteral("frmTempoModellazione"), [] { return new frmTempoModellazione(); });
}
