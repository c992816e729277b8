#pragma once
// The per-leg chart report: for every leg the five result charts under
// their captions, in a document made from the chart template, saved where
// the user says. The page that draws the charts is passed in, so the report
// runs the same from the results page and from a test.

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace chart {
struct Chart;
}
namespace office {
class Document;
class WordApplication;
} // namespace office

namespace risultati {

inline constexpr int kGraficiRamo = 5;

// "GraficoCapacita.PNG" … "GraficoLOS.PNG", in the report's order.
const std::array<QString, kGraficiRamo>& NomiImmaginiGrafici();
// The five captions of a leg, in the same order.
std::array<QString, kGraficiRamo> DidascalieGrafici(const QString& nomeRamo);

// The size of a chart's picture in the report (pixels at 96 dpi): as wide as
// the template's text and as high as lets three charts with their captions
// share an A4 page.
QSize DimensioneGraficoRelazione();
// The top of a value axis that leaves room above `massimo` (the share
// `spazio` of it at least) for the value written over the highest bar: the
// lowest top of 4 to 8 round steps (1, 2, 2.5, 3, 4, 5 times a power of ten).
// Nothing above zero: a top of 0 and no steps.
struct AsseRelazione {
    double massimo = 0;
    int intervalli = 0;
};
AsseRelazione TettoAsse(double massimo, double spazio);
// The report's picture of one of the page's charts: the same data and
// colours, sized to the page, each bar or point under its own time segment's
// label (`etichette`, one per segment), its value written on it, and the
// value axis reaching above the highest bar. Labels that do not fit across
// are written upwards. `testi` (may be empty) are the values as the page's
// table shows them, written on the bars in their place. An axis of letters
// (the level of service) gains one empty mark at the top, and each bar is
// marked with its letter.
chart::Chart GraficoPerRelazione(const chart::Chart& pagina, const QStringList& etichette,
                                 const QStringList& testi = {});

// The name with every character that cannot stand in a file name replaced
// by "_".
QString NomeFileSicuro(const QString& nome);
// "Grafici_" + project + "_" + dd-mm-yyyy + "--" + hh-mm + ".docx".
QString NomeRelazioneGrafici(const QString& nomeProgetto, const QDateTime& quando);

// What every chart report is given.
struct RelazioneGrafico {
    QString modello; // the template's path
    QString cartellaImmagini; // where the pictures are written
    QString cartellaRelazioni; // the save dialog's folder (created when missing)
    QString nomeProgetto;
    QDateTime quando;
    // Progress step (may be empty).
    std::function<void(int)> avanzamento;
};

// The per-leg report; its progress steps go from 1 to 13.
struct StampaGrafici : RelazioneGrafico {
    int numeroRami = 0;
    std::function<QString(int)> nomeRamo;
    // Shows leg i, draws its charts and saves them to the five paths.
    // Raises vb::Error when it cannot.
    std::function<void(int, const std::array<QString, kGraficiRamo>&)> disegnaRamo;
    // After the legs, before the save dialog: the pages that drew them go.
    std::function<void()> chiudiPagine;
};

enum class EsitoStampaGrafici { Salvato, Aperto, Annullato, Errore };

// The opening of every chart report: a new document from the template
// `modello` in `word`, its "Titolo" bookmark filled with `titolo`, a new
// paragraph and `sottotitolo`; the selection stays after the subtitle.
// Raises vb::Error (a template that cannot be read, a bookmark missing).
office::Document& ApriRelazioneGrafico(office::WordApplication& word, const QString& modello, const QString& titolo,
                                       const QString& sottotitolo);

// Runs the report: hourglass while the document is built, the save dialog,
// the question whether to open it. An error is logged under
// "modStampaGrafico" and shown; the document is then discarded. Nothing here
// ends a process.
EsitoStampaGrafici EseguiStampaGrafici(const StampaGrafici& s, QString* salvato = nullptr);

// The close of a chart report whose document is built in `word`: the
// reports folder (created when missing), the save dialog on the default
// name, the last document saved where the user says, the question whether
// to open it. A cancel discards the document. `avanzamento` (may be empty)
// gets step 11 after the question and 12 at the end. Raises vb::Error.
EsitoStampaGrafici SalvaRelazioneGrafico(office::WordApplication& word, const QString& cartellaRelazioni,
                                         const QString& nomeDefault, QString* salvato,
                                         const std::function<void(int)>& avanzamento);

} // namespace risultati
