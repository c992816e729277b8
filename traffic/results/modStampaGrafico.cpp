/*
 * Builds the per-leg chart report as a Word document, from the template to the saved file.
 * EseguiStampaGrafici drives it: it opens the document, has the caller draw each leg's charts to
 * picture files, inserts them under their captions, writes the closing lines and hands over to
 * SalvaRelazioneGrafico for the dialog and the saving. GraficoPerRelazione is separate from that
 * run: it turns a page's chart into its report form, with the size from DimensioneGraficoRelazione
 * and the axis top from TettoAsse. The text goes in at the document's selection, so the order of
 * bookmark jumps and typing decides where everything lands.
 */
#include "traffic/results/modStampaGrafico.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/vbdate.h"
#include "common/vbnum.h"
#include "common/version.h"
#include "platform/chart/chartmodel.h"
#include "platform/chart/chartrender.h"
#include "platform/forms/commonctls.h"
#include "platform/office/wordapp.h"
#include "traffic/results/RiassuntoIngresso.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace risultati {

// The position in this array ties a picture to its caption in DidascalieGrafici and to its path in
// the call to disegnaRamo; reordering one alone puts charts under the wrong captions.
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

QSize DimensioneGraficoRelazione() {
    // The chart template: A4 with 1134-twip margins, 9638 x 14570 twips of
    // text (642 x 971 px). A chart takes its caption (28 px with its spacing)
    // and its picture's paragraph (6 px of spacing); three of them leave room
    // for the closing lines (90 px), so a full last page holds them too.
    const int larghezza = 9638 / 15;
    const int altezzaPagina = 14570 / 15;
    // Whole-number division throughout: (971 - 90) / 3 = 293, less 40, so a chart is 642 x 253 px.
    return {larghezza, (altezzaPagina - 90) / 3 - 28 - 6 - 6};
}

AsseRelazione TettoAsse(double massimo, double spazio) {
    AsseRelazione a;
    // Written as a negation so that NaN, too, returns the empty axis before the logarithm is
    // taken.
    if (!(massimo > 0)) return a;
    const double obiettivo = massimo * (1 + spazio);
    // The lowest top of 4 to 8 round steps that clears the room asked for.
    a.massimo = 0;
    // For a highest value of 100 and a share of 0.15 the goal is 115: 4 steps of 30 reach 120, 5
    // of 25 reach 125, 6 of 20 reach 120 again, 7 and 8 of 20 go higher. The result is 120 in 4
    // steps, since an equal top does not replace an earlier one.
    for (int intervalli = 4; intervalli <= 8; ++intervalli) {
        const double grezzo = obiettivo / intervalli;
        const double decade = std::pow(10.0, std::floor(std::log10(grezzo)));
        for (double f : {1.0, 2.0, 2.5, 3.0, 4.0, 5.0, 10.0}) {
            const double passo = f * decade;
            // The small tolerance keeps a floating-point remainder from rejecting a step that
            // meets the goal exactly.
            if (passo * intervalli < obiettivo * (1 - 1e-9)) continue;
            if (a.massimo == 0 || passo * intervalli < a.massimo * (1 - 1e-9)) {
                a.massimo = passo * intervalli;
                a.intervalli = intervalli;
            }
            // The factors rise, so the first that clears the goal is the smallest for this number
            // of steps.
            break;
        }
    }
    return a;
}

