/*
 * Keeps a table of windows by name, creates them on first request and switches the page shown
 * beside the project tree. Finestra is where a registered maker gets called, so a name must be
 * registered before it can be shown. A switch checks and stores the current page first, and only
 * then hides it, shows the next one and records that in pubFormCorrente. Placing a page sizes it
 * to the space the tree leaves free and then gives its controls the common look. Windows are held
 * through QPointer, so a destroyed one reads as null instead of dangling.
 */
#include "traffic/shell/modGestioneFinestre.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "platform/forms/buttons.h"
#include "platform/forms/commonctls.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/twips.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/frmTreeView.h"
#include "traffic/shell/modColorBackTOOLBAR.h"
#include "traffic/shell/tBox.h"

#include <QHash>
#include <QMdiArea>
#include <QPointer>

namespace {

// One row of the window table. The table does not own the window: istanza turns null by itself
// when the form is destroyed, and the maker stays for the next request.
struct Voce {
    CreaFinestra crea;
    bool figlia = true;
    QPointer<forms::Form> istanza;
};

// Inserting can move the rows, so an iterator or reference into the table must be fetched again
// after running code that might register windows.
QHash<QString, Voce>& Registro() {
    static QHash<QString, Voce> r;
    return r;
}

QPointer<QMdiArea>& Area() {
    static QPointer<QMdiArea> a;
    return a;
}

const long kBlu = forms::RGB(0, 114, 198);
const long kArgento = forms::RGB(192, 192, 192);
const QString kFont = QStringLiteral("Segoe UI Semilight");

} // namespace

// Registering a name again replaces the maker but keeps the instance, so a loaded window goes on
// being returned until it is unloaded.
void RegistraFinestra(const QString& nome, CreaFinestra crea, bool figlia) {
    Voce& v = Registro()[nome];
    v.crea = std::move(crea);
    v.figlia = figlia;
}

// The contains test comes first because the index operator would insert an empty row for an
// unknown name.
bool FinestraDisponibile(const QString& nome) { return Registro().contains(nome) && Registro()[nome].crea; }

// Never creates anything: an unknown name, a destroyed window and one that is not loaded all give
// null.
forms::Form* FinestraCaricata(const QString& nome) {
    auto it = Registro().find(nome);
    if (it == Registro().end() || !it->istanza || !it->istanza->IsLoaded()) return nullptr;
    return it->istanza.data();
}

// Returns the loaded window or makes, parents and loads a new one. Null means that the name has no
// maker, the maker gave nothing, or the window was not loaded at the end.
forms::Form* Finestra(const QString& nome) {
    if (forms::Form* f = FinestraCaricata(nome)) return f;
    auto it = Registro().find(nome);
    if (it == Registro().end() || !it->crea) return nullptr;
    // A child needs its parent: the main window loads first.
    if (it->figlia && !Area() && nome != QLatin1String("MDI_Form")) {
        Finestra(QStringLiteral("MDI_Form"));
        // Loading the main window may have changed the table, so the old iterator is not reused.
        it = Registro().find(nome);
    }
    forms::Form* f = it->crea();
    if (!f) return nullptr;
    // The maker may have registered and loaded the window itself.
    it = Registro().find(nome);
    it->istanza = f;
    // Parented before loading, so the window's load code already runs with the MDI area as its
    // parent.
    if (it->figlia && Area()) f->SetMdiParent(Area());
    f->LoadForm();
    return f->IsLoaded() ? f : nullptr;
}

// A window that is not loaded counts as unloaded, so the answer is true. False comes only from the
// window's own Unload.
bool ScaricaFinestra(const QString& nome) {
    forms::Form* f = FinestraCaricata(nome);
    if (!f) return true;
    // Cleared before unloading, so that a page switch no longer tries to check or hide a window
    // that is going away.
    if (pubFormCorrente == f) pubFormCorrente = nullptr;
    return f->Unload();
}

void ScaricaTutteLeFinestre() {
    // keys() returns a copy, so unload code that changes the table does not disturb the loop. The
    // main window is left to its own closing.
    for (const QString& nome : Registro().keys())
        if (nome != QLatin1String("MDI_Form")) ScaricaFinestra(nome);
}

void ImpostaAreaMdi(QMdiArea* area) { Area() = area; }
QMdiArea* AreaMdi() { return Area(); }
// Drops the makers and the references only; windows that exist are neither unloaded nor deleted by
// this.
void AzzeraRegistroFinestre() { Registro().clear(); }

