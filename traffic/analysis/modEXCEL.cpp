/*
 * Turns the tab-separated results text into a formatted workbook. EsportaRisultatiExcel drives the
 * run: it reads the whole text first, asks FileCartellaRisultati for the target path, passes both
 * to CreaCartellaRisultati, then tells the user where the workbook went. Since the source is read
 * before the path is asked for, a missing text ends the run with no path question. The builder
 * hands a failure back as false with a reason, and only the caller logs it; no state is kept
 * between calls.
 */
#include "traffic/analysis/modEXCEL.h"

#include "common/logger.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/forms/control.h"
#include "platform/office/desktopopen.h"
#include "platform/office/excelapp.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/modRecupero.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStatusBar>

#include <algorithm>

namespace modEXCEL {

namespace {
const QString kEtichetta = QStringLiteral("modStampaRelazione:compilaRelazioneExcel");
}

QString CartellaXls() {
    const QString p = ProgramFolder();
    if (p.isEmpty()) return QString();
    return JoinProgramPath(p, QStringLiteral("xls"));
}

bool CreaCartellaRisultati(const QString& testo, const QString& percorso, QString& errore) {
    try {
        office::excel::ExcelApplication app;
        office::excel::Workbook& wb = app.Workbooks().Add();
        office::excel::Worksheet& ws = wb.Sheets(1);
        ws.SetName(QStringLiteral("Risultati"));
        // Only CR LF ends a line here. Blank lines stay in the list and still advance riga, so
        // sheet row n is line n of the text.
        const QStringList righe = testo.split(QStringLiteral("\r\n"));
        std::vector<int> larghezze;
        // Decimal comma, optional percent sign, no thousands separator: "-12,5%" becomes a number,
        // "1.234" stays text.
        static const QRegularExpression numero(QStringLiteral("^-?\\d+(,\\d+)?%?$"));
        int riga = 0;
        // Set by the first line holding a tab and not reset, so only the lines above the first
        // grid come out bold.
        bool inGriglia = false;
        for (const QString& linea : righe) {
            ++riga;
            if (!linea.contains(QLatin1Char('\t'))) {
                if (!linea.isEmpty()) {
                    ws.Cells(riga, 1).SetValue(linea);
                    if (!inGriglia) ws.Cells(riga, 1).Font().SetBold(true);
                }
                continue;
            }
            inGriglia = true;
            QStringList celle = linea.split(QLatin1Char('\t'));
            // A row that ends in a tab splits into one empty cell too many, which would be
            // coloured and counted as a column: "A\tB\t" must give two cells. Just one is dropped.
            if (!celle.isEmpty() && celle.back().isEmpty()) celle.removeLast();
            // A row whose first cell is a heading or a time segment is a dark row.
            const QString prima = celle.isEmpty() ? QString() : celle[0].trimmed();
            const bool scura = prima.isEmpty() || prima.contains(QStringLiteral(" - "));
            for (int c = 0; c < celle.size(); ++c) {
                const QString t = celle[c].trimmed();
                office::excel::Range cella = ws.Cells(riga, c + 1);
                if (numero.match(t).hasMatch()) {
                    const bool perc = t.endsWith(QLatin1Char('%'));
                    double v = 0;
                    vb::TryParse(perc ? t.chopped(1) : t, v);
                    // A percent format shows its value times 100, so "12,5%" is stored as 0.125.
                    cella.SetValue(perc ? v / 100.0 : v);
                    // As many decimals as the text shows.
                    const QString corpo = perc ? t.chopped(1) : t;
                    const int virgola = corpo.indexOf(QLatin1Char(','));
                    // Digits after the comma: "12,5" has length 4 and its comma at 2, so 4 - 2 - 1
                    // = 1 and the format is "0.0", or "0.0%" for a percentage.
                    const int decimali = virgola < 0 ? 0 : static_cast<int>(corpo.size()) - virgola - 1;
                    QString formato = QStringLiteral("0");
                    if (decimali > 0) formato += QLatin1Char('.') + QString(decimali, QLatin1Char('0'));
                    cella.SetNumberFormat(perc ? formato + QLatin1Char('%') : formato);
                } else if (!t.isEmpty()) {
                    cella.SetValue(t);
                }
                // With an empty first cell the whole row is coloured as a heading. A time segment
                // row is dark as well, but only its first cell turns green and the others grey.
                const bool intestazione = prima.isEmpty();
                if (c == 0 || intestazione) {
                    cella.Interior().SetColor(scura ? forms::RGB(0, 98, 0) : forms::RGB(164, 196, 0));
                    cella.Font().SetColor(forms::RGB(255, 255, 255));
                } else if (scura) {
                    cella.Interior().SetColor(forms::RGB(220, 220, 220));
                } else if (t == QLatin1String("F")) {
                    cella.Font().SetColor(forms::RGB(255, 0, 0));
                }
                // Rows may differ in length, so the list grows to the widest. Lines without tabs
                // don't get here, and a long title therefore doesn't widen column 1.
                if (static_cast<int>(larghezze.size()) <= c) larghezze.resize(c + 1, 0);
                larghezze[c] = std::max(larghezze[c], static_cast<int>(t.size()));
            }
        }
        for (size_t c = 0; c < larghezze.size(); ++c)
            ws.Columns(static_cast<int>(c) + 1).SetColumnWidth(std::max(8, larghezze[c] + 2));
        wb.SaveAs(percorso);
        return true;
    } catch (const vb::Error& e) {
        errore = e.Description();
    } catch (const std::exception& e) {
        errore = QString::fromUtf8(e.what());
    }
    return false;
}

QString FileCartellaRisultati() {
    const QString progetto = PercorsoProgetto();
    const QString cartella = progetto.isEmpty() ? CartellaProgetti() : QFileInfo(progetto).absolutePath();
    QString nome = ObjRotonda().NomeProgetto().trimmed();
    // The project's own name comes first, then its file name without the last extension, then
    // "Progetto". Trimming makes a name of blanks count as none.
    if (nome.isEmpty()) nome = progetto.isEmpty() ? QStringLiteral("Progetto") : QFileInfo(progetto).completeBaseName();
    return office::ChooseExportPath(cartella, SafeFileName(nome) + QStringLiteral("_Risultati.xlsx"),
                                    TitoloProgramma());
}

void EsportaRisultatiExcel() {
    const QString cartella = CartellaXls();
    const QString sorgente = QDir(cartella).filePath(QStringLiteral("Risultati.txt"));
    QFile f(sorgente);
    // The empty folder is tested before opening: with it, sorgente would be a relative path and
    // could pick up a file of that name in the working directory.
    if (cartella.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        ScriviLogErrore(53, kEtichetta, QStringLiteral("File non trovato: %1").arg(sorgente), true);
        return;
    }
    const QString testo = QString::fromUtf8(f.readAll());
    f.close();
    // Beside the project, under its name; an earlier workbook is replaced
    // only when the user says so.
    const QString cartellaLavoro = FileCartellaRisultati();
    if (cartellaLavoro.isEmpty()) return;
    QString errore;
    if (!CreaCartellaRisultati(testo, cartellaLavoro, errore)) {
        ScriviLogErrore(1004, kEtichetta, errore, true);
        return;
    }
    if (MDI_Form* mdi = pubMDI(); mdi && mdi->StatusBar())
        mdi->StatusBar()->showMessage(QStringLiteral("Cartella di lavoro dei risultati: ") +
                                      QDir::toNativeSeparators(cartellaLavoro));
    office::ShowExported(cartellaLavoro, QStringLiteral("Risultati salvati nella cartella di lavoro:"),
                         TitoloProgramma());
}

} // namespace modEXCEL
