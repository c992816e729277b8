/*
 * Lets the user pick a project file and hands back its turning matrix. ImportaMatriceSvolte
 * creates the form, and SetcD lends its panel to the file dialog; from then on a file selection
 * reloads the private roundabout and redraws the panel. On confirmation the matrix is read back
 * from the grid cells, not from the roundabout, so the caller gets the numbers as displayed.
 * Unloading comes last, once the values have been copied.
 */
#include "traffic/input/frmPreviewMatriceSvolte.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/project/clsRotonda.h"
#include "common/vbnum.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/textbox.h"
#include "platform/forms/twips.h"
#include "traffic/input/PaginaTraffico.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>

QString CartellaArchivioProgetti() {
    const QString programma = ProgramFolder();
    const QString progetti = JoinProgramPath(ParentFolder(programma), QStringLiteral("progetti"));
    // isDir is false for a missing path as well as for a plain file, so both cases end at the
    // program folder.
    return QFileInfo(progetti).isDir() ? progetti : programma;
}

frmPreviewMatriceSvolte::frmPreviewMatriceSvolte()
    : forms::Form(QStringLiteral("frmPreviewMatriceSvolte")), rotonda_(std::make_unique<clsRotonda>()) {
    rotonda_->Azzera();
    picScroll = new QWidget(this);
    picScroll->setObjectName(QStringLiteral("picScroll"));
    picScroll->setFixedSize(forms::TwipsToPixelsX(6675), forms::TwipsToPixelsY(5535));
    const DatiProgettoAnteprima d = CreaDatiProgetto(picScroll, 6555);
    txtNumeroRami = d.txtNumeroRami;
    txtNomeProgetto = d.txtNomeProgetto;
    txtTitolo = d.txtTitolo;
    txtNote = d.txtNote;
    auto* fm = new forms::Frame(picScroll, QStringLiteral("Frame2"), QStringLiteral("Matrice delle svolte"));
    fm->Move(60, 2220, 6555, 3240);
    ctlGrid = new forms::MSFlexGrid(fm->Box(), QStringLiteral("ctlGrid"));
    ctlGrid->Move(120, 300, 6315, 2820);
    // With no fixed row or column, cell (0, 0) is the first data cell; MostraAnteprima and
    // GetMatriceSvolte index the grid on that basis.
    ctlGrid->SetFixedRows(0);
    ctlGrid->SetFixedCols(0);
    ctlGrid->SetRows(0);
    ctlGrid->SetCols(0);
}

// Defined here because the header only forward declares clsRotonda, and the unique_ptr needs the
// complete type to delete it.
frmPreviewMatriceSvolte::~frmPreviewMatriceSvolte() = default;

void frmPreviewMatriceSvolte::SetcD(forms::CommonDialog* d) {
    cD_ = d;
    if (!d) return;
    d->SetPreviewPanel(picScroll);
    connect(d, &forms::CommonDialog::InitDialog, this, [this] { cD_InitDialog(); });
    connect(d, &forms::CommonDialog::FileChange, this, [this](const QString& p) { cD_FileChange(p); });
    connect(d, &forms::CommonDialog::DialogClose, this, [this] { cD_DialogClose(); });
}

void frmPreviewMatriceSvolte::cD_InitDialog() {}

void frmPreviewMatriceSvolte::cD_FileChange(const QString& path) {
    forms::RunGuarded(QStringLiteral("frmPreviewMatriceSvolte:cD_FileChange"), [&] {
        rotonda_->Azzera();
        // Cleared before the load, so a load that fails leaves no path to confirm.
        caricato_.clear();
        // Only the last three characters count, in either case; for another ending Carica is not
        // called at all.
        if (path.right(3).toUpper() == QLatin1String("KYK") && rotonda_->Carica(path, 0)) caricato_ = path;
        MostraAnteprima();
    });
}

void frmPreviewMatriceSvolte::MostraAnteprima() {
    const int n = rotonda_->NumeroRami();
    ctlGrid->SetRows(n);
    ctlGrid->SetCols(n);
    txtNumeroRami->SetText(QString::number(n));
    txtTitolo->SetText(rotonda_->Titolo());
    txtNote->SetText(rotonda_->Note());
    txtNomeProgetto->SetText(rotonda_->NomeFile());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) ctlGrid->SetTextMatrix(i, j, TestoNumero(rotonda_->MatriceSvolteCella(i, j)));
}

// Shifts the 1-based position to the grid's 0-based cells: (1, 1) reads cell (0, 0), and with 4
// legs row 5 gives 0. Text that does not parse also gives 0.
float frmPreviewMatriceSvolte::GetMatriceSvolte(int row, int col) const {
    if (row < 1 || col < 1 || row > ctlGrid->Rows() || col > ctlGrid->Cols()) return 0;
    float v = 0;
    return LeggiNumero(ctlGrid->TextMatrix(row - 1, col - 1), v) ? v : 0.0f;
}

void frmPreviewMatriceSvolte::cD_DialogClose() {
    // Once the panel is back under this form a second call does nothing.
    if (picScroll && picScroll->parentWidget() != this) {
        picScroll->setParent(this);
        picScroll->hide();
    }
}

void frmPreviewMatriceSvolte::OnQueryClose(int& Cancel, int UnloadMode) { OwnerForm = nullptr; }

void frmPreviewMatriceSvolte::OnUnload(int& Cancel) {
    if (rotonda_) rotonda_->Azzera();
    // The pointer is null from here on, so cD_FileChange and MostraAnteprima must not run after
    // the unload.
    rotonda_.reset();
}

bool ImportaMatriceSvolte(forms::Form* owner, MatriceSingle& matrice) {
    auto* preview = new frmPreviewMatriceSvolte();
    preview->LoadForm();
    preview->OwnerForm = owner;
    auto* dialogo = new forms::CommonDialog(preview, QStringLiteral("cD"));
    preview->SetcD(dialogo);
    PreparaDialogoProgetti(*dialogo, CartellaArchivioProgetti(), pubMDI() ? static_cast<QWidget*>(pubMDI()) : owner);
    const bool importa = ConfermaFileCaricato(
        *dialogo, [preview] { return preview->PercorsoCaricato(); }, QStringLiteral("frmMatriceSvolte:Archivo"));
    if (importa) {
        const int n = preview->ctlGrid->Rows();
        // Replaced only after confirmation; on a cancel the caller's matrix keeps its size and
        // values.
        matrice = MatriceSingle(n, n);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) matrice(r - 1, c - 1) = preview->GetMatriceSvolte(r, c);
    }
    preview->Unload();
    return importa;
}
