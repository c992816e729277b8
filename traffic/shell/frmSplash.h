#pragma once
// The start-up windows: the splash window, which fills its bar for about
// four seconds and makes sure the program's executable is where it should
// be, and the promotional picture shown for five seconds after it. Both
// wait without taking user input; tests shorten the waits.

#include "platform/forms/form.h"

class MDI_Form;
namespace forms {
class Label;
class ProgressBar;
} // namespace forms

class frmSplash : public forms::Form {
    Q_OBJECT
public:
    frmSplash();
    // The program folder holds "Kyklo 2014" (with or without ".exe").
    static bool EseguibilePresente();
    forms::ProgressBar* ProgressBar1 = nullptr;
    forms::Label* labelSplash = nullptr;
    int passi = 0; // steps the bar went through (tests)
protected:
    void OnActivate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool attivata_ = false;
};

class frmPUBBLICITA : public forms::Form {
    Q_OBJECT
public:
    frmPUBBLICITA();

protected:
    void OnActivate() override;

private:
    bool attivata_ = false;
};

// Splash, then the promotional picture, both modal over the main window;
// false (after the fatal message) when the program's executable is missing.
bool MostraFinestreAvvio(MDI_Form& mdi);
