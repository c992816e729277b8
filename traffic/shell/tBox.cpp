/*
 * Marks the field that has the focus: it takes a highlight colour, its text is selected where it
 * has any, and for some kinds the page's help pane shows its topic; leaving the field undoes the
 * marking. Each tBox watches one control through a single typed pointer, and the handlers branch
 * on whichever is set. CollegaCampi fills one program-wide list for one form at a time, so
 * connecting a form ends the watch on the one before.
 */
#include "traffic/shell/tBox.h"

#include "common/paths.h"
#include "platform/forms/browserpane.h"
#include "platform/forms/dtpicker.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/textbox.h"

#include <QFileInfo>

namespace {

const long kEvidenziato = 0xC0FFFF; // RGB(255, 255, 192)
const long kBianco = 16777215;

// The list owns the watchers: taking one out destroys it, and Qt then drops its signal
// connections.
std::vector<std::unique_ptr<tBox>>& Elenco() {
    static std::vector<std::unique_ptr<tBox>> l;
    return l;
}

} // namespace

// A null control, or one of a kind not listed, leaves the pointers null and connects nothing.
tBox::tBox(forms::Control* c) {
    if (!c) return;
    switch (c->Kind()) {
    case forms::ControlKind::TextBox: textbox = qobject_cast<forms::TextBox*>(c); break;
    case forms::ControlKind::ComboBox: combobox = qobject_cast<forms::ComboBox*>(c); break;
    case forms::ControlKind::MaskEdBox: maskedit = qobject_cast<forms::MaskEdBox*>(c); break;
    case forms::ControlKind::DTPicker: dtpicker = qobject_cast<forms::DTPicker*>(c); break;
    case forms::ControlKind::SmartTextBox: objSmartTextBox = qobject_cast<forms::SmartTextBox*>(c); break;
    default: return;
    }
    // Also catches a control whose Kind does not match its class: the cast gives null and the
    // control is left alone.
    if (!textbox && !combobox && !maskedit && !dtpicker && !objSmartTextBox) return;
    controllo_ = c;
    // Watched anew while it has the focus (the page placed again), the field
    // shows the focus colour: what it goes back to is the window's.
    coloreSalvato_ = c->BackColor() == kEvidenziato ? forms::vbWindowBackground : c->BackColor();
    connect(c, &forms::Control::GotFocus, this, &tBox::GotFocus);
    connect(c, &forms::Control::LostFocus, this, &tBox::LostFocus);
}

// A Tag such as "Rami.htm" gives that page of the Support folder if the file exists. An empty Tag,
// one with a slash or backslash, or a missing file gives EmptyHelp.htm.
QString tBox::PaginaAiuto(const QString& tag) {
    const QString support = JoinProgramPath(ProgramFolder(), QStringLiteral("Support"));
    if (!tag.isEmpty()) {
        // The Tag names a page of the folder, never a path out of it.
        const QString pagina = JoinProgramPath(support, tag);
        if (!tag.contains(QLatin1Char('/')) && !tag.contains(QLatin1Char('\\')) && QFileInfo(pagina).isFile())
            return pagina;
    }
    return JoinProgramPath(support, QStringLiteral("EmptyHelp.htm"));
}

void tBox::MostraAiuto(forms::Control& c) {
    forms::Form* f = c.ParentForm();
    if (!f) return;
    for (forms::Control* k : f->Controls()) {
        // The help pane is known by its kind and its name together, and the kind makes the
        // static_cast below valid. A form without such a pane shows no help.
        if (k && k->Kind() == forms::ControlKind::WebBrowser && k->Name() == QLatin1String("ctlHelp")) {
            static_cast<forms::WebBrowser*>(k)->Navigate(PaginaAiuto(c.Tag()));
            return;
        }
    }
}

