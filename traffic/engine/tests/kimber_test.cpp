// The engine against the published entry-capacity relation, computed apart
// by a short script: Qe = k (F - fc Qc) for several geometries, and the
// all-saturated flows of whole roundabouts solved as a linear system with the
// circulating flow counted path by path.

#include "fixture.h"

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace engine_test;

namespace {

// Reads the cases from the JSON file named by its first argument and prints the answers as JSON.
// "entries" holds one row per geometry with one capacity per circulating flow; "roundabouts" holds
// one list of entry flows per roundabout. The flows come from Gauss-Jordan elimination with row
// pivoting on the full linear system. Python's % is never negative for a positive divisor, so
// passes() needs no correction when j or d is below k: with n = 5, traffic from 4 to 1 has offsets
// 1 and 2 and passes entry 0.
const char* const kScript = R"PY(
import json, math, sys

def kimber(e, v, l, phi, r, D):
    # TRL LR942: Qe = k (F - fc Qc)
    k = 1 - 0.00347 * (phi - 30) - 0.978 * (1 / r - 0.05)
    M = math.exp((D - 60) / 10)
    tD = 1 + 0.5 / (1 + M)
    S = 1.6 * (e - v) / l
    x2 = v + (e - v) / (1 + 2 * S)
    F = 303 * x2
    fc = 0.210 * tD * (1 + 0.2 * x2)
    return k, F, fc

def passes(n, k, j, d):
    # traffic from k to d passes the entries strictly between k and d
    oj = (j - k) % n
    od = (d - k) % n
    return 0 < oj < od

def solve(A, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(A)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                for x in range(c, n + 1):
                    m[r][x] -= f * m[c][x]
    return [m[i][n] / m[i][i] for i in range(n)]

data = json.load(open(sys.argv[1]))
out = {"entries": [], "roundabouts": []}
for g in data["geometries"]:
    k, F, fc = kimber(*g)
    out["entries"].append([k * (F - fc * qc) for qc in data["qc"]])
for rb in data["roundabouts"]:
    n = len(rb["legs"])
    T = rb["shares"]          # T[o][d]: share of leg o's traffic bound for d
    coef = [kimber(*g) for g in rb["legs"]]
    # Q(j) + k fc(j) sum_k Q(k) share(k passes j) = k F(j)
    A = [[0.0] * n for _ in range(n)]
    b = [0.0] * n
    for j in range(n):
        k, F, fc = coef[j]
        A[j][j] = 1.0
        b[j] = k * F
        for o in range(n):
            if o == j:
                continue
            s = sum(T[o][d] for d in range(n) if d != o and passes(n, o, j, d))
            A[j][o] += k * fc * s
    out["roundabouts"].append(solve(A, b))
json.dump(out, sys.stdout)
)PY";

// The order must match the parameters of kimber(e, v, l, phi, r, D), because the script unpacks
// the array by position. Widening a float to double is exact, so the script works with the same
// stored value as the engine, 3.65f and not the decimal 3.65.
QJsonArray Geometria(const GeometriaIngresso& g) {
    return {static_cast<double>(g.e),   static_cast<double>(g.v), static_cast<double>(g.l),
            static_cast<double>(g.phi), static_cast<double>(g.r), static_cast<double>(g.D)};
}

TEST(KimberIndipendente, IngressiERotatorieDaCinqueASetteRami) {
    // The last geometry has e = v, so S = 0 and the effective width is simply v; the others flare
    // to different degrees.
    const std::vector<GeometriaIngresso> geometrie = {
        {8, 4, 20, 30, 20, 60},      {7.5f, 3.5f, 15, 35, 25, 40}, {10.5f, 3.65f, 35, 22, 40, 90},
        {4.2f, 3.3f, 6, 48, 12, 28}, {6, 6, 10, 30, 20, 60},
    };
    // Capacity is a straight line in the circulating flow. Zero checks the intercept alone and the
    // other values bring in the slope.
    const std::vector<double> qc = {0, 350, 900, 1600};

    // Roundabouts of 4 to 7 legs, mixed geometries, asymmetric shares.
    std::vector<DatiRotatoria> rotatorie;
    for (int n = 4; n <= 7; ++n) {
        DatiRotatoria d = Uniforme(n);
        // Steps of 3 through five geometries visit all of them before one repeats. With four legs
        // the picks are 4, 2, 0 and 3.
        for (int i = 0; i < n; ++i) d.rami[i].geometria = geometrie[(i * 3 + n) % geometrie.size()];
        for (int o = 0; o < n; ++o) {
            std::vector<float> w(n);
            float tot = 0;
            // Weights from 1 to 5 that depend on origin and destination make the shares asymmetric
            // yet repeatable. From leg 0 of four they are 4, 2 and 5, so the shares become 4/11,
            // 2/11 and 5/11. The assignment inside the sum stores each weight while adding it to
            // the total.
            for (int x = 0; x < n; ++x) tot += (w[x] = x == o ? 0.0f : 1.0f + static_cast<float>((o * 7 + x * 3) % 5));
            for (int x = 0; x < n; ++x) d.svolte(x, o) = w[x] / tot;
        }
        rotatorie.push_back(d);
    }

    QJsonArray jg, jq, jr;
    for (const auto& g : geometrie) jg.append(Geometria(g));
    for (double q : qc) jq.append(q);
    for (const auto& d : rotatorie) {
        QJsonArray legs, shares;
        for (const auto& r : d.rami) legs.append(Geometria(r.geometria));
        for (int o = 0; o < d.NumeroRami(); ++o) {
            QJsonArray riga;
            // The engine's matrix is indexed destination first and the script's shares origin
            // first, so each row gathers one origin's column. Passing the matrix as it stands
            // would describe different traffic.
            for (int x = 0; x < d.NumeroRami(); ++x) riga.append(static_cast<double>(d.svolte(x, o)));
            shares.append(riga);
        }
        jr.append(QJsonObject{{"legs", legs}, {"shares", shares}});
    }
    testsupport::TempDir dir;
    const QString input =
        dir.Write(QStringLiteral("casi.json"),
                  QJsonDocument(QJsonObject{{"geometries", jg}, {"qc", jq}, {"roundabouts", jr}}).toJson());
    QString uscita;
    // The script's output is printed if it fails, so that its own message shows in the test log.
    ASSERT_EQ(testsupport::RunPython(QString::fromUtf8(kScript), {input}, &uscita), 0) << uscita.toStdString();
    const QJsonObject atteso = QJsonDocument::fromJson(uscita.toUtf8()).object();

    const QJsonArray entries = atteso[QStringLiteral("entries")].toArray();
    // The sizes are checked before the answers are indexed by position, since a short answer would
    // otherwise be read past its end.
    ASSERT_EQ(entries.size(), static_cast<int>(geometrie.size()));
    for (size_t g = 0; g < geometrie.size(); ++g) {
        CoefficientiIngresso c;
        QString motivo;
        // The engine's F and Fc already contain k, so F - Fc * Qc is compared directly with the
        // script's k * (F - fc * Qc).
        ASSERT_TRUE(CalcolaCoefficienti(geometrie[g], c, motivo));
        for (size_t q = 0; q < qc.size(); ++q)
            EXPECT_NEAR(c.F - c.Fc * qc[q], entries[static_cast<int>(g)].toArray()[static_cast<int>(q)].toDouble(),
                        1e-6)
                << "geometry " << g << ", Qc " << qc[q];
    }

    const QJsonArray rb = atteso[QStringLiteral("roundabouts")].toArray();
    ASSERT_EQ(rb.size(), static_cast<int>(rotatorie.size()));
    for (size_t k = 0; k < rotatorie.size(); ++k) {
        const RisultatiCalcolo r = Calcola_Capacita_Ultima(rotatorie[k]);
        ASSERT_TRUE(r.esito.Riuscito()) << r.esito.Descrizione().toStdString();
        const QJsonArray q = rb[static_cast<int>(k)].toArray();
        for (int i = 0; i < rotatorie[k].NumeroRami(); ++i) {
            // The script solves plain linear equations with no floor at zero, so its solution
            // describes real entry flows only while all of them are positive.
            ASSERT_GT(q[i].toDouble(), 0) << "the cases keep every entry open";
            // Single precision and the 0.001 stop: well within a tenth of a vehicle.
            EXPECT_NEAR(r.capacitaUltima[i], q[i].toDouble(), 0.1) << rotatorie[k].NumeroRami() << " legs, entry " << i;
        }
    }
}

} // namespace
