#pragma once
// The traffic program's shared state, in one place for the whole program. A
// global is added to the list in KykloGlobaliElenco.h, which makes both its
// declaration and its part in AzzeraGlobali().
//
// Aliases (one storage each, declared here):
//   pubErroreValidazione = ErroreValidazione = forms::ValidationError()
//   pubRamiExplorer = pubOpzioneRamiExplorer
//   pubVeicoliEquivalenti[k] = pubVE<category> = FattoriEquivalenza = VeicoliEquivalenti
//     (k in the one category order: Autoarticolati, Autotreni, Pullman,
//      Camper, Roulotte, Motocicli, Autovetture)
//   pubObjIniFile = pubObjIni
//   pubCustomPanel = SchemaColori
//   pubOpzioniModificate = OpzioniModificate
//   MostraFinestra = ShowForm (modGestioneFinestre.h)
//   RisultatoMassimo = ValoriMassimi, RisultatoMinimo = ValoriMinimi,
//   RisultatoMedio = ValoriMedi
//   MarkerMAX = MarkerMassimi, MarkerMIN = MarkerMinimi, MarkerATTIVO = MarkerAttivi

#include "common/project/clsIniFile.h"
#include "common/project/clsRotonda.h"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>

namespace forms {
class Form;
}

// The roundabout of the program (created on first use). A new or loaded
// project is built apart and swapped in whole.
clsRotonda& ObjRotonda();
void SostituisciRotonda(std::unique_ptr<clsRotonda> nuova);
// Drops the object; the next ObjRotonda() makes an empty one.
void RilasciaRotonda();

// The current leg: whoever works on a leg assigns it one of the project's
// legs first; read while unassigned it is a new empty leg.
clsRamo& pubObjRamo();
void ImpostaObjRamo(std::shared_ptr<clsRamo> ramo);
void RilasciaObjRamo();

// Bounds of one entry parameter for the marginal analysis.
struct LimiteGeometria {
    float minimo = 0;
    float massimo = 0;
};
// The number format the program found at start.
struct InternationalSettings {
    QString CurrencySymbol, IntlCurrencySymbol, DecimalSeparator, ThousandSeparator, MonetaryGrouping, CurrencyDigits;
};
using FattoriVeicoli = std::array<float, 7>;
using LimitiGeometria = std::array<LimiteGeometria, 6>;
using ValoriQuantita = std::array<double, 7>;
using ValoriMarker = std::array<std::array<double, 7>, 8>;
using StatiMarker = std::array<std::array<bool, 7>, 8>;

// The globals themselves (KykloGlobaliElenco.h has each with its note).
#define GLOBALE_KYKLO(T, nome, ...) inline T nome = T{__VA_ARGS__};
#include "traffic/shell/KykloGlobaliElenco.h"
#undef GLOBALE_KYKLO

// Their other names.
inline clsIniFile& pubObjIni = pubObjIniFile;
inline float& pubVEAutoarticolati = pubVeicoliEquivalenti[0];
inline float& pubVEAutotreni = pubVeicoliEquivalenti[1];
inline float& pubVEPullman = pubVeicoliEquivalenti[2];
inline float& pubVECamper = pubVeicoliEquivalenti[3];
inline float& pubVERoulotte = pubVeicoliEquivalenti[4];
inline float& pubVEMotocicli = pubVeicoliEquivalenti[5];
inline float& pubVEAutovetture = pubVeicoliEquivalenti[6];
inline int& pubOpzioneRamiExplorer = pubRamiExplorer;
inline ValoriQuantita& RisultatoMassimo = ValoriMassimi;
inline ValoriQuantita& RisultatoMinimo = ValoriMinimi;
inline ValoriQuantita& RisultatoMedio = ValoriMedi;
inline ValoriMarker& MarkerMAX = MarkerMassimi;
inline ValoriMarker& MarkerMIN = MarkerMinimi;
inline StatiMarker& MarkerATTIVO = MarkerAttivi;

bool pubErroreValidazione();
void pubErroreValidazione(bool on);

// Every global of the list back to its value in a process just started, the
// roundabout and the current leg let go, no validation error (tests start
// each case from it).
void AzzeraGlobali();

// "KYKLO 2014" and the names built from the major version.
QString TitoloProgramma(); // "KYKLO 2014"
QString NomeEseguibileProgramma(); // "Kyklo 2014"
// Kyklo.ini in the program folder, built afresh for each call.
QString PercorsoKykloIni();
