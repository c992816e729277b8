#pragma once
// The drawing tools' dialogs that the deflection table and the wizard open
// (the decree's table, the design guidance, the Word export, the project's
// save): the tools sit above the legs and the wizard, so the program's main
// registers them here. Empty while none is registered.

#include <QString>

#include <functional>

namespace forms {
class Form;
}

namespace kyklocad {

struct StrumentiBeta {
    // Shown modally over `chiamante`.
    std::function<void(forms::Form& chiamante)> tabellaDM;
    std::function<void(forms::Form& chiamante)> indicazioniProg;
    std::function<void()> esportaVerificaBeta;
    // The project name of the first step of the insert (false) or modify
    // (true) wizard, and the save of that wizard's project to a path.
    std::function<QString(bool modifica)> nomeProgetto;
    std::function<void(bool modifica, const QString& percorso)> salvaProgetto;
};

inline StrumentiBeta& StrumentiRegistrati() {
    static StrumentiBeta s;
    return s;
}

} // namespace kyklocad
