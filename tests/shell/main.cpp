// Runs every test object of this folder inside one offscreen QApplication, with the
// built-in resources registered as the program registers them, a configuration in a
// temporary folder and the credentials in memory.
#include "test_registry.h"

#include "common/config/config.h"
#include "common/util/time_zone.h"
#include "resource/register_resources.h"
#include "support/test_config.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

std::vector<shelltest::Factory> &shelltest::factories()
{
    static std::vector<Factory> all;
    return all;
}

qm::config::MemoryCredentialStore &shelltest::credentials()
{
    static qm::config::MemoryCredentialStore store;
    return store;
}

int main(int argc, char **argv)
{
    qm::util::name_local_time_zone();
    qm::register_resources();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    qm::test::use_test_config(dir.path(), shelltest::credentials());

    int failed = 0;
    for (const auto &make : shelltest::factories()) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
