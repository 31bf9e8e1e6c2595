/*
 * Computes the dot products of a few activation rows with a range of weight rows, eight floats at
 * a time. The entry function turns the run-time row count into a template argument, the middle
 * layer walks the weight rows, and the innermost one sums for all activation rows at once. The
 * code holds AVX2 and FMA instructions, so the availability check has to come first.
 */
#include "common/translate/local/few_rows_kernel.h"

#include <immintrin.h>

namespace qm::translate::local {

bool few_rows_kernel_available()
{
    // The processor is queried on the first call only; later calls read the stored answer.
    static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return available;
}

namespace {

__attribute__((target("avx2,fma"))) inline float horizontal_sum(__m256 v)
{
    const __m128 low = _mm256_castps256_ps128(v);
    const __m128 high = _mm256_extractf128_ps(v, 1);
    // Adding the halves leaves four sums, and each hadd folds them again: 1 to 8 gives 6, 8, 10,
    // 12, then 14, 22, 14, 22, then 36 in the lowest lane.
    __m128 s = _mm_add_ps(low, high);
    s = _mm_hadd_ps(s, s);
    s = _mm_hadd_ps(s, s);
    return _mm_cvtss_f32(s);
}

// One weight row against every activation row: the weight row is loaded once per chunk.
template <int Rows>
__attribute__((target("avx2,fma"))) void weight_row(const float *x, int in, const float *wrow, float *y, long y_stride)
{
    __m256 acc[Rows];
    for (int r = 0; r < Rows; ++r)
        acc[r] = _mm256_setzero_ps();
    int k = 0;
    // Only whole chunks are loaded, so nothing past the row's end is read. With in = 19, k stops
    // at 16 and the scalar loop below adds elements 16 to 18.
    for (; k + 8 <= in; k += 8) {
        const __m256 wv = _mm256_loadu_ps(wrow + k);
        for (int r = 0; r < Rows; ++r)
            acc[r] = _mm256_fmadd_ps(wv, _mm256_loadu_ps(x + long(r) * in + k), acc[r]);
    }
    for (int r = 0; r < Rows; ++r) {
        float sum = horizontal_sum(acc[r]);
        for (int t = k; t < in; ++t)
            sum += wrow[t] * x[long(r) * in + t];
        y[r * y_stride] = sum;
    }
}

template <int Rows>
__attribute__((target("avx2,fma"))) void rows_product(const float *x, int in, const float *w, int out_begin,
                                                      int out_end, float *y, long y_stride)
{
    // Moving y by o lets weight_row write one column, one value per activation row. Values are
    // overwritten, not added to.
    for (int o = out_begin; o < out_end; ++o)
        weight_row<Rows>(x, in, w + long(o) * in, y + o, y_stride);
}

} // namespace

void few_rows_product(const float *x, int rows, int in, const float *w, int out_begin, int out_end, float *y,
                      long y_stride)
{
    switch (rows) {
    case 1: return rows_product<1>(x, in, w, out_begin, out_end, y, y_stride);
    case 2: return rows_product<2>(x, in, w, out_begin, out_end, y, y_stride);
    case 3: return rows_product<3>(x, in, w, out_begin, out_end, y, y_stride);
    case 4: return rows_product<4>(x, in, w, out_begin, out_end, y, y_stride);
    case 5: return rows_product<5>(x, in, w, out_begin, out_end, y, y_stride);
    case 6: return rows_product<6>(x, in, w, out_begin, out_end, y, y_stride);
    case 7: return rows_product<7>(x, in, w, out_begin, out_end, y, y_stride);
    case 8: return rows_product<8>(x, in, w, out_begin, out_end, y, y_stride);
    // Other row counts leave y untouched.
    default: break;
    }
}

} // namespace qm::translate::local
