// Entry point for the benchmark programs that need a Qt application object (threads with
// queued signals, the network, the settings store).
#include "common/util/time_zone.h"
#include "run_benchmarks.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    qm::util::name_local_time_zone();
    QCoreApplication app(argc, argv);
    return qm::bench::run_benchmarks(argc, argv);
}
