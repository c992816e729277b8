#pragma once
// A leg of the roundabout: its name and key, entry and exit geometry, axis
// and visibility points, the capacity coefficients and all-saturated
// capacity that the engine writes, and its three sub-objects.
//
// Aliases (one storage each):
//   NomeRamo = Descrizione
//   IdRamo = ChiaveRamo = Chiave                    ("Ramo" + leg number)
//   MisuraRamo01 = LarghezzaIngresso                 e  [m]
//   MisuraRamo02 = SemiLarghezzaAccesso = LarghezzaApproccio = SemiLarghezza   v [m]
//   MisuraRamo03 = LunghezzaSvasatura                l' [m]
//   MisuraRamo04 = AngoloConflitto                   phi [degrees]
//   MisuraRamo05 = RaggioIngresso = RaggioCurvatura  r  [m]
//   MisuraRamo06 = DiametroInscritto                 D  [m]
//   CoeffF = CoeffKF (k*F), CoeffFc = CoeffKFc (k*fc)
//   DatiTraffico = theDatiTraffico
//   AnalisiMarginale = OpzioniAnalisiMarginale
//
// Exit geometry MisuraRamo07..13: exit width, exit road width, exit radius,
// island offset, island nose radius, island width, exit lanes.

#include "common/project/StatoProgetto.h"
#include "common/project/clsAnalisiMarginale.h"
#include "common/project/clsComposizioneTraffico.h"
#include "common/project/clsDatiTraffico.h"

#include <QString>
#include <cstdint>

class clsRamo {
public:
    static constexpr int kMisure = 13;

    // A leg with the component's defaults; `numero` 1..7 gives its key and
    // its default name ("Ramo A".."Ramo G"), 0 a leg outside any project.
    explicit clsRamo(int numero = 0);

    int Numero() const { return numero_; }
    QString IdRamo() const;
    QString ChiaveRamo() const { return IdRamo(); }
    QString Chiave() const { return IdRamo(); }
    static QString NomePredefinito(int numero);

    KYK_INPUT(QString, NomeRamo, nome_)
    KYK_INPUT(QString, Descrizione, nome_)

    // Measure 1..13.
    float MisuraRamo(int indice) const;
    void MisuraRamo(int indice, float v);
#define KYK_MISURA(Name, i)                       \
    float Name() const { return misure_[i - 1]; } \
    void Name(float v) { MisuraRamo(i, v); }
    KYK_MISURA(MisuraRamo01, 1)
    KYK_MISURA(MisuraRamo02, 2)
    KYK_MISURA(MisuraRamo03, 3)
    KYK_MISURA(MisuraRamo04, 4)
    KYK_MISURA(MisuraRamo05, 5)
    KYK_MISURA(MisuraRamo06, 6)
    KYK_MISURA(MisuraRamo07, 7)
    KYK_MISURA(MisuraRamo08, 8)
    KYK_MISURA(MisuraRamo09, 9)
    KYK_MISURA(MisuraRamo10, 10)
    KYK_MISURA(MisuraRamo11, 11)
    KYK_MISURA(MisuraRamo12, 12)
    KYK_MISURA(MisuraRamo13, 13)
    KYK_MISURA(LarghezzaIngresso, 1)
    KYK_MISURA(SemiLarghezzaAccesso, 2)
    KYK_MISURA(LarghezzaApproccio, 2)
    KYK_MISURA(SemiLarghezza, 2)
    KYK_MISURA(LunghezzaSvasatura, 3)
    KYK_MISURA(AngoloConflitto, 4)
    KYK_MISURA(RaggioIngresso, 5)
    KYK_MISURA(RaggioCurvatura, 5)
    KYK_MISURA(DiametroInscritto, 6)
#undef KYK_MISURA

