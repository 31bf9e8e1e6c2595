/*
 * Computes the network's dense layers, normalisation, activations, softmax and position table with
 * Eigen, keeping no state of its own. apply_linear allocates its result and fills it by column
 * ranges, on the calling thread or across the worker pool, and adds the bias once the columns are
 * written. Normalisation, activation and softmax overwrite their argument.
 */
#include "common/translate/local/tensor_ops.h"

#include "common/translate/local/few_rows_kernel.h"
#include "common/translate/local/worker_pool.h"

#include <cmath>

namespace qm::translate::local {

namespace {

// Below this many multiply-adds the hand-over to other threads costs more than it saves.
constexpr long long kParallelWork = 1 << 17;
constexpr int kColumnGrain = 64;
// For a few rows (the beams of one step) a general product would first copy the whole weight
// matrix into its packed layout; products with one row at a time over a block of weight rows
// small enough to stay in cache read the weights from memory only once.
constexpr int kFewRows = 8;
constexpr int kCachedWeightRows = 32;

// Columns c0 to c0 + n of y depend only on the same rows of w, so calls on separate ranges write
// separate memory and can run at once. Two to eight rows without the kernel take the blocked loop;
// one row, or more than eight, goes to Eigen's general product.
void multiply_columns(const Matrix &x, const ConstMatrixMap &w, Matrix &y, int c0, int n)
{
    if (x.rows() <= kFewRows && few_rows_kernel_available()) {
        few_rows_product(x.data(), int(x.rows()), int(x.cols()), w.data(), c0, c0 + n, y.data(), long(y.cols()));
        return;
    }
    if (x.rows() == 1 || x.rows() > kFewRows) {
        y.middleCols(c0, n).noalias() = x * w.middleRows(c0, n).transpose();
        return;
    }
    for (int c = c0; c < c0 + n; c += kCachedWeightRows) {
        const int m = std::min(kCachedWeightRows, c0 + n - c);
        const auto block = w.middleRows(c, m);
        for (Eigen::Index r = 0; r < x.rows(); ++r)
            y.row(r).segment(c, m).noalias() = (block * x.row(r).transpose()).transpose();
    }
}

} // namespace

Matrix apply_linear(const Matrix &x, const Linear &layer)
{
    const ConstMatrixMap w(layer.weight, layer.out, layer.in);
    Matrix y(x.rows(), layer.out);
    WorkerPool &pool = WorkerPool::shared();
    const long long work = (long long)x.rows() * layer.out * layer.in;
    const int blocks = std::min<int>(pool.threads() * 4, layer.out / kColumnGrain);
    if (work < kParallelWork || blocks <= 1) {
        multiply_columns(x, w, y, 0, layer.out);
    } else {
        // Rounds up so that the blocks cover the whole width: 1030 outputs in 8 blocks give 129
        // each, and the last block starts at 903 with 127 left.
        const int per = (layer.out + blocks - 1) / blocks;
        pool.run(blocks, [&](int b) {
            const int c0 = b * per;
            const int n = std::min(per, layer.out - c0);
            if (n > 0)
                multiply_columns(x, w, y, c0, n);
        });
    }
    if (layer.bias)
        y.rowwise() += ConstVectorMap(layer.bias, layer.out);
    return y;
}

void layer_norm(Matrix &x, const Norm &norm)
{
    const ConstVectorMap gain(norm.gain, norm.size);
    const ConstVectorMap bias(norm.bias, norm.size);
    for (Eigen::Index r = 0; r < x.rows(); ++r) {
        auto row = x.row(r);
        const float mean = row.mean();
        row.array() -= mean;
        // The row is already centred, so its mean square is the variance; the epsilon below keeps
        // a constant row from dividing by zero.
        const float var = row.squaredNorm() / float(norm.size);
        row *= 1.0f / std::sqrt(var + 1e-5f);
        row.array() = row.array() * gain.array() + bias.array();
    }
}

void activate(Matrix &x, Activation activation)
{
    auto a = x.array();
    switch (activation) {
    case Activation::Swish:
        a = a / (1.0f + (-a).exp());
        break;
    case Activation::Relu:
        a = a.max(0.0f);
        break;
    case Activation::Gelu:
        a = a.unaryExpr([](float v) { return 0.5f * v * (1.0f + std::erf(v * float(M_SQRT1_2))); });
        break;
    case Activation::GeluTanh:
        a = 0.5f * a * (1.0f + (float(std::sqrt(2.0 / M_PI)) * (a + 0.044715f * a.cube())).tanh());
        break;
    }
}

void softmax_rows(Eigen::Ref<Matrix> x)
{
    for (Eigen::Index r = 0; r < x.rows(); ++r) {
        auto row = x.row(r);
        const float top = row.maxCoeff();
        // A row of nothing but -infinity would become NaN in the subtraction below, so it is set
        // to zeros and does not sum to 1.
        if (!std::isfinite(top)) {
            row.setZero();
            continue;
        }
        // With the maximum moved to 0 no exponential exceeds 1 and the sum is at least 1: scores
        // 1000 and 1000 give 0.5 each instead of overflowing.
        row.array() = (row.array() - top).exp();
        row /= row.sum();
    }
}

Matrix sinusoidal_positions(int positions, int dim)
{
    Matrix table(positions, dim);
    // An odd dim gives the extra column to the sines: 5 makes 3 sine and 2 cosine columns.
    const int sin_cols = (dim + 1) / 2;
    for (int p = 0; p < positions; ++p) {
        for (int j = 0; j < dim; ++j) {
            const int k = j < sin_cols ? j : j - sin_cols;
            const double angle = p / std::pow(10000.0, 2.0 * k / dim);
            table(p, j) = float(j < sin_cols ? std::sin(angle) : std::cos(angle));
        }
    }
    return table;
}

} // namespace qm::translate::local
