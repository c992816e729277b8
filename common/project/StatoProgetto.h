#pragma once
// What the objects of one project share: the flag that says the stored
// results belong to the current input. Any change of input clears it; the
// engine's writes (coefficients, capacities, result records) do not.

#include <memory>

struct StatoProgetto {
    bool risultatiValidi = false;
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
