/*
 * Lets the user edit the names of up to seven legs and carries each stored name into the menus and
 * the project tree. ReadData fills the fields from the shared roundabout object, and SaveData
 * checks them, writes them back and then calls RinominaRamo for each leg. RinominaRamo finds its
 * targets by text keys ending in the leg number, and which tree keys it tries depends on the
 * global pubOpzioneRamiExplorer, so SaveData reloads that option first. Legs count from 1, the
 * control arrays from 0.
 */
#include "traffic/input/frmToponomasticaIntersezione.h"

#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/forms/containers.h"

#include <QGroupBox>
#include "platform/forms/menucontrol.h"
#include "platform/forms/textbox.h"
#include "platform/forms/treeview.h"
#include "traffic/input/ControlliDati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmInputNumeroRami.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modGestioneFinestre.h"

namespace {

// Does nothing when the tree window is not loaded or has no node with this key, so callers may try
// keys that the current project lacks.
void RinominaNodo(const QString& key, const QString& testo) {
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
    if (!tree || !tree->ctlTree()) return;
    if (forms::Node* n = tree->ctlTree()->Find(key)) n->SetText(testo);
}

// The tree's layout as the settings file has it now.
void LeggiLayoutAlbero() {
    try {
        const QString v =
            pubObjIniFile.LeggiValore(QStringLiteral("OPZ_EXPLORER"), QStringLiteral("Rami"), PercorsoKykloIni());
        // Assigned only after the conversion has succeeded, so an error leaves the old value
        // whole.
        pubOpzioneRamiExplorer = vb::CInt(v);
    } catch (const vb::Error&) {
        // A missing or unreadable key keeps the layout in use.
    }
}

} // namespace

void RinominaRamo(int n, const QString& nome) {
    const QString num = QString::number(n);
    if (MDI_Form* mdi = pubMDI()) {
        forms::MenuControl& menu = mdi->Menu();
        for (const char* k : {"keyRamo", "keyDatiTraffico", "keyComposizioneTraffico", "keyAnalisiMarginale",
                              "keyCodeRitardi_Out", "keyOttimizzazioneGeometrica"}) {
            const QString key = QString::fromLatin1(k) + num;
            if (menu.IndexOf(key) > 0) menu.SetCaption(key, nome);
        }
    }
    // For leg 2, a nonzero option renames keyRamo2, keyDatiTraffico2 and the two others; zero
    // renames the single node keyRami2. The two nodes after this branch are tried in both layouts.
    if (pubOpzioneRamiExplorer != 0) {
        for (const char* k : {"keyRamo", "keyDatiTraffico", "keyComposizioneTraffico", "keyAnalisiMarginale"})
            RinominaNodo(QString::fromLatin1(k) + num, nome);
    } else {
        RinominaNodo(QStringLiteral("keyRami") + num, nome);
    }
    RinominaNodo(QStringLiteral("keyCodeRitardi_Out") + num, nome);
    RinominaNodo(QStringLiteral("keyOttimizzazioneGeometrica") + num, nome);
}

frmToponomasticaIntersezione::frmToponomasticaIntersezione()
    : PaginaDati(QStringLiteral("frmToponomasticaIntersezione"), QStringLiteral("Toponomastica intersezione"), 9900,
                 6300) {
    auto* frame = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Toponomastica intersezione"));
    frame->Move(240, kTopContenuto + 120, 9420, 4920);
    QWidget* b = frame->Box();
    // All seven rows are built once, 630 apart: the last field starts at 360 + 6 * 630 = 4140 and
    // ends at 4470, inside the frame's 4920.
    for (int i = 0; i < 7; ++i) {
        const QString n = QString::number(i + 1);
        lblIngresso[size_t(i)] = new forms::Label(b, QStringLiteral("lblIngresso") + n,
                                                  QStringLiteral("Ingresso ") + QChar(char16_t(u'A' + i)));
        lblIngresso[size_t(i)]->Move(240, 420 + i * 630, 1200, 255);
        txtIngresso[size_t(i)] = new forms::TextBox(b, QStringLiteral("txtIngresso") + n);
        txtIngresso[size_t(i)]->Move(1440, 360 + i * 630, 3960, 330);
        // Three rows show at first; ReadData reveals the others, so a four-leg roundabout adds row
        // D.
        const bool visibile = i < 3;
        lblIngresso[size_t(i)]->SetVisible(visibile);
        txtIngresso[size_t(i)]->SetVisible(visibile);
        // The index is captured by value because the loop variable is gone when the signal fires.
        connect(txtIngresso[size_t(i)], &forms::Control::Validate, this,
                [this, i](bool& Cancel) { txtIngresso_Validate(i + 1, Cancel); });
    }
    ctlPicture = new forms::Image(b, QStringLiteral("ctlPicture"));
    ctlPicture->Move(5640, 300, 3600, 3600);
    ctlPicture->SetStretch(true);
}

void frmToponomasticaIntersezione::ReadData() {
    clsRotonda& r = ObjRotonda();
    const int n = r.NumeroRami();
    for (int i = 1; i <= 7 && i <= n; ++i) {
        txtIngresso[size_t(i - 1)]->SetText(r.Ramo(i).NomeRamo());
        txtIngresso[size_t(i - 1)]->SetVisible(true);
        lblIngresso[size_t(i - 1)]->SetVisible(true);
    }
    // Outside 3 to 7 legs the picture is left as it was.
    if (n >= 3 && n <= 7) ctlPicture->SetPicture(SchizzoRotatoria(n));
}

void frmToponomasticaIntersezione::SaveData() {
    clsRotonda& r = ObjRotonda();
    const int n = std::min<int>(r.NumeroRami(), 7);
    // The first field with a refused name says why, as leaving it would.
    for (int i = 1; i <= n; ++i)
        if (!Accetta(ControlliDati::ErroriNomeRamo(txtIngresso[size_t(i - 1)]->Text()), vbCritical, TitoloErrore()))
            return;
    // The names first, then the tree and the menus.
    for (int i = 1; i <= n; ++i) r.Ramo(i).NomeRamo(txtIngresso[size_t(i - 1)]->Text());
    // Must come before the renaming, which picks its tree keys by this option.
    LeggiLayoutAlbero();
    for (int i = 1; i <= n; ++i) RinominaRamo(i, r.Ramo(i).NomeRamo());
}

// Applies the same name check as SaveData, to one field; Cancel is touched only on refusal.
void frmToponomasticaIntersezione::txtIngresso_Validate(int ramo, bool& Cancel) {
    if (!Accetta(ControlliDati::ErroriNomeRamo(txtIngresso[size_t(ramo - 1)]->Text()), vbCritical, TitoloErrore()))
        Cancel = true;
}