// A fixed list, independent of what is registered. Names without a loaded window do no harm in
// ScaricaFinestra, which answers true for them.
const QStringList& FinestreDaScaricare() {
    static const QStringList l{QStringLiteral("frmTreeView"),
                               QStringLiteral("frmParametriRamo"),
                               QStringLiteral("frmAnagraficaRotonda"),
                               QStringLiteral("frmInputNumeroRami"),
                               QStringLiteral("frmCommittenteProfessionista"),
                               QStringLiteral("frmDatiTrafficoST"),
                               QStringLiteral("frmDatiTraffico"),
                               QStringLiteral("frmMatriceSvolte"),
                               QStringLiteral("frmComposizioneTraffico"),
                               QStringLiteral("frmComposizioneTrafficoST"),
                               QStringLiteral("frmTempoModellazione"),
                               QStringLiteral("frmToponomasticaIntersezione"),
                               QStringLiteral("frmAnalisiMarginale"),
                               QStringLiteral("frmOpzioni"),
                               QStringLiteral("frmEmptyForm"),
                               QStringLiteral("frmCapacitaUltima"),
                               QStringLiteral("frmCapacitaCodeRitardi"),
                               QStringLiteral("frmRAMO_AGGIUNTIVA"),
                               QStringLiteral("frmOPZrelazione"),
                               QStringLiteral("frmConfronti"),
                               QStringLiteral("frmDX"),
                               QStringLiteral("frmANALIZZATORE"),
                               QStringLiteral("frmGoogle")};
    return l;
}

namespace {

void AvvisaPaginaNonDisponibile(const QString& nome) {
    MsgBox(QStringLiteral("La pagina richiesta (%1) non è disponibile in questa versione del programma.").arg(nome),
           vbInformation, TitoloProgramma() + QStringLiteral(" - Informazione"));
}

} // namespace

// Loads the requested page before ShowForm checks the current one. False therefore means either
// that the page is not available, with a message, or that the current page was refused.
bool MostraPagina(const QString& nome) {
    forms::Form* f = FinestraDisponibile(nome) ? Finestra(nome) : nullptr;
    if (!f) {
        AvvisaPaginaNonDisponibile(nome);
        return false;
    }
    return ShowForm(f);
}

namespace {

// The one page whose entries on screen are to survive its next activation. Marking another page
// replaces it, and null clears it.
QPointer<forms::Form>& PaginaTrattenuta() {
    static QPointer<forms::Form> p;
    return p;
}

} // namespace

bool ControllaESalvaPagina(forms::Form& pagina) {
    // Lowered first, so that a refusal left over from an earlier page is not carried into this
    // check.
    forms::SetValidationError(false);
    return forms::ValidateAndSave(pagina);
}

void TrattieniModifiche(forms::Form* pagina) { PaginaTrattenuta() = pagina; }
// A marked page that has since been destroyed reads as null and so matches no page.
bool ModificheTrattenute(const forms::Form& pagina) { return PaginaTrattenuta().data() == &pagina; }

namespace {

// The current page checked and stored; refused, it stays with what it shows.
bool ValidaPaginaCorrente(forms::Form* corrente) {
    if (!corrente) return true;
    // Marked before the check, so a refused page is already protected if it is activated again,
    // for instance after a message box closes. A completed switch removes the mark.
    TrattieniModifiche(corrente);
    return ControllaESalvaPagina(*corrente);
}

// The rest of the switch once the current page is stored.
bool MostraDopoSalvataggio(forms::Form* form, forms::Form* corrente) {
    // Shown for a node: the next activation reads the project again.
    TrattieniModifiche(nullptr);
    // The check or the loading of the next page may have unloaded the old one. Comparing with
    // pubFormCorrente, which then no longer holds it, avoids calling a pointer that is no longer
    // valid. The page is hidden, not unloaded, so Finestra can return the same one later.
    if (corrente && pubFormCorrente == corrente) corrente->Hide();
    if (pubOpzioniModificate) {
        MsgBox(QStringLiteral("Attenzione! Sono state modificate delle opzioni: verificare con attenzione i dati "
                              "precedentemente inseriti."),
               vbExclamation | vbOKOnly, TitoloProgramma() + QStringLiteral(" - Attenzione"));
        // Reset after the message, so one change of options gives one warning at the next switch.
        pubOpzioniModificate = false;
    }
    // Showing runs the form's own event code, which could destroy it. The guarded pointer makes
    // sure that only a surviving form becomes the current page.
    QPointer<forms::Form> nuova(form);
    form->Show(forms::vbModeless);
    if (nuova) pubFormCorrente = nuova;
    return true;
}

} // namespace

