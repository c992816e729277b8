#pragma once
// The viewer component setup's work: where the viewer is, the test that it
// is there, and the copy of the component into its folder.

#include <QString>

namespace infoviewer {

inline const QString kTitolo = QStringLiteral("Installazione componente VoloViewExpress (64bit)");

// Where the viewer is at start: "C:\Programmi\Volo View Express", on Linux
// inside the Wine prefix that holds drive C ($WINEPREFIX, else ~/.wine).
QString CartellaVisualizzatorePredefinita();

// The viewer folder followed by "\voloview.exe" passes the file-exists test.
bool VisualizzatorePresente(const QString& cartella);

// The component: the program folder's "support"; the instructions beside it.
QString CartellaComponente();
QString FileIstruzioni();

// Copies every file and subfolder of `sorgente` into `destinazione`,
// merging and replacing files of the same name. False on the first failure,
// with its number and description; what was copied before it stays.
bool CopiaCartella(const QString& sorgente, const QString& destinazione, int* numero, QString* descrizione);

} // namespace infoviewer
