/*
 * Keeps a leg's flow curve, its flow per time segment and the computed result records, with N
 * sizing both containers. Flows count segments from 0 and records from 1, so segment s of the flow
 * table belongs with record s + 1. Setting an input marks the linked project's results out of date
 * but leaves the records in place; storing or zeroing records does not touch those flags.
 */
#include "common/project/clsDatiTraffico.h"

clsDatiTraffico::clsDatiTraffico() {
    flussi_.Ridimensiona(1, kColonneFlusso);
    risultati_.resize(1);
}

void clsDatiTraffico::NumeroSegmenti(int16_t n) {
    if (n < 0 || n > kMaxSegmenti) throw vb::Error(9, QStringLiteral("Numero di segmenti non valido: %1").arg(n));
    numeroSegmenti_ = n;
    flussi_.Ridimensiona(n + 1, kColonneFlusso);
    for (int c = 0; c < kColonneFlusso; ++c) flussi_(n, c) = 0; // the top row holds nothing
    // Records 1..n survive a shrink, including record n, while flow row n has just been cleared:
    // the two index bases differ.
    risultati_.resize(static_cast<size_t>(n) + 1);
    Modificato();
}

// The index runs from 0 but the error text counts from 1, so 3 is reported as point 4. The minutes
// are stored without a range check.
void clsDatiTraffico::MinutiTempo(int punto, int minuti) {
    if (punto < 0 || punto > 2) throw vb::Error(9, QStringLiteral("Punto della curva inesistente: %1").arg(punto + 1));
    tempo_[punto] = minuti;
    Modificato();
}

float clsDatiTraffico::FlussoSegmento(int segmento, int colonna) const {
    if (segmento < 0 || segmento > numeroSegmenti_ || colonna < 0 || colonna >= kColonneFlusso)
        throw vb::Error(
            9,
            QStringLiteral("Indice non compreso nell'intervallo: segmento %1, colonna %2").arg(segmento).arg(colonna));
    return flussi_(segmento, colonna);
}

// With two columns the bound is 1, so column 0 alone accepts a value.
void clsDatiTraffico::ImpostaFlussoSegmento(float valore, int segmento, int colonna) {
    // The top row and column read as 0 and take nothing.
    if (segmento < 0 || segmento >= numeroSegmenti_ || colonna < 0 || colonna >= kColonneFlusso - 1)
        throw vb::Error(
            9,
            QStringLiteral("Indice non compreso nell'intervallo: segmento %1, colonna %2").arg(segmento).arg(colonna));
    flussi_(segmento, colonna) = valore;
    Modificato();
}

::RisultatoSegmento clsDatiTraffico::Risultato(int segmento) const {
    // Answered before the range check, so it works even with N = 0.
    if (segmento == 0) return {};
    if (segmento < 0 || segmento > numeroSegmenti_)
        throw vb::Error(
            9, QStringLiteral("Segmento di tempo inesistente: %1 (segmenti: %2)").arg(segmento).arg(numeroSegmenti_));
    return risultati_[static_cast<size_t>(segmento)];
}

// No Modificato here: storing a result would otherwise invalidate the results being written.
void clsDatiTraffico::Risultato(int segmento, const ::RisultatoSegmento& r) {
    if (segmento < 1 || segmento > numeroSegmenti_)
        throw vb::Error(
            9, QStringLiteral("Segmento di tempo inesistente: %1 (segmenti: %2)").arg(segmento).arg(numeroSegmenti_));
    risultati_[static_cast<size_t>(segmento)] = r;
}

void clsDatiTraffico::AzzeraRisultati() {
    for (auto& r : risultati_) r = {};
}

// Records take part, so equal inputs with different computed results compare unequal.
bool clsDatiTraffico::operator==(const clsDatiTraffico& o) const {
    for (int i = 0; i < 3; ++i)
        if (tempo_[i] != o.tempo_[i] || flussoTempo_[i] != o.flussoTempo_[i]) return false;
    return numeroSegmenti_ == o.numeroSegmenti_ && flussoMedio_ == o.flussoMedio_ && flussoOrario_ == o.flussoOrario_ &&
           flussoTotale_ == o.flussoTotale_ && flussi_ == o.flussi_ && risultati_ == o.risultati_;
}
