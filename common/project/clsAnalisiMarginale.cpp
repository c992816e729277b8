/*
 * Stores a vary flag and a step for six parameters in two parallel arrays that share one index.
 * The indexed accessors check that index before touching an array, so a bad one raises error 9 and
 * changes nothing. The setters then mark the linked project's results out of date; until Collega
 * has supplied a state, that call does nothing.
 */
#include "common/project/clsAnalisiMarginale.h"

#include "common/vbnum.h"

namespace {
void VerificaParametro(int p) {
    if (p < 0 || p >= clsAnalisiMarginale::kParametri)
        throw vb::Error(9, QStringLiteral("Parametro dell'analisi marginale inesistente: %1").arg(p));
}
} // namespace

bool clsAnalisiMarginale::Varia(int parametro) const {
    VerificaParametro(parametro);
    return varia_[parametro];
}
void clsAnalisiMarginale::Varia(int parametro, bool v) {
    VerificaParametro(parametro);
    varia_[parametro] = v;
    Modificato();
}
float clsAnalisiMarginale::Passo(int parametro) const {
    VerificaParametro(parametro);
    return passo_[parametro];
}
void clsAnalisiMarginale::Passo(int parametro, float v) {
    VerificaParametro(parametro);
    passo_[parametro] = v;
    Modificato();
}

// Same values and order as the initialiser of passo_ in the header; change both together.
float clsAnalisiMarginale::PassoPredefinito(int parametro) {
    static const float passi[kParametri] = {0.05f, 0.05f, 0.5f, 5.0f, 1.0f, 1.0f};
    VerificaParametro(parametro);
    return passi[parametro];
}

bool clsAnalisiMarginale::QualcheParametroVariato() const {
    for (bool v : varia_)
        if (v) return true;
    return false;
}

// The linked state is left out, so legs of different projects can compare equal.
bool clsAnalisiMarginale::operator==(const clsAnalisiMarginale& o) const {
    for (int i = 0; i < kParametri; ++i)
        if (varia_[i] != o.varia_[i] || passo_[i] != o.passo_[i]) return false;
    return condizioniEsterne_ == o.condizioniEsterne_ && abilitaCondizioniEsterne_ == o.abilitaCondizioniEsterne_ &&
           descrizioneCondizioniEsterne_ == o.descrizioneCondizioniEsterne_ &&
           incidenzaPedonale_ == o.incidenzaPedonale_;
}
