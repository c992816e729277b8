#pragma once
// The wizard's measure boxes: the empty-field defaults, the decimal
// separator correction and the reading of a box as a number.
//
// A box may hold either separator (a default written as "4,5", a value
// pasted or typed before the number format changed): every reader takes
// both, and the correction rewrites them with the program's own.

#include <QString>

#include <optional>

namespace forms {
class Form;
class TextBox;
} // namespace forms

namespace kyklocad {

// Rule A: an empty box, or one holding only ",", ".", "0", "0," or "0.",
// takes `predefinito` as its text. Anything else stays.
void ControllaCampoVuoto(forms::TextBox& casella, const QString& predefinito);
// Rule B: an empty box, or one holding only "," or ".", takes the number
// `predefinito` shown in the program's format. A zero stays.
void ControllaCampoVuotoNumero(forms::TextBox& casella, double predefinito);

// Every wrong separator of the box's text becomes the program's one; the
// text is written back also when nothing changed.
void CorreggiSeparatore(forms::TextBox& casella);
// The separator correction of the measure boxes of the ring step and of
// the leg step of the insert (modify) wizard, in their fixed order. The leg
// step takes part once it registers its form (SetFormRamiSeparatori).
void CorreggiSeparatori();
void CorreggiSeparatori_MODIFICA();
// The leg form of the insert (false) or modify (true) wizard, loaded on use.
void SetFormRamiSeparatori(bool modifica, std::function<forms::Form*()> form);
// The boxes the correction treats on a form, by name, in order.
void CorreggiSeparatoriForm(forms::Form& form);
// The correction of the registered leg form alone.
void CorreggiSeparatoriRami(bool modifica);

// The box's text as a number, "," or "." as the decimal separator, no
// grouping; nothing for a text that is no number.
std::optional<double> ValoreCampo(const QString& testo);

// The program's decimal separator and the other one, as texts.
QString SeparatoreProgramma();
QString SeparatoreSbagliato();

// A number as the boxes show it: the shortest decimal text, the program's
// separator, no grouping, no trailing zeros.
QString TestoNumero(double valore);

} // namespace kyklocad
