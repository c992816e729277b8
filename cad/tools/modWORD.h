#pragma once
// The Word documents of the CAD tools: the quantities document and the
// deflection-check document, both from templates of the support folder with
// three placeholders and a table typed cell by cell from a bookmark.

#include "platform/office/wordapp.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kyklocad::modWORD {

void SostituisciSegnaposto(office::WordApplication& w, const QString& segnaposto, const QString& valore);
// Rows of four cells typed from the bookmark `segnalibro` on.
void ScriviTabella(office::WordApplication& w, const QString& segnalibro, const std::vector<QStringList>& righe);

// The quantities document filled in `w` (placeholders, table).
void CompilaComputo(office::WordApplication& w, const QString& modello, const std::vector<QStringList>& righe,
                    const QString& nomeDisegno, const QDateTime& quando);
// The deflection-check document filled in `w` (placeholders, table, legend).
void CompilaVerificaBeta(office::WordApplication& w, const QString& modello, const std::vector<QStringList>& righe,
                         const QStringList& legenda, const QString& nomeDisegno, const QDateTime& quando);

// "Relazione_ALLEGATO 3_" + dd-mm-yyyy + "--" + hh-mm + ".doc".
QString NomeDocumentoBeta(const QDateTime& quando);
// The folder "Relazioni" of the suite (the parent of the program's folder,
// by path components); the program folder when there is none.
QString CartellaRelazioni();

// The exports as the forms start them: the quantities form's table, left
// open for the user; the deflection grid saved where the user chooses.
void EsportaComputoWord();
void EsportaVerificaBeta();

// The name of the active drawing ("" without one).
QString NomeDisegnoAttivo();

} // namespace kyklocad::modWORD