void tBox::GotFocus() {
    if (textbox) {
        // Help comes before the locked test, so a field that cannot be edited still explains
        // itself.
        MostraAiuto(*textbox);
        if (textbox->Locked() || !textbox->Enabled()) return;
        // Read again at each focus, because the page may have given the field another colour since
        // the last one.
        coloreSalvato_ = textbox->BackColor();
        textbox->SetBackColor(kEvidenziato);
        // Selects from the start over the whole length, so that typing replaces the old value.
        textbox->SetSelStart(0);
        textbox->SetSelLength(int(textbox->Text().size()));
    } else if (combobox) {
        if (combobox->Locked() || !combobox->Enabled()) return;
        coloreSalvato_ = combobox->BackColor();
        combobox->SetBackColor(kEvidenziato);
        combobox->SetSelStart(0);
        combobox->SetSelLength(int(combobox->Text().size()));
    } else if (maskedit) {
        if (!maskedit->Enabled()) return;
        coloreSalvato_ = maskedit->BackColor();
        maskedit->SetBackColor(kEvidenziato);
        maskedit->SetSelStart(0);
        maskedit->SetSelLength(int(maskedit->Text().size()));
    } else if (dtpicker) {
        // A date picker has only its colour changed; there is no text selection to set.
        if (!dtpicker->Enabled()) return;
        coloreSalvato_ = dtpicker->BackColor();
        dtpicker->SetBackColor(kEvidenziato);
    } else if (objSmartTextBox) {
        MostraAiuto(*objSmartTextBox);
        if (objSmartTextBox->Locked() || !objSmartTextBox->Enabled()) return;
        objSmartTextBox->SetBackColor(kEvidenziato);
        objSmartTextBox->SetSelStart(0);
        objSmartTextBox->SetSelLength(int(objSmartTextBox->Text().size()));
    }
}

void tBox::LostFocus() {
    if (textbox) {
        // The same test as in GotFocus: a locked or disabled field took no highlight there, so
        // there is none to take off.
        if (textbox->Locked() || !textbox->Enabled()) return;
        textbox->SetBackColor(forms::vbWindowBackground);
        textbox->SetBackColor(coloreSalvato_);
        // Drops the selection, so a field the user has left does not go on looking selected.
        textbox->SetSelStart(0);
        textbox->SetSelLength(0);
    } else if (combobox) {
        if (combobox->Locked() || !combobox->Enabled()) return;
        combobox->SetBackColor(forms::vbWindowBackground);
        combobox->SetBackColor(coloreSalvato_);
        combobox->SetSelStart(0);
        combobox->SetSelLength(0);
    } else if (maskedit) {
        if (!maskedit->Enabled()) return;
        maskedit->SetBackColor(forms::vbWindowBackground);
        maskedit->SetBackColor(coloreSalvato_);
        maskedit->SetSelStart(0);
        maskedit->SetSelLength(0);
    } else if (dtpicker) {
        if (!dtpicker->Enabled()) return;
        dtpicker->SetBackColor(kBianco);
        dtpicker->SetBackColor(coloreSalvato_);
    } else if (objSmartTextBox) {
        if (objSmartTextBox->Locked() || !objSmartTextBox->Enabled()) return;
        objSmartTextBox->SetBackColor(kBianco);
        objSmartTextBox->SetSelStart(0);
        objSmartTextBox->SetSelLength(0);
    }
}

void CollegaCampi(forms::Form& form) {
    // The old watchers must go first. With two on one field, the second would save the highlight
    // as the field's own colour and put it back when the focus leaves.
    Elenco().clear();
    for (forms::Control* c : form.Controls()) {
        auto t = std::make_unique<tBox>(c);
        // Controls that are not watched are dropped here, so the list holds only fields in use.
        if (t->InUso()) Elenco().push_back(std::move(t));
    }
}

// This is the live list, not a copy: the next CollegaCampi destroys what it holds, so no pointer
// taken from it may be kept beyond that call.
const std::vector<std::unique_ptr<tBox>>& pubTBox() { return Elenco(); }
