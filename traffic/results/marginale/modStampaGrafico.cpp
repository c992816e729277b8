/*
 * Builds a Word report from the result table on the current tab, then lets the user save and open
 * it. StampaGraficoAM gathers the texts, the cells and the path of a chart picture into a
 * DatiGraficoAM, so that ScriviGraficoAM can fill the template without touching the form. The
 * picture must be on disk before the document is filled, and the document is complete before the
 * save dialog opens. An error raised while building or saving ends in a log entry and a Word
 * session closed without saving.
 */
#include "traffic/results/marginale/modStampaGrafico.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/project/clsRotonda.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "common/version.h"
#include "platform/chart/chartrender.h"
#include "platform/chart/chartview.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/textbox.h"
#include "platform/office/wordapp.h"
#include "traffic/results/modStampaGrafico.h"
#include "traffic/shell/ControlloRisultati.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"
#include "traffic/shell/frmRelazioneProgressBar.h"
#include "traffic/shell/modGestioneFinestre.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// A code without a label, such as "0" for no choice, gives a null string, and the report then has
// an empty paragraph in that place.
QString RigaVariabilePrestazionale(const QString& txtY) {
    if (txtY == QLatin1String("2")) return QString::fromUtf8("Variabile prestazionale:  Capacità");
    if (txtY == QLatin1String("4")) return QStringLiteral("Variabile prestazionale:  Lunghezza coda");
    if (txtY == QLatin1String("6")) return QStringLiteral("Variabile prestazionale:  Ritardo");
    return QString();
}

QString RigaGrandezzaGeometrica(const QString& txtX) {
    static const char* const kRighe[6] = {"Larghezza ingresso",  "Semi Larghezza Accesso",    "Larghezza Svasatura",
                                          "Angolo di conflitto", "Raggio curvatura ingresso", "Diametro inscritto"};
    // toInt clears ok for empty or non-numeric text. Without that test such text would read as 0
    // and be labelled as the entry width.
    bool ok = false;
    const int x = txtX.toInt(&ok);
    if (!ok || x < 0 || x > 5) return QString();
    return QStringLiteral("Grandezza geometrica: ") + QString::fromLatin1(kRighe[x]);
}

QString NomeRelazioneProposto(const QString& nomeProgetto, const QDateTime& quando) {
    QString nome = nomeProgetto;
    // The pattern matches one character at a time, so "Nord/Sud" becomes "Nord_Sud" and the length
    // stays the same.
    nome.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    return QStringLiteral("Ottimizzazione_geometrica_") + nome + QLatin1Char('_') +
           quando.date().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("--") +
           quando.time().toString(QStringLiteral("HH-mm")) + QStringLiteral(".doc");
}

void ScriviGraficoAM(office::WordApplication& app, const QString& modello, const DatiGraficoAM& dati,
                     const std::function<void(int)>& avanzamento) {
    office::Document& doc = risultati::ApriRelazioneGrafico(app, modello, QStringLiteral("OTTIMIZZAZIONE GEOMETRICA"),
                                                            QStringLiteral("Analisi risultati"));
    // One selection serves the whole report: selecting a bookmark moves it, and the text that
    // follows goes in there.
    office::Selection& sel = doc.Selection();

    doc.Bookmarks().Item(QStringLiteral("Note")).Select();
    sel.TypeText(QStringLiteral("Denominazione ramo:  ") + dati.nomeRamo);
    sel.TypeParagraph();
    sel.TypeText(RigaVariabilePrestazionale(dati.variabile));
    sel.TypeParagraph();
    sel.TypeText(RigaGrandezzaGeometrica(dati.parametro));
    sel.TypeParagraph();

    doc.Bookmarks().Item(QStringLiteral("Tabella")).Select();
    // The bookmark puts the selection in the first cell. Moving by cell runs along a row and on to
    // the next, so 64 texts need 63 moves.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            sel.TypeText(dati.celle[size_t(r)][size_t(c)]);
            // The template holds the whole table: no spare row after the last cell.
            if (r < 7 || c < 7) sel.MoveRight(office::wdCell);
        }

    doc.Bookmarks().Item(QStringLiteral("Grafico")).Select();
    sel.TypeParagraph();
    // Not linked but stored with the document, so the report keeps its chart when the next run
    // overwrites the PNG.
    sel.InlineShapes().AddPicture(dati.immagine, false, true);
    // The callback is optional, and calling an empty std::function would throw.
    if (avanzamento) avanzamento(8);

    doc.Bookmarks().Item(QStringLiteral("PiePagina")).Select();
    sel.TypeParagraph();
    sel.TypeParagraph();
    sel.TypeText(QStringLiteral("Output creato con Kyklo V") + dati.versione + QStringLiteral(" il ") +
                 vb::FormatDate(dati.data));
    sel.TypeParagraph();
    sel.TypeText(QStringLiteral("Nome Progetto: ") + dati.nomeProgetto);
    sel.TypeParagraph();
    if (avanzamento) avanzamento(10);
}

