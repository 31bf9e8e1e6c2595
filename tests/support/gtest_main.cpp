// Test entry point for the GoogleTest programs: a Qt application object exists for the
// whole run, since event loops, the network and the credential store need one.
#include "common/util/time_zone.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qm::util::name_local_time_zone();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
