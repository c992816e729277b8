#pragma once
// What a computation of the engine tells its caller: done, done with warnings
// (an entry over capacity, an entry with no saturated capacity), or not done,
// with the leg, the segment and the reason. A run that is not done writes
// nothing.

#include <QString>
#include <vector>

namespace modCalcolo {

struct AvvisoCalcolo {
    int ramo = 0; // 1-based, 0 when no leg
    int segmento = 0; // 1-based, 0 when no segment
    QString motivo;
};

class EsitoCalcolo {
public:
    enum class Stato { Riuscito, Avviso, Errore };

    static EsitoCalcolo Errore(const QString& motivo, int ramo = 0, int segmento = 0);

    Stato stato = Stato::Riuscito;
    QString metodo; // the procedure's label for the log
    int numero = 5; // error number for the log (invalid call or argument)
    int ramo = 0; // 1-based leg of the error
    int segmento = 0; // 1-based segment of the error
    QString motivo; // reason of the error
    std::vector<AvvisoCalcolo> avvisi;
    std::vector<QString> nomiRami; // names for the texts, by leg from 0 (optional)
    int iterazioni = 0; // sweeps of the balance

    bool Riuscito() const { return stato != Stato::Errore; }
    bool HaAvvisi() const { return !avvisi.empty(); }
    void Avvisa(int ramo, int segmento, const QString& motivo);

    // "Ramo B (ramo 2), segmento 3: <reason>"
    QString Descrizione() const;
    QString DescrizioneAvvisi() const; // one line per warning

    static QString Luogo(int ramo, int segmento, const std::vector<QString>& nomi);
};

} // namespace modCalcolo
