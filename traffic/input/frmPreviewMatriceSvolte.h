#pragma once
// The preview of the turning matrix import: a panel docked in the open-file
// dialog with the selected project's legs, name, title, notes and matrix.
//
// It loads the file into a roundabout of its own and empties it before each
// load, so a file that fails to load shows nothing, and only the file that
// was loaded can be imported.
#include "platform/forms/form.h"

#include "common/project/matrice.h"

#include <QPointer>
#include <memory>

class clsRotonda;
namespace forms {
class CommonDialog;
class MSFlexGrid;
class TextBox;
} // namespace forms

class frmPreviewMatriceSvolte : public forms::Form {
    Q_OBJECT
public:
    frmPreviewMatriceSvolte();
    ~frmPreviewMatriceSvolte() override;

    QPointer<forms::Form> OwnerForm;
    void SetcD(forms::CommonDialog* d);
    QString PercorsoCaricato() const { return caricato_; }

    // The previewed element at a 1-based row and column, as shown (decimal
    // comma); 0 outside the previewed matrix.
    float GetMatriceSvolte(int row, int col) const;

    void cD_InitDialog();
    void cD_FileChange(const QString& path);
    void cD_DialogClose();

    QWidget* picScroll = nullptr;
    forms::TextBox* txtNumeroRami = nullptr;
    forms::TextBox* txtNomeProgetto = nullptr;
    forms::TextBox* txtTitolo = nullptr;
    forms::TextBox* txtNote = nullptr;
    forms::MSFlexGrid* ctlGrid = nullptr;

protected:
    void OnQueryClose(int& Cancel, int UnloadMode) override;
    void OnUnload(int& Cancel) override;

private:
    void MostraAnteprima();
    std::unique_ptr<clsRotonda> rotonda_;
    QPointer<forms::CommonDialog> cD_;
    QString caricato_;
};

// The folder the import dialogs open on: "progetti" beside the program
// folder (any case), else the program folder.
QString CartellaArchivioProgetti();

// The archive command of the matrix page: true with the previewed matrix
// (0-based, as many legs as the other project) when the user confirmed the
// file that was loaded.
bool ImportaMatriceSvolte(forms::Form* owner, MatriceSingle& matrice);
