#pragma once
// The Word documents of the CAD tools: the quantities document and the
// deflection-check document, both from templates of the support folder with
// three placeholders and a table typed cell by cell from a bookmark.

#include "cad/tools/Esportazioni.h"
#include "platform/office/wordapp.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kyklocad::modWORD {

void SostituisciSegnaposto(office::WordApplication& w, const QString& segnaposto, const QString& valore);
// Rows of four cells typed from the bookmark `segnalibro` on.
void ScriviTabella(office::WordApplication& w, const QString& segnalibro, const std::vector<QStringList>& righe);

// The quantities document filled in `w` (placeholders, table), with the
// project's name, commune and designer where the template has them.
void CompilaComputo(office::WordApplication& w, const QString& modello, const std::vector<QStringList>& righe,
                    const QString& nomeDisegno, const QDateTime& quando, const ProgettoEsportazioni& progetto = {});
// The deflection-check document filled in `w` (placeholders, table, legend).
void CompilaVerificaBeta(office::WordApplication& w, const QString& modello, const std::vector<QStringList>& righe,
                         const QStringList& legenda, const QString& nomeDisegno, const QDateTime& quando);

// The deflection document's name: the project's name + "_Deflessione.docx".
QString NomeDocumentoBeta(const ProgettoEsportazioni& progetto);

// The exports as the forms start them: the quantities form's table written
// as "<progetto>_Computo.docx" in the project's folder and opened; the
// deflection grid saved where the user chooses (the project's folder
// proposed). Each tells the full path of what it wrote.
void EsportaComputoWord();
void EsportaVerificaBeta();

// The name of the active drawing ("" without one).
QString NomeDisegnoAttivo();

} // namespace kyklocad::modWORD
