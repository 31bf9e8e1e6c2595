// Benchmark entry point with a Qt application object, as the program has when it runs, and a
// temporary working directory with its own work folder, where the documents put their caches.
#include "../support/run_benchmarks.h"
#include "common/config/config.h"
#include "common/util/time_zone.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    qm::util::name_local_time_zone();
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid() || !QDir::setCurrent(home.path()))
        return 1;
    qm::cfg().set(qm::cfg().workFolder, QStringLiteral("work"));
    return qm::bench::run_benchmarks(argc, argv);
}
