/*
 * Holds a leg's vehicle shares twice, once as constants and once per time segment, beside the car
 * equivalents. The per-segment table carries one extra row and one extra column that stay at 0:
 * reads may reach them, writes may not. NumeroSegmenti has to run before per-segment values are
 * stored, because with N = 0 row 0 is itself the extra row. Accepted input changes mark the linked
 * project's results out of date.
 */
#include "common/project/clsComposizioneTraffico.h"

#include "common/project/clsDatiTraffico.h"

clsComposizioneTraffico::clsComposizioneTraffico() { tabella_.Ridimensiona(1, kCategorie + 1); }

void clsComposizioneTraffico::VerificaCategoria(int categoria) const {
    if (categoria < 0 || categoria >= kCategorie)
        throw vb::Error(9, QStringLiteral("Categoria di veicoli inesistente: %1").arg(categoria));
}

// Both upper bounds are inclusive, unlike VerificaCategoria: with N = 4, segment 4 and category 7
// pass and read 0.
void clsComposizioneTraffico::VerificaCella(int segmento, int categoria) const {
    if (segmento < 0 || segmento > numeroSegmenti_ || categoria < 0 || categoria > kCategorie)
        throw vb::Error(9, QStringLiteral("Indice non compreso nell'intervallo: segmento %1, categoria %2")
                               .arg(segmento)
                               .arg(categoria));
}

float clsComposizioneTraffico::Percentuale(int categoria) const {
    VerificaCategoria(categoria);
    return quota_[categoria];
}
void clsComposizioneTraffico::Percentuale(int categoria, float v) {
    VerificaCategoria(categoria);
    quota_[categoria] = v;
    Modificato();
}
float clsComposizioneTraffico::Equivalente(int categoria) const {
    VerificaCategoria(categoria);
    return equivalenti_[categoria];
}
void clsComposizioneTraffico::Equivalente(int categoria, float v) {
    VerificaCategoria(categoria);
    equivalenti_[categoria] = v;
    Modificato();
}

void clsComposizioneTraffico::NumeroSegmenti(int16_t n) {
    if (n < 0 || n > clsDatiTraffico::kMaxSegmenti)
        throw vb::Error(9, QStringLiteral("Numero di segmenti non valido: %1").arg(n));
    numeroSegmenti_ = n;
    tabella_.Ridimensiona(n + 1, kCategorie + 1);
    // Needed when shrinking: going from 5 segments to 3, row 3 still holds a real segment's shares
    // and now becomes the top row.
    for (int c = 0; c <= kCategorie; ++c) tabella_(n, c) = 0; // the top row holds nothing
    Modificato();
}

float clsComposizioneTraffico::PercentualeSegmento(int segmento, int categoria) const {
    VerificaCella(segmento, categoria);
    return tabella_(segmento, categoria);
}

// Passing -1 makes the check throw, so with N = 4 a write to segment 4 fails although a read
// succeeds.
void clsComposizioneTraffico::ImpostaPercentualeSegmento(float valore, int segmento, int categoria) {
    // The top row and column read as 0 and take nothing.
    if (segmento == numeroSegmenti_ || categoria == kCategorie) VerificaCella(-1, categoria);
    VerificaCella(segmento, categoria);
    tabella_(segmento, categoria) = valore;
    Modificato();
}

bool clsComposizioneTraffico::operator==(const clsComposizioneTraffico& o) const {
    for (int i = 0; i < kCategorie; ++i)
        if (quota_[i] != o.quota_[i] || equivalenti_[i] != o.equivalenti_[i]) return false;
    return numeroSegmenti_ == o.numeroSegmenti_ && tabella_ == o.tabella_;
}
