#pragma once
// The CAD application's events and the command channel: the program's menu
// and toolbar items run CAD commands that set USERI1 to a command number,
// and SysVarChanged runs the command. BeginQuit (or a lost host) ends the
// program after giving the CAD back its previous profile.

#include "cad/session/CadLink.h"

#include <functional>

namespace kyklocad {

// A command of the channel. It returns true when it ended without leaving a
// form open (the CAD window is enabled again then); the modify command
// returns true on its repeated-selection failure.
using ComandoCAD = std::function<bool()>;

// The commands 1..10: information, options, user guide, insert, road signs,
// sign quantities, details, checks, modify, recover. Parts of the program
// that come later register theirs; until then the command says it is not
// available.
void RegistraComandoCAD(int valore, ComandoCAD comando);
void AzzeraComandiCAD();
// Runs the registered command (the start form's pictures call the same
// ones), or says it is not available; its result as ComandoCAD's.
bool EseguiComandoRegistrato(int valore);
inline const QString kComandoNonDisponibile =
    QStringLiteral("Comando non ancora disponibile in questa versione di KykloCAD.");

class Classe_Eventi : public CadEventSink {
public:
    void BeginOpen(const QString& fileName) override;
    void NewDrawing() override;
    void BeginQuit(bool& cancel) override;
    void SysVarChanged(const QString& name, const QVariant& value) override;
    void HostLost() override;

    // Runs command `valore` as the channel does (also from tests).
    void EseguiComando(int valore);
    bool Occupato() const { return occupato_; }

private:
    bool occupato_ = false;
};

Classe_Eventi* SinkEventi();

// What BeginQuit does before the process ends: the toolbar position, the
// CAD's previous profile, the start-up markers. Runs once.
void SequenzaUscita();
// The CAD went away without its quit event: the program ends as BeginQuit
// has it. Both keep the unsaved work first, as on a signal.
[[noreturn]] void SessioneCADPersa();

} // namespace kyklocad
