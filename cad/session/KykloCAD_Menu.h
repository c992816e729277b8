#pragma once
// The program's pull-down menu and toolbar in the CAD, both "KykloCAD 2014",
// with the ten commands; the toolbar goes back where the user left it.

#include <QString>

namespace kyklocad {

struct VoceMenuCAD {
    QString etichetta; // empty: a separator
    QString comando; // the CAD command in the macro, with its trailing blank
    int useri1; // the value the command sets
};

// The menu in its order (positions 0..13).
const VoceMenuCAD* VociMenu(int* count);
// The macro of a command: two cancel characters before it where the CAD
// takes them.
QString MacroComando(const QString& comando);

// Builds menu and toolbar in the menu group 0 of DocCAD's application. Any
// failure ends it quietly; what was made stays.
void CaricaMenuKykloCAD();

// The toolbar's position as last read from the CAD. The quit handler saves
// it; a host that no longer answers while it closes leaves the last one read.
struct PosizioneBarra {
    int left = 0, top = 0, dock = -1;
    bool valida = false;
};
const PosizioneBarra& UltimaPosizioneBarra();
// Reads it again (true when the CAD answered).
bool AggiornaPosizioneBarra();
void AzzeraPosizioneBarra();

} // namespace kyklocad
