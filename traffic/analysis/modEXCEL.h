#pragma once
// The results workbook: "Risultati.txt" of the program's xls folder turned
// into "Risultati.xlsx" beside it (headings and row labels in the grids'
// colours, numbers as numbers) and opened with the desktop's program.

#include <QString>

namespace modEXCEL {

// The program's xls folder ("" when the program folder is unknown).
QString CartellaXls();
// Builds the workbook from the text file and opens it; errors are logged
// and shown under "modStampaRelazione:compilaRelazioneExcel".
void EsportaRisultatiExcel();
// The workbook from a results text, written to `percorso`; false with the reason.
bool CreaCartellaRisultati(const QString& testo, const QString& percorso, QString& errore);

} // namespace modEXCEL

using modEXCEL::CartellaXls;
