#pragma once
// Erasing what the program drew for the current project, chosen by the
// two-item tag every drawn entity carries (application "KykloCAD - " +
// project name, then "R" or "Ramo" + n, "AsseRamo" appended for a leg's
// axis and its labels), and the test for backups of a roundabout.
//
// Modes:  1..7  leg n = mode, its axis and labels included
//         8     everything of the program, whatever the project
//         9     the whole roundabout
//         10    every leg but the axes and their labels
//         11    the ring (what is not tagged "Ramo...")
//         12    the texts of leg `ramo`'s axis (its labels)
// Any other mode erases nothing. Modes 9, 10 and 11 spare the backups on
// KYKLO_CAD_BAK. Texts are taken only while CancellaTesti is -1 (mode 12
// always takes them: they are all it erases).

#include <QString>

#include <cstdint>

namespace kyklocad {

// The erase for the project `nomeProgetto` (the wizard passes its step 1's
// project name).
void CancellaRotatoria(const QString& nomeProgetto, int16_t modo, int16_t ramo = 0);
// The modify wizard's erase: the same, and the roundabout being modified
// marked as erased (modes 1..11).
void CancellaRotatoriaModifica(const QString& nomeProgetto, int16_t modo, int16_t ramo = 0);

// True when the drawing holds a circle on KYKLO_CAD_BAK; else the message
// that there is nothing to recover, and false.
bool EsisteBackupRotatoria();

} // namespace kyklocad
