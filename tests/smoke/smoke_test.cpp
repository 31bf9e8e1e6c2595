/*
 * Fails whenever qm::VERSION changes, until the expected text follows it.
 */
#include <gtest/gtest.h>
#include "common/version.h"
#include <string_view>

TEST(Version, IsTheProgramsOwn)
{
    EXPECT_EQ(std::string_view(qm::VERSION), "v1.1.0");
}
