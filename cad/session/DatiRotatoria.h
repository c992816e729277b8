#pragma once
// What the wizard's first two steps hold, as plain data: the project's
// general data, the ring's measures and the legs' names, as the fields show
// them. The wizard's forms fill it; the save, the extended data and the
// services read it, and never a form. The legs' measures are in the state
// header's per-leg arrays.

#include <QString>

#include <array>

namespace kyklocad {

struct DatiRotatoria {
    // Step 1.
    QString numeroRami; // the text of the leg count, as typed
    QString nomeProgetto;
    QString localita;
    QString comune;
    std::array<QString, 7> nomiRami; // legs 1..7; a read project fills its own legs
    // Step 2.
    QString largCorsiaAnello;
    QString largFasciaVal;
    QString largBanchina;
    QString numeroCorsie;
    QString diametro;
};

} // namespace kyklocad
