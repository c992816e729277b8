// Every global of the CAD program's shared state, once: its type, its name
// and the arguments its value is made from in a process just started (none:
// the type's empty value). KykloCAD_Stato.h declares them from this list and
// AzzeraStato() walks it, so a global added here is reset with the others.
// Included only where GLOBALE_CAD is defined; a type that holds a comma goes
// by a name of its own (Terna).
#ifndef GLOBALE_CAD
#error "KykloCAD_StatoElenco.h is read through GLOBALE_CAD (see KykloCAD_Stato.h)"
#endif

// ---- folders, command line, separators -----------------------------------
GLOBALE_CAD(QString, PercorsoProgramma) // program folder with a trailing "\" ("/" on disk)
GLOBALE_CAD(QString, PercorsoEseguibili) // PercorsoProgramma + "Exe\"
GLOBALE_CAD(QString, FileProgettoAvvio) // the command line of a build
GLOBALE_CAD(QString, FileProgetto) // the current project file
GLOBALE_CAD(QString, SeparatoreDecimale, QStringLiteral(","))
GLOBALE_CAD(QString, SeparatoreErrato, QStringLiteral("."))
GLOBALE_CAD(int16_t, SeparatoreTasto, 44)

// ---- detection ------------------------------------------------------------
GLOBALE_CAD(int16_t, NumeroProdotti)
// The family the running build drives (set from the executable's name).
GLOBALE_CAD(FamigliaCAD, FamigliaProgramma, FamigliaCAD::AutoCAD)

// ---- CAD binding and window ----------------------------------------------
GLOBALE_CAD(std::shared_ptr<CadApplication>, AppCAD)
GLOBALE_CAD(std::shared_ptr<CadDocument>, DocCAD)
GLOBALE_CAD(std::shared_ptr<CadToolbar>, BarraStrumentiCAD)
GLOBALE_CAD(qint64, hWndCAD)
GLOBALE_CAD(QString, TitoloFinestraCAD)
GLOBALE_CAD(int16_t, InPrimoPiano)

// ---- project and wizard flags -------------------------------------------
GLOBALE_CAD(int16_t, ProgettoNuovo, -1)
GLOBALE_CAD(int16_t, CancellaTesti)
GLOBALE_CAD(int16_t, RecuperoInCorso)
GLOBALE_CAD(int16_t, AnteprimaInCorso)
GLOBALE_CAD(int16_t, RaccordoFallito)
GLOBALE_CAD(int16_t, ArcoFallito) // the last fillet between two arcs was not drawn
GLOBALE_CAD(int16_t, DisegnoFallito)
GLOBALE_CAD(int16_t, ModalitaModifica)
GLOBALE_CAD(int16_t, RispostaSegnale)
GLOBALE_CAD(QString, LayerAttivoIniziale)
// The index of the box the options' path chooser works on, as CmdSelPath
// stored it.
GLOBALE_CAD(QString, IndicePercorsoScelto)
// The leg step's visibility view is on (page 4); the modify wizard's finish
// is running.
GLOBALE_CAD(int16_t, VistaVisibilitaAttiva)
GLOBALE_CAD(int16_t, FineModifica)

// ---- extended data --------------------------------------------------------
GLOBALE_CAD(std::vector<int16_t>, TipiXDataRamo, 2, 0)
GLOBALE_CAD(std::vector<QVariant>, ValoriXDataRamo, 2)
GLOBALE_CAD(std::vector<QVariant>, ValoriXDataRotatoria, 1)
GLOBALE_CAD(std::vector<int16_t>, TipiXDataRotatoria, 1, 0)
GLOBALE_CAD(int, UltimaVoceXData) // index of the record's last item

