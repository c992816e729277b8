#include "traffic/input/BackUpComposizioneST.h"

#include "common/project/clsRotonda.h"
#include "traffic/input/ControlliDati.h"

#include <map>
#include <memory>

namespace BackUpComposizioneST {

namespace {

struct Copia {
    // Which project: its address and its first leg, so that a later project
    // at the same address is not taken for this one.
    const clsRotonda* progetto = nullptr;
    std::weak_ptr<clsRamo> primoRamo;
    std::map<int, std::vector<Segmento>> rami;
};

Copia& Stato() {
    static Copia c;
    return c;
}

// The copy when it belongs to `r`; a copy of another project is dropped.
Copia* Di(const clsRotonda& r) {
    Copia& c = Stato();
    if (!c.progetto) return nullptr;
    const bool stesso =
        c.progetto == &r && r.NumeroRami() > 0 && !c.primoRamo.expired() && c.primoRamo.lock() == r.RamoCondiviso(1);
    if (!stesso) {
        Azzera();
        return nullptr;
    }
    return &c;
}

} // namespace

void Crea(const clsRotonda& rotonda, int N) {
    Azzera();
    Copia& c = Stato();
    if (rotonda.NumeroRami() == 0) return;
    c.progetto = &rotonda;
    c.primoRamo = rotonda.RamoCondiviso(1);
    for (int L = 1; L <= rotonda.NumeroRami(); ++L) {
        clsRamo& ramo = rotonda.Ramo(L);
        const clsComposizioneTraffico& comp = ramo.ComposizioneTraffico();
        const int vecchio = ramo.theDatiTraffico().NumSegmentiTempo();
        // The segments the composition really holds, and no more than the new count.
        int segmenti = comp.NumeroSegmenti();
        if (vecchio > N) segmenti = std::min(segmenti, N);
        std::vector<Segmento> tabella(static_cast<size_t>(std::max(segmenti, 0)));
        for (int i = 0; i < segmenti; ++i)
            for (int j = 0; j < 7; ++j)
                tabella[size_t(i)][size_t(j)] = ControlliDati::Intero(comp.ValoreSegmento(i, j));
        c.rami[L] = std::move(tabella);
    }
}

bool TempoModellazioneModificato(const clsRotonda& rotonda) {
    Copia* c = Di(rotonda);
    return c && !c->rami.empty();
}

const std::vector<Segmento>* Ramo(const clsRotonda& rotonda, int ramo) {
    Copia* c = Di(rotonda);
    if (!c) return nullptr;
    auto it = c->rami.find(ramo);
    return it == c->rami.end() ? nullptr : &it->second;
}

void RilasciaRamo(const clsRotonda& rotonda, int ramo) {
    if (Copia* c = Di(rotonda)) {
        c->rami.erase(ramo);
        if (c->rami.empty()) Azzera();
    }
}

void Azzera() { Stato() = Copia{}; }

} // namespace BackUpComposizioneST
