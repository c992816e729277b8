/*
 * Writes the signage quantities into a new Excel workbook, saves it and shows the user the result.
 * EsportaComputoExcel takes the table from the open quantities form and has CompilaComputo add the
 * workbook, which RiempiFoglio fills before the formatting. A failure while filling is reported
 * there and doesn't stop the export; later errors end it with a message.
 */
#include "cad/tools/modEXCELlink.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/Esportazioni.h"
#include "cad/tools/KykloCAD_COMPUTO.h"
#include "cad/tools/modWORD.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/forms/form.h"
#include "platform/office/desktopopen.h"

namespace kyklocad::modEXCELlink {

int RiempiFoglio(office::excel::Worksheet& foglio, const std::vector<QStringList>& tabella, const QString& nomeDisegno,
                 const QDateTime& quando) {
    try {
        foglio.Cells(1, 1).SetValue(QStringLiteral("NOME FILE "));
        foglio.Cells(1, 2).SetValue(nomeDisegno);
        foglio.Cells(2, 1).SetValue(QStringLiteral("DATA "));
        // Date and time go in as date and time values, not as formatted text as in the Word
        // export.
        foglio.Cells(2, 2).SetValue(quando.date());
        foglio.Cells(3, 1).SetValue(QStringLiteral("ORA "));
        foglio.Cells(3, 2).SetValue(quando.time());
        // Row 0 of the table is the header and lands in sheet row 5, so entry r = 3 lands in row
        // 8. Sheet row 4 stays empty.
        for (std::size_t r = 0; r < tabella.size(); ++r) {
            for (int c = 1; c <= 4; ++c) {
                // value() gives an empty string for a missing column, so a short row leaves blank
                // cells.
                const QString testo = tabella[r].value(c - 1);
                double v = 0;
                // The quantity is a number the sheet can sum; the other
                // columns stay text ("01" is a reference, not 1).
                if (c == 3 && r > 0 && vb::TryParse(testo, v))
                    foglio.Cells(int(r) + 5, c).SetValue(v);
                else
                    foglio.Cells(int(r) + 5, c).SetValue(testo);
            }
        }
    } catch (const vb::Error& e) {
        MsgBox(QString::number(e.Number()) + QStringLiteral(" KykloCAD_COMPUTO ") + e.Description(), vbCritical,
               kApplicazione);
    }
    return 0;
}

void CompilaComputo(office::excel::ExcelApplication& xl, const std::vector<QStringList>& tabella,
                    const QString& nomeDisegno, const QDateTime& quando) {
    office::excel::Workbook& wb = xl.Workbooks().Add();
    office::excel::Worksheet& foglio = wb.Sheets(1);
    foglio.SetName(QStringLiteral("SEGNALETICA STRADALE"));
    RiempiFoglio(foglio, tabella, nomeDisegno, quando);
    for (const char* r : {"1:1", "2:2", "3:3", "5:5"}) foglio.Rows(QString::fromLatin1(r)).Font().SetBold(true);
    foglio.Rows(QStringLiteral("1:1")).Interior().SetColorIndex(20);
    // Comes after the filling, because the widths are fitted to the content present at this
    // moment.
    foglio.Columns(QStringLiteral("A:H")).EntireColumn().AutoFit();
}

void EsportaComputoExcel() {
    // Peek doesn't create the form: when it isn't open there is no table, and nothing happens.
    KykloCAD_COMPUTO* f = FormKykloCAD_COMPUTO.Peek();
    if (!f) return;
    try {
        const ProgettoEsportazioni progetto = ProgettoDelleEsportazioni();
        office::excel::ExcelApplication xl;
        {
            // The block limits the hourglass to the filling, so the pointer is normal again before
            // the steps that may involve the user.
            forms::ScopedHourglass attesa;
            CompilaComputo(xl, f->Tabella().TabellaEsportata(true), modWORD::NomeDisegnoAttivo(), vb::Now());
        }
        const QString percorso = FileEsportazione(progetto, QStringLiteral("_Computo.xlsx"));
        if (percorso.isEmpty()) return;
        // The application was started by this function, so its first workbook is the one
        // CompilaComputo added.
        xl.Workbooks().Item(1).SaveAs(percorso);
        office::ShowExported(percorso, QStringLiteral("Computo della segnaletica salvato nella cartella di lavoro:"),
                             kApplicazione);
    } catch (const vb::Error& e) {
        MsgBox(QString::number(e.Number()) + QStringLiteral(" KykloCAD_COMPUTO :") + e.Description(), vbCritical,
               kApplicazione);
    }
}

} // namespace kyklocad::modEXCELlink
