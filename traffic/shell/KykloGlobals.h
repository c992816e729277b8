#pragma once
// The traffic program's shared state, in one place for the whole program.
//
// Aliases (one storage each):
//   pubErroreValidazione = ErroreValidazione = forms::ValidationError()
//   pubRamiExplorer = pubOpzioneRamiExplorer
//   pubVeicoliEquivalenti[k] = pubVE<category> = FattoriEquivalenza = VeicoliEquivalenti
//     (k in the one category order: Autoarticolati, Autotreni, Pullman,
//      Camper, Roulotte, Motocicli, Autovetture)
//   pubObjIniFile = pubObjIni
//   pubCustomPanel = SchemaColori
//   pubOpzioniModificate = OpzioniModificate
//   MostraFinestra = ShowForm (modGestioneFinestre.h)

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

inline clsIniFile pubObjIniFile;
inline clsIniFile& pubObjIni = pubObjIniFile;

// A project exists (new or loaded).
inline bool pubProgettoAperto = false;
// 0 new project, 1 (unused), 2 no project, 3 project from file.
inline int pubStatoToolbar = 2;
// The page shown last by ShowForm.
inline QPointer<forms::Form> pubFormCorrente;
inline bool pubOpzioniModificate = false;
bool pubErroreValidazione();
void pubErroreValidazione(bool on);

// Settings read from Kyklo.ini.
inline QString pubFileLog;
inline int pubCustomPanel = 1;
inline bool pubTraceEnabled = false;
inline int pubAvvia = 1;
inline std::array<float, 7> pubVeicoliEquivalenti{2.5f, 2.0f, 1.8f, 1.4f, 1.2f, 0.8f, 1.0f};
inline float& pubVEAutoarticolati = pubVeicoliEquivalenti[0];
inline float& pubVEAutotreni = pubVeicoliEquivalenti[1];
inline float& pubVEPullman = pubVeicoliEquivalenti[2];
inline float& pubVECamper = pubVeicoliEquivalenti[3];
inline float& pubVERoulotte = pubVeicoliEquivalenti[4];
inline float& pubVEMotocicli = pubVeicoliEquivalenti[5];
inline float& pubVEAutovetture = pubVeicoliEquivalenti[6];
// 0: tree and menus grouped by leg; any other value: grouped by kind.
inline int pubRamiExplorer = 1;
inline int& pubOpzioneRamiExplorer = pubRamiExplorer;
// The result-markers switch of the options page (frmOpzioni), read by the
// result views; on whenever the page is made.
inline bool pubAnalizzatoreMarker = true;
// The key of the node whose page the tree showed last; empty at first.
inline QString pubUltimoNodo;
// 0: drop-down menus shown.
inline int pubMenuAttivo = 0;
// The background of every toolbar, made again at each activation of the main
// window and at each page placed: the program's blue RGB(0, 114, 198).
inline long pubPennelloToolbar = 0xC67200;

// Bounds of the six entry parameters (e, v, l', phi, r, D) for the marginal analysis.
struct LimiteGeometria {
    float minimo = 0;
    float massimo = 0;
};
inline std::array<LimiteGeometria, 6> pubLimitiGeometria{};

// The number format the program found at start: six texts, of which only
// the separators are consulted.
struct InternationalSettings {
    QString CurrencySymbol, IntlCurrencySymbol, DecimalSeparator, ThousandSeparator, MonetaryGrouping, CurrencyDigits;
};
inline InternationalSettings pubImpostazioniOriginali;
inline bool pubImpostazioniModificate = false;

// The page roles that the options rebind: the traffic-data and composition
// pages of the project's input modes.
// Empty for traffic input mode 0: its nodes show no page.
inline QString pubFormDatiTraffico = QStringLiteral("frmDatiTraffico");
inline QString pubFormComposizione = QStringLiteral("frmComposizioneTraffico");
// The project's input modes as the options last applied them.
inline int pubModoTraffico = 0;
inline int pubModoComposizione = 0;

// The full path of the file SaveRotonda wrote last (the CAD link passes it on).
inline QString pubUltimoFileSalvato;

// "KYKLO 2014" and the names built from the major version.
QString TitoloProgramma(); // "KYKLO 2014"
QString NomeEseguibileProgramma(); // "Kyklo 2014"
// Kyklo.ini in the program folder, built afresh for each call.
QString PercorsoKykloIni();

// Per-quantity results of the leg last shown by the per-leg results page,
// by quantity 1..5 in the order of RisultatoSegmento (0 and 6 unused): the
// extremes rounded to two decimals and the means.
// Aliases: RisultatoMassimo = ValoriMassimi, RisultatoMinimo = ValoriMinimi,
// RisultatoMedio = ValoriMedi.
inline std::array<double, 7> ValoriMassimi{};
inline std::array<double, 7> ValoriMinimi{};
inline std::array<double, 7> ValoriMedi{};
inline std::array<double, 7>& RisultatoMassimo = ValoriMassimi;
inline std::array<double, 7>& RisultatoMinimo = ValoriMinimi;
inline std::array<double, 7>& RisultatoMedio = ValoriMedi;

// The user's result markers by leg 1..7 and quantity 1..6 (6: the level of
// service, as a delay in s/veh), with their on/off state.
// Aliases: MarkerMAX = MarkerMassimi, MarkerMIN = MarkerMinimi, MarkerATTIVO = MarkerAttivi.
inline std::array<std::array<double, 7>, 8> MarkerMassimi{};
inline std::array<std::array<double, 7>, 8> MarkerMinimi{};
inline std::array<std::array<bool, 7>, 8> MarkerAttivi{};
inline auto& MarkerMAX = MarkerMassimi;
inline auto& MarkerMIN = MarkerMinimi;
inline auto& MarkerATTIVO = MarkerAttivi;
