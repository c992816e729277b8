#pragma once
// The CAD program's shared state: one storage for every global the session,
// the drawing, the wizard and the tools share. A global is added to the list
// in KykloCAD_StatoElenco.h, which makes both its declaration and its part
// in AzzeraStato(). Where the program's parts name one global differently,
// the first name holds the storage and the others are aliases (references to
// it, declared here):
//
//   storage               aliases
//   CerchioEsterno        CerchioRotatoria
//   DisegnoFallito        ErroreParametri, ErroreDisegno
//   ModalitaModifica      ModoModifica, ModificaInCorso
//   AnteprimaInCorso      ModoAnteprima
//   RispostaSegnale       RispostaSegnaletica
//   SeparatoreTasto       CodiceTastoDecimale
//   TipiXDataRamo         CodiciXData
//   ValoriXDataRamo       ValoriXData
//   LayerAttivoIniziale   LayerIniziale
//   CentroDisegnato       CentroCerchio
//   RamiModificati        AsseModificato
//   per-leg arrays        the same name + "Rami" (LargIngresso / LargIngressoRami,
//                         AsseX1 / AsseX1Rami, CorsieUscita / CorsieUscitaRami ...)
//
// Per-leg arrays hold seven legs: [i] is 0-based (leg i + 1), leg(n) is
// 1-based and refuses a leg outside 1..7.

#include "cad/session/CadLink.h"
#include "cad/session/ProdottoCAD.h"

#include "common/vbnum.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kyklocad {

inline constexpr int kMaxRami = 7;

template <class T>
class PerRamo {
public:
    T& operator[](int i) { return v_.at(std::size_t(i)); }
    const T& operator[](int i) const { return v_.at(std::size_t(i)); }
    T& leg(int n) { return v_.at(Checked(n)); }
    const T& leg(int n) const { return v_.at(Checked(n)); }
    void Fill(const T& value) { v_.fill(value); }
    static constexpr int size() { return kMaxRami; }
    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }

private:
    static std::size_t Checked(int n) {
        if (n < 1 || n > kMaxRami) throw vb::Error(9, QStringLiteral("Indice non compreso nell'intervallo"));
        return std::size_t(n - 1);
    }
    std::array<T, kMaxRami> v_{};
};

struct Punto3 {
    double x = 0, y = 0, z = 0;
};

using Terna = std::array<double, 3>;

// The globals themselves (KykloCAD_StatoElenco.h has each with its note).
#define GLOBALE_CAD(T, nome, ...) inline T nome = T(__VA_ARGS__);
#include "cad/session/KykloCAD_StatoElenco.h"
#undef GLOBALE_CAD

// Their other names.
inline int16_t& CodiceTastoDecimale = SeparatoreTasto;
inline int16_t& ModoAnteprima = AnteprimaInCorso;
inline int16_t& ErroreParametri = DisegnoFallito;
inline int16_t& ErroreDisegno = DisegnoFallito;
inline int16_t& ModoModifica = ModalitaModifica;
inline int16_t& ModificaInCorso = ModalitaModifica;
inline int16_t& RispostaSegnaletica = RispostaSegnale;
inline QString& LayerIniziale = LayerAttivoIniziale;
inline std::vector<int16_t>& CodiciXData = TipiXDataRamo;
inline std::vector<QVariant>& ValoriXData = ValoriXDataRamo;
inline Terna& CentroCerchio = CentroDisegnato;
inline CadRef& CerchioRotatoria = CerchioEsterno;
inline PerRamo<int16_t>& AsseModificato = RamiModificati;
inline PerRamo<double>& LargIngressoRami = LargIngresso;
inline PerRamo<double>& LargAccessoRami = LargAccesso;
inline PerRamo<double>& LungSvasaturaRami = LungSvasatura;
inline PerRamo<double>& AngoloConflittoRami = AngoloConflitto;
inline PerRamo<double>& RaggioIngressoRami = RaggioIngresso;
inline PerRamo<double>& LargUscitaRami = LargUscita;
inline PerRamo<double>& LargStradaUscitaRami = LargStradaUscita;
inline PerRamo<double>& RaggioUscitaRami = RaggioUscita;
inline PerRamo<double>& OffsetIsolaRami = OffsetIsola;
inline PerRamo<double>& RaggioSmussoIsolaRami = RaggioSmussoIsola;
inline PerRamo<double>& LargIsolaRami = LargIsola;
inline PerRamo<int16_t>& CorsieIngressoRami = CorsieIngresso;
inline PerRamo<int16_t>& CorsieUscitaRami = CorsieUscita;
inline PerRamo<int16_t>& UscitaBetaRami = UscitaBeta;
inline PerRamo<double>& AsseX1Rami = AsseX1;
inline PerRamo<double>& AsseY1Rami = AsseY1;
inline PerRamo<double>& AsseX2Rami = AsseX2;
inline PerRamo<double>& AsseY2Rami = AsseY2;

// Every kept reference to `e` is let go: an erased entity is referenced no more.
void DimenticaEntita(const cad::AcadEntity& e);

// Every global of the list back to the value it has in a process that has
// just started (tests start each case from it).
void AzzeraStato();

} // namespace kyklocad
