// The main window's toolbar: its buttons, their state as the project comes
// and goes, and their commands.

#include "common/logger.h"
#include "common/vbnum.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/menucontrol.h"
#include "platform/forms/toolbar.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modGestioneFinestre.h"
#include "traffic/shell/modImmagini.h"

#include <QToolBar>

namespace {

// Builds the toolbar from one constant table, switches its buttons and the matching menu entries
// between the states with and without a project, and turns a click into the command for the
// button's key. The key strings tie the three steps together: the table creates the buttons under
// them, GestioneToolbar looks the buttons up by them, and the click handler compares against them.
// PreparaToolbar has to run before the other two are of use, and the last state asked for is kept
// in the global pubStatoToolbar.
struct Pulsante {
    const char* key;
    int immagine; // 0: separator
    const char* descrizione;
    const char* suggerimento;
};

// The order of the rows is the order in which the buttons are added. A key changed here must also
// change in GestioneToolbar and ctlToolbar_ButtonClick, since the compiler cannot notice a
// mismatch between strings. A row with picture 0 becomes a separator and its texts are not read.
const std::vector<Pulsante>& Pulsanti() {
    static const std::vector<Pulsante> p{{"Nuovo", 1, "Nuova rotonda", "Nuovo progetto"},
                                         {"Apri", 2, "Apri rotonda", "Apri progetto"},
                                         {"Salva", 3, "Salva rotonda", "Salva progetto"},
                                         {"Chiudi", 4, "Chiudi la rotonda", "Chiudi progetto"},
                                         {"", 0, "", ""},
                                         {"Help", 5, "Help", "Guida utente"},
                                         {"Opzioni", 6, "Opzioni", "Opzioni programma"},
                                         {"", 0, "", ""},
                                         {"Analizzatore", 7, "", "Analizzatore rotatoria"},
                                         {"Dx", 8, "", "Valutazione Corsia Preferenziale"},
                                         {"Check", 9, "", "Check progetto rotatoria"},
                                         {"Google", 12, "", ""},
                                         {"", 0, "", ""},
                                         {"KykloCAD", 11, "KykloCAD", "Avvia KykloCAD"},
                                         {"", 0, "", ""},
                                         {"Esci", 10, "Esci", "Esci dal programma"}};
    return p;
}

// A vb::Error keeps its own number and description; another exception is logged under number 5
// with its what() text.
void LogErrore(const QString& metodo, const std::exception& e) {
    if (const auto* v = dynamic_cast<const vb::Error*>(&e))
        ScriviLogErrore(v->Number(), metodo, v->Description(), true);
    else
        ScriviLogErrore(5, metodo, QString::fromUtf8(e.what()), true);
}

} // namespace

void MDI_Form::PreparaToolbar() {
    imgToolbar_ = new forms::ImageList(QStringLiteral("ImageList2014"), this);
    imgToolbarDisabilitate_ = new forms::ImageList(QStringLiteral("ImageList2014disable"), this);
    // Our pictures carry their own transparency: no mask colour.
    for (auto* l : {imgToolbar_, imgToolbarDisabilitate_}) l->SetImageSize(32, 32);
    // Both lists are filled in the same order, so a picture number from the table means the same
    // button in the normal and the disabled look. A table row with a picture above 12 needs this
    // limit raised too.
    for (int i = 1; i <= 12; ++i) {
        imgToolbar_->Add(QString(), ImmagineToolbar(i));
        imgToolbarDisabilitate_->Add(QString(), ImmagineToolbarDisabilitata(i));
    }
    toolbar_->SetImageList(imgToolbar_);
    toolbar_->SetDisabledImageList(imgToolbarDisabilitate_);
    toolbar_->SetButtonSize(32, 32);
    toolbar_->SetHeight(600);
    for (const Pulsante& p : Pulsanti()) {
        if (p.immagine == 0) {
            toolbar_->Add(QString(), QString(), forms::tbrSeparator);
            continue;
        }
        forms::ToolButton* b = toolbar_->Add(QString::fromLatin1(p.key), QString(), forms::tbrDefault, p.immagine);
        b->SetDescription(QString::fromUtf8(p.descrizione));
        b->SetToolTipText(QString::fromUtf8(p.suggerimento));
    }
    // The program's blue behind the buttons.
    toolbar_->SetBackColor(forms::RGB(0, 114, 198));
    connect(toolbar_, &forms::Toolbar::ButtonClick, this, [this](forms::ToolButton* b) { ctlToolbar_ButtonClick(b); });
    // Until a project exists only new, open, help and exit are offered.
    const int stato = pubStatoToolbar;
    // GestioneToolbar records the mode it is given, so the earlier value of pubStatoToolbar is put
    // back afterwards and the start-up look leaves no trace in it. The call also switches menu
    // entries, which means menu_ must exist before the toolbar is prepared.
    GestioneToolbar(2);
    pubStatoToolbar = stato;
}

