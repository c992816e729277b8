#pragma once
// A leg's vehicle composition: seven shares in percent, constant over the
// modelling window, the same seven per time segment, and the leg's
// passenger-car equivalents.
//
// Categories, in the one order used everywhere (index k):
//   0 Autoarticolati, 1 Autotreni, 2 Pullman, 3 Camper, 4 Roulotte,
//   5 VeicoliDueRuote (equivalence key "Motocicli"), 6 Autovetture.
//
// Aliases (one storage each):
//   ValoreSegmento = PercentualeSegmento            (segment from 0, category)
//   ImpostaValoreSegmento = ImpostaPercentualeSegmento (value, segment, category)
//   PercentualiSegmenti = ComposizioneSegmenti = ArraySegmenti (copy of the table)

#include "common/project/StatoProgetto.h"
#include "common/project/matrice.h"

#include <cstdint>

class clsComposizioneTraffico {
public:
    static constexpr int kCategorie = 7;

    clsComposizioneTraffico();

    // Constant shares, percent. A new leg is all cars.
    float Percentuale(int categoria) const;
    void Percentuale(int categoria, float v);
    float Equivalente(int categoria) const;
    void Equivalente(int categoria, float v);

#define KYK_CAT(Name, i)                                        \
    float Name() const { return quota_[i]; }                    \
    void Name(float v) { Percentuale(i, v); }                   \
    float Name##Equivalenti() const { return equivalenti_[i]; } \
    void Name##Equivalenti(float v) { Equivalente(i, v); }
    KYK_CAT(Autoarticolati, 0)
    KYK_CAT(Autotreni, 1)
    KYK_CAT(Pullman, 2)
    KYK_CAT(Camper, 3)
    KYK_CAT(Roulotte, 4)
    KYK_CAT(VeicoliDueRuote, 5)
    KYK_CAT(Autovetture, 6)
#undef KYK_CAT

    // Number of time segments N; the per-segment table is 0..N by 0..7
    // (the top index of each dimension holds nothing). Changing N keeps the
    // cells that still fit and zeroes the new ones.
    int16_t NumeroSegmenti() const { return numeroSegmenti_; }
    void NumeroSegmenti(int16_t n);

    float PercentualeSegmento(int segmento, int categoria) const;
    void ImpostaPercentualeSegmento(float valore, int segmento, int categoria);
    float ValoreSegmento(int segmento, int categoria) const { return PercentualeSegmento(segmento, categoria); }
    void ImpostaValoreSegmento(float valore, int segmento, int categoria) {
        ImpostaPercentualeSegmento(valore, segmento, categoria);
    }

    MatriceSingle PercentualiSegmenti() const { return tabella_; }
    void PercentualiSegmenti(MatriceSingle& out) const { out = tabella_; }
    MatriceSingle ComposizioneSegmenti() const { return tabella_; }
    MatriceSingle ArraySegmenti() const { return tabella_; }

    void Collega(StatoProgettoPtr stato) { stato_ = std::move(stato); }
    bool operator==(const clsComposizioneTraffico& o) const;

private:
    friend class KykFile;
    void Modificato() {
        if (stato_) stato_->Modificato();
    }
    void VerificaCategoria(int categoria) const;
    void VerificaCella(int segmento, int categoria) const;

    float quota_[kCategorie] = {0, 0, 0, 0, 0, 0, 100};
    float equivalenti_[kCategorie] = {2.5f, 2.0f, 1.8f, 1.4f, 1.2f, 0.8f, 1.0f};
    int16_t numeroSegmenti_ = 0;
    MatriceSingle tabella_;
    StatoProgettoPtr stato_;
};
