// The shell follows the project's options: the pages of the traffic-data
// and composition nodes, and the marginal-analysis nodes and menu items.

#include "common/logger.h"
#include "common/vbnum.h"
#include "platform/forms/menucontrol.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modGestioneFinestre.h"

// Copies the project's traffic and composition modes into the program-wide variables that hold the
// matching page names, then sets the tree nodes and menu items of each leg from the geometric
// optimisation option. The globals come first and do not depend on the tree, so they are up to
// date even when the method returns early because the tree window is missing or hidden. A mode
// outside the listed cases leaves the earlier global values in place. Exceptions end in the log,
// so a failure halfway leaves the remaining legs as they were.
void MDI_Form::SetUpOpzioni() {
    try {
        clsRotonda& r = ObjRotonda();
        switch (r.ModoTraffico()) {
        case 0:
            pubModoTraffico = 0;
            pubFormDatiTraffico.clear();
            break;
        case 1:
            pubModoTraffico = 1;
            pubFormDatiTraffico = QStringLiteral("frmDatiTraffico");
            break;
        case 2:
            pubModoTraffico = 2;
            pubFormDatiTraffico = QStringLiteral("frmDatiTrafficoST");
            break;
        default: break;
        }
        switch (r.ModoComposizione()) {
        case 0:
            pubModoComposizione = 0;
            pubFormComposizione = QStringLiteral("frmComposizioneTraffico");
            break;
        case 1:
            pubModoComposizione = 1;
            pubFormComposizione = QStringLiteral("frmComposizioneTrafficoST");
            break;
        default: break;
        }
        forms::Form* tree = FinestraCaricata(QStringLiteral("frmTreeView"));
        if (!tree || !tree->Visible()) return;
        forms::Control* ctlTree = tree->ControlByName(QStringLiteral("ctlTree"));
        const bool attiva = r.OttimizzazioneGeometrica();
        for (int i = 1, n = r.NumeroRami(); i <= n; ++i) {
            const QString am = QStringLiteral("keyAnalisiMarginale") + QString::number(i);
            const QString og = QStringLiteral("keyOttimizzazioneGeometrica") + QString::number(i);
            ImpostaObjRamo(r.RamoCondiviso(i));
            bool varia = false;
            // One varying option out of the six is enough. With the optimisation on and nothing
            // varying on leg 2, keyAnalisiMarginale2 is enabled while keyOttimizzazioneGeometrica2
            // stays disabled; with the optimisation off both are disabled.
            for (int k = 0; k < 6; ++k) varia = varia || r.Ramo(i).OpzioniAnalisiMarginale().Varia(k);
            const bool risultati = attiva && varia;
            if (attiva)
                tree->EnableNode(ctlTree, am);
            else
                tree->DisableNode(ctlTree, am);
            menu_->SetEnabled(am, attiva);
            if (risultati)
                tree->EnableNode(ctlTree, og);
            else
                tree->DisableNode(ctlTree, og);
            menu_->SetEnabled(og, risultati);
        }
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("MDI_Form:SetUpOpzioni"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("MDI_Form:SetUpOpzioni"), QString::fromUtf8(e.what()), true);
    }
}
