#pragma once
// The leg form that runs the leg drawing (the insert wizard's or the modify
// wizard's): the controls the drawing reaches by name. The form sets them
// when it builds its controls; a control left null is skipped.

namespace forms {
class TextBox;
class CheckBox;
class Frame;
} // namespace forms

namespace kyklocad {

class FormRami {
public:
    virtual ~FormRami() = default;
    // The entry and exit radius, shown in the program's number format.
    forms::TextBox* tbRaggioIngresso = nullptr;
    forms::TextBox* tbRaggioUscita = nullptr;
    // "Considera fascia valicabile ".
    forms::CheckBox* CheckBoxFVAL = nullptr;
    // Hidden when a leg cannot be drawn.
    forms::Frame* frmOpzioni = nullptr;
};

} // namespace kyklocad
