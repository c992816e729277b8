/*
 * Builds failed outcomes, collects warnings on the others and turns both into text, sharing one
 * routine that words the place; names set in nomiRami before the text is asked for appear in it.
 */
#include "traffic/engine/EsitoCalcolo.h"

#include <QStringList>

namespace modCalcolo {

EsitoCalcolo EsitoCalcolo::Errore(const QString& motivo, int ramo, int segmento) {
    EsitoCalcolo e;
    e.stato = Stato::Errore;
    e.motivo = motivo;
    e.ramo = ramo;
    e.segmento = segmento;
    return e;
}

// Raises the state only from Riuscito, so a warning added after an error never hides it.
void EsitoCalcolo::Avvisa(int r, int s, const QString& m) {
    avvisi.push_back({r, s, m});
    if (stato == Stato::Riuscito) stato = Stato::Avviso;
}

QString EsitoCalcolo::Luogo(int ramo, int segmento, const std::vector<QString>& nomi) {
    QString t;
    if (ramo > 0) {
        // Legs count from 1 and names from 0: leg 2 reads nomi[1], and without a name there gives
        // "Ramo 2".
        const QString nome = ramo <= static_cast<int>(nomi.size()) ? nomi[ramo - 1] : QString();
        t = nome.isEmpty() ? QStringLiteral("Ramo %1").arg(ramo) : QStringLiteral("%1 (ramo %2)").arg(nome).arg(ramo);
    }
    if (segmento > 0) {
        if (!t.isEmpty()) t += QStringLiteral(", ");
        t += QStringLiteral("segmento %1").arg(segmento);
    }
    return t;
}

QString EsitoCalcolo::Descrizione() const {
    // Warnings alone give an empty text here; DescrizioneAvvisi lists them whatever the state.
    if (stato != Stato::Errore) return QString();
    const QString luogo = Luogo(ramo, segmento, nomiRami);
    return luogo.isEmpty() ? motivo : luogo + QStringLiteral(": ") + motivo;
}

QString EsitoCalcolo::DescrizioneAvvisi() const {
    QStringList righe;
    for (const AvvisoCalcolo& a : avvisi) {
        const QString luogo = Luogo(a.ramo, a.segmento, nomiRami);
        righe << (luogo.isEmpty() ? a.motivo : luogo + QStringLiteral(": ") + a.motivo);
    }
    return righe.join(QLatin1Char('\n'));
}

} // namespace modCalcolo
