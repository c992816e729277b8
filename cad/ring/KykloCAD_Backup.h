#pragma once
// The backup of a drawn roundabout before it is modified: its record circle
// moved to KYKLO_CAD_BAK with a text naming the project and the time, a copy
// with the record left in its place.

#include "platform/cad/acad.h"

#include <QString>

#include <cstdint>

namespace kyklocad {

// True when the entity lies on KYKLO_CAD_BAK, or its layer cannot be read.
bool SuLayerBackup(const cad::AcadEntity& e);
// The backup of the picked record circle: -1 (nothing done) when it is a
// backup already, else 0 with the circle on KYKLO_CAD_BAK, the text
// "Nome progetto: " + name + "**" + date + "**" + time at its centre on
// that layer (moved down, line by line, below the texts of earlier backups
// there, so that none covers another), and a copy of it (record included)
// where it was; `testo` gets that text. Failures of the drawing reach the
// caller.
int16_t CreaBackupRotatoria(const cad::AcadDocument& doc, const cad::AcadCircle& cerchio, const QString& nomeProgetto,
                            cad::AcadText* testo = nullptr);

} // namespace kyklocad
