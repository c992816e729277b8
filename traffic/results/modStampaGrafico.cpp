#include "traffic/results/modStampaGrafico.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "common/version.h"
#include "platform/forms/commonctls.h"
#include "platform/office/wordapp.h"
#include "traffic/results/RiassuntoIngresso.h"

#include <QDir>

namespace risultati {

const std::array<QString, kGraficiRamo>& NomiImmaginiGrafici() {
    static const std::array<QString, kGraficiRamo> nomi{
        QStringLiteral("GraficoCapacita.PNG"), QStringLiteral("GraficoSaturazione.PNG"),
        QStringLiteral("GraficoCode.PNG"), QStringLiteral("GraficoRitardi.PNG"), QStringLiteral("GraficoLOS.PNG")};
    return nomi;
}

std::array<QString, kGraficiRamo> DidascalieGrafici(const QString& nomeRamo) {
    return {QStringLiteral("Capacità - Ingresso ") + nomeRamo,
            QStringLiteral("Coefficiente di Saturazione - Ingresso ") + nomeRamo,
            QStringLiteral("Lunghezza delle code - Ingresso ") + nomeRamo,
            QStringLiteral("Ritardi - Ingresso ") + nomeRamo,
            QStringLiteral("Livello di servizio (L.O.S.) - Ingresso ") + nomeRamo};
}

QString NomeFileSicuro(const QString& nome) { return SafeFileName(nome); }

QString NomeRelazioneGrafici(const QString& nomeProgetto, const QDateTime& quando) {
    return QStringLiteral("Grafici_") + NomeFileSicuro(nomeProgetto) + QLatin1Char('_') +
           quando.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("--") +
           quando.toString(QStringLiteral("hh-mm")) + QStringLiteral(".docx");
}

namespace {
// The chart template keeps a caption on the page of its picture; a template
// without these styles simply does without.
void Stile(office::Selection& sel, const QString& nome) {
    try {
        sel.SetStyle(nome);
    } catch (const vb::Error&) {
    }
}
} // namespace

EsitoStampaGrafici SalvaRelazioneGrafico(office::WordApplication& word, const QString& cartellaRelazioni,
                                         const QString& nomeDefault, QString* salvato,
                                         const std::function<void(int)>& avanzamento) {
    const auto passo = [&](int k) {
        if (avanzamento) avanzamento(k);
    };
    if (!QDir().mkpath(cartellaRelazioni))
        throw vb::Error(75, QStringLiteral("Impossibile creare la cartella %1").arg(cartellaRelazioni));

    FileDialogRequest req;
    req.save = true;
    req.filter = QStringLiteral("File relazione rotonda (*.docx)|*.docx|Tutti i files(*.*)|*.*");
    req.defaultExt = QStringLiteral("docx");
    req.initDir = cartellaRelazioni;
    req.fileName = nomeDefault;
    req.overwritePrompt = true;
    req.fileMustExist = false;
    req.flags = 2054;
    const FileDialogResult r = ShowFileDialog(req);
    if (!r.accepted) {
        // A cancel saves nothing and says nothing; the document goes with Word.
        passo(12);
        word.Quit(office::wdDoNotSaveChanges);
        return EsitoStampaGrafici::Annullato;
    }
    QString percorso = r.fileName;
    if (QFileInfo(percorso).suffix().isEmpty()) percorso += QStringLiteral(".docx");
    office::Document& ultimo = word.Documents().Item(word.Documents().Count());
    ultimo.SaveAs(percorso);
    const QString nome = ultimo.FullName().isEmpty() ? office::ModernWordName(percorso) : ultimo.FullName();
    if (salvato) *salvato = nome;
    const int risposta = MsgBox(QStringLiteral("Aprire il file ora?"), vbYesNo + vbInformation,
                                QStringLiteral("KYKLO 2014 - Elaborazione terminata"));
    passo(11);
    EsitoStampaGrafici esito = EsitoStampaGrafici::Salvato;
    if (risposta == vbYes) {
        word.Documents().Open(nome);
        word.SetVisible(true);
        word.Activate();
        esito = EsitoStampaGrafici::Aperto;
    }
    passo(12);
    return esito;
}

EsitoStampaGrafici EseguiStampaGrafici(const StampaGrafici& s, QString* salvato) {
    const auto passo = [&](int k) {
        if (s.avanzamento) s.avanzamento(k);
    };
    forms::MousePointerReset ripristino;
    try {
        office::WordApplication word;
        office::Document& doc = word.Documents().Add(s.modello);
        forms::SetScreenMousePointer(forms::vbHourglass);
        office::Selection& sel = doc.Selection();
        doc.Bookmarks().Item(QStringLiteral("Titolo")).Select();
        sel.TypeText(QStringLiteral("ANALISI GRANDEZZE PRESTAZIONALI"));
        sel.TypeParagraph();
        sel.TypeText(QStringLiteral("Singoli ingressi"));
        doc.Bookmarks().Item(QStringLiteral("Grafico")).Select();
        for (int i = 1; i <= s.numeroRami; ++i) {
            passo(i);
            std::array<QString, kGraficiRamo> percorsi;
            for (int k = 0; k < kGraficiRamo; ++k)
                percorsi[size_t(k)] = JoinProgramPath(s.cartellaImmagini, NomiImmaginiGrafici()[size_t(k)]);
            const auto didascalie = DidascalieGrafici(s.nomeRamo ? s.nomeRamo(i) : QString());
            s.disegnaRamo(i, percorsi);
            for (int k = 0; k < kGraficiRamo; ++k) {
                Stile(sel, QStringLiteral("Didascalia grafico"));
                sel.TypeText(didascalie[size_t(k)]);
                sel.TypeParagraph();
                Stile(sel, QStringLiteral("Grafici"));
                sel.InlineShapes().AddPicture(percorsi[size_t(k)], false, true);
                // Each picture in its own paragraph, so the next caption
                // starts one of its own.
                sel.TypeParagraph();
            }
        }
        passo(8);
        doc.Bookmarks().Item(QStringLiteral("PiePagina")).Select();
        sel.TypeParagraph();
        sel.TypeParagraph();
        sel.TypeText(RigaOutputCreato(s.quando));
        sel.TypeParagraph();
        sel.TypeText(QStringLiteral("Nome Progetto: ") + s.nomeProgetto);
        sel.TypeParagraph();
        passo(10);
        forms::SetScreenMousePointer(forms::vbDefault);
        if (s.chiudiPagine) s.chiudiPagine();
        return SalvaRelazioneGrafico(word, s.cartellaRelazioni, NomeRelazioneGrafici(s.nomeProgetto, s.quando), salvato,
                                     s.avanzamento);
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("modStampaGrafico"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("modStampaGrafico"), QString::fromUtf8(e.what()), true);
    }
    return EsitoStampaGrafici::Errore;
}

} // namespace risultati
