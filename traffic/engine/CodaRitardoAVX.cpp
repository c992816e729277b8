// Built with AVX, called only where the processor has it.
#include "traffic/engine/CodaRitardo.h"

namespace modCalcolo {

int CodeRitardiAVX(const float* x, const float* c, int K, double T, double kappa, float* L, float* dl) {
    int k = 0;
    for (; k + 4 <= K; k += 4) {
        const __m256d xv = _mm256_cvtps_pd(_mm_loadu_ps(x + k));
        const __m256d cv = _mm256_cvtps_pd(_mm_loadu_ps(c + k));
        __m256d Lv, dv;
        CodaRitardo(xv, cv, T, kappa, Lv, dv);
        _mm_storeu_ps(L + k, _mm256_cvtpd_ps(Lv));
        _mm_storeu_ps(dl + k, _mm256_cvtpd_ps(dv));
    }
    return k;
}

} // namespace modCalcolo
