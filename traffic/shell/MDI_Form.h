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
class QToolBar;
namespace forms {
class CommonDialog;
class ImageList;
class MenuControl;
}

class MDI_Form : public forms::Form {
    Q_OBJECT
public:
    MDI_Form();
    ~MDI_Form() override;

    QMdiArea* Area() const { return area_; }
    forms::MenuControl& Menu() const { return *menu_; }
    forms::ImageList& ImageList1() const { return *imageList1_; }
    forms::CommonDialog& CommonDialog() const { return *dialog_; }
    QToolBar* Toolbar() const { return toolbar_; }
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

    // ---- state of commands and options
    void GestioneToolbar(int mode);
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

    QMenuBar* bar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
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

// The CAD link, provided by its own code.
void ImpostaLinkKykloCAD(std::function<bool()> link);

// Registers the shell's own windows (main window, tree, root page, new-project dialog).
void RegistraFinestreShell();