// A null form is accepted as nothing to do, without checking the current page.
bool ShowForm(forms::Form* form) {
    if (!form) return true;
    forms::Form* corrente = pubFormCorrente.data();
    // A rejected value keeps the old page, and nothing of it is stored.
    if (!ValidaPaginaCorrente(corrente)) return false;
    return MostraDopoSalvataggio(form, corrente);
}

bool MostraPaginaScelta(const std::function<QString()>& scegli) {
    forms::Form* corrente = pubFormCorrente.data();
    if (!ValidaPaginaCorrente(corrente)) return false;
    // Asked only after the current page has been stored, so the choice can depend on values just
    // entered there, such as an input mode. MostraPagina, by contrast, knows its target
    // beforehand.
    const QString nome = scegli();
    // Counts as success: the current page has been stored and stays on screen.
    if (nome.isEmpty()) return true; // this input mode has no page
    forms::Form* f = FinestraDisponibile(nome) ? Finestra(nome) : nullptr;
    if (!f) {
        // The stored page stays on screen.
        AvvisaPaginaNonDisponibile(nome);
        return false;
    }
    return MostraDopoSalvataggio(f, corrente);
}

// Gives a page the area to the right of the visible tree. With an area 12000 twips wide and a tree
// 3000 wide at the left edge, the page starts at 3000 and is 9000 wide. Without a visible tree it
// fills the area, and without an area it keeps its own size, moved to the corner. frmLEGENDA keeps
// its place and only gets the look.
void PosizionaFinestra(forms::Form& form) {
    if (form.Name() != QLatin1String("frmLEGENDA")) {
        forms::Form* tree = FinestraCaricata(QStringLiteral("frmTreeView"));
        QMdiArea* area = Area();
        const int larghezzaArea = area ? forms::PixelsToTwipsX(area->viewport()->width()) : form.Width();
        const int altezzaArea = area ? forms::PixelsToTwipsY(area->viewport()->height()) : form.Height();
        const bool conAlbero = tree && tree->Visible();
        const int left = conAlbero ? tree->Left() + tree->Width() : 0;
        const int top = conAlbero ? tree->Top() : 0;
        const int height = conAlbero ? tree->Height() : altezzaArea;
        const int width = larghezzaArea - (conAlbero ? tree->Width() : 0);
        // In an area 4000 wide with a tree of 3000, the remaining 1000 is raised to 1500, so a
        // small main window cannot shrink the page to nothing or to a negative size.
        form.Move(left, top, std::max(width, 1500), std::max(height, 1500));
    }
    // Must follow the move, because the title band is stretched to the width the form has at this
    // moment.
    ImpostaAspettoFinestra(form);
    // The fields of the page placed take the focus look and their help pages.
    CollegaCampi(form);
    // Its toolbar, when it has one, on the program's blue.
    pubPennelloToolbar = kBlu;
    if (auto* barra = form.Find<forms::Toolbar>(QStringLiteral("ctlToolbar")))
        ImpostaSfondoToolbar(*barra, pubPennelloToolbar, 1);
}

void PosizionaPagina(forms::Form& pagina) {
    // The frame is removed only if it is still there. Changing the flags of a Qt window hides it,
    // so the show call is needed, and the test saves doing this on every placement.
    if (QMdiSubWindow* sub = pagina.SubWindow(); sub && !(sub->windowFlags() & Qt::FramelessWindowHint)) {
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->show();
    }
    PosizionaFinestra(pagina);
}

// Copies the tree's band colours so that both bands match. Without a loaded tree or its panel, the
// fixed blue is used.
void ColoraBandaTitolo(forms::HeaderPanel& banda) {
    auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")));
    if (tree && tree->ctlPanel())
        banda.SetGradientColors(tree->ctlPanel()->GradientStart(), tree->ctlPanel()->GradientEnd());
    else
        banda.SetGradientColors(forms::RGB(0, 114, 198), forms::RGB(0, 114, 198));
}

// Uses the last character of the selected key. "keyDatiTraffico3" gives 3 when massimo is 4, but
// the fallback ramo when massimo is 2. A key without a final digit, a final 0, no selection or no
// loaded tree also give ramo. Only one digit is read, so this works for legs 1 to 9.
int RamoDelNodoSelezionato(int ramo, int massimo) {
    if (auto* tree = qobject_cast<frmTreeView*>(FinestraCaricata(QStringLiteral("frmTreeView")))) {
        const QString key = tree->ChiaveSelezionata();
        if (!key.isEmpty() && key.back().isDigit()) {
            const int n = key.back().digitValue();
            if (n >= 1 && n <= massimo) return n;
        }
    }
    return ramo;
}