chart::Chart GraficoPerRelazione(const chart::Chart& pagina, const QStringList& etichette, const QStringList& testi) {
    chart::Chart c = pagina;
    const QSize dim = DimensioneGraficoRelazione();
    c.width = dim.width();
    c.height = dim.height();
    for (chart::Region& r : c.regions) {
        const int n = r.CategoryCount();
        // The plot less the value axis and the margins: the room of one bar.
        const double perBarra = n > 0 ? (dim.width() - 110.0) / n : dim.width();
        // Across when the widest text leaves some room in a bar's width.
        const auto siste = [&](const chart::TextStyle& stile, const QStringList& testi) {
            double largo = 0;
            for (const QString& t : testi)
                for (const QString& riga : t.split(QLatin1Char('\n')))
                    largo = std::max(largo, chart::TextWidth(c, stile, riga));
            // With 4 bars perBarra is (642 - 110) / 4 = 133, so the widest line may measure up to
            // 119. Lines of one text are measured apart, which is what lets a label broken in two
            // pass.
            return largo + 14 <= perBarra;
        };
        if (r.labelAxis) {
            chart::LabelAxis& ax = *r.labelAxis;
            ax.labels = etichette.mid(0, n);
            ax.valuesPerLabel = 1;
            ax.labelAngle = 0;
            if (!siste(ax.text, ax.labels)) {
                // "07:30 - 07:45" on two lines, the start over the end; upwards
                // when even that does not fit.
                QStringList due = ax.labels;
                // Done on a copy: if the broken labels do not fit either, the axis keeps the
                // one-line texts and turns those.
                for (QString& t : due) t.replace(QStringLiteral(" - "), QStringLiteral(" -\n"));
                if (siste(ax.text, due))
                    ax.labels = due;
                else
                    ax.labelAngle = -90;
            }
        }
        for (chart::Series& s : r.series) {
            const int a = r.ValueAxisFor(s.kind);
            // A series with no value axis keeps the page's settings; going on would index
            // valueAxes with a negative number.
            if (a < 0) continue;
            chart::ValueAxis& ay = r.valueAxes[size_t(a)];
            double massimo = 0;
            for (double v : s.values) massimo = std::max(massimo, v);
            s.valueLabels = chart::ValueLabels::Outside;
            if (!ay.tickLabels.isEmpty()) {
                // Letters: each bar says its own, one empty step above the last.
                const double alto = ay.max.value_or(massimo), basso = ay.min.value_or(0);
                const int passi = std::max(1, ay.tickCount - 1);
                const double passo = (alto - basso) / passi;
                s.valueTexts.clear();
                for (double v : s.values) {
                    // The value is turned into the index of its nearest mark. On an axis from 0 to
                    // 30 with 7 marks the step is 5, so 10 takes the label at index 2; an index
                    // outside the list gives an empty text.
                    const int k = passo > 0 ? int(std::lround((v - basso) / passo)) : 0;
                    s.valueTexts << ay.tickLabels.value(k);
                }
                ay.tickLabels << QStringLiteral(" ");
                // One more than the old number of marks, to match the blank label just added; the
                // range grows by one step below so that the old marks stay at their values.
                ay.tickCount = passi + 2;
                ay.SetRange(basso, alto + passo);
                continue;
            }
            // A list shorter than the series is passed over whole, because the loop reads one text
            // for each value.
            if (testi.size() >= qsizetype(s.values.size())) {
                // The chart's texts take "." for the decimals.
                s.valueTexts.clear();
                for (qsizetype i = 0; i < qsizetype(s.values.size()); ++i)
                    s.valueTexts << QString(testi[i]).replace(ProgramSeparators().decimal, QLatin1Char('.'));
            }
            QStringList scritti;
            // Measured only after valueTexts is settled, because the angle found here also decides
            // the headroom below.
            for (int i = 0; i < int(s.values.size()); ++i) scritti << chart::ValueLabelText(s, i);
            s.labelAngle = siste(s.labelText, scritti) ? 0 : -90;
            // Nothing above zero: the page's axis stays. Written upwards, a
            // value needs more room above its bar.
            if (!(massimo > 0)) continue;
            // For a highest value of 100, texts written across give a top of 120 in 4 steps;
            // written upwards they give 140 in 7 steps of 20.
            const AsseRelazione tetto = TettoAsse(massimo, s.labelAngle == 0 ? 0.15 : 0.3);
            ay.SetRange(ay.min.value_or(0), tetto.massimo);
            // One mark more than the steps, as both ends of the axis carry one.
            ay.tickCount = tetto.intervalli + 1;
        }
    }
    return c;
}

QString NomeFileSicuro(const QString& nome) { return SafeFileName(nome); }

// The time is written with a hyphen because a colon cannot stand in a Windows file name. It stops
// at the minute, so two reports of one project within a minute are offered the same name.
QString NomeRelazioneGrafici(const QString& nomeProgetto, const QDateTime& quando) {
    return QStringLiteral("Grafici_") + NomeFileSicuro(nomeProgetto) + QLatin1Char('_') +
           quando.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("--") +
           quando.toString(QStringLiteral("hh-mm")) + QStringLiteral(".docx");
}

namespace {
// The chart template keeps a caption on the page of its picture; a template
// without these styles simply does without.
void Stile(office::Selection& sel, const QString& nome) {
    // Only vb::Error is absorbed; any other exception still reaches the caller.
    try {
        sel.SetStyle(nome);
    } catch (const vb::Error&) {
    }
}
} // namespace

