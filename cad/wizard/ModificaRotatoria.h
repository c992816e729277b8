#pragma once
// The modify wizard's start on a drawn roundabout: the working copy read
// back into its forms and the shared per-leg data, and the program's layers
// made ready for the redraw.

#include <QString>

namespace kyklocad {

// The working copy "tmp\TEMP_.kyk" of the program folder.
QString PercorsoCopiaLavoro();
// The working copy into the modify wizard's step-1 and step-2 forms and the
// per-leg data. False when there is no copy; false, with a message, when it
// does not load or holds a leg count outside 3..7 (the forms left as they are).
bool LeggiDatiFileKYK_MODIFICA();
// Layer "0" current; the drawing's layers on, thawed and unlocked for the
// redraw (the construction layer keeps its freezing, the other layers are
// left as they are).
void ContrLayerZentrik();

} // namespace kyklocad

#include "platform/cad/acad.h"

#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

namespace kyklocad {

// The roundabout record among the application data read from an entity
// (every application's, in stored order): the first record of a
// "KykloCAD - " application whose item 0 is "KykloCAD - " + item 6 and
// whose length fits its leg count. False when there is none.
bool TrovaRecordRotatoria(const std::vector<int16_t>& tipi, const std::vector<QVariant>& valori,
                          std::vector<int16_t>& tipiRecord, std::vector<QVariant>& valoriRecord);
// A record read from the drawing into the shared record, NumRami and the
// project object (the default project of its leg count first, then every
// member the record holds).
void CaricaRecordNelProgetto(const std::vector<int16_t>& tipi, const std::vector<QVariant>& valori);

// The reading of the modify and recover commands: the user picks the
// roundabout's outer circle (five failures in a row give up, with
// SelezioneFallita -1), its own record is read into the project, the
// backup is made unless the circle is one, the working copy is written.
// False when the pick was given up or the working copy cannot be written.
bool ModificaRotatoria();
// The modify command: the reading, then the modify wizard's step 1. What
// the command finds (the record, the layers' states) is kept until the
// wizard ends, so that a cancel can give the drawing back.
void ComandoModifica();
// The modify wizard ended by its finish or its hand-over: what it drew
// stays, nothing is given back at its close.
void ConcludiModifica();
// The modify wizard of the modify command cancelled: the drawing as the
// command found it — the roundabout drawn again from its record where the
// wizard erased it (what it drew under the name `nomeInUso` erased first),
// the backup the command made taken away, every layer as it was. False when
// no modify command's wizard was open (nothing done). A redraw that fails
// is told, its form left open and the backup kept.
bool RipristinaModificaAnnullata(const QString& nomeInUso);

// The modify wizard's redraw from the working copy: step 1 and 2 Next, the
// leg step's whole preview, the wizard closed. False when a step fails
// (told, its form left open).
bool RidisegnaDaCopiaDiLavoro();
// The recover command: the roundabout as it was before its modifications,
// from the backup the user picks, by replaying the modify wizard's redraw
// (step 1 and 2 Next, the leg step's whole preview). True when it was
// recovered; a step that fails is told and its form left open.
bool ComandoRecupera();
// The leg step's whole preview of the modify wizard, set by that step:
// true when every leg was drawn.
inline std::function<bool()> AnteprimaTotaleModifica;

} // namespace kyklocad
