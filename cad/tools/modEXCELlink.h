#pragma once
// The quantities as a workbook: one sheet "SEGNALETICA STRADALE" with the
// drawing's name, date and time, and the table from row 5.

#include "platform/office/excelapp.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

namespace kyklocad::modEXCELlink {

// Rows 1 to 3 and the table (header row first); the quantities as numbers.
int RiempiFoglio(office::excel::Worksheet& foglio, const std::vector<QStringList>& tabella, const QString& nomeDisegno,
                 const QDateTime& quando);
// The workbook filled and formatted in `xl`.
void CompilaComputo(office::excel::ExcelApplication& xl, const std::vector<QStringList>& tabella,
                    const QString& nomeDisegno, const QDateTime& quando);
// The quantities form's table, left open for the user.
void EsportaComputoExcel();

} // namespace kyklocad::modEXCELlink
