/*
 * Gates output on the state of the results: a state that is not current either ends in a warning
 * or leads to an offer to compute at once. The project overload reads the state from the
 * roundabout and hands the decision to the state overload. The other two functions run the
 * computation and build the geometry warning, returning that text for the caller to show.
 */
#include "traffic/shell/ControlloRisultati.h"

#include "common/msgbox.h"
#include "traffic/shell/KykloGlobals.h"

using modCalcolo::StatoRisultati;

bool RisultatiDaStampare(StatoRisultati stato, const std::function<StatoRisultati()>& calcola) {
    if (stato == StatoRisultati::Correnti) return true;
    const QString motivo = modCalcolo::TestoStatoRisultati(stato);
    if (!calcola) {
        MsgBox(motivo + QStringLiteral("\n\nNon viene scritto nulla: eseguire il calcolo e riprovare."),
               vbExclamation | vbOKOnly, TitoloProgramma() + QStringLiteral(" - Attenzione"));
        return false;
    }
    const int risposta =
        MsgBox(motivo + QStringLiteral("\n\nEseguire ora il calcolo?\nCon \"No\" non viene scritto nulla."),
               vbYesNo | vbQuestion, TitoloProgramma());
    // Any answer other than Yes counts as a refusal, so nothing is computed.
    if (risposta != vbYes) return false;
    return calcola() == StatoRisultati::Correnti;
}

bool RisultatiDaStampare(const clsRotonda& rotonda, modCalcolo::Calcolo calcolo, const std::function<void()>& calcola) {
    // Stays empty when `calcola` is empty, so the other overload warns instead of offering a run
    // that would throw std::bad_function_call.
    std::function<StatoRisultati()> ricalcola;
    if (calcola)
        ricalcola = [&] {
            // `calcola` returns nothing, so the state is read again afterwards; a run that leaves
            // the results not current yields false.
            calcola();
            return modCalcolo::StatoRisultatiProgetto(rotonda, calcolo);
        };
    return RisultatiDaStampare(modCalcolo::StatoRisultatiProgetto(rotonda, calcolo), ricalcola);
}

bool CalcolaProgetto(clsRotonda& rotonda) {
    const modCalcolo::EsitoCalcolo esito = modCalcolo::CalcolaSimulazione(rotonda, pubVeicoliEquivalenti);
    if (!esito.Riuscito()) {
        modCalcolo::SegnalaErrore(esito, true);
        return false;
    }
    // Warnings do not make the run fail: they are shown and the result is still true.
    if (esito.HaAvvisi())
        MsgBox(esito.DescrizioneAvvisi(), vbExclamation | vbOKOnly,
               TitoloProgramma() + QStringLiteral(" - Attenzione"));
    return true;
}

QString AvvisoGeometrieNonCalcolabili(const clsRotonda& rotonda) {
    const QStringList righe = modCalcolo::GeometrieNonCalcolabili(rotonda);
    if (righe.isEmpty()) return QString();
    return QString::fromUtf8("La geometria di alcuni ingressi non consente il calcolo della capacità:\n\n") +
           righe.join(QLatin1Char('\n')) +
           QString::fromUtf8("\n\nCorreggere i parametri geometrici dei rami indicati prima di eseguire il calcolo.");
}
