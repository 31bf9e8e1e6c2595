// Benchmark entry point with a Qt application object, as the program has when it runs, and a
// temporary working directory with its own work folder, where the documents put their caches.
#include "common/config/config.h"
#include "common/util/time_zone.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    qm::util::name_local_time_zone();
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid() || !QDir::setCurrent(home.path()))
        return 1;
    qm::cfg().set(qm::cfg().workFolder, QStringLiteral("work"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
