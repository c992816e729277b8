#pragma once
// The result markers of a leg as plain data: what the summary page's marker
// frame shows, the checks of its return, what the return stores, and the
// cells of the per-leg results that lie outside the stored markers.

#include "common/project/RisultatoSegmento.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace risultati {

using TabellaMarker = std::array<std::array<double, 7>, 8>;
using TabellaAttivi = std::array<std::array<bool, 7>, 8>;

// The frame's inputs: the ticks and boxes of quantities 1..6 (index 0 unused;
// the boxes of 6 are the two hidden bound values), the two list entries.
struct IngressiMarker {
    std::array<bool, 7> attivi{};
    std::array<QString, 7> minimo, massimo;
    QString voceMinimo = QStringLiteral("-"), voceMassimo = QStringLiteral("-");
    IngressiMarker();
};

// Number text of the marker boxes: the decimal comma, no point at all (a
// pasted "1.5" is no number here).
bool NumeroMarker(const QString& testo, double& valore);
// A number as the boxes show it: decimal comma, no trailing zeros.
QString TestoMarker(double valore);

// The inputs of leg n (1..7) from the tables: ticks, boxes, and the list
// entry whose bound equals the stored number ("-" when none).
IngressiMarker CaricaMarker(int n, const TabellaMarker& minimi, const TabellaMarker& massimi,
                            const TabellaAttivi& attivi);

// The return's checks over the ticked quantities 1..5, then the level of
// service.
struct EsitoVerifica {
    enum Tipo { Valido, Intervallo, Ordine, LOSMancante, TestoNonNumerico } tipo = Valido;
    int grandezza = 0; // the first failing quantity
    QString messaggio; // empty for Valido and TestoNonNumerico
    bool esclamazione = true;
    // Intervallo and Ordine: the quarter points put into the two boxes.
    QString nuovoMinimo, nuovoMassimo;
};
EsitoVerifica VerificaMarker(const IngressiMarker& in, const std::array<double, 7>& risultatiMinimi,
                             const std::array<double, 7>& risultatiMassimi);

// Stores the boxes of leg n after a passed check: quantities 1..5 ticked or
// not, the level of service only where its bound value is not 0. Returns
// false, storing what came before, at the first box that is no number.
bool MemorizzaMarker(int n, const IngressiMarker& in, TabellaMarker& minimi, TabellaMarker& massimi);
// The six ticks of leg n.
void SalvaAttivi(int n, const IngressiMarker& in, TabellaAttivi& attivi);

// Leaving the highest level-of-service list with a bound below the lowest:
// the message to show, empty when the order is right (bounds compared as
// texts, which for the values that occur is their numeric order).
QString VerificaOrdineLOS(const QString& limiteMinimo, const QString& limiteMassimo);

// A grid cell outside a marker with its back colour (VB colour value).
struct CellaMarker {
    int riga, colonna;
    long colore;
};
inline constexpr long kColoreSuperiore = 255 | (220 << 8) | (220 << 16);
inline constexpr long kColoreInferiore = 220 | (255 << 8) | (220 << 16);

// The cells of segments 1..n outside the active markers of one leg: columns
// 1..5 by the segment's value against the markers in single precision,
// column 6 by the grid's letter ("-" counting as A) against the letters of
// the two stored bounds. A marker whose highest value is 0 is off.
std::vector<CellaMarker> CelleFuoriMarker(const std::vector<RisultatoSegmento>& segmenti,
                                          const QStringList& lettereGriglia, const std::array<bool, 7>& attivi,
                                          const std::array<double, 7>& minimi, const std::array<double, 7>& massimi);

} // namespace risultati
