#pragma once
// Library drawings into the current drawing: a construction detail, a sign
// symbol alone, a sign on its pole with a leader, and the sign marking. The
// signage follows one cycle: drawn on a temporary layer, confirmed by the
// user ("Si" keeps, "No" redraws, "Cambia segnale" drops it).
//
// Errors of a step are passed over (a cancelled pick leaves its point unset,
// and the steps that need it are skipped), except a lost drawing host, which
// ends the program, and an exhausted answer queue, which ends the command
// after its message.

#include "platform/cad/acad.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace kyklocad {

inline const QString kLayerSegnaletica = QStringLiteral("KYKLO_CAD_Segnaletica");
inline const QString kLayerLeader = QStringLiteral("KYKLO_CAD_Leader");
inline const QString kLayerParticolari = QStringLiteral("KYKLO_CAD_Particolari");
inline const QString kLayerTemporaneo = QStringLiteral("__non_utilizzare__");
inline const QString kLayerTemporaneoLeader = QStringLiteral("__non_utilizzare____");
inline const QString kAppSegnaletica = QStringLiteral("KykloCADsegnaletica");
inline const QString kMarcaSegnaletica = QStringLiteral("ZENTRIK");
inline constexpr double kPiGrecoSegnali = 3.14159265358979;

// The three sign options as the road-signs form shows them at this moment
// (saved or not): text height, pole scale, leader model "1".."4".
struct OpzioniSegnale {
    QString Htesto = QStringLiteral("8");
    QString ScalaSimbolo = QStringLiteral("5");
    QString ModelloLeader = QStringLiteral("2");
};
using FonteOpzioni = std::function<OpzioniSegnale()>;
// The road-signs form gives its boxes; without one the saved settings hold.
void SetFonteOpzioniSegnale(FonteOpzioni fonte);
OpzioniSegnale OpzioniSegnaleCorrenti();
// The settings "Segnaletica" of "KykloCAD 2014", with their defaults.
OpzioniSegnale LeggiOpzioniSegnale();
void SalvaOpzioniSegnale(const OpzioniSegnale& o);

// The leader type of a model text; any other text keeps `precedente`.
int TipoLeader(const QString& modello, int precedente);

// The question after the signage is drawn: 1 "Si", 2 "No", 3 "Cambia
// segnale". The answer is reset before the question, and closing the
// question's window counts as "Cambia segnale". Tests answer it themselves.
using DomandaSegnaletica = std::function<int16_t()>;
void SetDomandaSegnaletica(DomandaSegnaletica domanda);
int16_t ChiediConfermaSegnaletica();

namespace modBLOCCHI {
void InserisciParticolare(const QString& percorso, const QString& scala);
// The insertion scale that brings a detail drawn in millimetres into a
// drawing of the unit `insunits` (the CAD's INSUNITS) at its true size: the
// drawing units one millimetre makes. A drawing of no stated unit, or of one
// not of length, is taken in metres, the program's unit.
double ScalaParticolarePredefinita(int insunits);
void InserisciSimboloSegnale(const QString& percorso);
void InserisciSegnalePalina(const QString& percorso);
void MarcaSegnaletica(const cad::AcadEntity& blocco);
// The system drawing's definitions into the drawing (the session's own).
void CaricaBlocchiSistema(const QString& file, double scala);
} // namespace modBLOCCHI

namespace mod_SGNALETICA_PassPedonali {
void CancellaEntitaLayer(const QString& layer);
void SpostaEntitaLayer(const QString& da, const QString& a);
void MarcaSegnaleticaTesto(const cad::AcadEntity& entita, const QString& testo);
void DisegnaTriangoliPrecedenza();
void InserisciSimboloAsse(const QString& percorso);
} // namespace mod_SGNALETICA_PassPedonali

// The distances from the row's start of the give-way triangles of a row of
// length `l`: first at 0.4, every 0.8, while the distance is at most
// l - margine, at most 100; the first always.
std::vector<double> PosizioniTriangoli(double l, double margine);

} // namespace kyklocad
