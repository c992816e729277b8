#pragma once
// The program's fixed documents (user guide, decree text, suite leaflet),
// the document opener they share, and the timed wait.

#include <QString>

namespace forms {
class Form;
}

namespace kyklocad {

QString PercorsoGuidaPDF(); // PercorsoProgramma + "Help\UserGuide.Pdf"
QString PercorsoDecretoPDF(); // PercorsoProgramma + "Help\DM19-04-06.pdf"
QString PercorsoDepliantPDF(); // the suite folder (the program folder's parent) + "Support\SW_Kyklo_2010.pdf"

// The calling form may be null (a command of the CAD's menu).
void ApriGuidaPDF(forms::Form* chiamante);
void ApriDecretoPDF(forms::Form* chiamante);
void ApriDepliantPDF(forms::Form* chiamante);
// Opens `file` with the program the desktop associates with it. A missing
// file, or one no program opens, is told in a message; the calling form
// stays topmost unless the document opened in front of it.
void ApriDocumento(const QString& file, forms::Form* chiamante);

// Returns after `secondi`, handling window messages meanwhile (a monotonic
// clock: midnight does not matter).
void AttendiSecondi(double secondi);

} // namespace kyklocad
