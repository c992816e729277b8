/*
 * Writes two Word documents from templates: the signage quantities and the deflection check. Both
 * fill placeholders first and then type the table cell by cell from a bookmark. EsportaComputoWord
 * saves under a path from FileEsportazione, while EsportaVerificaBeta asks with a save dialog and
 * must therefore deal with a cancel. Placeholder errors are reported one at a time and don't stop
 * the filling.
 */
#include "cad/tools/modWORD.h"

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/KykloCAD_COMPUTO.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbdate.h"
#include "platform/office/desktopopen.h"

#include <QDir>
#include <QFileInfo>

namespace kyklocad::modWORD {

namespace {

// The error number the common dialog raises when the user cancels and CancelError is set.
constexpr int kAnnullato = 32755;

QString Modello(const QString& nome) { return JoinProgramPath(PercorsoProgramma, QStringLiteral("Support\\") + nome); }

// Documents "left open" go to the program's Tmp folder (or the user's own
// when that one cannot be written).
void CartellaTemporanea(office::WordApplication& w) {
    w.SetTempFolder(WritableFolder(JoinProgramPath(PercorsoProgramma, QStringLiteral("Tmp")), QStringLiteral("Tmp")));
}

// A blank value becomes a dash, so the placeholder leaves a visible sign of a missing entry: "  "
// gives "-", and " Roma " gives "Roma".
QString OTrattino(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : s.trimmed(); }

void ErroreComputo(const vb::Error& e) {
    MsgBox(QStringLiteral(" KykloCAD_COMPUTO :") + QString::number(e.Number()) + e.Description(), vbCritical,
           kApplicazione);
}

} // namespace

// Asks the CAD for its active drawing and falls back on the session document when there is no
// automation object. An error or no document gives an empty name, so an export is never stopped by
// this.
QString NomeDisegnoAttivo() {
    if (!DocCAD) return QString();
    try {
        const cad::AcadDocument d = DocCAD->Automazione();
        if (!d.IsNothing()) return d.Application().ActiveDocument().Name();
        return DocCAD->Name();
    } catch (const vb::Error&) {
        return QString();
    }
}

// The error is handled here, one placeholder at a time, so a template lacking one still gets the
// others filled.
void SostituisciSegnaposto(office::WordApplication& w, const QString& segnaposto, const QString& valore) {
    try {
        office::ReplacePlaceholder(w, segnaposto, valore);
    } catch (const vb::Error& e) {
        ErroreComputo(e);
    }
}

// The bookmark has to stand in the first cell to fill, as typing starts there and moves on cell by
// cell. In Word, moving on from a table's last cell adds a row, so the table grows with the data:
// two rows of four take eight texts but seven moves.
void ScriviTabella(office::WordApplication& w, const QString& segnalibro, const std::vector<QStringList>& righe) {
    w.ActiveDocument().Bookmarks().Item(segnalibro).Select();
    office::Selection& s = w.Selection();
    for (std::size_t r = 0; r < righe.size(); ++r) {
        for (int c = 0; c < 4; ++c) {
            // A row with fewer than four entries gives empty texts, so the later cells keep their
            // columns.
            s.TypeText(righe[r].value(c));
            // The last cell opens no empty row below the table.
            if (r + 1 < righe.size() || c < 3) s.MoveRight(office::wdCell);
        }
    }
}

void CompilaComputo(office::WordApplication& w, const QString& modello, const std::vector<QStringList>& righe,
                    const QString& nomeDisegno, const QDateTime& quando, const ProgettoEsportazioni& progetto) {
    w.Documents().Add(modello);
    SostituisciSegnaposto(w, QStringLiteral("%NOMEFILE%"), nomeDisegno);
    SostituisciSegnaposto(w, QStringLiteral("%DATA%"), vb::FormatDate(quando.date()));
    SostituisciSegnaposto(w, QStringLiteral("%ORA%"), vb::FormatTime(quando.time()));
    SostituisciSegnaposto(w, QStringLiteral("%PROGETTO%"), OTrattino(progetto.nome));
    SostituisciSegnaposto(w, QStringLiteral("%COMUNE%"), OTrattino(progetto.comune));
    SostituisciSegnaposto(w, QStringLiteral("%PROGETTISTA%"), OTrattino(progetto.progettista));
    // A failing table is reported here and the caller still saves the document.
    // CompilaVerificaBeta has no such catch, so there the error ends the export.
    try {
        ScriviTabella(w, QStringLiteral("Inizio_Tabella"), righe);
    } catch (const vb::Error& e) {
        ErroreComputo(e);
    }
}

void CompilaVerificaBeta(office::WordApplication& w, const QString& modello, const std::vector<QStringList>& righe,
                         const QStringList& legenda, const QString& nomeDisegno, const QDateTime& quando) {
    w.Documents().Add(modello);
    SostituisciSegnaposto(w, QStringLiteral("%NOMEFILE%"), nomeDisegno);
    SostituisciSegnaposto(w, QStringLiteral("%DATA%"), vb::FormatDate(quando.date()));
    SostituisciSegnaposto(w, QStringLiteral("%ORA%"), vb::FormatTime(quando.time()));
    ScriviTabella(w, QStringLiteral("Inizio_Tabella"), righe);
    // The selection moves to the legend's own bookmark; the table before it left the cursor in its
    // last cell. Both bookmarks must exist in the template.
    w.ActiveDocument().Bookmarks().Item(QStringLiteral("Inizio_Tabella_Legenda")).Select();
    office::Selection& s = w.Selection();
    for (int i = 0; i < legenda.size(); ++i) {
        s.TypeText(legenda[i]);
        // No move after the last entry, for the same reason as in the table: it would open an
        // empty row.
        if (i + 1 < legenda.size()) s.MoveRight(office::wdCell);
    }
}

QString NomeDocumentoBeta(const ProgettoEsportazioni& progetto) {
    return SafeFileName(progetto.nome) + QStringLiteral("_Deflessione.docx");
}

void EsportaComputoWord() {
    KykloCAD_COMPUTO* f = FormKykloCAD_COMPUTO.Peek();
    if (!f) return;
    try {
        const ProgettoEsportazioni progetto = ProgettoDelleEsportazioni();
        office::WordApplication w;
        CartellaTemporanea(w);
        {
            forms::ScopedHourglass attesa;
            // The table is filled inside this block so that the hourglass is gone before the file
            // is chosen and shown.
            CompilaComputo(w, Modello(QStringLiteral("KykloCAD_COMPUTO.dot")), f->Tabella().TabellaEsportata(false),
                           NomeDisegnoAttivo(), vb::Now(), progetto);
        }
        const QString percorso = FileEsportazione(progetto, QStringLiteral("_Computo.docx"));
        // An empty path ends the export without saving and without a message.
        if (percorso.isEmpty()) return;
        w.ActiveDocument().SaveAs(percorso);
        office::ShowExported(percorso, QStringLiteral("Computo della segnaletica salvato nel documento:"),
                             kApplicazione);
    } catch (const vb::Error& e) {
        ErroreComputo(e);
    }
}

void EsportaVerificaBeta() {
    KykloCADVerificaBETA* f = FormKykloCADVerificaBETA.Peek();
    if (!f) return;
    // Declared outside the try so that the catch can still close Word after a cancel. It stays
    // null if creating Word is what failed.
    std::unique_ptr<office::WordApplication> w;
    try {
        const QDateTime ora = vb::Now();
        {
            forms::ScopedHourglass attesa;
            w = std::make_unique<office::WordApplication>();
            CartellaTemporanea(*w);
            std::vector<QStringList> righe;
            // Row 0 and column 0 of the grid are left out, so a grid with Rows() = 5 gives four
            // table rows.
            for (int r = 1; r < f->GRID->Rows(); ++r) {
                QStringList riga;
                for (int c = 1; c <= 4; ++c) riga << f->GRID->TextMatrix(r, c);
                righe.push_back(riga);
            }
            QStringList legenda;
            // One legend entry for each leg, from 1 to NumRami, in leg order.
            for (int i = 1; i <= NumRami; ++i) legenda << QStringLiteral("RAMO ") + DescrRami.leg(i);
            CompilaVerificaBeta(*w, Modello(QStringLiteral("KykloCAD_VERIFICA_BETA.dot")), righe, legenda,
                                NomeDisegnoAttivo(), ora);
        }
        forms::CommonDialog& d = *f->CommonDialog1;
        const ProgettoEsportazioni progetto = ProgettoDelleEsportazioni();
        // Makes a cancel arrive as an error, which jumps past saving to the catch below. Without
        // it the code after ShowSave would run on a cancel too.
        d.SetCancelError(true);
        d.SetDefaultExt(QStringLiteral("docx"));
        d.SetFilter(QStringLiteral("File relazione rotonda (*.docx)|*.docx|Tutti i files(*.*)|*.*"));
        d.SetFlags(2054);
        // The folder is created before the dialog opens, so that the dialog can start in it even
        // on a project's first export.
        QDir().mkpath(progetto.cartella);
        d.SetInitDir(progetto.cartella);
        d.SetFileName(NomeDocumentoBeta(progetto));
        d.ShowSave();
        // The highest index is taken as the document just filled, the only one this new Word
        // object was asked to add.
        office::Document& doc = w->Documents().Item(w->Documents().Count());
        doc.SaveAs(d.FileName());
        // Read before Quit, since the document belongs to the Word object. If it reports no full
        // name, the path is derived from the name chosen in the dialog.
        const QString salvato = doc.FullName().isEmpty() ? office::ModernWordName(d.FileName()) : doc.FullName();
        w->Quit();
        // The && opens the file only after a "yes", and the second message appears only if opening
        // was tried and no program took it.
        if (MsgBox(QStringLiteral("Verifica della deflessione salvata nel documento:") + QStringLiteral("\r\r") +
                       QDir::toNativeSeparators(salvato) + QStringLiteral("\r\r") +
                       QStringLiteral("Aprire il file ora?"),
                   vbYesNo | vbInformation, QStringLiteral("KYKLO 2010 - Elaborazione terminata")) == vbYes &&
            !office::OpenWithDesktop(salvato))
            MsgBox(QStringLiteral("Nessun programma del desktop apre questo tipo di file: il documento è in") +
                       QStringLiteral("\r\r") + QDir::toNativeSeparators(salvato),
                   vbExclamation, kApplicazione);
    } catch (const vb::Error& e) {
        // A cancel is no failure: Word is closed without saving the filled document, and no
        // message appears.
        if (e.Number() == kAnnullato) {
            if (w) w->Quit(office::wdDoNotSaveChanges);
            return;
        }
        MsgBox(QString::number(e.Number()) + QStringLiteral(" KykloCAD_ANGOLO BETA :") + e.Description(), vbCritical,
               kApplicazione);
    }
}

} // namespace kyklocad::modWORD
