// Runs every test object of this folder inside one offscreen QApplication, with the
// built-in resources registered as the program registers them.
#include "test_registry.h"

#include "resource/register_resources.h"

#include <QApplication>
#include <QTest>
#include <memory>

std::vector<shelltest::Factory> &shelltest::factories()
{
    static std::vector<Factory> all;
    return all;
}

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    int failed = 0;
    for (const auto &make : shelltest::factories()) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
