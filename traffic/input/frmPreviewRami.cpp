/*
 * Lets the user pick a leg from another project file and hands back its six entry parameters. A
 * file selection reloads the private roundabout and FillTxt lists its legs; choosing a row makes
 * ClickRiga copy that row's numbers into the six pub fields. Those fields are the state the steps
 * share: cD_DialogOK checks them before the user is asked, and ImportaGeometriaRamo returns them.
 * They have to follow the selected row, otherwise the values checked and imported would belong to
 * a leg other than the one named in the question.
 */
#include "traffic/input/frmPreviewRami.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/project/clsRotonda.h"
#include "common/vbnum.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/listview.h"
#include "platform/forms/textbox.h"
#include "platform/forms/twips.h"
#include "traffic/input/PaginaTraffico.h"
#include "traffic/input/frmParametriRamo.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>

namespace {

// Compares the last three characters without regard to case, so "a.kyk" and "A.KYK" both pass.
bool EstensioneKyk(const QString& path) { return path.right(3).toUpper() == QLatin1String("KYK"); }

} // namespace

frmPreviewRami::frmPreviewRami()
    : forms::Form(QStringLiteral("frmPreviewRami")), rotonda_(std::make_unique<clsRotonda>()) {
    rotonda_->Azzera();
    picScroll = new QWidget(this);
    picScroll->setObjectName(QStringLiteral("picScroll"));
    picScroll->setFixedSize(forms::TwipsToPixelsX(7200), forms::TwipsToPixelsY(5535));
    const DatiProgettoAnteprima d = CreaDatiProgetto(picScroll, 7080);
    txtNumeroRami = d.txtNumeroRami;
    txtNomeProgetto = d.txtNomeProgetto;
    txtTitolo = d.txtTitolo;
    txtNote = d.txtNote;

    auto* geo = new forms::Frame(picScroll, QStringLiteral("Frame2"), QStringLiteral("Geometria rami"));
    geo->Move(60, 2220, 7080, 3240);
    ctlListView = new forms::ListView(geo->Box(), QStringLiteral("ctlListView"));
    ctlListView->Move(120, 300, 6840, 2820);
    auto* icone = new forms::ImageList(QStringLiteral("ImageList1"), this);
    icone->Add(QStringLiteral("Rami"), QApplication::style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16));
    ctlListView->SetSmallIcons(icone);
    // The first column takes the item's own text, the leg name; the other six are sub-items 1 to
    // 6. Their order has to match the array v in FillTxt and the array campi in ClickRiga, since
    // values are matched to fields by position alone.
    const char* colonne[][2] = {{"keyToponomastica", "Toponomastica"},
                                {"keyLarghezzaIngresso", "Larghezza ingresso"},
                                {"keySemilarghezzaAccesso", "Semilarghezza accesso"},
                                {"keyLunghezzaSvasatura", "Lunghezza svasatura"},
                                {"keyAngoloConflitto", "Angolo conflitto"},
                                {"keyRaggioCurvatura", "Raggio curvatura ingresso"},
                                {"keyDiametroInscritto", "Diametro inscritto"}};
    for (auto& c : colonne) ctlListView->AddColumn(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
    connect(ctlListView, &forms::ListView::ItemClick, this, [this](forms::ListItem* it) {
        if (it) ClickRiga(it->Index());
    });
}

// Kept out of the header, where clsRotonda is an incomplete type that the unique_ptr could not
// delete.
frmPreviewRami::~frmPreviewRami() = default;

void frmPreviewRami::SetcD(forms::CommonDialog* d) {
    cD_ = d;
    if (!d) return;
    // The panel is only lent to the dialog; cD_DialogClose takes it back.
    d->SetPreviewPanel(picScroll);
    connect(d, &forms::CommonDialog::InitDialog, this, [this] { cD_InitDialog(); });
    connect(d, &forms::CommonDialog::FileChange, this, [this](const QString& p) { cD_FileChange(p); });
    // The flag is passed by reference through the lambda, so what cD_DialogOK writes reaches the
    // dialog that raised the event.
    connect(d, &forms::CommonDialog::DialogOK, this, [this](bool& c) { cD_DialogOK(c); });
    connect(d, &forms::CommonDialog::DialogClose, this, [this] { cD_DialogClose(); });
}

void frmPreviewRami::cD_InitDialog() {}

void frmPreviewRami::cD_FileChange(const QString& path) {
    forms::RunGuarded(QStringLiteral("frmPreviewRami:cD_FileChange"), [&] {
        // What an earlier selection loaded never shows for this one.
        rotonda_->Azzera();
        caricato_.clear();
        if (EstensioneKyk(path) && rotonda_->Carica(path, 0)) caricato_ = path;
        // Runs after a failed load too, since that is what removes the previous file's rows and
        // texts from the panel.
        FillTxt();
    });
}

