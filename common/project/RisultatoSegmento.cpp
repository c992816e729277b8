#include "common/project/RisultatoSegmento.h"

#include "common/vbnum.h"

QString LivelloServizio(float ritardo) {
    // Graded on the delay as shown, one decimal, halves away from zero.
    const double d = vb::RoundHalfAway(static_cast<double>(ritardo), 1);
    if (d == 0) return QStringLiteral("-");
    if (d <= 10) return QStringLiteral("A");
    if (d <= 15) return QStringLiteral("B");
    if (d <= 25) return QStringLiteral("C");
    if (d <= 35) return QStringLiteral("D");
    if (d <= 50) return QStringLiteral("E");
    return QStringLiteral("F");
}

QString LivelloServizio(const RisultatoSegmento& r) {
    if (r.NonDefinito) return QStringLiteral("F");
    return LivelloServizio(r.Ritardo);
}