    // Entry lanes: the drawing program keeps them with the project.
    KYK_INPUT(int16_t, CorsieIngresso, corsieIngresso_)
    // Beta manoeuvre: the exit leg chosen (0 none) and the angle drawn.
    KYK_INPUT(float, IndiceRamo, indiceRamo_)
    KYK_INPUT(float, AngoloBeta, angoloBeta_)
    // Axis points: 1 = x of the first point, 2 = x of the second, 3 = y of
    // the first, 4 = y of the second (drawing units).
    double CoordinataAsse(int indice) const;
    void CoordinataAsse(int indice, double v);
    double CoordinataAsse1() const { return asse_[0]; }
    void CoordinataAsse1(double v) { CoordinataAsse(1, v); }
    double CoordinataAsse2() const { return asse_[1]; }
    void CoordinataAsse2(double v) { CoordinataAsse(2, v); }
    double CoordinataAsse3() const { return asse_[2]; }
    void CoordinataAsse3(double v) { CoordinataAsse(3, v); }
    double CoordinataAsse4() const { return asse_[3]; }
    void CoordinataAsse4(double v) { CoordinataAsse(4, v); }
    // Two points of the leg's visibility area.
    KYK_INPUT(double, VisibilitaPT1X, visibilita_[0])
    KYK_INPUT(double, VisibilitaPT1Y, visibilita_[1])
    KYK_INPUT(double, VisibilitaPT2X, visibilita_[2])
    KYK_INPUT(double, VisibilitaPT2Y, visibilita_[3])

    KYK_INPUT(bool, AttraversamentoPedonale, attraversamentoPedonale_)

    // Written by the capacity engine; a get returns what the let stored.
    KYK_OUTPUT(double, CoeffK, coeffK_)
    KYK_OUTPUT(double, CoeffTD, coeffTD_)
    KYK_OUTPUT(double, CoeffS, coeffS_)
    KYK_OUTPUT(double, CoeffX2, coeffX2_)
    KYK_OUTPUT(double, CoeffF, coeffF_)
    KYK_OUTPUT(double, CoeffFc, coeffFc_)
    KYK_OUTPUT(double, CoeffKF, coeffF_)
    KYK_OUTPUT(double, CoeffKFc, coeffFc_)
    KYK_OUTPUT(double, CapacitaUltima, capacitaUltima_)

    clsDatiTraffico& DatiTraffico() { return datiTraffico_; }
    const clsDatiTraffico& DatiTraffico() const { return datiTraffico_; }
    clsDatiTraffico& theDatiTraffico() { return datiTraffico_; }
    const clsDatiTraffico& theDatiTraffico() const { return datiTraffico_; }
    clsComposizioneTraffico& ComposizioneTraffico() { return composizione_; }
    const clsComposizioneTraffico& ComposizioneTraffico() const { return composizione_; }
    clsAnalisiMarginale& AnalisiMarginale() { return analisiMarginale_; }
    const clsAnalisiMarginale& AnalisiMarginale() const { return analisiMarginale_; }
    clsAnalisiMarginale& OpzioniAnalisiMarginale() { return analisiMarginale_; }
    const clsAnalisiMarginale& OpzioniAnalisiMarginale() const { return analisiMarginale_; }

    // Binds the leg and its sub-objects to a project.
    void Collega(StatoProgettoPtr stato);
    void Numero(int numero) { numero_ = numero; }
    bool operator==(const clsRamo& o) const;

private:
    friend class KykFile;
    void Modificato() {
        if (stato_) stato_->Modificato();
    }

    int numero_ = 0;
    QString nome_;
    float misure_[kMisure] = {};
    int16_t corsieIngresso_ = 1;
    float indiceRamo_ = 0;
    float angoloBeta_ = 0;
    double asse_[4] = {0, 0, 0, 0};
    double visibilita_[4] = {0, 0, 0, 0};
    bool attraversamentoPedonale_ = false;
    double coeffK_ = 0, coeffTD_ = 0, coeffS_ = 0, coeffX2_ = 0, coeffF_ = 0, coeffFc_ = 0;
    double capacitaUltima_ = 0;
    clsDatiTraffico datiTraffico_;
    clsComposizioneTraffico composizione_;
    clsAnalisiMarginale analisiMarginale_;
    StatoProgettoPtr stato_;
};
