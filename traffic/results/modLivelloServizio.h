#pragma once
// The level of service of a delay as each results view grades it. The bands
// are the same everywhere (A up to 10 s/veh, B up to 15, C up to 25, D up to
// 35, E up to 50, F above, a bound belonging to the lower letter); the views
// differ in what they grade and in what a delay of 0 is.

#include <QString>
#include <QStringList>

namespace risultati {

enum class RegolaLOS {
    Griglia, // the delay as shown with one decimal; 0 is "-"
    Riassunto, // the delay as held, unrounded; 0 is "A"
    Confronto, // the delay as held; 0 is "A"
    Grafico, // a chart code (0, 5 … 30) or a mean of codes: 0 is "-",
             // 1..5 A, 6..10 B … 26..30 F
};

// The letter ("-", "A".."F") of a delay (of a code for Grafico) by the rule.
QString LetteraLOS(double ritardo, RegolaLOS regola);

// The comparison charts' value of a delay: 10 times the band number (A 10 …
// F 60).
int ValoreBandaConfronto(double ritardo);

// Per-leg chart: the code of a grid letter ("-" 0, A 5 … F 30; any other
// text 0).
int CodiceGraficoLOS(const QString& lettera);

// Markers: the delay bound of a list entry ("-" 0, A 10, B 15, C 25, D 35,
// E 50, F 51; -1 for any other text) and the entry whose bound equals a
// stored number exactly (empty when none does).
int LimiteLOS(const QString& voce);
QString VoceLimiteLOS(double limite);
// Letters in order, for lists and comparisons: "-" counts as A.
int RangoLettera(const QString& lettera);
QStringList VociLOS(); // "-", "A" … "F"

} // namespace risultati