// Mode 2 means no project; 0, 1 and 3 all mean that one is open and give the same result. Another
// value, such as 5, is recorded but changes no button or menu entry.
void MDI_Form::GestioneToolbar(int mode) {
    traceLog(QStringLiteral("Entro in gestioneToolbar"));
    try {
        pubStatoToolbar = mode;
        if (mode >= 0 && mode <= 3) {
            const bool progetto = mode != 2;
            // New and open are the reverse of the rest: they are disabled while a project is open,
            // so it has to be closed before another is started. Help and Esci are in neither list
            // and keep their state.
            for (const char* k : {"Nuovo", "Apri"}) toolbar_->Buttons(QString::fromLatin1(k))->SetEnabled(!progetto);
            for (const char* k : {"Chiudi", "Salva", "Opzioni", "KykloCAD", "Analizzatore", "Check", "Dx", "Google"})
                toolbar_->Buttons(QString::fromLatin1(k))->SetEnabled(progetto);
            menu_->SetEnabled(QStringLiteral("mnuNuovo"), !progetto);
            menu_->SetEnabled(QStringLiteral("mnuApri"), !progetto);
            for (const char* k :
                 {"mnuChiudi", "mnuSalva", "mnuDati", "mnuOpzioni", "mnuRisultati", "mnuStrumenti", "mnuKykloCAD"})
                menu_->SetEnabled(QString::fromLatin1(k), progetto);
            menu_->SetEnabled(QStringLiteral("mnuHelp"), true);
        }
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("MDI_Form:GestioneToolbar()"), e);
    }
    traceLog(QStringLiteral("Esco da gestioneToolbar"));
}

void MDI_Form::ApriOpzioni() {
    if (forms::Form* tree = Finestra(QStringLiteral("frmTreeView"))) tree->UserClick(QStringLiteral("keyOpzioni"));
}

void MDI_Form::ctlToolbar_ButtonClick(forms::ToolButton* Button) {
    traceLog(QStringLiteral("Entro in ctlToolbar:ButtonClick"));
    try {
        // A null button gives an empty key, which matches no branch, so the click does nothing. Go
        // by the keys and not by the page names here: "Analizzatore" shows frmConfronti, while
        // "Check" shows frmANALIZZATORE.
        const QString key = Button ? Button->Key() : QString();
        if (key == QLatin1String("Nuovo"))
            NewRotonda();
        else if (key == QLatin1String("Apri"))
            OpenRotonda();
        else if (key == QLatin1String("Salva"))
            SaveRotonda();
        else if (key == QLatin1String("Chiudi"))
            CloseRotonda();
        else if (key == QLatin1String("Esci"))
            EsciProgramma();
        else if (key == QLatin1String("Opzioni"))
            ApriOpzioni();
        else if (key == QLatin1String("Help"))
            ApriGuidaUtente();
        else if (key == QLatin1String("KykloCAD")) {
            LinkKYKLOCAD();
            // When tastoESC is set the handler ends at once, without the closing trace line.
            if (tastoESC) return;
        } else if (key == QLatin1String("Analizzatore"))
            MostraPagina(QStringLiteral("frmConfronti"));
        else if (key == QLatin1String("Check"))
            MostraPagina(QStringLiteral("frmANALIZZATORE"));
        else if (key == QLatin1String("Dx"))
            MostraPagina(QStringLiteral("frmDX"));
        else if (key == QLatin1String("Google"))
            MostraPagina(QStringLiteral("frmGoogle"));
    } catch (const std::exception& e) {
        LogErrore(QStringLiteral("ctlToolbar:ButtonClick"), e);
    }
    traceLog(QStringLiteral("Esco da ctlToolbar:ButtonClick"));
}
