#pragma once
// The preview of the leg geometry import: a panel docked in the open-file
// dialog that shows the selected project (legs, name, title, notes) and its
// legs' six entry parameters; the row chosen is what the import takes.
//
// The preview loads the file into a roundabout of its own, never the open
// project's; each selection empties it first, so a file that fails to load
// shows nothing, and only the file actually loaded can be imported.
#include "platform/forms/form.h"

#include <QPointer>
#include <array>
#include <memory>

class clsRotonda;
namespace forms {
class CommonDialog;
class ListView;
class TextBox;
} // namespace forms

class frmPreviewRami : public forms::Form {
    Q_OBJECT
public:
    frmPreviewRami();
    ~frmPreviewRami() override;

    float pubLarghezzaIngresso = 0, pubSemiLarghezzaAccesso = 0, pubLunghezzaSvasatura = 0, pubAngoloConflitto = 0,
          pubRaggioCurvaturaIngresso = 0, pubDiametroInscritto = 0;
    QPointer<forms::Form> OwnerForm;

    void SetcD(forms::CommonDialog* d);
    // The file loaded for the preview now ("" when none is).
    QString PercorsoCaricato() const { return caricato_; }

    // The dialog's events.
    void cD_InitDialog();
    void cD_FileChange(const QString& path);
    void cD_DialogOK(bool& Cancel);
    void cD_DialogClose();
    // A row clicked by the user (1-based).
    void ClickRiga(int riga);

    QWidget* picScroll = nullptr;
    forms::TextBox* txtNumeroRami = nullptr;
    forms::TextBox* txtNomeProgetto = nullptr;
    forms::TextBox* txtTitolo = nullptr;
    forms::TextBox* txtNote = nullptr;
    forms::ListView* ctlListView = nullptr;

protected:
    void OnQueryClose(int& Cancel, int UnloadMode) override;
    void OnUnload(int& Cancel) override;

private:
    void FillTxt();
    std::unique_ptr<clsRotonda> rotonda_;
    QPointer<forms::CommonDialog> cD_;
    QString caricato_;
};

// The archive command of the geometry page: the dialog on the program
// folder, the preview, the question; true with the six values (e, v, l',
// phi, r, D) when the user confirmed a leg of the file that was loaded.
bool ImportaGeometriaRamo(forms::Form* owner, std::array<float, 6>& valori);
