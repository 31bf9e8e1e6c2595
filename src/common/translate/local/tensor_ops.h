// The few dense operations the network is made of, on row-major float matrices whose rows
// are token positions (or beams).
#pragma once

#include "common/translate/local/model_config.h"

#include <Eigen/Core>

namespace qm::translate::local {

using Matrix = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
using ConstMatrixMap = Eigen::Map<const Matrix>;
using ConstVectorMap = Eigen::Map<const Eigen::RowVectorXf>;

// A dense layer stored as published: weight [out, in] row-major, bias [out].
struct Linear
{
    const float *weight = nullptr;
    const float *bias = nullptr; // may be null
    int out = 0;
    int in = 0;
};

struct Norm
{
    const float *gain = nullptr;
    const float *bias = nullptr;
    int size = 0;
};

// y = x · Wᵀ + b; large products are split over the worker pool by output columns.
Matrix apply_linear(const Matrix &x, const Linear &layer);
// In place, per row, with the published epsilon of 1e-5.
void layer_norm(Matrix &x, const Norm &norm);
void activate(Matrix &x, Activation activation);
// In place, per row; -infinity entries get probability 0.
void softmax_rows(Eigen::Ref<Matrix> x);
// The fixed position table: for column pair k, sin(p / 10000^(2k/d)) in the first half and
// cos(…) in the second.
Matrix sinusoidal_positions(int positions, int dim);

} // namespace qm::translate::local
