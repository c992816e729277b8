#pragma once
// What the objects of one project share: the flags that say the stored
// results belong to the current input. Any change of input clears them; the
// engine's writes (coefficients, capacities, result records) do not.

#include <memory>

struct StatoProgetto {
    bool risultatiValidi = false; // the segment records (and the capacities with them)
    bool capacitaUltimaValida = false; // the ultimate capacities alone
    // The last computation failed: no stored result stands until one
    // succeeds, whatever the input does meanwhile.
    bool calcoloFallito = false;

    void Modificato() {
        risultatiValidi = false;
        capacitaUltimaValida = false;
    }
};
using StatoProgettoPtr = std::shared_ptr<StatoProgetto>;

// Members of the project objects: a get and a let under one name, with the
// let of an input member marking the results out of date.
#define KYK_INPUT(Type, Name, field)    \
    Type Name() const { return field; } \
    void Name(Type v) {                 \
        field = v;                      \
        Modificato();                   \
    }
#define KYK_OUTPUT(Type, Name, field)   \
    Type Name() const { return field; } \
    void Name(Type v) { field = v; }
