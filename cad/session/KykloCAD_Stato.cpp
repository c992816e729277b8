#include "cad/session/KykloCAD_Stato.h"

namespace kyklocad {

void DimenticaEntita(const cad::AcadEntity& e) {
    if (e.IsNothing()) return;
    const auto lascia = [&](CadRef& r) {
        if (r && EntitaDi(r) == e) r.reset();
    };
    for (auto* a : {&AssiRami, &EtichetteRami, &EtichetteDescrRami, &RadialiRami, &TangentiBetaIngresso,
                    &ArchiBetaIngresso, &TangentiBetaUscita, &ArchiBetaUscita})
        for (CadRef& r : *a) lascia(r);
    lascia(CerchioEsterno);
    lascia(CerchioConflitto);
    lascia(CerchioVisibilita);
}

void AzzeraStato() {
    PercorsoProgramma.clear();
    PercorsoEseguibili.clear();
    FileProgettoAvvio.clear();
    FileProgetto.clear();
    SeparatoreDecimale = QStringLiteral(",");
    SeparatoreErrato = QStringLiteral(".");
    SeparatoreTasto = 44;
    NumeroProdotti = 0;
    AppCAD.reset();
    DocCAD.reset();
    BarraStrumentiCAD.reset();
    hWndCAD = 0;
    TitoloFinestraCAD.clear();
    InPrimoPiano = 0;
    ProgettoNuovo = -1;
    CancellaTesti = RecuperoInCorso = AnteprimaInCorso = RaccordoFallito = ArcoFallito = DisegnoFallito = 0;
    ModalitaModifica = RispostaSegnale = 0;
    LayerAttivoIniziale.clear();
    TipiXDataRamo.assign(2, 0);
    ValoriXDataRamo.assign(2, QVariant());
    ValoriXDataRotatoria.assign(1, QVariant());
    TipiXDataRotatoria.assign(1, 0);
    UltimaVoceXData = 0;
    NumRami = 0;
    CentroRotatoria = {};
    CentroDisegnato = {};
    RaggioEsterno = LargCorsiaAnello = LargFasciaVal = LargBanchina = 0;
    NumeroCorsie = 1;
    CerchioEsterno.reset();
    CerchioConflitto.reset();
    CerchioVisibilita.reset();
    PuntoPolareX = PuntoPolareY = 0;
    PuntoTangente1 = {};
    PuntoTangente2 = {};
    DescrRami.Fill(QString());
    for (auto* a : {&LargIngresso, &LargAccesso, &LungSvasatura, &AngoloConflitto, &RaggioIngresso, &LargUscita,
                    &LargStradaUscita, &RaggioUscita, &OffsetIsola, &RaggioSmussoIsola, &LargIsola, &BetaRami, &AsseX1,
                    &AsseY1, &AsseX2, &AsseY2})
        a->Fill(0.0);
    AngoliIngressoRami.Fill(0.0);
    AngoliUscitaRami.Fill(0.0);
    PuntoAsse1 = PuntoAsse2 = {};
    RamiModificati.Fill(0);
    CorsieIngresso.Fill(0);
    CorsieUscita.Fill(0);
    UscitaBeta.Fill(0);
    AngoliBeta.Fill(0.0f);
    AngoloAsseRami.Fill(QVariant());
    for (auto* a : {&AssiRami, &EtichetteRami, &EtichetteDescrRami, &RadialiRami, &TangentiBetaIngresso,
                    &ArchiBetaIngresso, &TangentiBetaUscita, &ArchiBetaUscita})
        a->Fill(CadRef());
}

} // namespace kyklocad
