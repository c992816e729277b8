#pragma once
// The base of the traffic program's pages beside the project tree: the
// title band across the top, the place beside the tree with the band in the
// tree's colours on each activation, and the leg of the tree's selected
// node. The data, traffic and results pages and the check-up window build
// on it.

#include "platform/forms/form.h"

namespace forms {
class HeaderPanel;
}

class PaginaKyklo : public forms::Form {
    Q_OBJECT
public:
    PaginaKyklo(const QString& nome, const QString& titolo, int larghezza, int altezza);

    forms::HeaderPanel* ctlPanel = nullptr;

    // The leg a page of one leg works on (1-based): taken from the selected
    // tree node (its key's last character) and kept, so that the page stores
    // into the leg it shows even once the tree has moved on. Set by hand
    // where no tree says (tests, a page opened before the tree).
    void ImpostaRamo(int ramo) { ramo_ = ramo; }
    int NumeroRamo() const { return ramo_; }

protected:
    // Height of the title band (twips).
    static constexpr int kAltezzaBanda = 510;
    // The band in the pages' own look: "Segoe UI Semilight" 15.75 in white.
    void StileBanda();
    // Beside the tree, the band in the tree's colours across the page, and
    // the toolbar under it with it.
    void Colloca();
    // A toolbar along the top of the page, under the title band (at its left
    // edge), runs across the page as the band does; one placed elsewhere
    // keeps its place.
    void DistendiBarra();
    // The leg of the selected tree node, or the one kept when it names none.
    void PrendiRamo(int massimo = 7);

    int ramo_ = 1;
};
