// Entry point for the benchmark programs that measure widgets: offscreen unless a platform is
// named, the built-in resources registered, a widget application object, and the program's
// configuration in a temporary folder with the credentials in memory.
#include "common/util/time_zone.h"
#include "resource/register_resources.h"
#include "support/test_config.h"
#include "run_benchmarks.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qm::util::name_local_time_zone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qm::register_resources();
    QApplication app(argc, argv);
    qm::test::use_temporary_config();
    return qm::bench::run_benchmarks(argc, argv);
}