// Rebuilds the panel from the roundabout and selects the first leg, so a project with legs has a
// choice ready without a click. Errors raised as vb::Error are logged here and go no further.
void frmPreviewRami::FillTxt() {
    try {
        MostraDatiProgetto({txtNumeroRami, txtNomeProgetto, txtTitolo, txtNote}, *rotonda_);
        ctlListView->Clear();
        // Zeroed before the list is filled: with no legs ClickRiga is not called, and the numbers
        // of the earlier file would otherwise remain.
        pubLarghezzaIngresso = pubSemiLarghezzaAccesso = pubLunghezzaSvasatura = 0;
        pubAngoloConflitto = pubRaggioCurvaturaIngresso = pubDiametroInscritto = 0;
        for (int i = 1; i <= rotonda_->NumeroRami(); ++i) {
            const clsRamo& r = rotonda_->Rami().Item(i);
            forms::ListItem* it = ctlListView->Add(r.IdRamo(), r.NomeRamo(), QStringLiteral("Rami"));
            const float v[6] = {r.LarghezzaIngresso(), r.SemiLarghezzaAccesso(), r.LunghezzaSvasatura(),
                                r.AngoloConflitto(),   r.RaggioIngresso(),       r.DiametroInscritto()};
            // Sub-items count from 1 while v counts from 0, so v[0], the entry width, goes to
            // sub-item 1 and v[5], the inscribed diameter, to sub-item 6.
            for (int k = 0; k < 6; ++k) it->SetSubItems(k + 1, TestoNumero(v[k]));
        }
        if (ctlListView->Count() > 0) {
            ctlListView->SetSelectedItem(ctlListView->Items(1));
            ClickRiga(1);
        }
    } catch (const vb::Error& e) {
        ScriviLogErrore(QString::number(e.Number()), QStringLiteral("frmPreviewRami:FillTxt"), e.Description(), true);
    }
}

// Makes a row the current choice, for a user's click and for FillTxt's first selection alike. The
// values are parsed back from the cell texts, so the import takes what the row displays; a text
// that does not parse counts as 0. A row outside 1 to Count changes nothing.
void frmPreviewRami::ClickRiga(int riga) {
    if (riga < 1 || riga > ctlListView->Count()) return;
    forms::ListItem* it = ctlListView->Items(riga);
    ctlListView->SetSelectedItem(it);
    // Pointers to the fields in column order, so that one loop can fill them: k = 2 reads sub-item
    // 3 into pubLunghezzaSvasatura.
    float* campi[6] = {&pubLarghezzaIngresso, &pubSemiLarghezzaAccesso,    &pubLunghezzaSvasatura,
                       &pubAngoloConflitto,   &pubRaggioCurvaturaIngresso, &pubDiametroInscritto};
    for (int k = 0; k < 6; ++k) {
        float v = 0;
        *campi[k] = LeggiNumero(it->SubItems(k + 1), v) ? v : 0.0f;
    }
}

// Decides whether the dialog may close with OK. It refuses when no leg is selected, when the leg
// fails the geometry check, or when the user does not answer yes. The check precedes the question,
// so a leg with e 3.5 and v 4, which breaks v < e, gets the message and is never offered for
// import.
void frmPreviewRami::cD_DialogOK(bool& Cancel) {
    forms::ListItem* it = ctlListView->SelectedItem();
    if (!it || ctlListView->Count() == 0) {
        Cancel = true;
        return;
    }
    // The leg must be one the geometry page accepts.
    const QString errore = VerificaGeometria({pubLarghezzaIngresso, pubSemiLarghezzaAccesso, pubLunghezzaSvasatura,
                                              pubAngoloConflitto, pubRaggioCurvaturaIngresso, pubDiametroInscritto});
    if (!errore.isEmpty()) {
        MsgBox(QStringLiteral("I dati del ramo ") + it->Text() + QStringLiteral(" non possono essere importati.\n") +
                   errore,
               vbExclamation | vbOKOnly, TitoloAttenzioneTraffico());
        Cancel = true;
        return;
    }
    if (MsgBox(QStringLiteral("Importo i dati del ramo ") + it->Text() + QStringLiteral("?"), vbYesNo | vbQuestion,
               TitoloAttenzioneTraffico()) != vbYes)
        Cancel = true;
}

void frmPreviewRami::cD_DialogClose() {
    // The parent test makes a repeated close harmless: the panel is moved and hidden only while it
    // sits under another widget.
    if (picScroll && picScroll->parentWidget() != this) {
        picScroll->setParent(this);
        picScroll->hide();
    }
}

void frmPreviewRami::OnQueryClose(int& Cancel, int UnloadMode) { OwnerForm = nullptr; }

void frmPreviewRami::OnUnload(int& Cancel) {
    if (rotonda_) rotonda_->Azzera();
    // No file can be previewed after this, because cD_FileChange and FillTxt use the pointer
    // without testing it.
    rotonda_.reset();
}

bool ImportaGeometriaRamo(forms::Form* owner, std::array<float, 6>& valori) {
    auto* preview = new frmPreviewRami();
    preview->LoadForm();
    preview->OwnerForm = owner;
    auto* dialogo = new forms::CommonDialog(preview, QStringLiteral("cD"));
    preview->SetcD(dialogo);
    PreparaDialogoProgetti(*dialogo, ProgramFolder(), pubMDI() ? static_cast<QWidget*>(pubMDI()) : owner);
    // The path is passed as a function, so it can be read after the user has selected a file; at
    // this point it is still empty.
    const bool importa = ConfermaFileCaricato(
        *dialogo, [preview] { return preview->PercorsoCaricato(); }, QStringLiteral("frmParametroRamo:Archivo"));
    if (importa) {
        // Same order as the parameter table: e, v, l', phi, r, D. When the user cancels, valori is
        // left untouched.
        valori = {preview->pubLarghezzaIngresso, preview->pubSemiLarghezzaAccesso,    preview->pubLunghezzaSvasatura,
                  preview->pubAngoloConflitto,   preview->pubRaggioCurvaturaIngresso, preview->pubDiametroInscritto};
    }
    preview->Unload();
    return importa;
}