long ColorePannello(int schema) {
    switch (schema) {
    case 2: return forms::RGB(192, 0, 0);
    case 3: return forms::RGB(0, 0, 192);
    case 4: return forms::RGB(0, 128, 0);
    case 5: return forms::RGB(0, 192, 192);
    case 6: return forms::RGB(255, 128, 0);
    case 7: return forms::RGB(255, 128, 255);
    // Scheme 1 and all numbers outside 2 to 7 share this grey.
    default: return forms::RGB(123, 123, 123);
    }
}

void ImpostaAspettoFinestra(forms::Form& form) {
    QPalette p = form.palette();
    p.setColor(QPalette::Window, Qt::white);
    form.setPalette(p);
    // Without this Qt need not fill a child widget with its palette colour, and the white set
    // above might not show.
    form.setAutoFillBackground(true);
    const bool vuota = form.Name() == QLatin1String("frmEmptyForm");
    for (forms::Control* c : form.Controls()) {
        using K = forms::ControlKind;
        // Capitals make the GREY and ROSSO markers below match however the control's name is
        // written.
        const QString nome = c->Name().toUpper();
        // The title band of a page: the scheme's colours, then the program's blue.
        if (auto* hp = qobject_cast<forms::HeaderPanel*>(c)) {
            hp->SetTitleHeight(28);
            hp->Move(0, 0, form.Width(), forms::PixelsToTwipsY(28));
            const long primo = ColorePannello(pubCustomPanel);
            hp->SetGradientColors(primo, pubCustomPanel == 5 ? forms::RGB(0, 128, 128) : primo);
            hp->SetFontName(kFont);
            hp->SetGradientColors(kBlu, kBlu);
            hp->SetForeColor(forms::vbWhite);
            hp->SetFontSize(18);
            hp->SetFontItalic(false);
            hp->SetFontBold(false);
            // Replaces the height given by the move above: 28 pixels are 420 twips at 15 twips per
            // pixel, and the band ends at 510, which is 34 pixels.
            hp->SetHeight(510);
            // The band is finished here and must not reach the general styling below.
            continue;
        }
        switch (c->Kind()) {
        case K::TextBox: c->SetBackColor(forms::vbWhite); break;
        case K::Label:
            // Labels of the empty page keep the look they were made with.
            if (vuota) break;
            c->SetAppearance(0);
            c->SetFontBold(false);
            c->SetFontItalic(false);
            c->SetBackColor(forms::vbWhite);
            c->SetFontName(kFont);
            if (nome.contains(QLatin1String("GREY"))) c->SetForeColor(kArgento);
            // Tested after GREY, so a label whose name carries both markers ends up white on red.
            // A label with neither keeps its own text colour.
            if (nome.contains(QLatin1String("ROSSO"))) {
                c->SetBackColor(forms::RGB(255, 0, 0));
                c->SetForeColor(forms::vbWhite);
                c->SetFontBold(true);
            }
            break;
        case K::Frame:
            c->SetAppearance(1);
            c->SetFontBold(true);
            c->SetBackColor(forms::vbWhite);
            c->SetFontName(kFont);
            c->SetForeColor(kBlu);
            c->SetFontItalic(false);
            break;
        case K::CheckBox:
        case K::OptionButton:
            c->SetAppearance(0);
            c->SetFontBold(false);
            c->SetBackColor(forms::vbWhite);
            c->SetFontName(kFont);
            break;
        case K::SmartTextBox:
        case K::ListBox:
        case K::CommandButton:
            c->SetAppearance(0);
            c->SetFontBold(false);
            c->SetBackColor(forms::vbWhite);
            c->SetFontName(kFont);
            c->SetFontSize(10);
            break;
        case K::ComboBox:
            c->SetAppearance(0);
            c->SetBackColor(forms::vbWhite);
            c->SetFontName(kFont);
            c->SetFontSize(10);
            break;
        case K::MultiPage:
            c->SetFontName(kFont);
            c->SetFontSize(8);
            break;
        case K::DTPicker: c->SetFontSize(10); break;
        // Kinds not listed keep their look, so a new kind of control needs its own case to take
        // the common font and colours.
        default: break;
        }
    }
}

void SempreInPrimoPiano(forms::Form& form) { form.SetOnTop(true); }
