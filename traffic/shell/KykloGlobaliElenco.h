// Every global of the traffic program's shared state, once: its type, its
// name and what goes between the braces of its value in a process just
// started (nothing: the type's empty value). KykloGlobals.h declares them
// from this list and AzzeraGlobali() walks it, so a global added here is
// reset with the others. Included only where GLOBALE_KYKLO is defined; a type
// that holds a comma goes by a name of its own.
#ifndef GLOBALE_KYKLO
#error "KykloGlobaliElenco.h is read through GLOBALE_KYKLO (see KykloGlobals.h)"
#endif

GLOBALE_KYKLO(clsIniFile, pubObjIniFile)

// A project exists (new or loaded).
GLOBALE_KYKLO(bool, pubProgettoAperto, false)
// 0 new project, 1 (unused), 2 no project, 3 project from file.
GLOBALE_KYKLO(int, pubStatoToolbar, 2)
// The page shown last by ShowForm.
GLOBALE_KYKLO(QPointer<forms::Form>, pubFormCorrente)
GLOBALE_KYKLO(bool, pubOpzioniModificate, false)

// Settings read from Kyklo.ini.
GLOBALE_KYKLO(QString, pubFileLog)
GLOBALE_KYKLO(int, pubCustomPanel, 1)
GLOBALE_KYKLO(bool, pubTraceEnabled, false)
GLOBALE_KYKLO(int, pubAvvia, 1)
GLOBALE_KYKLO(FattoriVeicoli, pubVeicoliEquivalenti, 2.5f, 2.0f, 1.8f, 1.4f, 1.2f, 0.8f, 1.0f)
// 0: tree and menus grouped by leg; any other value: grouped by kind.
GLOBALE_KYKLO(int, pubRamiExplorer, 1)
// The result-markers switch of the options page (frmOpzioni), read by the
// result views; on whenever the page is made.
GLOBALE_KYKLO(bool, pubAnalizzatoreMarker, true)
// The key of the node whose page the tree showed last; empty at first.
GLOBALE_KYKLO(QString, pubUltimoNodo)
// 0: drop-down menus shown.
GLOBALE_KYKLO(int, pubMenuAttivo, 0)
// The background of every toolbar, made again at each activation of the main
// window and at each page placed: the program's blue RGB(0, 114, 198).
GLOBALE_KYKLO(long, pubPennelloToolbar, 0xC67200)

// Bounds of the six entry parameters (e, v, l', phi, r, D) for the marginal analysis.
GLOBALE_KYKLO(LimitiGeometria, pubLimitiGeometria)

// The number format the program found at start: six texts, of which only
// the separators are consulted.
GLOBALE_KYKLO(InternationalSettings, pubImpostazioniOriginali)
GLOBALE_KYKLO(bool, pubImpostazioniModificate, false)

// The page roles that the options rebind: the traffic-data and composition
// pages of the project's input modes.
// Empty for traffic input mode 0: its nodes show no page.
GLOBALE_KYKLO(QString, pubFormDatiTraffico, QStringLiteral("frmDatiTraffico"))
GLOBALE_KYKLO(QString, pubFormComposizione, QStringLiteral("frmComposizioneTraffico"))
// The project's input modes as the options last applied them.
GLOBALE_KYKLO(int, pubModoTraffico, 0)
GLOBALE_KYKLO(int, pubModoComposizione, 0)

// The full path of the file SaveRotonda wrote last (the CAD link passes it on).
GLOBALE_KYKLO(QString, pubUltimoFileSalvato)

// Per-quantity results of the leg last shown by the per-leg results page,
// by quantity 1..5 in the order of RisultatoSegmento (0 and 6 unused): the
// extremes rounded to two decimals and the means.
GLOBALE_KYKLO(ValoriQuantita, ValoriMassimi)
GLOBALE_KYKLO(ValoriQuantita, ValoriMinimi)
GLOBALE_KYKLO(ValoriQuantita, ValoriMedi)

// The user's result markers by leg 1..7 and quantity 1..6 (6: the level of
// service, as a delay in s/veh), with their on/off state.
GLOBALE_KYKLO(ValoriMarker, MarkerMassimi)
GLOBALE_KYKLO(ValoriMarker, MarkerMinimi)
GLOBALE_KYKLO(StatiMarker, MarkerAttivi)
