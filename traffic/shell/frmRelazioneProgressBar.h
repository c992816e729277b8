#pragma once
// How far a long printing job has gone, in 13 steps. It stays above the
// other windows while open, and lets the program repaint (no user input)
// at each step.

#include "platform/forms/form.h"

namespace forms {
class Label;
class ProgressBar;
} // namespace forms

class frmRelazioneProgressBar : public forms::Form {
    Q_OBJECT
public:
    static constexpr int kPassi = 13;
    frmRelazioneProgressBar();
    // The step reached, 0 to 13 (kept within them).
    void AggiornaValore(int intValue);
    forms::Label* lblAttenzione = nullptr;
    forms::ProgressBar* ctlProgressBar = nullptr;
    forms::Label* lblAvanzamento = nullptr;

protected:
    void OnLoad() override;
    void OnUnload(int& Cancel) override;
    void OnActivate() override;
};
