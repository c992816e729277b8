#pragma once
// Small shared routines of the drawing: angle conversion, plane distances,
// polar points, direction angles, the internal common tangent of two
// circles, a distance picked in the CAD, a line on the CAD's command line, a
// fresh named selection set, the end of a running program, and the key
// filter of the wizard's numeric fields.
//
// PuntoPolare and TangenteInterna leave their results in the shared state
// (PuntoPolareX/Y, PuntoTangente1/2): the leg drawing reads them there.

#include "platform/cad/acad.h"

#include <QString>

#include <array>

namespace vb {
class Error;
}

namespace kyklocad {

// The drawing's value of pi (not the full-precision one).
inline constexpr double kPiGreco = 3.14159265358979;

double GradiInRadianti(double gradi);
double RadiantiInGradi(double radianti);
double DistanzaPunti(const std::array<double, 3>& p, const std::array<double, 3>& q);
double DistanzaPunti(const cad::Point3& p, const cad::Point3& q);
double DistanzaXY(double x1, double y1, double x2, double y2);
// Sets PuntoPolareX/PuntoPolareY: the point at distance d, angle a (degrees).
void PuntoPolare(double x, double y, double d, double a);
// The direction from the first point to the second, degrees, 0 <= result < 360.
double AngoloDirezione(double x1, double y1, double x2, double y2);
// The internal common tangent of two circles, on the side "Ingresso" (exact
// text) or the other: true and the points in PuntoTangente1/2, or false
// (both points at the origin) when the circles overlap or touch. Radii
// adding up to 0 raise the arithmetic error.
bool TangenteInterna(double x1, double y1, double r1, double x2, double y2, double r2, const QString& lato);

// A request to the CAD (a point, a distance, an entity) that did not give an
// answer. The user's cancel returns, so the caller asks again; a lost CAD
// ends the program as its quit does; an exhausted answer queue (tests,
// scripts) shows why and raises the error again, so the command ends.
void RichiestaCADFallita(const vb::Error& e);

// A non-zero distance picked in the CAD: a point, then a distance from it.
double ChiediDistanza(const QString& promptPunto, const QString& promptDistanza);
// The trimmed text on the CAD's command line, with a line feed when `aCapo`.
void ScriviPrompt(const QString& testo, int16_t aCapo);
// A new, empty selection set of that name in DocCAD (an old one goes).
cad::AcadSelectionSet NuovoSelectionSet(const QString& nome);
// Ends the current user's running program of exactly that image name
// ("Kyklo 2014.exe" names "Kyklo 2014"), asking it to close as its close box
// does. True when it ended.
bool TerminaProcesso(const QString& nomeEseguibile);

} // namespace kyklocad
