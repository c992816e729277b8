#pragma once
// Start-up and shutdown of the traffic program, its settings file and the
// savers of the options.
//
// Start-up (Main): the program's number format, InitEnvironment (settings,
// single instance, a fresh log), InitGraphics, the main window, the start-up
// windows, the introduction program, a project given on the command line.
// The single-instance lock is taken before the log is touched and released on
// every way of ending; the program ends by returning from main.

#include "traffic/shell/KykloGlobals.h"

#include <QStringList>

#include <functional>

class MDI_Form;

// The six texts of the program's number format.
InternationalSettings ReadInternationalSettings();
// The regional check: true when start-up may go on. A format other than
// "," and "." asks; Yes stores them in the program's format (later starts
// ask nothing), No answers false.
bool VerificaImpostazioniInternazionali();
// The program's format is its own persisted setting: nothing to put back.
void RestoreInternationalSettings();

// Settings, single instance and a fresh log; false ends the program.
bool InitEnvironment();
// The standing windows of a project: the form references back to their
// defaults and the tree, main window, modelling-time page and root page loaded.
void InitGraphics();

// The whole start-up; false when the program is to end at once.
bool Main(const QStringList& arguments);
// The command line as one text: the arguments joined with one blank, every
// double quote removed.
QString RigaDiComando(const QStringList& arguments);

// Windows shown after the main window (splash, promotional picture); false
// ends the program. Set by whoever provides them.
void ImpostaFinestreAvvio(std::function<bool(MDI_Form&)> finestre);

// The lock of the running instance; released by the shutdown.
bool IstanzaAcquisita();
void RilasciaIstanza();

// How the program ends once its windows are gone (the event loop's quit; tests record).
void ImpostaTerminaProgramma(std::function<void()> termina);
void TerminaProgramma();

// Ends no process: the program ends by its own normal exit and a document
// is never cleaned up by ending another program. Always false.
bool TerminaProcessoPerNome(const QString& nomeEseguibile);

// ---- settings file
// Integer and single texts as the settings hold them ("," or "." decimal,
// no grouping); vb::Error 13 when the text is empty or no number.
int16_t IntDaIni(const QString& testo);
float SingleDaIni(const QString& testo);
// Kyklo.ini OPZ_EXPLORER/Rami: absent or empty means 1; a non-number raises.
int LeggiRamiExplorer();

void SalvaOpzioneCustomPanel(int16_t schema);
void SalvaOpzioneAvvia(bool avvia);
void SalvaOpzioneRamiExplorer(bool perRami);
void SalvaOpzioneMenu(bool mostra);
void SalvaVeicoliEquivalenti(float autoarticolati, float autotreni, float pullman, float camper, float roulotte,
                             float motocicli, float autovetture);

// The keys of the seven factors, in their order.
const QStringList& ChiaviVeicoliEquivalenti();
