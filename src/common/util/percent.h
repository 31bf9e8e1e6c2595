// Progress of the long jobs as a whole percentage.
#pragma once

#include <QtGlobal>

namespace qm::util {

// i of n done as a whole percentage, truncated (29 of 50 gives 57); 0 when n is not positive.
inline int percent(qsizetype i, qsizetype n)
{
    return n > 0 ? int(double(i) / double(n) * 100.0) : 0;
}

} // namespace qm::util
