// The hand-written few-row product against Eigen's, over row counts and widths that leave
// partial vector chunks.
#include "common/translate/local/few_rows_kernel.h"
#include "common/translate/local/tensor_ops.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using namespace qm::translate::local;

TEST(LocalModelKernel, FewRowsProductMatchesEigen)
{
    if (!few_rows_kernel_available())
        GTEST_SKIP() << "processor without AVX2 and FMA: Eigen's product is used instead";
    for (int rows = 1; rows <= 8; ++rows) {
        for (int in : {1, 7, 8, 9, 16, 37, 512}) {
            SCOPED_TRACE(testing::Message() << rows << " rows, width " << in);
            const Matrix x = Matrix::Random(rows, in);
            const Matrix w = Matrix::Random(70, in);
            const Matrix want = x * w.transpose();
            Matrix got = Matrix::Constant(rows, 70, 12345.0f);
            // Two column ranges, as the worker pool splits them.
            few_rows_product(x.data(), rows, in, w.data(), 0, 33, got.data(), got.cols());
            few_rows_product(x.data(), rows, in, w.data(), 33, 70, got.data(), got.cols());
            EXPECT_LT((got - want).cwiseAbs().maxCoeff(), 1e-5f * float(in));
        }
    }
}

} // namespace
} // namespace qm::test
