/*
 * Grades delays and chart codes into service letters, and maps letters back to chart values and
 * marker bounds. LetteraLOS leaves the bands to ClassificaLOS, except for chart codes, which it
 * divides itself. The other functions work by a letter's position, so kLettere, the list of
 * VociLOS and the bounds in LimiteLOS must keep the same order.
 */
#include "traffic/results/modLivelloServizio.h"

#include "common/project/RisultatoSegmento.h"
#include "common/vbnum.h"

#include <algorithm>
#include <cmath>

namespace risultati {

namespace {
const char* const kLettere[] = {"A", "B", "C", "D", "E", "F"};
}

QString LetteraLOS(double valore, RegolaLOS regola) {
    switch (regola) {
    // Rounding comes first: with A ending at 10, a delay of 10.04 is graded as 10.0, an A, where
    // the unrounded rules give B.
    case RegolaLOS::Griglia: return ClassificaLOS(vb::RoundHalfAway(valore, 1));
    case RegolaLOS::Riassunto:
    case RegolaLOS::Confronto: {
        const QString l = ClassificaLOS(valore);
        return l == QLatin1String("-") ? QStringLiteral("A") : l;
    }
    case RegolaLOS::Grafico: {
        if (valore <= 0) return QStringLiteral("-");
        // A mean code of 12 gives ceil(2.4) = 3, a C; anything above 30 is held at F.
        const int i = static_cast<int>(std::ceil(valore / 5.0));
        return QString::fromLatin1(kLettere[std::clamp(i, 1, 6) - 1]);
    }
    }
    return QStringLiteral("-");
}

int ValoreBandaConfronto(double ritardo) { return 10 * RangoLettera(LetteraLOS(ritardo, RegolaLOS::Confronto)); }

int CodiceGraficoLOS(const QString& lettera) {
    // RangoLettera ranks "-" as 1, which would give it A's code of 5.
    const int r = lettera == QLatin1String("-") ? 0 : RangoLettera(lettera);
    return 5 * r;
}

int LimiteLOS(const QString& voce) {
    // Indexed by position in VociLOS: a new entry there needs its bound here.
    static const int limiti[] = {0, 10, 15, 25, 35, 50, 51};
    const QStringList v = VociLOS();
    const int i = int(v.indexOf(voce));
    return i < 0 ? -1 : limiti[i];
}

QString VoceLimiteLOS(double limite) {
    // "-" is passed over, so a stored 0 finds no entry.
    for (const QString& v : VociLOS())
        if (v != QLatin1String("-") && LimiteLOS(v) == limite) return v;
    return QString();
}

int RangoLettera(const QString& lettera) {
    if (lettera == QLatin1String("-")) return 1;
    for (int i = 0; i < 6; ++i)
        if (lettera == QLatin1String(kLettere[i])) return i + 1;
    return 0;
}

QStringList VociLOS() {
    return {QStringLiteral("-"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
            QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
}

} // namespace risultati
