// The product of a few activation rows (the beams of one decoding step) with a block of
// weight rows, written for AVX2 with FMA and chosen at run time, so that the program still
// runs on processors without them (the caller falls back to Eigen).
#pragma once

namespace qm::translate::local {

// True when this processor can run few_rows_product.
bool few_rows_kernel_available();

// y[r * y_stride + o] = Σ_k x[r * in + k] · w[o * in + k] for r < rows (at most 8) and
// o in [out_begin, out_end).
void few_rows_product(const float *x, int rows, int in, const float *w, int out_begin, int out_end, float *y,
                      long y_stride);

} // namespace qm::translate::local
