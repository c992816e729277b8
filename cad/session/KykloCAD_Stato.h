#pragma once
// The CAD program's shared state: one storage for every global the session,
// the drawing, the wizard and the tools share. Where the program's parts name
// one global differently, the first name holds the storage and the others
// are aliases (references to it):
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

// ---- folders, command line, separators -----------------------------------
inline QString PercorsoProgramma; // program folder with a trailing "\" ("/" on disk)
inline QString PercorsoEseguibili; // PercorsoProgramma + "Exe\"
inline QString FileProgettoAvvio; // the command line of a build
inline QString FileProgetto; // the current project file
inline QString SeparatoreDecimale = QStringLiteral(",");
inline QString SeparatoreErrato = QStringLiteral(".");
inline int16_t SeparatoreTasto = 44;
inline int16_t& CodiceTastoDecimale = SeparatoreTasto;

// ---- detection ------------------------------------------------------------
inline int16_t NumeroProdotti = 0;

// ---- CAD binding and window ----------------------------------------------
inline std::shared_ptr<CadApplication> AppCAD;
inline std::shared_ptr<CadDocument> DocCAD;
inline std::shared_ptr<CadToolbar> BarraStrumentiCAD;
inline qint64 hWndCAD = 0;
inline QString TitoloFinestraCAD;
inline int16_t InPrimoPiano = 0;

// ---- project and wizard flags -------------------------------------------
inline int16_t ProgettoNuovo = -1;
inline int16_t CancellaTesti = 0;
inline int16_t RecuperoInCorso = 0;
inline int16_t AnteprimaInCorso = 0;
inline int16_t& ModoAnteprima = AnteprimaInCorso;
inline int16_t RaccordoFallito = 0;
inline int16_t ArcoFallito = 0; // the last fillet between two arcs was not drawn
inline int16_t DisegnoFallito = 0;
inline int16_t& ErroreParametri = DisegnoFallito;
inline int16_t& ErroreDisegno = DisegnoFallito;
inline int16_t ModalitaModifica = 0;
inline int16_t& ModoModifica = ModalitaModifica;
inline int16_t& ModificaInCorso = ModalitaModifica;
inline int16_t RispostaSegnale = 0;
inline int16_t& RispostaSegnaletica = RispostaSegnale;
inline QString LayerAttivoIniziale;
inline QString& LayerIniziale = LayerAttivoIniziale;

// ---- extended data --------------------------------------------------------
inline std::vector<int16_t> TipiXDataRamo(2, 0);
inline std::vector<int16_t>& CodiciXData = TipiXDataRamo;
inline std::vector<QVariant> ValoriXDataRamo(2);
inline std::vector<QVariant>& ValoriXData = ValoriXDataRamo;
inline std::vector<QVariant> ValoriXDataRotatoria(1);
inline std::vector<int16_t> TipiXDataRotatoria(1, 0);
inline int UltimaVoceXData = 0; // index of the record's last item

// ---- ring -----------------------------------------------------------------
inline int16_t NumRami = 0;
inline Punto3 CentroRotatoria;
// The modify wizard: the centre of the roundabout under modification, as
// the modify and recover commands read it from the picked circle.
inline std::array<double, 3> CentroDisegnato{};
inline std::array<double, 3>& CentroCerchio = CentroDisegnato;
// The modify and recover commands: -1 while recovering; -1 when the pick was
// given up; -1 when the picked circle was a backup already (0: just made).
inline int16_t ModalitaRecupero = 0;
inline int16_t SelezioneFallita = 0;
inline int16_t ModificaDaBackup = 0;
// -1 once the modify wizard has erased part of the roundabout it opened on.
inline int16_t RotatoriaModificaCancellata = 0;
inline double RaggioEsterno = 0;
inline double LargCorsiaAnello = 0;
inline double LargFasciaVal = 0;
inline double LargBanchina = 0;
inline int16_t NumeroCorsie = 1;
inline CadRef CerchioEsterno;
inline CadRef& CerchioRotatoria = CerchioEsterno;
inline CadRef CerchioConflitto;
inline CadRef CerchioVisibilita;

// ---- geometry results (the last polar point, the last internal tangent) ----
inline double PuntoPolareX = 0, PuntoPolareY = 0;
inline std::array<double, 3> PuntoTangente1{}, PuntoTangente2{};

// ---- legs -----------------------------------------------------------------
inline PerRamo<QString> DescrRami;
inline PerRamo<double> LargIngresso, LargAccesso, LungSvasatura, AngoloConflitto, RaggioIngresso;
inline PerRamo<double> LargUscita, LargStradaUscita, RaggioUscita, OffsetIsola, RaggioSmussoIsola, LargIsola;
inline PerRamo<int16_t> CorsieIngresso, CorsieUscita, UscitaBeta;
inline PerRamo<float> AngoliBeta;
inline PerRamo<double> BetaRami;
inline PerRamo<double> AsseX1, AsseY1, AsseX2, AsseY2;
inline PerRamo<QVariant> AngoloAsseRami;
inline PerRamo<CadRef> AssiRami;
inline PerRamo<CadRef> EtichetteRami, EtichetteDescrRami, RadialiRami;
// Modify wizard: -1 for a leg whose axis was picked, turned or moved again.
inline PerRamo<int16_t> RamiModificati;
inline PerRamo<int16_t>& AsseModificato = RamiModificati;
// Polar angles (radians, seen from the centre) where the entry and exit
// radius arcs touch the outer circle.
inline PerRamo<double> AngoliIngressoRami, AngoliUscitaRami;
inline Punto3 PuntoAsse1, PuntoAsse2;
inline PerRamo<CadRef> TangentiBetaIngresso, ArchiBetaIngresso, TangentiBetaUscita, ArchiBetaUscita;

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

// The family the running build drives (set from the executable's name).
inline FamigliaCAD FamigliaProgramma = FamigliaCAD::AutoCAD;
// The index of the box the options' path chooser works on, as CmdSelPath
// stored it.
inline QString IndicePercorsoScelto;
// The leg step's visibility view is on (page 4); the modify wizard's finish
// is running.
inline int16_t VistaVisibilitaAttiva = 0;
inline int16_t FineModifica = 0;

// Back to the state of a process that has just started (tests start each
// case from it).
void AzzeraStato();

} // namespace kyklocad
