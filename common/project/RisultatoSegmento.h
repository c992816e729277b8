#pragma once
// The result of one leg in one time segment, as the capacity engine stores
// it and every results view reads it back.
//
// Aliases: Iterazione = RisultatoSegmento; Coeff_Sat = Saturazione.

#include <QString>

struct RisultatoSegmento {
    float Flusso = 0; // entry demand, pcu per minute
    float Capacita = 0; // entry capacity after the reductions, pcu per hour
    float Saturazione = 0; // flow / capacity
    float Coda = 0; // queue at the percentile, vehicles
    float Ritardo = 0; // mean delay, seconds per vehicle
    // Capacity 0 or below with demand: saturation, queue and delay are
    // meaningless and held at 0; views show "n.d." and level F.
    bool NonDefinito = false;

    float& Coeff_Sat() { return Saturazione; }
    float Coeff_Sat() const { return Saturazione; }

    bool operator==(const RisultatoSegmento&) const = default;
};

using Iterazione = RisultatoSegmento;

// Level of service of a delay in s/veh, taken as given: "-" for exactly 0,
// A up to 10 (a negative delay too), B up to 15, C up to 25, D up to 35,
// E up to 50, F above; each bound belongs to the lower band. Every view that
// grades a delay goes through here.
QString ClassificaLOS(double ritardo);

// The same grade on the delay as shown with one decimal ("#0.0", halves away
// from zero). An undefined record is F.
QString LivelloServizio(float ritardo);
QString LivelloServizio(const RisultatoSegmento& r);
