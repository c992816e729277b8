#pragma once
// The check-up window: the report face runs the check-up, shows its messages
// in four trees (all, information, verification, errors), opens one in the
// detail window and exports them to "Report.txt"; the check list face holds
// the design check list and its level.
//
// The answers of the check list live while the window does: it is filled at
// its first load, and a project opened, created or closed unloads the window,
// so the next showing starts with an empty list. Activation keeps them.

#include "traffic/analysis/CheckList.h"
#include "traffic/analysis/modERRORI.h"
#include "traffic/shell/PaginaKyklo.h"

#include <array>

namespace forms {
class CommandButton;
class Frame;
class Image;
class ImageList;
class Label;
class MSFlexGrid;
class TabStrip;
class TextBox;
class Toolbar;
class ToolButton;
class TreeView;
} // namespace forms

class frmANALIZZATORE : public PaginaKyklo {
    Q_OBJECT
public:
    frmANALIZZATORE();

    forms::TabStrip* TabStrip2 = nullptr;
    // Report face.
    forms::Frame* frSimulazione = nullptr;
    forms::TabStrip* TabStrip1 = nullptr;
    forms::TreeView* ctlTreeAnalizzatore = nullptr;
    forms::TreeView* ctlTreeGREEN = nullptr;
    forms::TreeView* ctlTreeYELLOW = nullptr;
    forms::TreeView* ctlTreeRED = nullptr;
    forms::Toolbar* ctlToolbar = nullptr;
    forms::ImageList* ImageListAnalizzatore = nullptr;
    forms::CommandButton* Command1 = nullptr;
    forms::CommandButton* txtExport = nullptr;
    // Check list face.
    forms::Frame* frameCheckList = nullptr;
    forms::MSFlexGrid* ctlGrid = nullptr;
    forms::Image* ImageINDIETRO = nullptr;
    forms::Image* ImageAVANTI = nullptr;
    forms::CommandButton* cmdINDIETROsezione = nullptr;
    forms::CommandButton* cmdAVANTIsezione = nullptr;
    forms::Frame* frameIndice = nullptr;
    forms::Image* Image1 = nullptr;
    std::array<forms::Label*, 7> Livelli{}; // the labels A … G
    forms::Label* IndiceProg = nullptr;
    forms::TextBox* labelNOTE = nullptr;
    forms::Label* labelNOTA = nullptr;

    // The check-up's store as the last run left it.
    const checkup::ArchivioMessaggi& Archivio() const { return archivio_; }

    void ctlToolbar_ButtonClick(forms::ToolButton* Button);
    void Analizza();
    void EsportaReportAnalisi();
    void EsportaReportMessaggi();
    void TabStrip1_Click();
    void TabStrip2_Click();
    // Opens the selected node of a tree in the detail window (modal).
    void MostraMessaggio(forms::TreeView* albero);

    void CaricaCheckList();
    void ScriviRigaCheckList(int riga, bool intestazione, const QString& testo, int altezza, const QString& colore,
                             const QString& introduzione);
    void ContaRisposte(int prima, int ultima);
    bool VerificaRisposte(int prima, int ultima);
    void ctlGrid_Click();
    void cmdAVANTIsezione_Click();
    void cmdINDIETROsezione_Click();

protected:
    void OnActivate() override;

private:
    void Aspetto();
    void MostraAlberi();
    void MostraSoloAlbero(forms::TreeView* albero);
    void MostraLivello(int indice);
    void Esporta(const QString& testo);

    checkup::ArchivioMessaggi archivio_;
    checklist::Risposte risposte_;
};

// What the program's check-up reads: the project, the data pages' controls
// (a page not loaded yet is loaded and shows the project first), the main
// window's caption, Kyklo.ini and the program's equivalence factors.
class FontiProgramma : public checkup::FontiAnalisi {
public:
    const clsRotonda& Rotonda() override;
    checkup::DatiAnagrafica Anagrafica() override;
    checkup::DatiProfessionista Professionista() override;
    checkup::DatiTempoModellazione TempoModellazione() override;
    QString TitoloPrincipale() override;
    QString LeggiIni(const QString& sezione, const QString& chiave) override;
    std::array<float, 7>& FattoriEquivalenza() override;
};