// ---- ring -----------------------------------------------------------------
GLOBALE_CAD(int16_t, NumRami)
GLOBALE_CAD(Punto3, CentroRotatoria)
// The modify wizard: the centre of the roundabout under modification, as
// the modify and recover commands read it from the picked circle.
GLOBALE_CAD(Terna, CentroDisegnato)
// The modify and recover commands: -1 while recovering; -1 when the pick was
// given up; -1 when the picked circle was a backup already (0: just made).
GLOBALE_CAD(int16_t, ModalitaRecupero)
GLOBALE_CAD(int16_t, SelezioneFallita)
GLOBALE_CAD(int16_t, ModificaDaBackup)
// -1 once the modify wizard has erased part of the roundabout it opened on.
GLOBALE_CAD(int16_t, RotatoriaModificaCancellata)
GLOBALE_CAD(double, RaggioEsterno)
GLOBALE_CAD(double, LargCorsiaAnello)
GLOBALE_CAD(double, LargFasciaVal)
GLOBALE_CAD(double, LargBanchina)
GLOBALE_CAD(int16_t, NumeroCorsie, 1)
GLOBALE_CAD(CadRef, CerchioEsterno)
GLOBALE_CAD(CadRef, CerchioConflitto)
GLOBALE_CAD(CadRef, CerchioVisibilita)

// ---- geometry results (the last polar point, the last internal tangent) ----
GLOBALE_CAD(double, PuntoPolareX)
GLOBALE_CAD(double, PuntoPolareY)
GLOBALE_CAD(Terna, PuntoTangente1)
GLOBALE_CAD(Terna, PuntoTangente2)

// ---- legs -----------------------------------------------------------------
GLOBALE_CAD(PerRamo<QString>, DescrRami)
GLOBALE_CAD(PerRamo<double>, LargIngresso)
GLOBALE_CAD(PerRamo<double>, LargAccesso)
GLOBALE_CAD(PerRamo<double>, LungSvasatura)
GLOBALE_CAD(PerRamo<double>, AngoloConflitto)
GLOBALE_CAD(PerRamo<double>, RaggioIngresso)
GLOBALE_CAD(PerRamo<double>, LargUscita)
GLOBALE_CAD(PerRamo<double>, LargStradaUscita)
GLOBALE_CAD(PerRamo<double>, RaggioUscita)
GLOBALE_CAD(PerRamo<double>, OffsetIsola)
GLOBALE_CAD(PerRamo<double>, RaggioSmussoIsola)
GLOBALE_CAD(PerRamo<double>, LargIsola)
GLOBALE_CAD(PerRamo<int16_t>, CorsieIngresso)
GLOBALE_CAD(PerRamo<int16_t>, CorsieUscita)
GLOBALE_CAD(PerRamo<int16_t>, UscitaBeta)
GLOBALE_CAD(PerRamo<float>, AngoliBeta)
GLOBALE_CAD(PerRamo<double>, BetaRami)
GLOBALE_CAD(PerRamo<double>, AsseX1)
GLOBALE_CAD(PerRamo<double>, AsseY1)
GLOBALE_CAD(PerRamo<double>, AsseX2)
GLOBALE_CAD(PerRamo<double>, AsseY2)
GLOBALE_CAD(PerRamo<QVariant>, AngoloAsseRami)
GLOBALE_CAD(PerRamo<CadRef>, AssiRami)
GLOBALE_CAD(PerRamo<CadRef>, EtichetteRami)
GLOBALE_CAD(PerRamo<CadRef>, EtichetteDescrRami)
GLOBALE_CAD(PerRamo<CadRef>, RadialiRami)
// Modify wizard: -1 for a leg whose axis was picked, turned or moved again.
GLOBALE_CAD(PerRamo<int16_t>, RamiModificati)
// Polar angles (radians, seen from the centre) where the entry and exit
// radius arcs touch the outer circle.
GLOBALE_CAD(PerRamo<double>, AngoliIngressoRami)
GLOBALE_CAD(PerRamo<double>, AngoliUscitaRami)
GLOBALE_CAD(Punto3, PuntoAsse1)
GLOBALE_CAD(Punto3, PuntoAsse2)
GLOBALE_CAD(PerRamo<CadRef>, TangentiBetaIngresso)
GLOBALE_CAD(PerRamo<CadRef>, ArchiBetaIngresso)
GLOBALE_CAD(PerRamo<CadRef>, TangentiBetaUscita)
GLOBALE_CAD(PerRamo<CadRef>, ArchiBetaUscita)
