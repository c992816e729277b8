/*
 * Keeps one record for the whole process, the last project's address with its bypass-lane state,
 * while the position flags are read from the project at each call.
 */
#include "traffic/analysis/modCalcoloCorsiaDX.h"

#include "common/project/clsRotonda.h"

namespace {
struct Registro {
    const clsRotonda* progetto = nullptr;
    StatoCorsiaDX stato;
};
Registro& R() {
    static Registro r;
    return r;
}
} // namespace

StatoCorsiaDX& StatoDX(const clsRotonda& r) {
    // Projects are told apart by address, not by content.
    if (R().progetto != &r) {
        R().progetto = &r;
        R().stato = StatoCorsiaDX{};
    }
    return R().stato;
}

void AzzeraStatoDX() { R() = Registro{}; }

std::array<bool, 4> PosizioniDX(const clsRotonda& r) {
    std::array<bool, 4> p{};
    for (int i = 0; i < 4; ++i) p[i] = r.CorsiaDX(i + 1);
    return p;
}

bool QualchePosizioneDX(const clsRotonda& r) {
    for (bool b : PosizioniDX(r))
        if (b) return true;
    return false;
}
