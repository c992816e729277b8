#pragma once
// The queue and delay formula of a record, shared by the engine's own
// sources: modCalcolo.cpp evaluates it one and two records at a time, and
// CodaRitardoAVX.cpp, built for AVX, four at a time.
//
// Everything here sits in an unnamed namespace, so each source has its own
// copies: the copies built for AVX are never linked in place of the plain
// ones, which must run on any x86-64 processor.

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__AVX__)
#include <immintrin.h>
#endif

namespace modCalcolo {

// Queue and delay of records 0 .. K-1, four at a time, from the first: the
// number of records done (a multiple of four, the rest left to the caller).
int CodeRitardiAVX(const float* x, const float* c, int K, double T, double kappa, float* L, float* dl);

namespace {

inline double Radice(double v) { return std::sqrt(v); }
#if defined(__SSE2__)
inline __m128d Radice(__m128d v) { return _mm_sqrt_pd(v); }
#endif
#if defined(__AVX__)
inline __m256d Radice(__m256d v) { return _mm256_sqrt_pd(v); }
#endif

// Queue at the percentile (vehicles) and mean delay (s/veh) of an entry at
// saturation x with capacity c (pcu per hour), over T minutes. Written once
// for one record (double) and for several side by side (vectors of double):
// the same operations in the same order, each rounded alike, so every width
// gives the same bits.
template <typename V>
inline void CodaRitardo(V x, V c, double T, double kappa, V& L, V& dl) {
    const V mu = c / 60.0;
    const V QT = T * mu;
    L = (QT / 4.0) * ((x - 1.0) + Radice((1.0 - x) * (1.0 - x) + 8.0 * x * kappa / QT));
    const V A = 2.0 + QT - x * QT;
    dl = 60.0 * (1.0 / mu + (Radice(A * A + 8.0 * x * QT) - A) / (4.0 * mu));
}

} // namespace
} // namespace modCalcolo
