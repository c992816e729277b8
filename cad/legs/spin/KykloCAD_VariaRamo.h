#pragma once
// The leg step's spins: turn a leg's axis about its start on the outer
// circle, or move the whole leg round the ring keeping its angle to the
// radius, then erase the leg and draw it again.

#include <QString>

#include <cstdint>
#include <functional>

namespace forms {
class Control;
class Label;
class TextBox;
} // namespace forms

namespace kyklocad {

class FormRami;

// The calling wizard's leg form: the controls the spins reach, the form the
// leg is drawn with, and whose erase runs (the modify wizard's erases the
// roundabout being modified).
class FormSpinRami {
public:
    virtual ~FormSpinRami() = default;
    forms::Control* lbSelRamo = nullptr;
    forms::Control* cbAntTOT = nullptr;
    forms::Control* cbAvanti = nullptr;
    forms::Label* lbRamoNum = nullptr;
    forms::TextBox* tbAsseRamo = nullptr;
    FormRami* Disegno = nullptr;
    bool Modifica = false;
    // The project whose roundabout the erase takes.
    std::function<QString()> NomeProgetto;
};

// Sign "+" adds the step (degrees), any other sign subtracts it. Nothing
// happens while leg n has no axis.
void VariaAngoloRamo(FormSpinRami& form, int16_t n, const QString& segno, double passo);
void VariaRotazioneRamo(FormSpinRami& form, int16_t n, const QString& segno, double passo);

} // namespace kyklocad
