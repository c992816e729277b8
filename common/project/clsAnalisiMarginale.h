#pragma once
// A leg's marginal-analysis settings and capacity corrections.
//
// Aliases (one storage each):
//   clsOpzioniAnalisiMarginale = clsAnalisiMarginale
//   Varia<P> = Analizza<P> = Attiva<P>       vary parameter P
//   Passo<P> = Variazione<P>                 its step
//     with P = LarghezzaIngresso, SemiLarghezzaAccesso, LunghezzaSvasatura,
//     AngoloConflitto, RaggioCurvaturaIngresso (= RaggioIngresso), DiametroInscritto
//   IncidenzaAttraversamentoPedonale = AttraversamentoPedonale (percent)

#include "common/project/StatoProgetto.h"

#include <QString>

class clsAnalisiMarginale {
public:
    clsAnalisiMarginale() = default;

    // Index 0..5 = e, v, l', phi, r, D.
    static constexpr int kParametri = 6;
    bool Varia(int parametro) const;
    void Varia(int parametro, bool v);
    float Passo(int parametro) const;
    void Passo(int parametro, float v);
    // The step a fresh leg offers: 0.05, 0.05, 0.5, 5, 1, 1.
    static float PassoPredefinito(int parametro);

#define KYK_AM_PARAM(P, Alt, i)                         \
    bool Varia##P() const { return varia_[i]; }         \
    void Varia##P(bool v) { Varia(i, v); }              \
    bool Analizza##P() const { return varia_[i]; }      \
    void Analizza##P(bool v) { Varia(i, v); }           \
    bool Attiva##Alt() const { return varia_[i]; }      \
    void Attiva##Alt(bool v) { Varia(i, v); }           \
    float Passo##P() const { return passo_[i]; }        \
    void Passo##P(float v) { Passo(i, v); }             \
    float Variazione##Alt() const { return passo_[i]; } \
    void Variazione##Alt(float v) { Passo(i, v); }
    KYK_AM_PARAM(LarghezzaIngresso, LarghezzaIngresso, 0)
    KYK_AM_PARAM(SemiLarghezzaAccesso, SemiLarghezzaAccesso, 1)
    KYK_AM_PARAM(LunghezzaSvasatura, LunghezzaSvasatura, 2)
    KYK_AM_PARAM(AngoloConflitto, AngoloConflitto, 3)
    KYK_AM_PARAM(RaggioCurvaturaIngresso, RaggioIngresso, 4)
    KYK_AM_PARAM(DiametroInscritto, DiametroInscritto, 5)
#undef KYK_AM_PARAM
    // The piece that names r "RaggioCurvaturaIngresso" also asks for these.
    bool AttivaRaggioCurvaturaIngresso() const { return varia_[4]; }
    void AttivaRaggioCurvaturaIngresso(bool v) { Varia(4, v); }

    bool QualcheParametroVariato() const;

    // Percent reduction of the entry capacity for external conditions (may be
    // negative); applied whatever AbilitaCondizioniEsterne says.
    KYK_INPUT(float, CondizioniEsterne, condizioniEsterne_)
    KYK_INPUT(bool, AbilitaCondizioniEsterne, abilitaCondizioniEsterne_)
    KYK_INPUT(QString, DescrizioneCondizioniEsterne, descrizioneCondizioniEsterne_)
    // Percent reduction caused by a pedestrian crossing at the entry.
    KYK_INPUT(float, IncidenzaAttraversamentoPedonale, incidenzaPedonale_)
    KYK_INPUT(float, AttraversamentoPedonale, incidenzaPedonale_)

    void Collega(StatoProgettoPtr stato) { stato_ = std::move(stato); }
    bool operator==(const clsAnalisiMarginale& o) const;

private:
    friend class KykFile;
    void Modificato() {
        if (stato_) stato_->Modificato();
    }

    bool varia_[kParametri] = {false, false, false, false, false, false};
    float passo_[kParametri] = {0.05f, 0.05f, 0.5f, 5.0f, 1.0f, 1.0f};
    float condizioniEsterne_ = 0;
    bool abilitaCondizioniEsterne_ = false;
    QString descrizioneCondizioniEsterne_;
    float incidenzaPedonale_ = 4;
    StatoProgettoPtr stato_;
};

using clsOpzioniAnalisiMarginale = clsAnalisiMarginale;
