#pragma once
// The start button: in the launcher, the build that fits the chosen product
// is started; in a build, the CAD is started with the program's profile and
// template, waited for, bound, given the menu and toolbar, and the project
// of the command line is opened.

#include "cad/session/KykloCAD_Rilevamento.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kyklocad {

// What the start uses of parts of the program that are not the session's:
// each may be left empty.
struct ServiziAvvio {
    std::function<void()> mostraPubblicita; // frmPUBBLICITA, modal, 5 seconds
    std::function<void()> mostraSplash; // KykloSplashScreen2014 (topmost)
    std::function<void()> nascondiSplash;
    std::function<void()> nascondiFormAvvio;
    std::function<void(const QString&)> caricaProgetto; // CaricaProgetto
    std::function<void()> offriRecupero; // the recovery file of a session ended by a signal
};
void SetServiziAvvio(ServiziAvvio s);
ServiziAvvio& Servizi();

// The CAD start as a program and its arguments, and as the text a user
// would type (for the clipboard).
struct RigaComandoCAD {
    QString programma;
    QStringList argomenti;
    QString testo;
};
RigaComandoCAD ComponiRigaComando(const ElencoProdotti& e, int i);

// The support path S with its four parts; `u` the user's support folder.
QString PercorsoSupporto(const ElencoProdotti& e, int i, const QString& u, bool conCAD = true);

// Steps that prepare the product's profile for the program (P, U, the
// support and template paths, the settings of the last start, the profile
// made current). False when the program must end (its message was shown).
bool PreparaProfiloCAD(const ElencoProdotti& e, int i);

// The launcher: starts the build for `nomeProdotto` from PercorsoEseguibili
// with `rigaComando` passed on as one argument. Ends the program.
[[noreturn]] void AvviaBuild(const QString& nomeProdotto, const QString& rigaComando);

// The whole start of the button, every role.
void BtnAvvia(const ElencoProdotti& e, const QString& testoCmbAcad, bool chkDiretto, const QString& rigaComando);

// The CAD start of a build (steps 1 to 24).
void AvvioCAD(const ElencoProdotti& e, const QString& testoCmbAcad);

} // namespace kyklocad
