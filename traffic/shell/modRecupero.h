#pragma once
// The project's saved state, for the end on a signal: whether the project
// holds work that no file has, the recovery file that takes it, and the offer
// to reopen that file at the next start.

#include <QString>

namespace forms {
class Form;
}

// A page whose values belong to the project (results and empty pages have none).
bool PaginaConDati(const forms::Form& pagina);

// The file the open project came from or went to last; empty for a new one.
QString PercorsoProgetto();
// The project as it is now is what `percorso` holds (loaded or saved), or,
// with an empty path, a new project just created.
void SegnaProgettoSalvato(const QString& percorso);
// No project any more.
void SegnaProgettoChiuso();
// The open project differs from what its file holds, the current page's
// typed values included (they are taken into the project first).
bool ProgettoDaSalvare();
// The whole project, with the current page's values, to `percorso`.
bool ScriviRecupero(const QString& percorso);
// A recovery file ("….recupero.kyk").
bool FileDiRecupero(const QString& percorso);

// SIGTERM, SIGHUP and SIGINT end the program at once, the unsaved project
// kept in a recovery file.
void InstallaFineSuSegnale();
// At start: offers the recovery files of an earlier session and opens the
// one the user takes.
void OffriRecupero();
