#pragma once
// A leg's entry traffic: the three-point flow curve and its totals, the flow
// in every time segment, and one result record per time segment written by
// the capacity engine.
//
// Aliases (one storage each):
//   NumSegmentiTempo = NumeroSegmenti
//   Flusso1..3 = FlussoTempo1..3                 (vehicles per minute)
//   FlussoSegmentoImposta = ImpostaFlussoSegmento (value, segment, column)
//   FlussiSegmenti = FlussoSegmentoTabella = ArraySegmenti (copy of the table)
//   SetIterazione = Risultato(s, record); GetIterazione = RisultatoSegmento
//     = Risultato(s)                              (segment from 1)
//
// Index bases: per-segment flows from 0 (segment 0..N-1, column 0 the
// vehicles counted); result records from 1 (1..N); record 0 is a zero record.
// Times are whole minutes inside and VB Dates (time of day) outside.

#include "common/project/RisultatoSegmento.h"
#include "common/project/StatoProgetto.h"
#include "common/project/matrice.h"
#include "common/vbdate.h"

#include <cstdint>
#include <vector>

class clsDatiTraffico {
public:
    // Columns of the per-segment flow table; column 0 is the flow, the top
    // column holds nothing (the table is 0..N by 0..1).
    static constexpr int kColonneFlusso = 2;
    // No window of a day in 1-minute segments needs more.
    static constexpr int kMaxSegmenti = 1440;

    clsDatiTraffico();

    // Number of time segments N: sizes the per-segment flows and the result
    // records. Changing it keeps what still fits and zeroes the rest.
    int16_t NumeroSegmenti() const { return numeroSegmenti_; }
    void NumeroSegmenti(int16_t n);
    int16_t NumSegmentiTempo() const { return numeroSegmenti_; }
    void NumSegmentiTempo(int16_t n) { NumeroSegmenti(n); }

    // Three-point flow curve: times of day and flows in vehicles per minute.
    vb::Date Tempo1() const { return vb::FromMinutes(tempo_[0]); }
    void Tempo1(vb::Date d) { ImpostaTempo(0, d); }
    vb::Date Tempo2() const { return vb::FromMinutes(tempo_[1]); }
    void Tempo2(vb::Date d) { ImpostaTempo(1, d); }
    vb::Date Tempo3() const { return vb::FromMinutes(tempo_[2]); }
    void Tempo3(vb::Date d) { ImpostaTempo(2, d); }
    int MinutiTempo(int punto) const { return tempo_[punto]; } // punto 0..2
    void MinutiTempo(int punto, int minuti);

    KYK_INPUT(float, FlussoTempo1, flussoTempo_[0])
    KYK_INPUT(float, FlussoTempo2, flussoTempo_[1])
    KYK_INPUT(float, FlussoTempo3, flussoTempo_[2])
    KYK_INPUT(float, Flusso1, flussoTempo_[0])
    KYK_INPUT(float, Flusso2, flussoTempo_[1])
    KYK_INPUT(float, Flusso3, flussoTempo_[2])
    KYK_INPUT(float, FlussoMedio, flussoMedio_) // vehicles per minute
    KYK_INPUT(float, FlussoOrario, flussoOrario_) // vehicles per hour
    KYK_INPUT(float, FlussoTotale, flussoTotale_) // vehicles over the window

    // Per-segment flows (segment from 0, column).
    float FlussoSegmento(int segmento, int colonna) const;
    void ImpostaFlussoSegmento(float valore, int segmento, int colonna);
    void FlussoSegmentoImposta(float valore, int segmento, int colonna) {
        ImpostaFlussoSegmento(valore, segmento, colonna);
    }
    MatriceSingle FlussiSegmenti() const { return flussi_; }
    void FlussiSegmenti(MatriceSingle& out) const { out = flussi_; }
    MatriceSingle FlussoSegmentoTabella() const { return flussi_; }
    MatriceSingle ArraySegmenti() const { return flussi_; }

    // Result records (segment from 1 to NumeroSegmenti). Reading segment 0
    // gives a zero record; any other index outside 1..N raises error 9.
    ::RisultatoSegmento Risultato(int segmento) const;
    void Risultato(int segmento, const ::RisultatoSegmento& r);
    ::RisultatoSegmento RisultatoSegmento(int segmento) const { return Risultato(segmento); }
    ::RisultatoSegmento GetIterazione(int segmento) const { return Risultato(segmento); }
    void SetIterazione(int segmento, const ::RisultatoSegmento& r) { Risultato(segmento, r); }
    // Zeroes every record.
    void AzzeraRisultati();

    void Collega(StatoProgettoPtr stato) { stato_ = std::move(stato); }
    bool operator==(const clsDatiTraffico& o) const;

private:
    friend class KykFile;
    void Modificato() {
        if (stato_) stato_->Modificato();
    }
    void ImpostaTempo(int punto, vb::Date d) { MinutiTempo(punto, vb::MinutesOf(d)); }

    int16_t numeroSegmenti_ = 0;
    int tempo_[3] = {0, 0, 0};
    float flussoTempo_[3] = {0, 0, 0};
    float flussoMedio_ = 0;
    float flussoOrario_ = 0;
    float flussoTotale_ = 0;
    MatriceSingle flussi_;
    std::vector<::RisultatoSegmento> risultati_; // index 0..N, 0 unused
    StatoProgettoPtr stato_;
};
