/*
 * Turns a delay, or a whole result record, into its level-of-service letter.
 */
#include "common/project/RisultatoSegmento.h"

#include "common/vbnum.h"

QString ClassificaLOS(double d) {
    if (d == 0) return QStringLiteral("-");
    if (d <= 10) return QStringLiteral("A");
    if (d <= 15) return QStringLiteral("B");
    if (d <= 25) return QStringLiteral("C");
    if (d <= 35) return QStringLiteral("D");
    if (d <= 50) return QStringLiteral("E");
    return QStringLiteral("F");
}

// Rounding comes first: 10.04 becomes 10.0 and grades A, 10.06 becomes 10.1 and grades B.
QString LivelloServizio(float ritardo) { return ClassificaLOS(vb::RoundHalfAway(static_cast<double>(ritardo), 1)); }

QString LivelloServizio(const RisultatoSegmento& r) {
    // The held delay of 0 would otherwise grade "-".
    if (r.NonDefinito) return QStringLiteral("F");
    return LivelloServizio(r.Ritardo);
}
