#pragma once
// The results workbook: "Risultati.txt" of the program's xls folder turned
// into "<progetto>_Risultati.xlsx" in the project's folder (headings and row
// labels in the grids' colours, numbers as numbers), opened with the
// desktop's program and its full path told.

#include <QString>

namespace modEXCEL {

// The program's xls folder ("" when the program folder is unknown).
QString CartellaXls();
// Builds the workbook from the text file and opens it; errors are logged
// and shown under "modStampaRelazione:compilaRelazioneExcel". A workbook of
// that name already there is replaced only when the user says so.
void EsportaRisultatiExcel();
// The workbook from a results text, written to `percorso`; false with the reason.
bool CreaCartellaRisultati(const QString& testo, const QString& percorso, QString& errore);

} // namespace modEXCEL

using modEXCEL::CartellaXls;