void frmRisultatiAnalisiMarginale::StampaGraficoAM() {
    // Only a table whose run stands on the leg's own geometry.
    if (!RisultatiDaStampare(StatoTabella(SchedaCorrente()))) return;
    const QString etichetta = QStringLiteral("modStampaGrafico");
    office::WordApplication app;
    frmRelazioneProgressBar* progresso = nullptr;
    // Clearing the pointer makes a second call harmless, which matters because a handler may run
    // after the normal path has already closed the window.
    auto chiudiProgresso = [&] {
        if (progresso) ScaricaFinestra(QStringLiteral("frmRelazioneProgressBar"));
        progresso = nullptr;
    };
    try {
        const QString modello = JoinProgramPath(ProgramFolder(), QStringLiteral("Modelli\\Grafico_AM.dot"));
        DatiGraficoAM dati;
        dati.nomeRamo = txtDescrizioneRamo->Text();
        dati.variabile = txtY->Text();
        dati.parametro = txtX->Text();
        dati.celle = Celle(SchedaCorrente());
        dati.versione = QStringLiteral(KYKLO_VERSION_TEXT);
        // The clock is read once, so the footer's date and the proposed file name agree even
        // around midnight.
        const QDateTime adesso = vb::Now();
        dati.data = adesso.date();
        dati.nomeProgetto = ObjRotonda().NomeFile();
        const QString cartella = pubObjIni.CartellaRisultati();
        QDir().mkpath(cartella);
        dati.immagine = QDir(cartella).filePath(QStringLiteral("GraficoCapacita.PNG"));
        {
            // The inner block ends the hourglass before the user is asked anything.
            forms::ScopedHourglass attesa;
            if (auto* f = qobject_cast<frmRelazioneProgressBar*>(Finestra(QStringLiteral("frmRelazioneProgressBar")))) {
                progresso = f;
                SempreInPrimoPiano(*f);
                f->Show(forms::vbModeless);
            }
            QString errore;
            // The drawer reports failure by its return value. It is turned into an exception here
            // so that the handlers below also discard the document.
            if (!chart::SaveChartPng(ctlChartLA->drawnChart(), dati.immagine, QSize(600, 300), &errore))
                throw vb::Error(75, QStringLiteral("Impossibile scrivere il grafico %1: %2")
                                        .arg(QDir::toNativeSeparators(dati.immagine), errore));
            ScriviGraficoAM(app, modello, dati, [&](int passo) {
                if (progresso) progresso->AggiornaValore(passo);
            });
        }
        chiudiProgresso();

        const QString relazioni = JoinProgramPath(ProgramFolder(), QStringLiteral("Relazioni"));
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(relazioni))
            throw vb::Error(
                76, QStringLiteral("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(relazioni)));
        forms::CommonDialog propria;
        forms::CommonDialog& dlg = pubMDI() ? pubMDI()->CommonDialog() : propria;
        // Cancelling must come back as false from ShowSave, not as an error, because the branch
        // below treats it as a normal end.
        dlg.SetCancelError(false);
        dlg.SetDefaultExt(QStringLiteral("docx"));
        dlg.SetFilter(QStringLiteral("File relazione rotonda (*.docx)|*.docx|Tutti i files(*.*)|*.*"));
        dlg.SetFlags(2054);
        dlg.SetInitDir(relazioni);
        dlg.SetFileName(QDir(relazioni).filePath(NomeRelazioneProposto(dati.nomeProgetto, adesso)));
        if (!dlg.ShowSave()) {
            app.Quit(office::wdDoNotSaveChanges);
            return;
        }
        const QString scelto = dlg.FileName();
        // Item counts from 1, so Count picks the last document, the one just added from the
        // template.
        app.Documents().Item(app.Documents().Count()).SaveAs(scelto);
        const int risposta = MsgBox(QStringLiteral("Aprire il file ora?"), vbYesNo | vbInformation,
                                    TitoloProgramma() + QStringLiteral(" - Elaborazione terminata"));
        if (risposta == vbYes) {
            // On this path Word is shown and left running instead of being closed.
            app.Documents().Open(office::ModernWordName(scelto));
            app.SetVisible(true);
            app.Activate();
        } else {
            app.Quit(office::wdDoNotSaveChanges);
        }
    } catch (const vb::Error& e) {
        chiudiProgresso();
        // Our document is ours to discard: nothing else is touched.
        ScriviLogErrore(e.Number(), etichetta, e.Description());
        app.Quit(office::wdDoNotSaveChanges);
    } catch (const std::exception& e) {
        chiudiProgresso();
        ScriviLogErrore(5, etichetta, QString::fromUtf8(e.what()));
        app.Quit(office::wdDoNotSaveChanges);
    }
}
