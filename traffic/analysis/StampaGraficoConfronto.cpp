/*
 * Makes a Word report of the comparison chart and passes it on to be saved. The caller's callback
 * first writes the chart to a picture file, then the quantity, the instant and the picture are
 * typed at one bookmark and the closing lines at another. Errors caught on the way are logged,
 * shown and turned into the result Errore.
 */
#include "traffic/analysis/StampaGraficoConfronto.h"

#include "common/logger.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/forms/commonctls.h"
#include "platform/office/wordapp.h"
#include "traffic/results/RiassuntoIngresso.h"

#include <QDir>

namespace confronti {

// In Qt's format MM is the month and mm the minute, and hh runs from 00 to 23: a report made at
// 9:05 in the evening ends in "--21-05.docx". Two reports of one project within the same minute
// get the same name.
QString NomeRelazioneConfronto(const QString& nomeProgetto, const QDateTime& quando) {
    return QStringLiteral("Analizzatore_") + risultati::NomeFileSicuro(nomeProgetto) + QLatin1Char('_') +
           quando.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("--") +
           quando.toString(QStringLiteral("hh-mm")) + QStringLiteral(".docx");
}

risultati::EsitoStampaGrafici EseguiStampaConfronto(const StampaConfronto& s, QString* salvato) {
    const auto passo = [&](int k) {
        // Progress is optional, and calling an empty std::function would throw.
        if (s.avanzamento) s.avanzamento(k);
    };
    forms::MousePointerReset ripristino;
    try {
        // Declared inside the try block, so it is already destroyed when a handler below shows its
        // message.
        office::WordApplication word;
        office::Document& doc = risultati::ApriRelazioneGrafico(
            word, s.modello, QStringLiteral("ANALISI GRANDEZZE PRESTAZIONALI"), QStringLiteral("Confronto ingressi"));
        forms::SetScreenMousePointer(forms::vbHourglass);
        office::Selection& sel = doc.Selection();
        passo(2);
        const QString immagine = JoinProgramPath(s.cartellaImmagini, NomeImmagineConfronto());
        // The callback receives just a path, so the folder has to be there first. mkpath also
        // succeeds when it already exists.
        QDir().mkpath(ParentFolder(immagine));
        s.salvaGrafico(immagine);
        // Selecting a bookmark moves the place where sel types, so what follows lands here until
        // "PiePagina" is selected.
        doc.Bookmarks().Item(QStringLiteral("Grafico")).Select();
        sel.TypeParagraph();
        sel.TypeText(QStringLiteral("Variabile prestazionale: ") + s.variabile);
        sel.TypeParagraph();
        passo(3);
        sel.TypeText(QStringLiteral("Intervallo di tempo: ") + s.istante);
        sel.TypeParagraph();
        // The picture is not linked to its file but saved with the document, so the report stays
        // whole when the next run overwrites the PNG.
        sel.InlineShapes().AddPicture(immagine, false, true);
        sel.TypeParagraph();
        sel.TypeParagraph();
        passo(5);
        doc.Bookmarks().Item(QStringLiteral("PiePagina")).Select();
        sel.TypeText(risultati::RigaOutputCreato(s.quando));
        sel.TypeParagraph();
        passo(6);
        sel.TypeText(QStringLiteral("Nome Progetto: ") + s.nomeProgetto);
        sel.TypeParagraph();
        passo(10);
        forms::SetScreenMousePointer(forms::vbDefault);
        return risultati::SalvaRelazioneGrafico(word, s.cartellaRelazioni,
                                                NomeRelazioneConfronto(s.nomeProgetto, s.quando), salvato, {});
    } catch (const vb::Error& e) {
        // Caught ahead of std::exception so that the error's own number reaches the log; other
        // exceptions are logged as 5.
        ScriviLogErrore(e.Number(), QStringLiteral("modStampaGrafico"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("modStampaGrafico"), QString::fromUtf8(e.what()), true);
    }
    return risultati::EsitoStampaGrafici::Errore;
}

} // namespace confronti
