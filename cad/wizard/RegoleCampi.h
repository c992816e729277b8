#pragma once
// The input rules of the wizard's measure boxes as one table: the key
// filter's digits, the default of a box left empty, the picture that
// explains the quantity, and the prompts of the button that measures it in
// the drawing. The ring step and the leg step attach them to their boxes.

#include <QString>

#include <vector>

namespace forms {
class CommandButton;
class Form;
class Image;
class TextBox;
} // namespace forms

namespace kyklocad {

enum class RegolaVuoto {
    Nessuna, // left as it is
    Testo, // rule A: a text default for empty, ",", ".", "0", "0,", "0."
    Numero, // rule B: a number default for empty, ",", "."
};

struct RegolaCampo {
    const char* casella; // the box
    int cifreIntere; // key filter; both 0: no filter
    int cifreDecimali;
    RegolaVuoto vuoto;
    const char* predefinito; // insert form (rule A text or rule B number)
    const char* predefinitoModifica; // modify form
    const char* immagine; // "" none; else the name under "Image\"
    const char* controlloImmagine; // the picture control that shows it
};

// The ring step's boxes (tbDi, tbLargCorsiaAnello, tbLargFasciaVal,
// tbLargBanchina, tbNumeroCorsie) and the leg step's.
const std::vector<RegolaCampo>& RegoleAnello();
const std::vector<RegolaCampo>& RegoleRami();

// KeyPress, Exit and MouseDown of every box of `regole` found on `form`.
void ApplicaRegoleCampi(forms::Form& form, const std::vector<RegolaCampo>& regole, bool modifica);

// A picture of the program's "Image\" folder, by the name the forms use
// ("0c.gif" is found as the installed "0c.png"). False, and the control
// left as it was, when the file cannot be read.
bool CaricaImmagineWizard(forms::Image& controllo, const QString& nome);
QString PercorsoImmagineWizard(const QString& nome);

// A measure button: its target box and its two prompts.
struct MisuraCampo {
    const char* pulsante;
    const char* casella;
    const char* primoPunto;
    const char* secondoPunto;
};
const std::vector<MisuraCampo>& MisureAnello();
const std::vector<MisuraCampo>& MisureRami();

// Click of every measure button of `misure` found on `form`: the box takes
// the distance of two points picked in the drawing.
void ApplicaMisure(forms::Form& form, const std::vector<MisuraCampo>& misure);

// The measured distance as the box shows it: two decimals, half to even.
QString TestoMisura(double distanza);

// KeyPress filter of the wizard's numeric fields: at most `cifreIntere`
// digits before the decimal separator and `cifreDecimali` after it. Sets
// `KeyAscii` to 0 (with a beep) to refuse the key, or to the separator.
void FiltraTastoNumerico(forms::TextBox& casella, int& KeyAscii, int cifreIntere, int cifreDecimali);
inline void TastoNumerico(forms::TextBox& casella, int& KeyAscii, int cifreIntere, int cifreDecimali) {
    FiltraTastoNumerico(casella, KeyAscii, cifreIntere, cifreDecimali);
}

} // namespace kyklocad
