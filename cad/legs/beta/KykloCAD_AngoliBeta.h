#pragma once
// The beta angle of every manoeuvre (entry tangent of a leg against the exit
// tangent of its exit leg), dimensioned in the drawing, and the single and
// total deflection checks of D.M. 19.04.06 shown in the deflection table.

#include "platform/cad/acad.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace forms {
class CheckBox;
class ComboBox;
class Label;
class TextBox;
} // namespace forms

namespace kyklocad {

// The leg form's controls the beta check reads; a control left null counts
// as unticked, empty or at its first entry.
class FormBeta {
public:
    virtual ~FormBeta() = default;
    forms::CheckBox* CheckBoxDM = nullptr;
    forms::TextBox* tbNomeProg = nullptr;
    forms::Label* lbRamoNum = nullptr;
    forms::ComboBox* cBoxBeta = nullptr;
    // The window that owns the deflection table (the wizard's leg form), and
    // whether that is the modify wizard's: the table saves that wizard's project.
    QWidget* ProprietarioTabella = nullptr;
    bool Modifica = false;
};

// "RAMO A" for leg 1 … "RAMO G" for leg 7.
QString NomeRamoBeta(int ramo);

// Direction (radians) from the vertex to the dimension's text: inside the
// angle between the entry line walked back and the exit line walked on.
double DirezioneTestoBeta(double angoloIngresso, double angoloUscita);

// The verdicts: the single check compares the measured value, the total
// check the value rounded to two decimals.
bool BetaVerificataSingola(double beta);
bool BetaVerificataTotale(double beta);

// The beta angle (degrees) of the entry tangent E against the exit tangent U,
// dimensioned at their crossing. When the lines do not meet as drawn, both
// are extended, their ends moved to the crossing and lengthened past it;
// with `controllaDirezione` a crossing behind E's start fails. Nothing when
// the manoeuvre cannot be measured (no line, parallel lines, a CAD error);
// a lost drawing host is raised.
std::optional<double> MisuraBeta(const cad::AcadLine& ingresso, const cad::AcadLine& uscita, bool controllaDirezione);

// Mode 1 draws every leg's beta angle and shows the single check; mode 3 is
// one step of the total check's walk; any other mode does nothing.
void DisegnaAngoliBeta(int16_t& modo, FormBeta& form);

// Condition 1: the single check; 2 and 3: the total check's preparation;
// 4: every manoeuvre measured and the total check shown. A given owner is
// kept for the later conditions, with whether it is the modify wizard's.
void TabellaBeta(int16_t& condizione, QWidget* proprietario = nullptr, bool modifica = false);

} // namespace kyklocad
