// Test entry point for the GoogleTest programs: a Qt application object exists for the
// whole run, since event loops, the network and the credential store need one.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
