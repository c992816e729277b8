/*
 * Tests the matrix arithmetic behind the capacity balance, from the passage matrix through
 * determinant, inverse and vector product to the solved flows, and then the straight lines that
 * turn a flow curve into segments. Turning shares are indexed (destination, origin), while the
 * passage matrix is indexed (upstream leg, entry) with 1 on its diagonal. Flows are row vectors
 * multiplied from the left, so the solver finds p in p * M = b. Small matrices with exact values
 * are compared for equality, random ones within a tolerance.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine_test;

namespace {

// Builds a square matrix from rows as written, with righe[i][j] at (i, j). The number of rows also
// sets the number of columns read, so each row needs at least that many values.
MatriceSingola Da(const std::vector<std::vector<float>>& righe) {
    MatriceSingola m(static_cast<int>(righe.size()));
    for (size_t i = 0; i < righe.size(); ++i)
        for (size_t j = 0; j < righe.size(); ++j) m(static_cast<int>(i), static_cast<int>(j)) = righe[i][j];
    return m;
}

TEST(MatricePassaggi, SvolteNulleDannoLIdentita) {
    for (int n = 3; n <= 7; ++n) {
        // With no traffic the coefficient 0.6 must not show anywhere: the diagonal is 1 and is not
        // scaled by it.
        const MatriceSingola M = Calcola_Matrice_Passaggi(MatriceSingola(n), std::vector<float>(n, 0.6f));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) EXPECT_EQ(M(i, j), i == j ? 1.0f : 0.0f) << n << " " << i << " " << j;
    }
}

TEST(MatricePassaggi, TreRamiUnaSolaCella) {
    MatriceSingola T(3);
    T(1, 2) = 0.5f; // half of leg 2's traffic leaves at leg 1
    // Traffic from leg 2 to leg 1 passes entry 0 on its way, so M(2, 0) = 0.5 * 0.6. The
    // coefficient is that of the entry being passed, and three different values make a wrong pick
    // visible.
    const std::vector<float> c{0.6f, 0.7f, 0.8f};
    const MatriceSingola M = Calcola_Matrice_Passaggi(T, c);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) {
            const float atteso = k == j ? 1.0f : (k == 2 && j == 0 ? 0.5f * 0.6f : 0.0f);
            EXPECT_EQ(M(k, j), atteso) << k << " " << j;
        }
}

// Four legs, asymmetric shares: the matrix exactly as the two upstream legs give it.
TEST(MatricePassaggi, QuattroRamiAsimmetrica) {
    MatriceSingola T(4); // (destination, origin)
    T(1, 0) = 0.5f;
    T(2, 0) = 0.25f;
    T(3, 0) = 0.25f;
    T(2, 1) = 0.125f;
    T(3, 1) = 0.375f;
    T(0, 1) = 0.5f;
    T(3, 2) = 0.75f;
    T(0, 2) = 0.125f;
    T(1, 2) = 0.125f;
    T(0, 3) = 0.25f;
    T(1, 3) = 0.5f;
    T(2, 3) = 0.25f;
    // Each cell is the coefficient of entry j times the share of leg k's traffic that passes it.
    // M(1, 2) adds B to D and B to A: 2 * (0.375 + 0.5) = 1.75. M(0, 3) is 0 because nothing from
    // A goes past D. The shares and coefficients are all sums of powers of two, so exact
    // comparison holds.
    const MatriceSingola M = Calcola_Matrice_Passaggi(T, {0.5f, 1.0f, 2.0f, 4.0f});
    const MatriceSingola atteso = Da({
        {1.0f, 0.5f, 0.5f, 0.0f},
        {0.0f, 1.0f, 1.75f, 2.0f},
        {0.0625f, 0.0f, 1.0f, 1.0f},
        {0.375f, 0.25f, 0.0f, 1.0f},
    });
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(M(k, j), atteso(k, j)) << k << " " << j;
}

// From five legs on, every upstream leg whose traffic passes the entry counts:
// checked against the circulating flow counted path by path.
TEST(MatricePassaggi, CinqueSeiSetteRamiContanoOgniFlussoCircolante) {
    // The fixed seed repeats the same shares on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.05f, 1.0f);
    for (int n = 5; n <= 7; ++n) {
        MatriceSingola T(n);
        for (int y = 0; y < n; ++y) {
            std::vector<float> w(n);
            float tot = 0;
            for (int x = 0; x < n; ++x) tot += (w[x] = x == y ? 0.0f : u(rng));
            // Dividing by the total makes each origin's column sum to 1, with nothing returning to
            // its own leg.
            for (int x = 0; x < n; ++x) T(x, y) = w[x] / tot;
        }
        std::vector<float> c(n), Q(n);
        for (int i = 0; i < n; ++i) {
            c[i] = 0.5f + 0.05f * i;
            Q[i] = 300.0f + 70.0f * i;
        }
        const MatriceSingola M = Calcola_Matrice_Passaggi(T, c);
        for (int j = 0; j < n; ++j) {
            // Traffic from k to d passes the entries strictly between them.
            double circolante = 0, dallaMatrice = 0;
            for (int k = 0; k < n; ++k) {
                if (k == j) continue;
                double quota = 0;
                for (int d = 0; d < n; ++d) {
                    if (d == k) continue;
                    // The offsets count legs from k in the direction of circulation and are
                    // brought into 0 to n - 1, because % in C++ keeps a negative sign. With n = 5,
                    // k = 4, j = 0 and d = 1 they are 1 and 2, so entry 0 is passed.
                    const int offJ = ((j - k) % n + n) % n, offD = ((d - k) % n + n) % n;
                    if (offJ < offD) quota += T(d, k);
                }
                EXPECT_NEAR(M(k, j), c[j] * quota, 1e-6) << n << " legs, M(" << k << "," << j << ")";
                circolante += Q[k] * quota;
                dallaMatrice += Q[k] * M(k, j);
            }
            // The sum over the column is the circulating flow in front of the entry, scaled by its
            // coefficient, which is the quantity the capacity balance needs.
            EXPECT_NEAR(dallaMatrice, c[j] * circolante, 1e-3) << n << " legs, entry " << j;
        }
    }
}

TEST(Determinante, ValoriEsatti) {
    Matrice<double> a(2);
    a(0, 0) = 3;
    a(0, 1) = 1;
    a(1, 0) = 4;
    a(1, 1) = 2;
    EXPECT_EQ(Calcola_Determinante(2, a), 2.0);

    Matrice<double> b(3);
    // Expanding along the last row leaves 1 * (1 * 2 - 1 * 3) = -1.
    const double vb[3][3] = {{2, 1, 1}, {1, 3, 2}, {1, 0, 0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) b(i, j) = vb[i][j];
    EXPECT_EQ(Calcola_Determinante(3, b), -1.0);

    // Unit upper triangular: 1 whatever lies above the diagonal.
    MatriceSingola t(4);
    for (int i = 0; i < 4; ++i) {
        t(i, i) = 1;
        for (int j = i + 1; j < 4; ++j) t(i, j) = 0.37f * (i + 1) - 1.9f * j;
    }
    EXPECT_EQ(Calcola_Determinante(4, t), 1.0f);

    // A permuted diagonal: the product with the permutation's sign.
    Matrice<double> p(6);
    // The first diagonal cell is 0, so plain elimination would divide by zero without a row
    // exchange, and each exchange has to turn the sign. A swap is odd and a 3-cycle even, which
    // gives -5040.
    const int perm[6] = {1, 0, 2, 4, 5, 3}; // one swap and one 3-cycle: odd
    for (int i = 0; i < 6; ++i) p(i, perm[i]) = i + 2;
    EXPECT_EQ(Calcola_Determinante(6, p), -(2.0 * 3 * 4 * 5 * 6 * 7));

    // Only the leading block counts; a singular block gives 0.
    Matrice<double> s(5);
    // Rows of i + j have rank 2, so a leading block of 4 is singular although no row is zero.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) s(i, j) = i + j;
    EXPECT_EQ(Calcola_Determinante(4, s), 0.0);
}

TEST(MatriceInversa, InversaNellaStessaOrientazione) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int n : {2, 3, 5, 7}) {
        Matrice<double> m(n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) m(i, j) = (i == j ? 3.0 : 0.0) + u(rng);
        Matrice<double> inv;
        // The transpose and the determinant are supplied by the caller and must belong to the same
        // matrix.
        ASSERT_TRUE(Calcola_Matrice_Inversa(n, m, Trasponi_Matrice(n, m), Calcola_Determinante(n, m), inv));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double s = 0;
                for (int k = 0; k < n; ++k) s += m(i, k) * inv(k, j);
                EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12) << n;
            }
    }
    Matrice<double> singolare(3), inv;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) singolare(i, j) = i + j;
    // The rows 0 1 2, 1 2 3 and 2 3 4 are linearly dependent, so the determinant is 0 and the
    // function refuses instead of dividing by it.
    EXPECT_FALSE(
        Calcola_Matrice_Inversa(3, singolare, Trasponi_Matrice(3, singolare), Calcola_Determinante(3, singolare), inv));
}

TEST(ProdottoVettoreMatrice, RigaPerMatrice) {
    MatriceSingola m(3);
    m(0, 0) = m(0, 1) = m(0, 2) = 1;
    EXPECT_EQ(Prodotto_Vettore_Matrice(3, std::vector<float>{1, 2, 3}, m), (std::vector<float>{1, 1, 1}));

    // Row vector times matrix, not matrix times column.
    MatriceSingola a(2);
    a(0, 1) = 1;
    // The 5 meets a(0, 1) and lands in the second place. Matrix times column would give {7, 0}
    // instead.
    EXPECT_EQ(Prodotto_Vettore_Matrice(2, std::vector<float>{5, 7}, a), (std::vector<float>{0, 5}));
}

TEST(RisolviCapacita, IdentitaENonIdentita) {
    std::vector<float> out;
    // The identity returns the right-hand side unchanged, the negative value included: this solver
    // puts no floor at zero.
    ASSERT_TRUE(RisolviCapacita(3, Da({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), {1951.0244f, 5, -3}, out));
    EXPECT_EQ(out, (std::vector<float>{1951.0244f, 5, -3}));

    // p * M = b with M coupling entry 0 into entry 1: p0 = b0, p1 = b1 - 0.5 b0.
    ASSERT_TRUE(RisolviCapacita(2, Da({{1, 0.5f}, {0, 1}}), {1000, 900}, out));
    // Solving the transposed system would give 550 and 900 instead of 1000 and 400.
    EXPECT_NEAR(out[0], 1000, 1e-3);
    EXPECT_NEAR(out[1], 400, 1e-3);

    // Two equal rows make the matrix singular, which is reported by the return value.
    EXPECT_FALSE(RisolviCapacita(2, Da({{1, 1}, {1, 1}}), {1, 1}, out));
}

TEST(RettaRegressione, CasiDellaCurva) {
    struct Caso {
        float qa, qb;
        int dur, segmento;
        int N;
        float pendenza, intercetta;
    } casi[] = {
        {10, 20, 60, 15, 4, 2.5f, 10},       {10, 20, 37, 15, 2, 5.0f, 10}, // 2.47 rounds to 2
        {10, 20, 30, 20, 2, 5.0f, 10}, // 1.5 rounds to even
        {10, 20, 50, 20, 2, 5.0f, 10}, // 2.5 rounds to even
        {10, 20, 120, 60, 2, 5.0f, 10}, // an hour-long segment counts whole
        {20, 10, 45, 15, 3, -10.0f / 3, 20}, {10, 20, 5, 15, 0, 0.0f, 10}, // closer than half a segment: flat
        {10, 20, 0, 15, 0, 0.0f, 10},
    };
    // The stretch is cut into dur / segmento segments, rounded, and the slope is the change of
    // flow per segment, not per minute: from 10 to 20 over 60 / 15 = 4 segments it is 2.5. When
    // the count rounds to 0 the slope is set to 0, since there is nothing to divide by.
    for (const auto& c : casi) {
        std::vector<RettaFlusso> r;
        ASSERT_TRUE(Calcola_Retta_Regressione(1, {c.qa}, {c.qb}, {c.dur}, c.segmento, r).Riuscito());
        EXPECT_EQ(r[0].segmenti, c.N) << c.dur << "/" << c.segmento;
        EXPECT_FLOAT_EQ(r[0].pendenza, c.pendenza) << c.dur << "/" << c.segmento;
        EXPECT_FLOAT_EQ(r[0].intercetta, c.intercetta) << c.dur << "/" << c.segmento;
    }
    std::vector<RettaFlusso> r;
    // A segment length of 0 leaves the count undefined, so the call fails and names the reason.
    const EsitoCalcolo e = Calcola_Retta_Regressione(1, {10}, {20}, {60}, 0, r);
    EXPECT_FALSE(e.Riuscito());
    EXPECT_TRUE(e.motivo.contains(QStringLiteral("durata del segmento")));
}

} // namespace
