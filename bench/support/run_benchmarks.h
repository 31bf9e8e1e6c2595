// The benchmark library's own run sequence, shared by the entry points that first set up Qt.
#pragma once

#include <benchmark/benchmark.h>

namespace qm::bench {

// Reads the benchmark flags, runs every registered benchmark; 1 for an unknown argument.
inline int run_benchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qm::bench
