#pragma once
// The axis of a leg: picked in the CAD with two points, or drawn again from
// its stored points, and fitted to the ring's outer circle (CerchioEsterno).
// Both leave AssiRami, EtichetteRami, EtichetteDescrRami and RadialiRami of
// the leg, its stored points AsseX1..AsseY2 and a rebuilt roundabout record;
// they erase nothing (the callers erase the leg's older drawing first).
//
// The axis starts where it meets the outer circle, at the meeting point
// nearer the point that becomes its outer end (the point farther from the
// centre), so that an axis picked across the ring never runs over the
// island; it ends at that outer point.

#include <cstdint>

namespace kyklocad {

// The axis of leg n (1..7) picked by the user. A cancelled pick is asked
// again, and so is an axis that does not reach the outer circle even
// extended (after a message). False when the picks cannot be answered (an
// exhausted answer queue: the command ends, after a message); a lost CAD
// ends the program. Other CAD errors are skipped one statement at a time.
bool DefinisciAsseRamo(int16_t& NumRamo);

// The axis of leg n drawn from (X1, Y1)-(X2, Y2), its start fitted to the
// outer circle as it now stands; an axis that misses the circle even
// extended is picked again through DefinisciAsseRamo (RamiModificati(n)
// marks it). CAD errors reach the caller; false when that new pick was
// abandoned.
bool RidisegnaAsseRamo(int16_t& NumRamo, double& X1, double& Y1, double& X2, double& Y2);

// The label test of both layouts: the axis points right for an angle
// (radians, 0..2 pi) below 90 or above 270 degrees, strictly.
bool AssePuntaADestra(double theta);

} // namespace kyklocad
