#pragma once
// The CAD program's shared procedures: its settings, the end of the
// program, finding the CAD among processes and windows, bringing it to the
// front, binding to it, and the system blocks.

#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/ProdottoCAD.h"

#include <QString>

#include <functional>

namespace kyklocad {

inline const QString kApplicazione = QStringLiteral("KykloCAD 2014");
inline const QString kAssistenza = QStringLiteral(
    "Verificare la corretta installazione del software e nel caso il problema persistesse contattare il "
    "servizio assistenza tecnica Zentrik");

inline const ProdottoCAD& ProdottoProgramma() { return Prodotto(FamigliaProgramma); }

// Settings of the program ("KykloCAD 2014"), section "StartUp" unless named.
QString LeggiImpostazione(const QString& chiave, const QString& predefinito = QString(),
                          const QString& sezione = QStringLiteral("StartUp"));
void SalvaImpostazione(const QString& chiave, const QString& valore,
                       const QString& sezione = QStringLiteral("StartUp"));
// A setting read as a number (text that is no number gives 0), rounded half
// to even and written back as trimmed integer text.
int LeggiInteroRiscritto(const QString& chiave, const QString& predefinito);

// VB's End: the process ends at once, no form's closing handler runs. The
// session's quit handler runs first when the CAD session was bound, so the
// CAD gets its profile back however the program ends. Tests install a
// handler that throws instead.
[[noreturn]] void FineProgramma(int codice = 0);
using GestoreFine = std::function<void(int)>;
GestoreFine SetGestoreFine(GestoreFine g);
// Run by FineProgramma before the process goes (the quit handler installs it).
void SetPrimaDellaFine(std::function<void()> f);
// Runs it now, once, for an end that does not pass through FineProgramma.
void EseguiPrimaDellaFine();

// The program's image name without folder and extension.
QString NomeEseguibile();
void SetNomeEseguibileForTests(const QString& nome);

// True when a process of this desktop session whose image name contains
// `nome` (any case) runs; then the CAD window is looked for once.
bool ProcessoAttivo(const QString& nome);
// Another process of this user runs the executable `nome` (App.PrevInstance).
bool IstanzaPrecedente(const QString& nome);
// A build of the program (any CAD's) runs in this desktop session besides
// this process and the launcher that started it.
bool AltraBuildAttiva();
// Tests see only the processes they started themselves.
void SetFiltroProcessiForTests(std::function<bool(const QString& exePath)> filtro);
// The window test of the wait before binding.
bool TitoloFinestraCADValido(const QString& titolo);
// Finds the CAD main window once among the top-level windows; true when found.
bool CercaFinestraCAD();
// Waits for the CAD main window up to "Secondi di attesa eseguibile"
// searches; ends the program when it does not come.
void AttendiFinestraCAD();
// Brings the CAD window to the front. Once bound it goes through the
// automation's window members, whatever the drawing's name.
void AttivaCAD();
// Enables or disables the CAD's main window (through the automation once bound).
void AbilitaFinestraCAD(bool abilita);

// Binds to the running CAD named by "AutoCAD Scelto": AppCAD, DocCAD and the
// event sink. Tries again while the CAD does not answer, up to a bound, and
// then asks whether to go on trying; No ends the program.
void CollegaCAD();
// How many tries make one round of CollegaCAD before the question.
void SetTentativiCollegamentoForTests(int tentativi);

// Inserts PercorsoProgramma + "support\" + file as a block at the origin and
// erases the reference, so that its blocks and styles stay in the drawing.
// False (after the messages) when the file is missing: the caller ends.
bool CaricaBlocchiSistema(const QString& file, double scala);

// A path given on the command line, without its surrounding blanks and
// double quotes.
QString PercorsoSenzaVirgolette(const QString& testo);

} // namespace kyklocad
