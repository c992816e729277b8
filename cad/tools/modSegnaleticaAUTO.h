#pragma once
// The give-way triangles that the leg drawing lays across each entry by
// itself: no pick, no question, straight onto the sign layer, each with the
// leg's extended data (so they belong to the roundabout, and the quantities
// count, which goes by the sign marking, leaves them out).

#include "platform/cad/acad.h"

#include <QString>

#include <cstdint>

namespace kyklocad::modSegnaleticaAUTO {

// The project name and the leg number of the leg being drawn: from the
// modify wizard's forms when the flag is -1, else from the new-roundabout
// forms.
struct EtichettaRamo {
    QString progetto;
    QString ramo;
};
EtichettaRamo MarcaRamo();
EtichettaRamo MarcaRamoModifica();

// From A to B (the row), facing C -> D; the flag is ModificaInCorso.
void InserisciDarePrecedenza(cad::Point3& A, cad::Point3& B, cad::Point3& C, cad::Point3& D, int16_t modifica);

// Makes the leg drawing call the markings (done once by the program's main).
void Registra();

} // namespace kyklocad::modSegnaleticaAUTO
