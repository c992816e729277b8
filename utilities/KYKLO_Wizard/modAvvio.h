#pragma once
// What the start panel does besides its screens: the places of the suite
// under the panel's folder, the start of a main program with the chosen
// project file, the documents it opens and the end of the panel.

#include "platform/system/processes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace wizard {

inline const QString kTitoloAvviso = QStringLiteral("Avviso");
inline const QString kTitoloInformazione = QStringLiteral("Informazione");

// Paths under the panel folder, as the suite names them.
inline const QString kEseguibileKyklo = QStringLiteral("\\KYKLO 2014\\Kyklo 2014.exe");
inline const QString kEseguibileKykloCAD = QStringLiteral("\\KYKLOCAD 2014\\KykloCAD 2014.exe");
inline const QString kCartellaProgetti = QStringLiteral("\\progetti");
inline const QString kGuidaUtente = QStringLiteral("\\KYKLO 2014\\UserGuide\\UserGuide.pdf");
inline const QString kPaginaLocale = QStringLiteral("\\Support\\Zentrik in rete.htm");

// The folder of the panel's executable, the root of the installed suite.
QString CartellaPannello();
// The panel folder followed by one of the literals above.
QString PercorsoPannello(const QString& letterale);

// The file-exists test for a program: the installed name may lack the
// ".exe" that the suite writes.
bool EsisteEseguibile(const QString& percorso);

// Starts `programma` with the project file as its one argument (none for a
// new project), in a normal window, without waiting. Tests record instead.
using Avviatore = std::function<StartResult(const QString& programma, const QStringList& argomenti)>;
Avviatore SetAvviatoreForTests(Avviatore a);
StartResult AvviaProgramma(const QString& programma, const QString& nomeFileKyk);

// Opens a document of the suite (the user guide, the local page) with the
// desktop's program, or tells that it is missing; the screen stays.
void ApriDocumento(const QString& letterale);

// Ends the panel; tests count instead.
void FinePannello();
std::function<void()> SetFinePannelloForTests(std::function<void()> f);

} // namespace wizard