office::Document& ApriRelazioneGrafico(office::WordApplication& word, const QString& modello, const QString& titolo,
                                       const QString& sottotitolo) {
    office::Document& doc = word.Documents().Add(modello);
    office::Selection& sel = doc.Selection();
    // Selecting the bookmark moves the insertion point, so it has to come before the typing.
    doc.Bookmarks().Item(QStringLiteral("Titolo")).Select();
    sel.TypeText(titolo);
    sel.TypeParagraph();
    sel.TypeText(sottotitolo);
    return doc;
}

EsitoStampaGrafici SalvaRelazioneGrafico(office::WordApplication& word, const QString& cartellaRelazioni,
                                         const QString& nomeDefault, QString* salvato,
                                         const std::function<void(int)>& avanzamento) {
    const auto passo = [&](int k) {
        if (avanzamento) avanzamento(k);
    };
    // mkpath also succeeds when the folder is already there, so error 75 means it could not be
    // made.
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
    // The second filter admits any file name, so one typed without an extension gets .docx here; a
    // name that has one is kept as it is.
    if (QFileInfo(percorso).suffix().isEmpty()) percorso += QStringLiteral(".docx");
    // The report is taken to be the last document in `word`; a caller must not open another after
    // building it.
    office::Document& ultimo = word.Documents().Item(word.Documents().Count());
    ultimo.SaveAs(percorso);
    const QString nome = ultimo.FullName().isEmpty() ? office::ModernWordName(percorso) : ultimo.FullName();
    // Filled in before the question, so the caller has the name whether or not the file is then
    // opened.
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
    // Declared outside the try, so it is destroyed only on leaving the function, after a handler
    // has run as well.
    forms::MousePointerReset ripristino;
    try {
        office::WordApplication word;
        office::Document& doc = ApriRelazioneGrafico(word, s.modello, QStringLiteral("ANALISI GRANDEZZE PRESTAZIONALI"),
                                                     QStringLiteral("Singoli ingressi"));
        forms::SetScreenMousePointer(forms::vbHourglass);
        office::Selection& sel = doc.Selection();
        doc.Bookmarks().Item(QStringLiteral("Grafico")).Select();
        for (int i = 1; i <= s.numeroRami; ++i) {
            passo(i);
            std::array<QString, kGraficiRamo> percorsi;
            // The paths do not depend on i: each leg's pictures take the file names of the leg
            // before. A leg must therefore be drawn and inserted before the next one is drawn.
            for (int k = 0; k < kGraficiRamo; ++k)
                percorsi[size_t(k)] = JoinProgramPath(s.cartellaImmagini, NomiImmaginiGrafici()[size_t(k)]);
            const auto didascalie = DidascalieGrafici(s.nomeRamo ? s.nomeRamo(i) : QString());
            // Unlike the other callbacks this one is required: calling it empty throws
            // std::bad_function_call, which ends in the second handler.
            s.disegnaRamo(i, percorsi);
            for (int k = 0; k < kGraficiRamo; ++k) {
                Stile(sel, QStringLiteral("Didascalia grafico"));
                sel.TypeText(didascalie[size_t(k)]);
                sel.TypeParagraph();
                Stile(sel, QStringLiteral("Grafici"));
                // Not linked to the file but stored in the document, so the next leg can overwrite
                // the picture file without changing this one.
                sel.InlineShapes().AddPicture(percorsi[size_t(k)], false, true);
                // Each picture in its own paragraph, so the next caption
                // starts one of its own.
                sel.TypeParagraph();
            }
        }
        passo(8);
        // Leaves the chart area for the closing lines; whatever is typed from here on goes to this
        // bookmark.
        doc.Bookmarks().Item(QStringLiteral("PiePagina")).Select();
        sel.TypeParagraph();
        sel.TypeParagraph();
        sel.TypeText(RigaOutputCreato(s.quando));
        sel.TypeParagraph();
        sel.TypeText(QStringLiteral("Nome Progetto: ") + s.nomeProgetto);
        sel.TypeParagraph();
        passo(10);
        // The hourglass goes before the dialog and the question, which wait for the user.
        forms::SetScreenMousePointer(forms::vbDefault);
        if (s.chiudiPagine) s.chiudiPagine();
        return SalvaRelazioneGrafico(word, s.cartellaRelazioni, NomeRelazioneGrafici(s.nomeProgetto, s.quando), salvato,
                                     s.avanzamento);
    } catch (const vb::Error& e) {
        // Unwinding has already destroyed `word` here. A vb::Error is logged with its own number
        // and text, other standard exceptions as error 5; both return Errore.
        ScriviLogErrore(e.Number(), QStringLiteral("modStampaGrafico"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("modStampaGrafico"), QString::fromUtf8(e.what()), true);
    }
    return EsitoStampaGrafici::Errore;
}

} // namespace risultati
