#pragma once
// The calculation report: a Word document made from one of the four master
// templates, its sections filled or removed as the project says, saved where
// the user chooses and opened on request.
//
//   "RelazioneMasterIN"          input data only
//   "RelazioneMasterIN-OUT.dot"  input data and results
//   "RelazioneMasterTOT.dot"     the complete report, with the bypass lanes
//   "RelazioneMasterOUT"         results only (the annex)
//
// One report at a time: a second request while one is being built is
// refused. Results go in only when they belong to the current input; when
// they do not, the user is asked whether to compute them first. A computation
// that then fails writes no report; on "No" the results tables stay empty,
// and the results-only report is not written at all. A cancelled or failed
// report leaves no file behind and no process running.

#include "traffic/report/SezioniRelazione.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>

class clsRotonda;

namespace relazione {

enum class TipoRelazione { Ingresso, IngressoUscita, Completa, Allegati };
// The kind of report a template name stands for (letter case and extension
// do not count).
TipoRelazione TipoDaModello(const QString& modello);

// "Relazione_" (or "Relazione_ALLEGATI_") + project + "_" + dd-mm-yyyy + "--"
// + hh-mm + ".docx", with what cannot stand in a file name replaced by "_".
QString NomeRelazioneProposto(TipoRelazione tipo, const QString& nomeProgetto, const QDateTime& quando);

struct RichiestaRelazione {
    TipoRelazione tipo = TipoRelazione::Completa;
    QString modello; // the template's path
    clsRotonda* rotonda = nullptr;
    std::array<float, 7> veicoliEquivalenti{};
    DatiCorsiaDX corsiaDX;
    QString cartellaRelazioni; // the save dialog's folder (made when missing)
    QDateTime quando;
    // Computes the results when the user asks for it (telling its own
    // failure); true when they are then the project's current results.
    std::function<bool()> calcola;
    // Progress step 1..13 and its end (both may be empty).
    std::function<void(int)> avanzamento;
    std::function<void()> fineAvanzamento;
};

enum class EsitoRelazione { Salvato, Aperto, Annullato, Errore, Occupato };

EsitoRelazione EseguiRelazione(const RichiestaRelazione& richiesta, QString* salvato = nullptr);
// True while a report is being built.
bool RelazioneInCorso();

} // namespace relazione

// The report module's two builders on the open project, as the options form
// calls them: template name as given above.
relazione::EsitoRelazione compilaRelazioneWord(QString& NomeModello);
relazione::EsitoRelazione CompilaRelazioneAllegati(QString& NomeModello);
