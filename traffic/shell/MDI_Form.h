#pragma once
// The traffic program's main window: the multiple-document parent of every
// page, with the drop-down menus, the status bar and the common file dialog;
// it owns the project's life cycle (new, open, save, close, exit).

#include "platform/forms/form.h"

#include <QString>

#include <functional>

class QMdiArea;
class QMenuBar;
class QStatusBar;
namespace forms {
class CommonDialog;
class ImageList;
class MenuControl;
class Toolbar;
class ToolButton;
} // namespace forms

class MDI_Form : public forms::Form {
    Q_OBJECT
public:
    MDI_Form();
    ~MDI_Form() override;

    QMdiArea* Area() const { return area_; }
    forms::MenuControl& Menu() const { return *menu_; }
    forms::ImageList& ImageList1() const { return *imageList1_; }
    forms::CommonDialog& CommonDialog() const { return *dialog_; }
    forms::Toolbar* Toolbar() const { return toolbar_; }
    QStatusBar* StatusBar() const { return status_; }

    // Shows the window maximised (the start-up's show).
    void MostraFinestraPrincipale();
    // Ends the program from start-up without any question.
    void TerminaSenzaDomande();

    // ---- menus
    int plGetIconIndex(const QString& key);
    void Handle_Menu();
    void Handle_Menu_normale();
    void Handle_Menu_OPZ_raggruppa_tree();
    void ctlMenu_Click(int index);
    // Shows or hides the seven top menus (and the bar that holds them).
    void MostraMenuTendina(bool mostra);

    // ---- state of commands and options
    void GestioneToolbar(int mode);
    void ctlToolbar_ButtonClick(forms::ToolButton* Button);
    void SetUpOpzioni();

    // ---- project life cycle
    void NewRotonda();
    void OpenRotonda();
    void LoadRotonda(QString& percorso);
    bool SaveRotonda();
    void CloseRotonda();
    void EsciProgramma();
    void RilasciaOggetti();
    void ScaricaFinestre();

    // Saves the project and starts the CAD program on it.
    bool LinkKYKLOCAD();
    // The legs agree on the inscribed diameter, or the user takes leg 1's.
    bool ControllaDATIexportKCAD();
    // The options page, as if its tree node were chosen.
    void ApriOpzioni();
    // The user declined to save for the CAD program (or the save was not made).
    bool tastoESC = false;

    // ---- documents
    void ApriGuidaUtente();
    void ApriPaginaHome();
    void ApriPaginaProdotti();
    void ApriPaginaAggiornamenti();

    // The caption for the project's name ("KYKLO 2014 - [name.kyk]").
    void ImpostaTitoloProgetto();

protected:
    void OnLoad() override;
    void OnActivate() override;
    void OnResize() override;
    void OnQueryClose(int& Cancel, int UnloadMode) override;
    void OnUnload(int& Cancel) override;
    bool event(QEvent* e) override;

private:
    void PreparaMenu();
    void MenuComuni(bool raggruppati);
    void ApriDocumento(const QString& path);
    void ImpostaDialogo();
    void PreparaToolbar();

    QMenuBar* bar_ = nullptr;
    forms::Toolbar* toolbar_ = nullptr;
    forms::ImageList* imgToolbar_ = nullptr;
    forms::ImageList* imgToolbarDisabilitate_ = nullptr;
    QMdiArea* area_ = nullptr;
    QStatusBar* status_ = nullptr;
    forms::MenuControl* menu_ = nullptr;
    forms::ImageList* imageList1_ = nullptr;
    forms::CommonDialog* dialog_ = nullptr;
    // The exit command has asked its save question already.
    bool uscitaChiesta_ = false;
    // Start-up ends: no question.
    bool senzaDomande_ = false;
};

// The program-wide reference to the main window (nullptr once it is gone).
MDI_Form* pubMDI();
// The suite's project folder (the user's home without one): where the open
// dialog starts.
QString CartellaProgetti();

// "Il file selezionato non è corretto!" and, on a line of its own, why the
// file was refused (the element and its range for a value outside it).
QString MessaggioFileNonCorretto(const QString& motivo);

// How the CAD link starts the CAD program (tests record instead): program,
// arguments; answers 0 when started, else the error number (53: not found).
using AvviaProgramma = std::function<int(const QString&, const QStringList&)>;
void ImpostaAvvioKykloCAD(AvviaProgramma avvio);
// The CAD program's executable: the suite folder's "KYKLOCAD 2014/KykloCAD 2014".
QString PercorsoKykloCAD();

// Registers the shell's own windows (main window, tree, root page, new-project dialog).
void RegistraFinestreShell();
