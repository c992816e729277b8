/*
 * Scales a form's controls in proportion to its inner area. A recording of the form's size and of
 * four values per control serves as the baseline, and each resize multiplies those recorded values
 * by the current ratios. Because the baseline is not touched by resizing, rounding does not build
 * up over repeated calls. Controls added or moved by hand later count only after ReInitialise.
 */
#include "traffic/shell/clsResize.h"

#include "common/vbnum.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/twips.h"

#include <cmath>

namespace {

int Arrotonda(double v) { return int(vb::Round(v)); }

// Sets one of the four values; a value the control cannot take is skipped.
void Imposta(forms::Control& c, int quale, double valore) {
    const int v = Arrotonda(valore);
    if (auto* l = qobject_cast<forms::Line*>(&c)) {
        switch (quale) {
        case 0: l->SetX1(v); break;
        case 1: l->SetY1(v); break;
        case 2: l->SetX2(v); break;
        default: l->SetY2(v); break;
        }
        return;
    }
    switch (quale) {
    case 0: c.SetLeft(v); break;
    case 1: c.SetTop(v); break;
    // Sizes are held at zero or above, while positions may be negative.
    case 2: c.SetWidth(std::max(v, 0)); break;
    default: c.SetHeight(std::max(v, 0)); break;
    }
}

} // namespace

void clsResize::RecordControls() {
    if (!form_) return;
    larghezza_ = form_->ScaleWidth();
    altezza_ = form_->ScaleHeight();
    record_.clear();
    for (forms::Control* c : form_->Controls()) {
        Record r;
        r.control = c;
        if (auto* l = qobject_cast<forms::Line*>(c)) {
            r.valori[0] = l->X1();
            r.valori[1] = l->Y1();
            r.valori[2] = l->X2();
            r.valori[3] = l->Y2();
        } else if (c) {
            r.valori[0] = c->Left();
            r.valori[1] = c->Top();
            r.valori[2] = c->Width();
            r.valori[3] = c->Height();
        }
        record_.push_back(r);
    }
    daRegistrare_ = false;
}

void clsResize::ReInitialise() { RecordControls(); }

void clsResize::SizeFormToScreen(uint8_t Percent) {
    if (!form_) return;
    // The baseline must be taken before the form changes size, or the new size would count as the
    // original and nothing would be scaled.
    if (daRegistrare_) RecordControls();
    form_->SetHeight(int(std::floor(double(forms::ScreenHeightTwips()) * Percent / 100.0)));
    form_->SetWidth(int(std::floor(double(forms::ScreenWidthTwips()) * Percent / 100.0)));
    ResizeControls();
}

void clsResize::ResizeControls() {
    if (!form_) return;
    if (form_->Controls().empty() || form_->window()->isMinimized()) return;
    // The first call only records, as there is no earlier size to compare with.
    if (daRegistrare_) {
        RecordControls();
        return;
    }
    // One repaint after every control has moved.
    QWidget* w = form_.data();
    const bool aggiornava = w->updatesEnabled();
    w->setUpdatesEnabled(false);
    // A form recorded with no inner area keeps its controls where they are.
    const double rh = altezza_ > 0 ? double(form_->ScaleHeight()) / altezza_ : 1.0;
    // A form recorded 6000 wide and now 9000 gives 1.5, so a control at left 400 with width 1000
    // moves to 600 and becomes 1500 wide.
    const double rw = larghezza_ > 0 ? double(form_->ScaleWidth()) / larghezza_ : 1.0;
    const double rapporti[4] = {rw, rh, rw, rh};
    static const char lettere[4] = {'L', 'T', 'W', 'H'};
    for (const Record& r : record_) {
        if (!r.control) continue;
        // A tag starting with "@" selects what is scaled: "@lw" changes left and width only, and
        // "@" alone keeps the control fixed. Without such a tag all four are scaled.
        QString tag = r.control->Tag().toUpper();
        if (tag.isEmpty() || tag.at(0) != QLatin1Char('@')) tag = QStringLiteral("@L,T,W,H");
        for (int k = 0; k < 4; ++k) {
            if (!tag.contains(QLatin1Char(lettere[k]))) continue;
            try {
                Imposta(*r.control, k, r.valori[k] * rapporti[k]);
            } catch (const std::exception&) {
                // a value this control cannot take is left as it is
            }
        }
    }
    // The earlier setting is restored, not simply true, so a caller that had switched updates off
    // keeps them off.
    w->setUpdatesEnabled(aggiornava);
}
