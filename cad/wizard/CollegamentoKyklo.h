#pragma once
// The leg step's hand-over of the roundabout: "Salva dati" (the project to
// a file the user chooses, the wizard stays open) and the link to the
// traffic program (save, a running traffic program closed only when the
// user wants, the drawn roundabout erased on request, the traffic program
// started on the saved file, the wizard closed).

#include <QString>
#include <QStringList>

#include <functional>

namespace forms {
class CommonDialog;
}
class QWidget;

namespace kyklocad {

// Starts the traffic program on a project file: the program, then its
// argument list (the file's path as one argument). True when it started.
using AvvioProgramma = std::function<bool(const QString& programma, const QStringList& argomenti)>;
// Replaces the starter (tests); gives back the previous one. An empty one
// restores the program's own.
AvvioProgramma ImpostaAvvioKyklo(AvvioProgramma avvio);
// The traffic program: "Kyklo 2014" in the folder "KYKLO 2014" beside the
// program folder.
QString EseguibileKyklo();
// The image name by which a running traffic program is found ("Kyklo 2014");
// tests give one of their own. Gives back the previous one.
QString ImpostaImmagineKyklo(const QString& nome);

// What the leg form of a wizard lends the two commands.
struct FormRamiCollegamento {
    bool modifica = false;
    QWidget* owner = nullptr;
    forms::CommonDialog* dialogo = nullptr;
    // Stores the leg shown and checks it (its warnings shown): false stops.
    std::function<bool()> memorizzaEControlla;
    // The leg form's step-3 title for a project name.
    std::function<void(const QString& nomeProgetto)> titolo;
    // Closes the leg form (its Cancel routine ends the wizard).
    std::function<void()> chiudi;
};

// The step-3 title of the insert (false) or modify (true) wizard.
QString TitoloFase3(bool modifica, const QString& nomeProgetto);

// "Salva dati". True when the project was written.
bool SalvaDatiRami(const FormRamiCollegamento& f);
// The traffic-program button. True when the traffic program was started.
bool CollegaKyklo(const FormRamiCollegamento& f);

} // namespace kyklocad
